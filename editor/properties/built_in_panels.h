#pragma once

#include "editor/properties/property_panel_registry.h"

namespace property_panels {

/// The panels of this folder, by property kind.
QHash<int, PropertyPanelRegistry::PanelFactory> builtInPanels();

} // namespace property_panels
