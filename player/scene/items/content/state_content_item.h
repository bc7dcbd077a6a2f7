#pragma once

#include "player/scene/items/content/content_item.h"

#include <QList>

namespace ztcp {

struct ElementState;

/// Shows one state of an element through items of its own. The layer item does not know these.
class StateContentItem : public ContentItem
{
public:
    enum { Type = graphics_item_type::kStateContent };

    StateContentItem(ElementState* state, ElementItem* owner);

    QString name() const override { return m_name; }
    void onResourceReady() override;
    void updateCursor() override;

    int type() const override { return Type; }
    /// Holds the origin and all items of the state.
    QRectF boundingRect() const override { return m_bounds; }

private:
    QString m_name;
    QRectF m_bounds;
    QList<ElementItem*> m_items;
};

} // namespace ztcp
