/*
 * Saves how an element looks now and puts it back later. Both functions go through the values held
 * by the item, then the state, then the one value particular to the element's kind; other kinds
 * skip that last step. The element's recorded values are all that links the two, so a kind added
 * to one chain needs its branch in the other.
 */
#include "player/scene/element_records.h"

#include "base/text_util.h"
#include "player/core/runtime/elements/checkable_element.h"
#include "player/core/runtime/elements/dynamic_panel_element.h"
#include "player/core/runtime/elements/input_text_element.h"
#include "player/core/runtime/elements/oral_control_element.h"
#include "player/core/runtime/elements/text_element.h"
#include "player/scene/items/text_element_item.h"
#include "player/scene/opacity.h"
#include "player/scene/text_edit.h"

namespace ztcp {

void saveElementRecord(const ElementItem& item)
{
    Element* element = item.element();
    Element::Recorded& recorded = element->recorded();
    // Asked relative to the parent, so an item under a hidden layer still counts as visible unless
    // it is hidden itself.
    recorded.visible = item.isVisibleTo(item.parentItem());
    recorded.alpha = toPercent(item.opacity());
    recorded.pos = item.pos();
    // The casts cut off the fraction: a rotation of 44.9 is recorded as 44.
    recorded.rotation = static_cast<int>(item.rotation());
    recorded.width = static_cast<int>(item.rect().width());
    recorded.height = static_cast<int>(item.rect().height());
    recorded.state = element->recordableState();

    if (auto* text = element->as<TextElement>()) {
        // The cast relies on every TextElement being shown by a TextElementItem. Without an
        // editor, the element's current HTML is recorded instead.
        const TextEdit* edit = static_cast<const TextElementItem&>(item).edit();
        text->setRecordedHtml(edit ? ztcb::text_util::toHtml(*edit->document()) : text->currentHtml());
    } else if (auto* input = element->as<InputTextElement>()) {
        input->setRecordedText(input->currentText());
    } else if (auto* checkable = element->as<CheckableElement>()) {
        checkable->setRecordedChecked(checkable->isCurrentChecked());
    } else if (auto* oral = element->as<OralControlElement>()) {
        oral->setRecordedResult(oral->currentResult());
    } else if (auto* panel = element->as<DynamicPanelElement>()) {
        panel->setRecordedPanel(panel->currentPanel());
    }
}

void restoreElementRecord(ElementItem& item)
{
    Element* element = item.element();
    const Element::Recorded& recorded = element->recorded();
    // These four go through the item, which writes them back to its element; the state and the
    // values after it are set on the element directly.
    item.setVisible(recorded.visible);
    item.setOpacity(toOpacity(recorded.alpha));
    item.setPos(recorded.pos);
    item.setRotation(recorded.rotation);
    element->setCurrentState(recorded.state, nullptr);

    if (auto* text = element->as<TextElement>())
        text->setCurrentHtml(text->recordedHtml(), nullptr);
    else if (auto* input = element->as<InputTextElement>())
        input->setCurrentText(input->recordedText(), nullptr);
    else if (auto* checkable = element->as<CheckableElement>())
        checkable->setCurrentChecked(checkable->recordedChecked(), nullptr);
    else if (auto* oral = element->as<OralControlElement>())
        oral->setCurrentResult(oral->recordedResult(), nullptr);
    else if (auto* panel = element->as<DynamicPanelElement>())
        panel->setCurrentPanel(panel->recordedPanel(), nullptr);
}

} // namespace ztcp
