#pragma once

#include "benchmarks/support/bench.h"

/// Opening, the growth of a tick with the courseware, and memory over many openings.
void measureCore(bench::Report& report);
