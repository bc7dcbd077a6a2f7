#pragma once

#include "player/scene/graphics_item_type.h"

#include <QGraphicsItem>

namespace ztcp {

/// The four corners around the target that an element is dragged over.
class BorderGraphicsItem : public QGraphicsItem
{
public:
    using QGraphicsItem::QGraphicsItem;

    void setTargetRect(const QRectF& rect);

    int type() const override { return graphics_item_type::kPart; }
    QRectF boundingRect() const override { return m_rect; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QRectF m_rect;
};

} // namespace ztcp
