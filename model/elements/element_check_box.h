#pragma once

#include "model/elements/element_kind.h"
#include "model/properties/property_check_box.h"

namespace ztc {

/// A box that the learner ticks.
class ElementCheckBox final : public ElementKind<ElementCheckBox>
{
public:
    static constexpr char kTypeName[] = "checkBox";

    explicit ElementCheckBox(int id = 0)
        : ElementKind(id)
    {
        AddProperty(std::make_unique<PropertyCheckBox>());
    }

    bool GetChecked() const { return GetProperty<PropertyCheckBox>()->checked; }
    void SetChecked(bool checked) { GetProperty<PropertyCheckBox>()->checked = checked; }
};

} // namespace ztc
