#pragma once

#include <QString>

namespace undo_cmds {

/// What the Edit menu calls a step, as "Move" in "Undo Move": a name of the "UndoSteps" wording, translated.
QString stepName(const char* source);
/// The name of a change of element properties, by its element change kind: "Move" for a position, "Resize" for a
/// size, "Format" for what has no name of its own.
QString propertyStepName(int changeKind);

} // namespace undo_cmds
