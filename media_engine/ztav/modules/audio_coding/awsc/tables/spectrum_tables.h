// Written by generate_tables.py; do not edit.
// The models and cosines of the spectrum envelope.

#pragma once

#include <cstdint>

namespace ztav::awsc::tables {

extern const uint16_t kSpectrumRcCdf[72];
extern const int16_t kSpectrumRcCdfStart[6];
extern const int16_t kSpectrumCos[360];

} // namespace ztav::awsc::tables
