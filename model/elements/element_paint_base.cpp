/*
 * Guards access to the points by index and reports the rendered picture as the element's resource.
 */
#include "model/elements/element_paint_base.h"

#include "model/sequence.h"

namespace ztc {

Point ElementPaintBase::GetPointAt(int index) const
{
    return sequence::HasIndex(m_points, index) ? m_points[index] : Point();
}

void ElementPaintBase::SetPoint(int index, Point point)
{
    if (sequence::HasIndex(m_points, index))
        m_points[index] = point;
}

void ElementPaintBase::RemovePoint(int index)
{
    // Later points move down by one: after removing index 1 of 4 points, the former point 2 is at
    // index 1.
    if (sequence::HasIndex(m_points, index))
        m_points.erase(m_points.begin() + index);
}

void ElementPaintBase::MapNewResource(const std::string& oldId, const std::string& newId)
{
    MapResourceId(m_resId, oldId, newId);
}

void ElementPaintBase::CollectResources(ResourceIdSet& ids, ResourceScope scope) const
{
    Element::CollectResources(ids, scope);
    // Added whatever the scope is; the scope matters only to the base call.
    AddResourceId(ids, m_resId);
}

} // namespace ztc
