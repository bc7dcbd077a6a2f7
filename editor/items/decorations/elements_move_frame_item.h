#pragma once

#include "editor/items/scene/item_types.h"

#include <QGraphicsItem>

/// The frame that the view keeps around several elements that move together. It is flagged as having no contents,
/// so it stands for their bounding rectangle without being drawn.
class ElementsMoveFrameItem : public QGraphicsItem
{
public:
    explicit ElementsMoveFrameItem(QGraphicsItem* parent = nullptr);

    void setRect(const QRectF& rect);
    const QRectF& rect() const { return m_rect; }
    void setViewScale(double scale) { m_viewScale = scale; }

    QRectF boundingRect() const override { return m_rect; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    int type() const override { return item_type::kElementsMoveFrame; }

private:
    QRectF m_rect;
    double m_viewScale = 1.0;
};
