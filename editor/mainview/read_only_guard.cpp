/*
 * Filters events for the whole application while switched on, since one filter on qApp sees what
 * goes to every child widget. Each event passes three tests in turn: its type, whether its target
 * lies in the workspace, and whether it merely looks. What fails the last is swallowed, and some
 * types also raise a toast.
 */
#include "editor/mainview/read_only_guard.h"

#include "base/widgets/toast_label.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QWidget>

namespace {

constexpr int kToastMs = 2000;

bool isNavigationKey(int key)
{
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return true;
    default:
        return false;
    }
}

} // namespace

ReadOnlyGuard::ReadOnlyGuard(QWidget* workspace, QWidget* browser, QObject* parent)
    : QObject(parent)
    , m_workspace(workspace)
    , m_browser(browser)
{}

ReadOnlyGuard::~ReadOnlyGuard()
{
    setOn(false);
}

void ReadOnlyGuard::setOn(bool on)
{
    // Without an application object there is nothing to install on or remove from, so m_on keeps
    // its value.
    if (on == m_on || !qApp)
        return;
    m_on = on;
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

bool ReadOnlyGuard::isInside(const QObject* object, const QWidget* ancestor) const
{
    // The walk starts at the object itself, so the ancestor counts as inside; a null ancestor, as
    // from a cleared QPointer, contains nothing.
    for (; object && ancestor; object = object->parent()) {
        if (object == ancestor)
            return true;
    }
    return false;
}

bool ReadOnlyGuard::onlyLooks(const QObject* target, const QEvent* event) const
{
    const auto* widget = qobject_cast<const QWidget*>(target);
    switch (event->type()) {
    // Unlike clicks and keys, the wheel passes anywhere in the workspace, not just in the browser.
    case QEvent::Wheel:
        // A wheel over a value box or a slider changes the value.
        return !qobject_cast<const QAbstractSpinBox*>(widget) && !qobject_cast<const QAbstractSlider*>(widget)
               && !qobject_cast<const QComboBox*>(widget);
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        return isInside(target, m_browser);
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
        // With the focus in the browser, Down passes, while Delete is swallowed.
        return isInside(target, m_browser) && isNavigationKey(static_cast<const QKeyEvent*>(event)->key());
    default:
        return false;
    }
}

bool ReadOnlyGuard::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    // onlyLooks() has no case for a double click, so it is swallowed even in the browser.
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        break;
    default:
        return false;
    }
    if (!isInside(watched, m_workspace) || onlyLooks(watched, event))
        return false;
    // Hovering is no attempt; a press, a key or a drop is.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress || event->type() == QEvent::Drop
        || event->type() == QEvent::ContextMenu)
        tellRefused();
    // True ends delivery here, so the target never sees the event.
    return true;
}

void ReadOnlyGuard::tellRefused()
{
    // The pointer clears itself when the workspace is destroyed, and window() needs a live widget.
    if (m_workspace)
        ztcb::ToastLabel::showMessage(tr("This version is open read-only: it takes no changes."), m_workspace->window(),
                                      kToastMs);
}
