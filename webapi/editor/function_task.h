#pragma once

#include "webapi/task.h"

#include <functional>

namespace ztcb {

/// A plain step for a task group: calls one function, finishes inside `start()` and deletes itself.
class FunctionTask : public Task
{
    Q_OBJECT

public:
    explicit FunctionTask(std::function<void()> function, QObject* parent = nullptr);

protected:
    void startImpl() override;

private:
    std::function<void()> m_function;
};

} // namespace ztcb
