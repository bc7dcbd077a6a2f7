/*
 * Adds the picture record and treats both of its ids, the shown picture and the uncropped one, as
 * resources.
 */
#include "model/elements/element_pic.h"

namespace ztc {

ElementPic::ElementPic(int id)
    : ElementKind(id)
{
    AddProperty(std::make_unique<PropertyPicture>());
}

void ElementPic::MapNewResource(const std::string& oldId, const std::string& newId)
{
    // Each id is compared on its own, so both change when they are equal.
    MapResourceId(Picture().res, oldId, newId);
    MapResourceId(Picture().originRes, oldId, newId);
}

void ElementPic::CollectResources(ResourceIdSet& ids, ResourceScope scope) const
{
    Element::CollectResources(ids, scope);
    AddResourceId(ids, GetResId());
    AddResourceId(ids, GetOriginResId());
}

} // namespace ztc
