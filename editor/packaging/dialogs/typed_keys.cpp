#include "editor/packaging/dialogs/typed_keys.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

TypedKeys::TypedKeys(QWidget* target)
    : m_target(target)
    , m_window(target ? target->window() : nullptr)
{}

TypedKeys::~TypedKeys() = default;

void TypedKeys::keep(const QKeyEvent& event)
{
    if (!m_target || m_handingOver)
        return;
    m_keys.push_back(std::make_unique<QKeyEvent>(event.type(), event.key(), event.modifiers(), event.nativeScanCode(),
                                                 event.nativeVirtualKey(), event.nativeModifiers(), event.text(),
                                                 event.isAutoRepeat(), event.count()));
}

void TypedKeys::handOver()
{
    m_handingOver = true;
    if (!m_target || !m_window || m_keys.empty()) {
        deleteLater();
        return;
    }
    if (m_window->isActiveWindow() && m_target->hasFocus()) {
        replay();
        return;
    }
    // The window gets the keyboard back after the modal one has gone, in an event of its own.
    m_target->installEventFilter(this);
    m_window->installEventFilter(this);
    // The window system may give the window the keyboard while the modal one still stands: Qt passes that on to the
    // modal window and, once it has gone, hears of no activation again, so no window of ours would take keys. With
    // none active, the window that had them before is ours to make active again.
    if (!QApplication::activeWindow())
        QApplication::setActiveWindow(m_window);
}

bool TypedKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_target && event->type() == QEvent::FocusIn) {
        // After the focus event, so that what the target passes keys to (a scene's focus item) has them again.
        QTimer::singleShot(0, this, &TypedKeys::replay);
    } else if (watched == m_window && event->type() == QEvent::WindowActivate) {
        QTimer::singleShot(0, this, [this] {
            if (m_target && m_target->hasFocus())
                replay();
            else
                deleteLater();
        });
    }
    return false;
}

void TypedKeys::replay()
{
    if (m_target) {
        m_target->removeEventFilter(this);
        if (m_window)
            m_window->removeEventFilter(this);
        for (std::unique_ptr<QKeyEvent>& key : m_keys) {
            if (!m_target)
                break;
            QCoreApplication::sendEvent(m_target, key.get());
        }
    }
    m_keys.clear();
    deleteLater();
}
