#include "base/widgets/window_fit.h"

#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace ztcb {

WindowFit::WindowFit(QObject* parent)
    : QObject(parent)
{
    qApp->installEventFilter(this);
}

QRect WindowFit::fitted(const QRect& geometry, const QMargins& frame, const QRect& available)
{
    const QRect room = available.marginsRemoved(frame);
    QRect result(geometry.topLeft(), geometry.size().boundedTo(room.size()));
    result.moveLeft(std::clamp(result.left(), room.left(), room.left() + room.width() - result.width()));
    result.moveTop(std::clamp(result.top(), room.top(), room.top() + room.height() - result.height()));
    return result;
}

bool WindowFit::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto& widget = static_cast<QWidget&>(*watched);
        if (fits(widget)) {
            fit(widget, frameOf(widget), false);
            if (std::find(m_unframed.begin(), m_unframed.end(), &widget) == m_unframed.end())
                m_unframed.emplace_back(&widget);
        }
    } else if (event->type() == QEvent::Expose && watched->isWindowType() && !m_unframed.empty()) {
        auto& window = static_cast<QWindow&>(*watched);
        if (window.isExposed())
            onFramed(window);
    }
    return QObject::eventFilter(watched, event);
}

bool WindowFit::fits(const QWidget& widget)
{
    // A window that never reaches the screen, as a widget that a graphics scene shows (a text box's editor on the
    // canvas) or one drawn only into pictures, keeps the size it is given, and the window system never frames it.
    if (!widget.isWindow() || widget.graphicsProxyWidget() || widget.testAttribute(Qt::WA_DontShowOnScreen))
        return false;
    // Menus, tool tips and combo boxes' lists place themselves inside the screen; the editor's own pop-ups (a chooser
    // opened under its button) are placed by their owners, which know nothing of the screen's foot.
    const Qt::WindowType type = widget.windowType();
    if (type == Qt::Popup)
        return !qobject_cast<const QMenu*>(&widget) && !widget.inherits("QComboBoxPrivateContainer");
    return type == Qt::Window || type == Qt::Dialog || type == Qt::Tool;
}

QMargins WindowFit::frameOf(const QWidget& window)
{
    if (window.windowFlags() & Qt::FramelessWindowHint)
        return {};
    if (const QWindow* own = window.windowHandle(); own && !own->frameMargins().isNull())
        return own->frameMargins();
    // Until the window system frames a window, the frame of another that it framed is the best guess.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (const QWidget* other : windows) {
        const QWindow* handle = other->windowHandle();
        if (other != &window && other->isVisible() && handle && !handle->frameMargins().isNull())
            return handle->frameMargins();
    }
    return {};
}

void WindowFit::fit(QWidget& window, const QMargins& frame, bool framed)
{
    const QScreen* screen = window.screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QSize room = available.size().shrunkBy(frame);
    // A minimum larger than the room would hold the window partly off the screen, even maximised.
    if (window.minimumWidth() > room.width() || window.minimumHeight() > room.height())
        window.setMinimumSize(window.minimumSize().boundedTo(room));
    if (window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    const QRect target = fitted(window.geometry(), frame, available);
    if (target.size() != window.size())
        window.resize(target.size());
    // Until it is on the screen, a window that nobody placed is left to be placed inside it by its dialog (over its
    // parent) or by the window system; moving it here would take that from them.
    if (target.topLeft() != window.geometry().topLeft() && (framed || window.testAttribute(Qt::WA_Moved)))
        window.setGeometry(target);
}

void WindowFit::onFramed(QWindow& framed)
{
    m_unframed.erase(std::remove(m_unframed.begin(), m_unframed.end(), nullptr), m_unframed.end());
    const auto found = std::find_if(m_unframed.begin(), m_unframed.end(), [&framed](const QPointer<QWidget>& widget) {
        return widget->windowHandle() == &framed;
    });
    if (found == m_unframed.end())
        return;
    QWidget& window = **found;
    m_unframed.erase(found);
    fit(window, frameOf(window), true);
}

} // namespace ztcb
