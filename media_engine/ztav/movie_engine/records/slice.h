#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

namespace ztav {

/// A part of a source, counted from the media's start.
struct TimeRange
{
    /// 0 for a range that ends before it starts.
    std::int64_t LengthMs() const { return std::max<std::int64_t>(endMs - startMs, 0); }
    bool operator==(const TimeRange& other) const { return startMs == other.startMs && endMs == other.endMs; }

    std::int64_t startMs = 0;
    std::int64_t endMs = 0;
};

/// One input of a combination or a movie recording.
struct Slice
{
    bool IsFiller() const { return path.empty(); }

    int key = 0;
    std::string path;
    TimeRange range;
};

} // namespace ztav
