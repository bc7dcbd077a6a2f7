/*
 * Hosts a widget in a graphics scene and shares its input with other items. The widget sees a
 * mouse event first, and the event may then be marked as ignored; keys are withheld from the
 * widget or handed to it whole.
 */
#include "player/scene/graphics_proxy_widget.h"

#include "base/widgets/gl_on_demand.h"

#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QOpenGLWidget>

namespace ztcp {

void GraphicsProxyWidget::embed(QWidget* widget)
{
    setWidget(widget);
    setWindowFrameMargins(0, 0, 0, 0);
    setMinimumSize(0, 0);
}

void GraphicsProxyWidget::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    const QWidget* embedded = this->widget();
    // Done before the base class draws the widget. The search through the children comes last and
    // stops being run once OpenGL is prepared.
    if (isOnTheScreen(widget) && embedded && !ztcb::gl_on_demand::isPrepared()
        && (embedded->inherits("QOpenGLWidget") || embedded->findChild<QOpenGLWidget*>()))
        ztcb::gl_on_demand::prepare();
    QGraphicsProxyWidget::paint(painter, option, widget);
}

bool GraphicsProxyWidget::isOnTheScreen(const QWidget* viewport)
{
    // A null viewport, as when a scene is rendered straight to a painter, counts as off the
    // screen.
    return viewport && viewport->isVisible() && !viewport->window()->testAttribute(Qt::WA_DontShowOnScreen);
}

void GraphicsProxyWidget::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsProxyWidget::mousePressEvent(event);
    passOn(event);
}

void GraphicsProxyWidget::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsProxyWidget::mouseMoveEvent(event);
    passOn(event);
}

void GraphicsProxyWidget::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsProxyWidget::mouseReleaseEvent(event);
    passOn(event);
}

void GraphicsProxyWidget::keyPressEvent(QKeyEvent* event)
{
    if (m_ignoreKeys)
        event->ignore();
    else
        QGraphicsProxyWidget::keyPressEvent(event);
}

void GraphicsProxyWidget::keyReleaseEvent(QKeyEvent* event)
{
    if (m_ignoreKeys)
        event->ignore();
    else
        QGraphicsProxyWidget::keyReleaseEvent(event);
}

void GraphicsProxyWidget::passOn(QGraphicsSceneMouseEvent* event) const
{
    // Must follow the base handler, which sets the flag itself. The rectangle is in the proxy's
    // own coordinates, and while it is empty nothing is passed on.
    if (m_passMouse && m_passRect.contains(event->pos()))
        event->ignore();
}

} // namespace ztcp
