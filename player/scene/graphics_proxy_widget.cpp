#include "player/scene/graphics_proxy_widget.h"

#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>

namespace ztcp {

void GraphicsProxyWidget::embed(QWidget* widget)
{
    setWidget(widget);
    setWindowFrameMargins(0, 0, 0, 0);
    setMinimumSize(0, 0);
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
    if (m_passMouse && m_passRect.contains(event->pos()))
        event->ignore();
}

} // namespace ztcp
