// Written by generate_tables.py; do not edit.
// The transforms, levels and models of the lower-band LPC.

#pragma once

#include <cstdint>

namespace ztav::awsc::tables {

extern const double kLowerShapeWithin[324];
extern const double kLowerShapeMeans[108];
extern const int16_t kLowerShapeOffset[108];
extern const int16_t kLowerShapeLargest[108];
extern const int16_t kLowerShapePosition[108];
extern const double kLowerShapeLevels[1764];
extern const uint16_t kLowerShapeCdf[1872];
extern const int16_t kLowerShapeCdfStart[108];
extern const double kLowerGainLevels[392];
extern const uint16_t kLowerGainCdf[404];
extern const int16_t kLowerGainCdfStart[12];

} // namespace ztav::awsc::tables
