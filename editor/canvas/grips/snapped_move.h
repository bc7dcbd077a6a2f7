#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>

class ElementItem;

/// Moves the items of a drag step by step, snapping their joint rectangle to the page and to the other elements. It
/// keeps where the items would be without snapping, so that they follow the pointer again when they leave a snap.
class SnappedMove
{
public:
    /// Starts a drag of items whose joint scene rectangle is `bounds`.
    void begin(const QRectF& bounds);
    /// Moves the items by the pointer's step `delta` (scene units); `bounds` is their joint rectangle before it.
    /// Returns whether they moved.
    bool step(const QList<ElementItem*>& items, const QRectF& bounds, const QPointF& delta);

private:
    QPointF m_unsnappedPos;
    QPointF m_lastSnapPoint;
};
