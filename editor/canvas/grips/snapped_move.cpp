/*
 * Advances a rectangle by the raw pointer steps and asks Adsorption where it would snap, then
 * moves the items either freely or onto the snap point. begin() must run before the first step()
 * of a drag, since both remembered points carry over from step to step.
 */
#include "editor/canvas/grips/snapped_move.h"

#include "editor/canvas/grips/abstract_transform_item.h"
#include "editor/items/element/element_item.h"
#include "editor/items/snapping/adsorption.h"
#include "editor/services/util/geometry.h"

namespace {

// Snap points this close count as the same.
constexpr double kSnapTolerance = 0.5;

bool isInvalid(const QPointF& point)
{
    return util::isPointEqual(point, Constants::kInvalidAdsorptionPoint, kSnapTolerance);
}

} // namespace

void SnappedMove::begin(const QRectF& bounds)
{
    m_unsnappedPos = bounds.topLeft();
    m_lastSnapPoint = Constants::kInvalidAdsorptionPoint;
}

bool SnappedMove::step(const QList<ElementItem*>& items, const QRectF& bounds, const QPointF& delta)
{
    m_unsnappedPos += delta;
    const QPointF snap = Adsorption::adsorptionPoint(items, QRectF(m_unsnappedPos, bounds.size()));
    if (isInvalid(snap)) {
        const bool leavingSnap = !isInvalid(m_lastSnapPoint);
        for (ElementItem* item : items) {
            // Items leaving a snap sit off the unsnapped rectangle, so they need the whole way
            // back: held at x 103 while unsnapped is 102, a step of 6 moves them 5, to 108.
            const QPointF offset = leavingSnap
                                       ? AbstractTransformItem::itemOffset(item, bounds.topLeft(), m_unsnappedPos)
                                       : AbstractTransformItem::itemOffset(item, QPointF(0, 0), delta);
            item->move(item->pos() + offset);
        }
    } else if (!util::isPointEqual(snap, m_lastSnapPoint, kSnapTolerance)) {
        for (ElementItem* item : items)
            item->move(item->pos() + AbstractTransformItem::itemOffset(item, bounds.topLeft(), snap));
    } else {
        return false;
    }
    m_lastSnapPoint = snap;
    return true;
}
