#pragma once

extern "C" {
#include <libavutil/mem.h>
}

#include <cstddef>

/// FFmpeg sizes some of its tables by the counts that a file declares, and touches only as much as the bytes then
/// fill: one hostile MP4 of 3.5 KB has it ask for 1.7 GB at once. Held below the fuzzer's limit of memory, such an
/// allocation fails as any other does in FFmpeg, and what the engines do with that failure is still read.
inline void limitFfmpegAllocations()
{
    constexpr std::size_t kLargestBlock = std::size_t{256} << 20;
    static const bool limited = [] {
        av_max_alloc(kLargestBlock);
        return true;
    }();
    static_cast<void>(limited);
}
