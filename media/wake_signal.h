#pragma once

#include <QObject>

#include <utility>

namespace ztcm {

/// Tells a receiver's thread, from any thread, that something waits for it; what waits stays in the caller's own
/// mutex-guarded state. Qt's event queue orders the threads under a lock that the thread sanitizer cannot see in a Qt
/// that is not built for it, so nothing made on one thread travels to the other inside an event of ours.
class WakeSignal final : public QObject
{
    Q_OBJECT

public:
    /// `handler` runs on the thread of `receiver`, once for each `ring()`, never after `receiver` is gone. A ring on
    /// its way when this signal goes is still delivered, so a handler that reaches more than `receiver` must find
    /// out whether that is still there, as `Mailbox` does.
    template <typename Handler>
    WakeSignal(QObject* receiver, Handler handler)
    {
        connect(this, &WakeSignal::rung, receiver, std::move(handler), Qt::QueuedConnection);
    }

    /// For any thread.
    void ring() { emit rung(); }

signals:
    void rung();
};

} // namespace ztcm
