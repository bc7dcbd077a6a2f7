#pragma once

#include "player/scene/element_item.h"

#include <memory>
#include <vector>

namespace ztcp {

/// The summary for a learner who has, or has not, learned the courseware at the time when the item is made.
class SummaryControlItem : public ElementItem
{
public:
    static inline const QString kType = QStringLiteral("summaryControl");

    SummaryControlItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent);
    ~SummaryControlItem() override;

    /// The elements of its child items. They last as long as this item.
    const std::vector<std::unique_ptr<Element>>& madeElements() const { return m_elements; }

private:
    std::vector<std::unique_ptr<Element>> m_elements;
};

} // namespace ztcp
