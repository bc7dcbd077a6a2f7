#pragma once

namespace exercise_components {

/// Gives the canvases and the settings panels made from now on the oral item, the drag-and-drop exercise's tip and the
/// oral panel. Call once at start-up, before the first page is shown; GUI thread only.
void registerAll();

} // namespace exercise_components
