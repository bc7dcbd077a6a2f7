/*
 * Creates the two owned groups and passes visits and resource changes on to them.
 */
#include "model/elements/element_summary_control.h"

namespace ztc {

ElementSummaryControl::ElementSummaryControl(int id)
    : ElementKind(id)
{
    AddProperty(std::make_unique<PropertySummaryControl>());
    // The order matters: the getters in the header take index 0 as unlearned and index 1 as
    // learned, whereas the ids are 2 and 1.
    m_groups.Add(std::make_unique<ElementGroup>(kUnlearnedGroupId));
    m_groups.Add(std::make_unique<ElementGroup>(kLearnedGroupId));
}

void ElementSummaryControl::ForEachInner(const ElementVisitor& visit) const
{
    Element::ForEachInner(visit);
    for (Element* group : m_groups)
        visit(*group);
}

void ElementSummaryControl::MapNewResource(const std::string& oldId, const std::string& newId)
{
    for (Element* group : m_groups)
        group->MapNewResource(oldId, newId);
}

} // namespace ztc
