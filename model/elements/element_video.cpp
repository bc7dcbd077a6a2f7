/*
 * Sets up a video element and reports both its clip and its snapshot as resources.
 */
#include "model/elements/element_video.h"

namespace ztc {

ElementVideo::ElementVideo(int id)
    : ElementKind(id)
{
    // The header's settings accessors dereference this property, so it must be attached before
    // they run.
    AddProperty(std::make_unique<PropertyVideo>());
}

void ElementVideo::MapNewResource(const std::string& oldId, const std::string& newId)
{
    MapResourceId(m_snapshot, oldId, newId);
}

void ElementVideo::CollectResources(ResourceIdSet& ids, ResourceScope scope) const
{
    Element::CollectResources(ids, scope);
    AddResourceId(ids, m_resId);
    AddResourceId(ids, m_snapshot);
}

} // namespace ztc
