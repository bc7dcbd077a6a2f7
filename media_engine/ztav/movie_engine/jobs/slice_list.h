#pragma once

#include "media_engine/ztav/movie_engine/records/slice.h"
#include "media_engine/ztav/system_wrappers/critical_section.h"

#include <cstdint>
#include <map>
#include <vector>

namespace ztav {

/// The slices of a job by their keys. The caller's thread changes them, and the worker takes a copy.
class SliceList
{
public:
    /// Replaces a slice with the same key. `path` may be null.
    void Put(int key, const char* path, TimeRange range);
    bool Remove(int key);
    bool Contains(int key) const;
    void Clear();

    /// In the order of the keys.
    std::vector<Slice> Copy() const;
    std::int64_t TotalLengthMs() const;

private:
    mutable CriticalSection m_lock;
    std::map<int, Slice> m_slices;
};

} // namespace ztav
