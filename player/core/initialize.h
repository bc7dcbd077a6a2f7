#pragma once

#include "player/export.h"

#include <QString>

namespace ztcp {

/// Starts the engine for the process: the media engine, the fonts and the English wording. Call it after the
/// application object exists and before the first Player. True also when the engine is already up.
RAVINTA_EXPORT bool Initialize(const QString& mediaEnginePath);
/// Call it after the last Player is gone.
RAVINTA_EXPORT void UnInitialize();

} // namespace ztcp
