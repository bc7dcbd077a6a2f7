/*
 * Equips a wordpad with its three style properties and reports its background picture, whose id is
 * kept in PropertyWordpad rather than in the element.
 */
#include "model/elements/element_wordpad.h"

namespace ztc {

ElementWordpad::ElementWordpad(int id)
    : ElementKind(id)
{
    AddProperty(std::make_unique<PropertyWordpad>());
    AddProperty(std::make_unique<PropertyShape>());
    AddProperty(std::make_unique<PropertyPenStyle>());
}

void ElementWordpad::CollectResources(ResourceIdSet& ids, ResourceScope scope) const
{
    Element::CollectResources(ids, scope);
    AddResourceId(ids, GetResId());
}

} // namespace ztc
