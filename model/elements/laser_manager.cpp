/*
 * Keeps the recorded pointer runs in a vector and answers position queries through a map from
 * start time to vector position. Nodes are added first, then ResetLaserTime indexes them, and only
 * then can GetLaserPosition find them.
 */
#include "model/elements/laser_manager.h"

#include "model/page_manager.h"

#include <algorithm>
#include <iterator>

namespace ztc {

void LaserManager::ClearNodes()
{
    // Both go together, because the index holds positions in the vector.
    m_nodes.clear();
    m_nodeByStartTime.clear();
}

void LaserManager::ResetLaserTime(const PageManager* pages)
{
    const int pageCount = pages ? pages->GetCount() : 0;
    for (std::size_t i = 0; i < m_nodes.size(); ++i) {
        if (m_nodes[i].page >= 0 && m_nodes[i].page < pageCount)
            m_nodeByStartTime[m_nodes[i].drawTime] = i;
    }
}

PointF LaserManager::GetLaserPosition(std::int64_t timeMs) const
{
    // The first node that starts after the time; the one before it is the latest to have started.
    const auto next = m_nodeByStartTime.upper_bound(timeMs);
    if (next == m_nodeByStartTime.begin())
        return kNoPointer;
    const LaserData& node = m_nodes[std::prev(next)->second];
    if (node.points.empty())
        return kNoPointer;
    // Unsigned, because start times come from a file and the difference may not fit a signed number.
    const std::uint64_t elapsed = static_cast<std::uint64_t>(timeMs) - static_cast<std::uint64_t>(node.drawTime);
    // At 40 ms into a node, 40 / 16 gives index 2, the third point. The clamp keeps later times on
    // the last point.
    return node.points[std::min<std::uint64_t>(elapsed / kSampleIntervalMs, node.points.size() - 1)];
}

void LaserManager::ResetPonits(int pageIndex, double scaleX, double scaleY, double offsetX, double offsetY)
{
    for (LaserData& node : m_nodes) {
        if (node.page != pageIndex || node.pointsReset)
            continue;
        node.pointsReset = true;
        for (PointF& point : node.points)
            point = point.Mapped(scaleX, scaleY, offsetX, offsetY);
    }
}

} // namespace ztc
