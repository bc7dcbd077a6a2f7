#pragma once

namespace table_components {

/// Gives the canvases made from now on the table item. Call once at start-up, before the first page is shown; GUI
/// thread only.
void registerAll();

} // namespace table_components
