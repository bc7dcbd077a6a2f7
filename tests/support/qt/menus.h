#pragma once

#include <QApplication>
#include <QMenu>
#include <QTimer>

#include <functional>
#include <memory>

namespace test_support {

/// Hands the next popup menu that shows to `answer`, from the event loop that the menu runs, as a user who looks at
/// it and clicks into it; `answer` chooses an entry or closes the menu. The menu is looked for as long as the timer
/// that this returns lives.
inline std::unique_ptr<QTimer> answerNextMenu(std::function<void(QMenu&)> answer)
{
    auto poll = std::make_unique<QTimer>();
    QTimer* timer = poll.get();
    QObject::connect(timer, &QTimer::timeout, [timer, answer = std::move(answer)] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible())
            return;
        timer->stop();
        answer(*menu);
    });
    poll->start(10);
    return poll;
}

} // namespace test_support
