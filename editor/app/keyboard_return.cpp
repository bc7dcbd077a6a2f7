#include "editor/app/keyboard_return.h"

#include "editor/app/window_system_focus.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

KeyboardReturn::KeyboardReturn(QObject* parent)
    : QObject(parent)
{
    qApp->installEventFilter(this);
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &KeyboardReturn::onFocusWindowChanged);
}

bool KeyboardReturn::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Hide && watched->isWidgetType()) {
        const auto* widget = static_cast<QWidget*>(watched);
        if (widget->isWindow() && widget->isModal()) {
            // Once the modal window has gone, and with it any activation that the window system still sends; and
            // again once it is destroyed, which takes the application's focus window with it unannounced.
            checkSoon();
            connect(widget, &QObject::destroyed, this, &KeyboardReturn::checkSoon,
                    static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::UniqueConnection));
        }
    }
    return QObject::eventFilter(watched, event);
}

void KeyboardReturn::onFocusWindowChanged(QWindow* focus)
{
    // At once: the keys that the window system sent before its window is active again would find no shortcut.
    if (!focus)
        giveBack();
}

void KeyboardReturn::checkSoon()
{
    if (m_pending)
        return;
    m_pending = true;
    QTimer::singleShot(0, this, [this] {
        m_pending = false;
        giveBack();
    });
}

void KeyboardReturn::giveBack()
{
    // A window that shows has the keyboard; a hidden one holds it no more.
    const QWindow* focus = QGuiApplication::focusWindow();
    if (focus && focus->isVisible())
        return;
    // Another program's window, or none, has it: the teacher went elsewhere.
    QWindow* holder = window_system_focus::holder();
    if (!holder)
        return;
    // A modal window that shows takes what is typed into the windows below it.
    QWidget* modal = QApplication::activeModalWidget();
    QWidget* target = modal && modal->isVisible() ? modal : QWidget::find(holder->winId());
    if (!target) {
        holder->requestActivate();
        return;
    }
    // The widgets' record first, which their shortcuts follow from the next key on; the window system then tells
    // the application's own.
    QApplication::setActiveWindow(target);
    target->activateWindow();
}
