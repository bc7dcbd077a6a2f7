#include "editor/properties/built_in_panels.h"

namespace property_panels {

QHash<int, PropertyPanelRegistry::PanelFactory> builtInPanels()
{
    return {};
}

} // namespace property_panels
