#pragma once

#include "editor/items/scene/item_types.h"

#include <QColor>
#include <QGraphicsItem>
#include <QPixmap>

/// The mark over a selected locked element: a grey outline with a lock at each corner and edge midpoint. A child of
/// the element item, in its coordinates.
class LockItem : public QGraphicsItem
{
public:
    explicit LockItem(QGraphicsItem* parent);

    void setTargetRect(const QRectF& rect);
    const QRectF& targetRect() const { return m_target; }

    QRectF boundingRect() const override { return m_bounds; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    int type() const override { return item_type::kLock; }

private:
    QPixmap m_icon;
    QColor m_color;
    QRectF m_target;
    QRectF m_bounds;
};
