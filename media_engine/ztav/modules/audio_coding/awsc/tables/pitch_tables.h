// Written by generate_tables.py; do not edit.
// The models of the pitch gains and lags.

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

} // namespace ztav::awsc::tables
