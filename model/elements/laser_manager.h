#pragma once

#include "model/point.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace ztc {

class PageManager;

/// The recorded laser-pointer track of a courseware: runs of pointer positions, each tied to one page.
class LaserManager
{
public:
    static constexpr int kSampleIntervalMs = 16;
    /// The position at times when no pointer is shown.
    static constexpr PointF kNoPointer{-1000.0, -1000.0};

    struct LaserData
    {
        std::int64_t drawTime = 0;  ///< Of the first point, in milliseconds.
        int page = 0;               ///< Index in the page manager's list.
        bool pointsReset = false;   ///< `ResetPonits` has mapped the points to the page.
        std::vector<PointF> points; ///< One every `kSampleIntervalMs`.
    };

    /// The resource of the track file.
    const std::string& GetResId() const { return m_resId; }
    void SetResId(std::string resId) { m_resId = std::move(resId); }

    /// Forgets the resource id only: the player loads the nodes before it parses, and parsing clears the courseware.
    void Clear() { m_resId.clear(); }
    /// Removes all nodes and the time index.
    void ClearNodes();

    /// The node has no effect on positions until the next `ResetLaserTime`.
    void AddLaserNode(LaserData node) { m_nodes.push_back(std::move(node)); }
    int GetLaserCount() const { return static_cast<int>(m_nodes.size()); }

    /// Indexes by start time the nodes whose page exists. Of two nodes that start together the later one counts.
    void ResetLaserTime(const PageManager* pages);
    /// The pointer rests on the last point of a node until the next node starts.
    PointF GetLaserPosition(std::int64_t timeMs) const;

    /// Maps the nodes of one page from recorded to page coordinates, each node at most once.
    void ResetPonits(int pageIndex, double scaleX, double scaleY, double offsetX, double offsetY);

private:
    std::string m_resId;
    std::vector<LaserData> m_nodes;
    std::map<std::int64_t, std::size_t> m_nodeByStartTime;
};

} // namespace ztc
