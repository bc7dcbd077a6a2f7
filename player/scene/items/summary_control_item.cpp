#include "player/scene/items/summary_control_item.h"

#include "player/core/player.h"
#include "player/core/runtime/courseware.h"
#include "player/core/runtime/elements/summary_control_element.h"
#include "player/core/runtime/layer.h"
#include "player/scene/items/inner_items.h"
#include "player/scene/layer_item.h"

namespace ztcp {

SummaryControlItem::SummaryControlItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent)
    : ElementItem(layerItem, element, parent)
{
    auto* summary = static_cast<SummaryControlElement*>(element);
    const bool learned = layerItem->player().isLearned();
    summary->dispose(learned, element->courseware()->haveAllExerciseWidgetsDone());

    const ztc::Element* group = learned ? summary->value()->GetLearnedGroup() : summary->value()->GetUnlearnedGroup();
    for (ztc::Element* child : group->GetChildren()) {
        if (child->IsVisible()) {
            m_elements.push_back(Layer::createElement(child, nullptr, &layerItem->layer()));
            addChildItem(*this, m_elements.back().get());
        }
    }
}

SummaryControlItem::~SummaryControlItem()
{
    // The items must go before their elements.
    qDeleteAll(childItems());
}

} // namespace ztcp
