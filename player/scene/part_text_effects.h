#pragma once

#include "player/core/runtime/effect.h"

#include <QHash>
#include <QList>

namespace ztcp {

class Element;

/// Text elements, each with effects that work on ranges of its letters.
using PartTextEffects = QHash<Element*, QList<Effect>>;

} // namespace ztcp
