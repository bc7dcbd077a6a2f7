// Written by generate_tables.py; do not edit.
// The orthonormal DCTs that both LPC bands apply across and within their vectors.

#pragma once

#include <cstdint>

namespace ztav::awsc::tables {

extern const double kDct4[16];
extern const double kDct6[36];

} // namespace ztav::awsc::tables
