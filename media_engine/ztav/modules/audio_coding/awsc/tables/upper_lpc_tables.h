// Written by generate_tables.py; do not edit.
// The transforms and models of the upper-band LPC.

#pragma once

#include <cstdint>

namespace ztav::awsc::tables {

extern const double kUpper12Across[4];
extern const int16_t kUpper12ShapeStart[8];
extern const uint16_t kUpper12ShapeCdf[205];
extern const int16_t kUpper12ShapeCdfStart[8];
extern const int16_t kUpper16ShapeStart[16];
extern const uint16_t kUpper16ShapeCdf[452];
extern const int16_t kUpper16ShapeCdfStart[16];
extern const uint16_t kUpperGainCdf[360];
extern const int16_t kUpperGainCdfStart[6];

} // namespace ztav::awsc::tables
