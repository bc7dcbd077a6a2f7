// Written by generate_tables.py; do not edit.

#pragma once

#include <cstdint>

namespace ztav::awsc::tables {

extern const uint16_t kPitchGainCdf[255];
extern const int16_t kPitchGainLevels0[144];
extern const int16_t kPitchGainLevels1[144];
extern const int16_t kPitchGainLevels2[144];
extern const int16_t kPitchGainLevels3[144];
extern const uint16_t kPitchLagLowCdf0[128];
extern const uint16_t kPitchLagLowCdf1[20];
extern const uint16_t kPitchLagLowCdf3[10];
extern const double kPitchLagLowLevels1[19];
extern const double kPitchLagLowLevels3[9];
extern const uint16_t kPitchLagMidCdf0[256];
extern const uint16_t kPitchLagMidCdf1[36];
extern const uint16_t kPitchLagMidCdf3[20];
extern const double kPitchLagMidLevels1[35];
extern const double kPitchLagMidLevels3[19];
extern const uint16_t kPitchLagHighCdf0[512];
extern const uint16_t kPitchLagHighCdf1[68];
extern const uint16_t kPitchLagHighCdf3[35];
extern const double kPitchLagHighLevels1[67];
extern const double kPitchLagHighLevels3[34];
extern const double kLowerShapeWithin[324];
extern const double kLowerShapeAcross[36];
extern const double kLowerGainAcross[36];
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
extern const double kUpperShapeWithin[16];
extern const double kUpper12Across[4];
extern const double kUpper16Across[16];
extern const double kUpperGainAcross[36];
extern const int16_t kUpper12ShapeStart[8];
extern const uint16_t kUpper12ShapeCdf[205];
extern const int16_t kUpper12ShapeCdfStart[8];
extern const int16_t kUpper16ShapeStart[16];
extern const uint16_t kUpper16ShapeCdf[452];
extern const int16_t kUpper16ShapeCdfStart[16];
extern const uint16_t kUpperGainCdf[360];
extern const int16_t kUpperGainCdfStart[6];
extern const uint16_t kSpectrumRcCdf[72];
extern const int16_t kSpectrumRcCdfStart[6];
extern const int16_t kSpectrumCos[360];
extern const double kLpcWindow[256];

} // namespace ztav::awsc::tables
