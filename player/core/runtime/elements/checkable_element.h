#pragma once

#include "model/elements/element_check_box.h"
#include "model/elements/element_radio_button.h"
#include "player/core/runtime/element.h"

namespace ztcp {

/// What check boxes and radio buttons share.
class CheckableElement : public Element
{
public:
    bool isCurrentChecked() const { return m_currentChecked; }
    virtual void setCurrentChecked(bool checked, void* trigger);
    bool recordedChecked() const { return m_recordedChecked; }
    void setRecordedChecked(bool checked) { m_recordedChecked = checked; }

    void discard() override;

protected:
    CheckableElement(ztc::Element* value, Element* parent, Layer* layer, bool designedChecked);

private:
    bool m_designedChecked;
    bool m_currentChecked;
    bool m_recordedChecked;
};

class CheckBoxElement : public CheckableElement
{
public:
    CheckBoxElement(ztc::ElementCheckBox* value, Element* parent, Layer* layer);
};

class RadioButtonElement : public CheckableElement
{
public:
    RadioButtonElement(ztc::ElementRadioButton* value, Element* parent, Layer* layer);

    ztc::ElementRadioButton* value() const { return static_cast<ztc::ElementRadioButton*>(Element::value()); }

    /// Checking it unchecks the rest of its radio group among the layer's elements and their direct children.
    void setCurrentChecked(bool checked, void* trigger) override;
};

} // namespace ztcp
