#pragma once

#include "benchmarks/support/bench.h"

/// Opening, the growth of a tick with the courseware, and memory over many openings.
void measureCore(bench::Report& report);

/// A tick of a page of moving and fading pictures, and one in which nothing moves, beside plain painting.
void measureScene(bench::Report& report);

/// Encoding the longest oral recording, and drawing enlarged video on software GL beside video at its own size.
void measureView(bench::Report& report);

/// Capturing the learning record on a page change, as the pages visited grow.
void measureRecords(bench::Report& report);
