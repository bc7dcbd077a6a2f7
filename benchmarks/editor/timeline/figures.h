#pragma once

#include "benchmarks/support/bench.h"

/// The figure of the timeline editor: the GUI thread's work while it plays a page of a long clip at the finest zoom.
void measureTimelinePlay(bench::Report& report);

/// The figure of the media library: opening a courseware of 60 videos in the library beside one of 6.
void measureMediaListOpen(bench::Report& report);
