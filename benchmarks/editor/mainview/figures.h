#pragma once

#include "benchmarks/support/bench.h"

/// The figures of the layer and element lists.
void measureLists(bench::Report& report);
