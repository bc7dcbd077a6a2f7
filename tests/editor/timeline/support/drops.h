#pragma once

#include <QCoreApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace timeline_test {

/// Drops the data on `target` at `at` while a drag of it from `source` runs, as a drag within the editor ends: the
/// drop's source is `source`. The drag takes the data. Answers whether the drop was taken.
inline bool dropFrom(QWidget& source, QWidget& target, QMimeData* data, const QPoint& at,
                     Qt::DropAction action = Qt::MoveAction, Qt::KeyboardModifiers modifiers = {})
{
    bool taken = false;
    QPointer<QDrag> drag = new QDrag(&source);
    drag->setMimeData(data);
    QTimer::singleShot(0, &target, [&] {
        QDragEnterEvent enter(at, action, data, Qt::LeftButton, modifiers);
        QCoreApplication::sendEvent(&target, &enter);
        QDragMoveEvent move(at, action, data, Qt::LeftButton, modifiers);
        QCoreApplication::sendEvent(&target, &move);
        QDropEvent drop(at, action, data, Qt::LeftButton, modifiers);
        QCoreApplication::sendEvent(&target, &drop);
        taken = drop.isAccepted();
        QDrag::cancel();
    });
    drag->exec(action);
    if (drag)
        drag->deleteLater();
    return taken;
}

} // namespace timeline_test
