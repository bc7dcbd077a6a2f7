/*
 * Wraps a function as a task that calls it, if there is one, and finishes either way.
 */
#include "webapi/editor/function_task.h"

#include <utility>

namespace ztcb {

FunctionTask::FunctionTask(std::function<void()> function, QObject* parent)
    : Task(0, true, 0, parent)
    , m_function(std::move(function))
{}

void FunctionTask::startImpl()
{
    if (m_function)
        m_function();
    finish();
}

} // namespace ztcb
