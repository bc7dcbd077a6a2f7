/*
 * Keeps a button's checked state and group id in one `PropertyRadioButton` record, which the
 * constructor adds and the accessors reach through `Settings()`.
 */
#pragma once

#include "model/elements/element_kind.h"
#include "model/properties/property_radio_button.h"

namespace ztc {

/// One of a group of buttons of which the learner picks one.
class ElementRadioButton final : public ElementKind<ElementRadioButton>
{
public:
    static constexpr char kTypeName[] = "radioButton";

    explicit ElementRadioButton(int id = 0)
        : ElementKind(id)
    {
        AddProperty(std::make_unique<PropertyRadioButton>());
    }

    bool GetChecked() const { return Settings().checked; }
    // Changes this button alone. The others in the group are not unchecked here, so that is up to
    // the caller.
    void SetChecked(bool checked) { Settings().checked = checked; }
    int GetRadioGroupId() const { return Settings().radioGroupId; }
    void SetRadioGroupId(int id) { Settings().radioGroupId = id; }

private:
    PropertyRadioButton& Settings() const { return *GetProperty<PropertyRadioButton>(); }
};

} // namespace ztc
