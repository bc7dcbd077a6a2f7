#include "player/scene/items/summary_control_item.h"

#include "model/elements/element_text.h"
#include "player/core/player.h"
#include "player/core/runtime/courseware.h"
#include "player/core/runtime/elements/summary_control_element.h"
#include "player/core/runtime/layer.h"
#include "player/scene/items/content/text_content_item.h"
#include "player/scene/items/inner_items.h"
#include "player/scene/layer_item.h"

#include <algorithm>

namespace ztcp {

namespace {

/// The reminder's box holds one line of the typeface that the text names. Another typeface that draws it wider wraps
/// it, and then the box grows to hold every line, so that the layout moves what lies below it down.
void fitReminder(const SummaryControlElement& summary)
{
    if (ztc::ElementText* reminder = summary.reminder()) {
        ztc::PropertyLayout& box = reminder->GetLayout();
        box.height = std::max(box.height, TextContentItem::designedTextHeight(*reminder, box.width));
    }
}

/// The boxes of the words on the accuracy line are as wide as the source wording. They take the width of what the
/// learner reads, so that each text starts where the one before ends, as the source's do.
void fitAccuracyLine(const SummaryControlElement& summary, bool learned)
{
    for (ztc::ElementText* text : summary.wordsOfTheAccuracyLine(learned))
        text->GetLayout().width = TextContentItem::designedTextWidth(*text);
}

} // namespace

SummaryControlItem::SummaryControlItem(LayerItem* layerItem, Element* element, QGraphicsItem* parent)
    : ElementItem(layerItem, element, parent)
{
    auto* summary = static_cast<SummaryControlElement*>(element);
    const bool learned = layerItem->player().isLearned();
    if (!learned)
        fitReminder(*summary);
    fitAccuracyLine(*summary, learned);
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
