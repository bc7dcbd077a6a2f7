#pragma once

#include "model/elements/element_kind.h"
#include "model/properties/property_pen_style.h"
#include "model/properties/property_shape.h"
#include "model/properties/property_wordpad.h"

#include <string>
#include <utility>

namespace ztc {

/// A board to write on: a background picture over a fill colour, inside a border.
class ElementWordpad final : public ElementKind<ElementWordpad>
{
public:
    static constexpr char kTypeName[] = "wordpad";

    explicit ElementWordpad(int id = 0);

    /// The background picture.
    const std::string& GetResId() const { return GetWordpadProperty()->res; }
    void SetResId(std::string resId) { GetWordpadProperty()->res = std::move(resId); }

    PropertyWordpad* GetWordpadProperty() const { return GetProperty<PropertyWordpad>(); }
    PropertyShape* GetShapeProperty() const { return GetProperty<PropertyShape>(); }
    PropertyPenStyle* GetPenStyleProperty() const { return GetProperty<PropertyPenStyle>(); }

    void CollectResources(ResourceIdSet& ids, ResourceScope scope) const override;
};

} // namespace ztc
