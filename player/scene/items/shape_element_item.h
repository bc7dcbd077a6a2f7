#pragma once

#include "player/scene/element_item.h"

namespace ztcp {

/// A shape or line of any kind.
class ShapeElementItem : public ElementItem
{
public:
    using ElementItem::ElementItem;

protected:
    ContentItem* originalContentItem() const override;
    ContentItem* createOriginalContentItem() override;
    void destoryOriginalContentItem() override;

private:
    ContentItem* m_content = nullptr;
};

} // namespace ztcp
