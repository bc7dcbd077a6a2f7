#pragma once

#include "media_engine/ztav/base/mutex.h"

#include <memory>
#include <mutex>

namespace ztav {

/// The engine's recursive lock. Usually a plain member, held with a CriticalSectionScope.
class CriticalSection
{
public:
    static std::unique_ptr<CriticalSection> Create() { return std::make_unique<CriticalSection>(); }

    void Enter() { m_mutex.lock(); }
    void Leave() { m_mutex.unlock(); }

private:
    std::recursive_mutex m_mutex;
};

using CriticalSectionScope = LockScope<CriticalSection, &CriticalSection::Enter, &CriticalSection::Leave>;

} // namespace ztav
