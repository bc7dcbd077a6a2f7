#pragma once

#include <QGraphicsEffect>

#include <functional>

/// The graphics effects that frame a picture with its shadow: 1 black, 2 reflection, 3 white. The effect editor
/// registers their maker; until it does, pictures show and render without a shadow.
namespace picture_shadow {

/// A shadow effect that covers extra room around its source, in item units.
class ShadowEffect : public QGraphicsEffect
{
public:
    using QGraphicsEffect::QGraphicsEffect;
    virtual void setEffectPadding(double left, double top, double right, double bottom) = 0;
    /// Draws the effect with its source into the painter.
    virtual void render(QPainter* painter) = 0;
};

using Maker = std::function<ShadowEffect*(int shadowType, QObject* parent)>;

void setMaker(Maker maker);
/// Null for type 0, an unknown type or while no maker is registered.
ShadowEffect* make(int shadowType, QObject* parent);

} // namespace picture_shadow
