#pragma once

#include "player/scene/element_item.h"

namespace ztcp {

/// Holds the items of a group's visible children.
class GroupElementItem : public ElementItem
{
public:
    static inline const QString kType = QStringLiteral("group");

    GroupElementItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent);

    void updateCursor() override;
};

} // namespace ztcp
