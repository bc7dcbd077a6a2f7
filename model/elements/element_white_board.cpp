/*
 * Maps a loaded drawing to page coordinates and reports the drawing file as a resource.
 */
#include "model/elements/element_white_board.h"

namespace ztc {

void ElementWhiteBoard::ResetPonits(double scaleX, double scaleY, double offsetX, double offsetY)
{
    // Returning before the flag is set when there are no nodes leaves a call made after loading
    // free to map them.
    if (m_pointsReset || m_nodes.empty())
        return;
    m_pointsReset = true;
    for (auto& [drawTime, nodes] : m_nodes) {
        for (WhiteData& node : nodes) {
            for (PointF& point : node.points)
                point = point.Mapped(scaleX, scaleY, offsetX, offsetY);
        }
    }
}

void ElementWhiteBoard::CollectResources(ResourceIdSet& ids, ResourceScope scope) const
{
    if (scope == ResourceScope::Needed)
        ids.insert(m_resId);
    Element::CollectResources(ids, scope);
}

} // namespace ztc
