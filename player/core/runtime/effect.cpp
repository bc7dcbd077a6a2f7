/*
 * Converts a model point to a QPoint and holds the one default effect that empty wrappers share.
 */
#include "player/core/runtime/effect.h"

namespace ztcp {

QPoint Effect::pointAt(int index) const
{
    const ztc::Point point = fields().GetPointAt(index);
    return {point.x, point.y};
}

const ztc::Effect& Effect::defaults()
{
    static const ztc::Effect effect;
    return effect;
}

} // namespace ztcp
