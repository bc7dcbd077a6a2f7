#pragma once

#include "model/owning_list.h"

#include <cstdint>
#include <string>

namespace ztc {

/// A named mark on a page's timeline.
struct KnowledgePoint
{
    int pageId = 0;
    std::string name;
    std::int64_t time = 0; ///< Milliseconds.
};

class KnowledgePointList : public OwningList<KnowledgePoint>
{
public:
    /// An index out of range appends.
    KnowledgePoint* Insert(int index, int pageId, std::string name, std::int64_t time);
    KnowledgePoint* Add(const KnowledgePoint& point)
    {
        return Insert(GetCount(), point.pageId, point.name, point.time);
    }

    /// Whether a point of that page lies within `tolerance` of `time`, both ends included.
    bool Contains(int pageId, std::int64_t time, int tolerance) const;
    using OwningList::IndexOf;
    int IndexOf(int pageId, std::int64_t time) const;
    /// The first point of that page, in list order, that is not before `time`; or -1.
    int GetLowerIndex(int pageId, std::int64_t time) const;

    /// Orders the points by time, whatever their pages.
    void Sort();
};

} // namespace ztc
