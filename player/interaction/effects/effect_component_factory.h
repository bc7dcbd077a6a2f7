#pragma once

#include <memory>

namespace ztcp {

class Effect;
class EffectComponent;
class ElementItem;

/// Knows which component plays which effect.
class EffectComponentFactory
{
public:
    virtual ~EffectComponentFactory() = default;

    /// Null when the effect's value is unknown, or does not belong to its kind.
    virtual std::unique_ptr<EffectComponent> create(ElementItem* item, const Effect& effect);
};

} // namespace ztcp
