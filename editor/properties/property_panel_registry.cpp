/*
 * Keeps one table from property kind to panel factory and one from tab to list page factory, both
 * created together on first access. A lookup of a key without an entry gives a null pointer, the
 * default that QHash::value() returns.
 */
#include "editor/properties/property_panel_registry.h"

#include "editor/properties/built_in_panels.h"

namespace {

struct Tables
{
    QHash<int, PropertyPanelRegistry::PanelFactory> panels = property_panels::builtInPanels();
    QHash<int, PropertyPanelRegistry::ListPageFactory> listPages;
};

Tables& tables()
{
    // Built on the first call, so even the earliest registration finds the built-in panels already
    // listed and replaces its entry.
    static Tables instance;
    return instance;
}

} // namespace

void PropertyPanelRegistry::registerPanel(ztc::PropertyType type, PanelFactory factory)
{
    if (factory)
        tables().panels.insert(static_cast<int>(type), factory);
    else
        tables().panels.remove(static_cast<int>(type));
}

PropertyPanelRegistry::PanelFactory PropertyPanelRegistry::panelFactory(ztc::PropertyType type)
{
    return tables().panels.value(static_cast<int>(type));
}

QHash<int, PropertyPanelRegistry::PanelFactory> PropertyPanelRegistry::panelFactories()
{
    // Returned by value: later registrations do not reach a copy already taken.
    return tables().panels;
}

void PropertyPanelRegistry::registerListPage(ListTab tab, ListPageFactory factory)
{
    if (factory)
        tables().listPages.insert(static_cast<int>(tab), factory);
    else
        tables().listPages.remove(static_cast<int>(tab));
}

PropertyPanelRegistry::ListPageFactory PropertyPanelRegistry::listPageFactory(ListTab tab)
{
    return tables().listPages.value(static_cast<int>(tab));
}
