// Written by generate_tables.py; do not edit.
// The window of the LPC analysis.

#pragma once

#include <cstdint>

namespace ztav::awsc::tables {

extern const double kLpcWindow[256];

} // namespace ztav::awsc::tables
