/*
 * Keeps slices in a map by key, with each method holding the lock for its whole run, so a copy or
 * a total never sees a half-made change.
 */
#include "media_engine/ztav/movie_engine/jobs/slice_list.h"

namespace ztav {

void SliceList::Put(int key, const char* path, TimeRange range)
{
    CriticalSectionScope lock(m_lock);
    m_slices[key] = {key, path ? path : "", range};
}

bool SliceList::Remove(int key)
{
    CriticalSectionScope lock(m_lock);
    return m_slices.erase(key) > 0;
}

bool SliceList::Contains(int key) const
{
    CriticalSectionScope lock(m_lock);
    return m_slices.count(key) > 0;
}

void SliceList::Clear()
{
    CriticalSectionScope lock(m_lock);
    m_slices.clear();
}

std::vector<Slice> SliceList::Copy() const
{
    CriticalSectionScope lock(m_lock);
    std::vector<Slice> slices;
    // The map is sorted, so slices put under 3, 1, 2 come out as 1, 2, 3, whatever the order of
    // the calls.
    for (const auto& [key, slice] : m_slices)
        slices.push_back(slice);
    return slices;
}

std::int64_t SliceList::TotalLengthMs() const
{
    CriticalSectionScope lock(m_lock);
    std::int64_t totalMs = 0;
    // Keys play no part in the sum: lengths of 2000 and 1500 ms make 3500, even under keys 1 and
    // 9.
    for (const auto& [key, slice] : m_slices)
        totalMs += slice.range.LengthMs();
    return totalMs;
}

} // namespace ztav
