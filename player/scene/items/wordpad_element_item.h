#pragma once

#include "player/scene/element_item.h"
#include "player/scene/items/picture_file.h"

#include <QPainterPath>

class QGraphicsPixmapItem;

namespace ztc {
class ElementWordpad;
}

namespace ztcp {

/// A pad on which the learner draws. The drawing lasts only as long as the item.
class WordpadElementItem : public ElementItem
{
public:
    static inline const QString kType = QStringLiteral("wordpad");

    WordpadElementItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent);

    void drawLineTo(const QPointF& point);

    void onResourceReady() override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void onUpdateFromElement() override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    const ztc::ElementWordpad& model() const;
    int borderWidth() const;
    void findBackground();
    void paintDrawing(QPainter* painter, const QRectF& area) const;
    void paintBorder(QPainter* painter) const;

    QGraphicsPixmapItem* m_clearButton;
    PictureFile m_background;
    QPainterPath m_path;
    QPointF m_lastPoint;
    bool m_drawing = false;
};

} // namespace ztcp
