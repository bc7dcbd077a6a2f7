/*
 * Adds points to an owning list and searches it by page and time with linear scans.
 */
#include "model/knowledge_point_list.h"

#include <cstdlib>
#include <memory>

namespace ztc {

KnowledgePoint* KnowledgePointList::Insert(int index, int pageId, std::string name, std::int64_t time)
{
    return OwningList::Insert(index, std::make_unique<KnowledgePoint>(KnowledgePoint{pageId, std::move(name), time}));
}

bool KnowledgePointList::Contains(int pageId, std::int64_t time, int tolerance) const
{
    return Find([=](const KnowledgePoint& point) {
        // With time 1000 and tolerance 50, a point at 1050 matches and one at 1051 does not.
        return point.pageId == pageId && std::abs(point.time - time) <= tolerance;
    });
}

int KnowledgePointList::IndexOf(int pageId, std::int64_t time) const
{
    return FindIndex([=](const KnowledgePoint& point) { return point.pageId == pageId && point.time == time; });
}

int KnowledgePointList::GetLowerIndex(int pageId, std::int64_t time) const
{
    // This is the nearest such point only if the list is sorted: with 300 before 200, a search
    // from 150 finds 300.
    return FindIndex([=](const KnowledgePoint& point) { return point.pageId == pageId && point.time >= time; });
}

void KnowledgePointList::Sort()
{
    SortBy([](const KnowledgePoint& a, const KnowledgePoint& b) { return a.time < b.time; });
}

} // namespace ztc
