#pragma once

#include <QGraphicsPixmapItem>

namespace ztcp {

/// A handle by which the learner drags its parent about, within the scene.
class MoveHandlerItem : public QGraphicsPixmapItem
{
public:
    MoveHandlerItem(const QPixmap& pixmap, QGraphicsItem* parent);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    /// Where the parent still fits: in the scene's coordinates, and in those of its own parent.
    QRectF m_range;
    QRectF m_limit;
    bool m_pressed = false;
    QPointF m_lastScenePos;
};

} // namespace ztcp
