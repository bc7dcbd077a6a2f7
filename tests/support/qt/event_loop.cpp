#include "tests/support/qt/event_loop.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QSignalSpy>
#include <QTimer>

namespace test_support {

bool spinUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    // The condition may be met by another thread or process, which posts no event to wake the loop.
    QTimer wakeUp;
    wakeUp.start(2);

    const QDeadlineTimer deadline(timeout);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        runDeferredDeletes();
    }
    return true;
}

bool spinUntil(const QSignalSpy& spy, int count)
{
    return spinUntil([&] { return spy.count() >= count; });
}

void drainEvents()
{
    QCoreApplication::processEvents();
    runDeferredDeletes();
}

void runDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void forgetQuit()
{
    QEventLoop probe;
    QTimer::singleShot(0, &probe, [&probe] { probe.exit(0); });
    if (probe.exec() == 0)
        return;
    // Only the application's own loop starts afresh, and it forgets the request again when it ends.
    QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    QCoreApplication::exec();
}

} // namespace test_support
