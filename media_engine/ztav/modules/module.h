#pragma once

#include <cstdint>

namespace ztav {

/// Base of the engine's processing modules. The owner calls Process() when TimeUntilNextProcess() reaches 0.
class Module
{
public:
    virtual ~Module() = default;

    /// Sets the id under which the module traces.
    virtual int32_t ChangeUniqueId(int32_t id) = 0;
    /// In milliseconds; negative when the call is overdue.
    virtual int32_t TimeUntilNextProcess() = 0;
    virtual int32_t Process() = 0;
};

} // namespace ztav
