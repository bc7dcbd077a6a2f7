/*
 * Shows the page's scene, turns scene rectangles into view ones and decides who gets the keys. A
 * key press goes to the scroll area only while a scroll bar shows, and otherwise straight to the
 * scene. After a mouse release, the search for a widget item to focus climbs from the item under
 * the cursor through its parents. The scene pointer kept from the constructor serves keys and
 * geometry even while the view itself has been given no scene.
 */
#include "player/scene/page_graphics_view.h"

#include "player/widgets/web/widget_element_item.h"

#include "player/scene/element_item.h"
#include "player/scene/page_graphics_scene.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

namespace ztcp {

PageGraphicsView::PageGraphicsView(PageGraphicsScene* scene, QWidget* parent)
    : QGraphicsView(scene, parent)
    , m_scene(scene)
{
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    // Borders and shape pictures reach beyond their items' rectangles, and would leave trails.
    setViewportUpdateMode(FullViewportUpdate);
    setAlignment(Qt::AlignCenter);
    setResizeAnchor(AnchorViewCenter);
    setFrameShape(NoFrame);
    setContentsMargins(0, 0, 0, 0);
    setFocusPolicy(Qt::StrongFocus);
    setScrollable(false);
}

void PageGraphicsView::setScale(double scale)
{
    // Replaces the transform instead of multiplying into it, so calls do not add up: 2 after 0.5
    // gives 2, not 1.
    setTransform(QTransform::fromScale(scale, scale));
}

void PageGraphicsView::setScrollable(bool scrollable)
{
    const Qt::ScrollBarPolicy policy = scrollable ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    setHorizontalScrollBarPolicy(policy);
    setVerticalScrollBarPolicy(policy);
}

void PageGraphicsView::setInputMethodEnabled(bool enabled)
{
    // View and viewport are separate widgets with an attribute each, so both are switched
    // together.
    setAttribute(Qt::WA_InputMethodEnabled, enabled);
    viewport()->setAttribute(Qt::WA_InputMethodEnabled, enabled);
}

QRect PageGraphicsView::pageContentRect() const
{
    const QRectF content = m_scene->contentBoundingRect();
    return content.isEmpty() ? contentsRect() : mapRectFromScene(content);
}

QRect PageGraphicsView::mapRectFromScene(const QRectF& rect) const
{
    return {mapFromScene(rect.topLeft()), mapFromScene(rect.bottomRight())};
}

void PageGraphicsView::keyPressEvent(QKeyEvent* event)
{
    // A scroll area would keep the arrow keys from the player even when it has nothing to scroll.
    if (horizontalScrollBar()->isVisible() || verticalScrollBar()->isVisible())
        QGraphicsView::keyPressEvent(event);
    else
        QCoreApplication::sendEvent(m_scene, event);
}

void PageGraphicsView::mouseReleaseEvent(QMouseEvent* event)
{
    // The scene handles the release first, so the search below sees the items as their handlers
    // left them.
    QGraphicsView::mouseReleaseEvent(event);
    // A web page takes keys only as the active window of the scene.
    for (QGraphicsItem* item = itemAt(event->pos()); item; item = item->parentItem()) {
        if (auto* widget = dynamic_cast<WidgetElementItem*>(item)) {
            if (!m_scene->isActive()) {
                QEvent activate(QEvent::WindowActivate);
                QCoreApplication::sendEvent(m_scene, &activate);
            }
            return widget->setFocusAndActivate();
        }
    }
}

} // namespace ztcp
