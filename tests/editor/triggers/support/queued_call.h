#pragma once

#include <QCoreApplication>
#include <QMetaObject>

#include <functional>
#include <memory>

namespace triggers_test {

/// Queues a call, runs `work` and answers whether the call ran before `work` returned. A view that delivers the
/// event queue while it builds lets whatever is queued (a page switch, another command) run in the middle of its
/// build, or of the undo command that made it build.
inline bool queuedCallRunsDuring(const std::function<void()>& work)
{
    auto working = std::make_shared<bool>(true);
    auto ranEarly = std::make_shared<bool>(false);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [working, ranEarly] { *ranEarly = *working; }, Qt::QueuedConnection);
    work();
    *working = false;
    QCoreApplication::processEvents();
    return *ranEarly;
}

} // namespace triggers_test
