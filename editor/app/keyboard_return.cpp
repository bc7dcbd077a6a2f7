#include "editor/app/keyboard_return.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

KeyboardReturn::KeyboardReturn(QWidget& window)
    : QObject(&window)
    , m_window(window)
{
    qApp->installEventFilter(this);
}

bool KeyboardReturn::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Hide && watched->isWidgetType() && !m_pending) {
        const auto* widget = static_cast<QWidget*>(watched);
        if (widget->isWindow() && widget->isModal() && widget != &m_window) {
            // Once the modal window has gone, and with it any activation that the window system still sends; and
            // again once it is destroyed, which takes the application's focus window with it unannounced.
            m_pending = true;
            QTimer::singleShot(0, this, &KeyboardReturn::giveBack);
            connect(widget, &QObject::destroyed, this, &KeyboardReturn::giveBack,
                    static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::UniqueConnection));
        }
    }
    return QObject::eventFilter(watched, event);
}

void KeyboardReturn::giveBack()
{
    m_pending = false;
    // Another modal window took over, or a window that shows has the keyboard; a hidden one holds it no more.
    const QWindow* focus = QGuiApplication::focusWindow();
    if (QApplication::activeModalWidget() || (focus && focus->isVisible()) || !m_window.isVisible())
        return;
    m_window.activateWindow();
}
