#pragma once

#include "player/scene/element_item.h"
#include "player/scene/items/picture_file.h"

namespace ztcp {

/// Shows the picture that the editor has rendered of a table.
class TableElementItem : public ElementItem
{
public:
    static inline const QString kType = QStringLiteral("table");

    TableElementItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent);

    void onResourceReady() override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    void findPicture();

    PictureFile m_picture;
};

} // namespace ztcp
