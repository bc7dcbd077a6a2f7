#include "model/elements/element_exercise.h"

namespace ztc {

void ElementExercise::CollectResources(ResourceIdSet& ids, ResourceScope scope) const
{
    Element::CollectResources(ids, scope);
    if (m_audioEnabled)
        AddResourceId(ids, m_audioRes);
    if (m_imageEnabled)
        AddResourceId(ids, m_imageRes);
}

} // namespace ztc
