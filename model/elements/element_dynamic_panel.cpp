#include "model/elements/element_dynamic_panel.h"

namespace ztc {

ElementDynamicPanel::ElementDynamicPanel(int id)
    : ElementKind(id)
{
    AddProperty(std::make_unique<PropertyDynamicPanel>());
    AddProperty(std::make_unique<PropertyBackgroundBorder>());
}

ElementDynamicPanel::Panel* ElementDynamicPanel::GetPanel(const std::string& name) const
{
    return m_panels.Find([&name](const Panel& panel) { return panel.name == name; });
}

bool ElementDynamicPanel::ContainsPage(int pageId) const
{
    return m_panels.Find([pageId](const Panel& panel) { return panel.page && panel.page->GetId() == pageId; });
}

ElementDynamicPanel::Panel* ElementDynamicPanel::AddPanel(const std::string& name, const PagePtr& page)
{
    if (Panel* existing = GetPanel(name))
        return existing;
    return m_panels.Add(std::make_unique<Panel>(Panel{name, page, {}}));
}

void ElementDynamicPanel::MapNewResource(const std::string& oldId, const std::string& newId)
{
    for (Panel* panel : m_panels) {
        MapResourceId(panel->snapshot, oldId, newId);
        if (panel->page)
            panel->page->MapNewResource(oldId, newId);
    }
}

void ElementDynamicPanel::CollectResources(ResourceIdSet& ids, ResourceScope scope) const
{
    Element::CollectResources(ids, scope);
    for (const Panel* panel : m_panels) {
        AddResourceId(ids, panel->snapshot);
        if (panel->page)
            panel->page->CollectResources(ids, scope);
    }
}

} // namespace ztc
