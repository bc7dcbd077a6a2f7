#include "model/elements/element_audio.h"

namespace ztc {

ElementAudio::ElementAudio(int id)
    : ElementKind(id)
{
    AddProperty(std::make_unique<PropertyAudio>());
}

void ElementAudio::CollectResources(ResourceIdSet& ids, ResourceScope scope) const
{
    Element::CollectResources(ids, scope);
    AddResourceId(ids, m_resId);
}

} // namespace ztc
