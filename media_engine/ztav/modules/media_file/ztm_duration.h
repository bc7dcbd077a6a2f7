#pragma once

#include <cstdint>

namespace ztav {

/// Reads a ZTM file's length from the time of its closing tag; like every tag time, it wraps after 65,536 ms. Only
/// format 6, ZTM, is handled. 0 or -1.
int ZtmFileDurationMs(const char* path, std::uint32_t* durationMs, int fileFormat);

} // namespace ztav
