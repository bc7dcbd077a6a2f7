/*
 * Holds the checked state of check boxes and radio buttons as designed, current and recorded, each
 * starting from the model's value. Checking a radio button also goes through its layer to clear
 * the others with the same group id, and discarding returns the current and recorded states to the
 * designed one.
 */
#include "player/core/runtime/elements/checkable_element.h"

#include "player/core/runtime/layer.h"

namespace ztcp {

CheckableElement::CheckableElement(ztc::Element* value, Element* parent, Layer* layer, bool designedChecked)
    : Element(value, parent, layer)
    , m_designedChecked(designedChecked)
    , m_currentChecked(designedChecked)
    , m_recordedChecked(designedChecked)
{}

void CheckableElement::setCurrentChecked(bool checked, void* trigger)
{
    assign(m_currentChecked, checked, ElementChange::CheckedChange, trigger);
}

void CheckableElement::discard()
{
    Element::discard();
    // A virtual call, so a radio button that is designed checked also clears its group here.
    setCurrentChecked(m_designedChecked, nullptr);
    m_recordedChecked = m_currentChecked;
}

CheckBoxElement::CheckBoxElement(ztc::ElementCheckBox* value, Element* parent, Layer* layer)
    : CheckableElement(value, parent, layer, value->GetChecked())
{}

RadioButtonElement::RadioButtonElement(ztc::ElementRadioButton* value, Element* parent, Layer* layer)
    : CheckableElement(value, parent, layer, value->GetChecked())
{}

void RadioButtonElement::setCurrentChecked(bool checked, void* trigger)
{
    // Read before the base call overwrites the state, or a new check would look like a repeated
    // one and leave the group alone.
    const bool becomesChecked = checked && !isCurrentChecked();
    CheckableElement::setCurrentChecked(checked, trigger);
    if (!becomesChecked)
        return;

    for (Element* element : layer()->elementsWithGroupChildren()) {
        auto* other = element->as<RadioButtonElement>();
        // The nested call passes false, so it returns before this loop and the recursion ends one
        // level down.
        if (other && other != this && other->value()->GetRadioGroupId() == value()->GetRadioGroupId())
            other->setCurrentChecked(false, nullptr);
    }
}

} // namespace ztcp
