#pragma once

#include "editor/items/element/element_item.h"

#include <QPixmap>

/// A wordpad: a painted box with a fill, a background picture and a border. It has no controls of its own.
class ElementWordpadItem : public ElementItem
{
    Q_OBJECT

public:
    static const QString kType;
    ElementWordpadItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent);

    void onElementChanged(int kind, ztc::Property* property, const QVariant& value) override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    bool isInteractiveArea(const QPointF& point) override;

private:
    /// The background picture, decoded once for each file.
    const QPixmap& background();

    QString m_backgroundFile;
    QPixmap m_background;
};
