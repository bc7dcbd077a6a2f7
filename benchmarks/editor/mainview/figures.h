#pragma once

#include "benchmarks/support/bench.h"

/// The figures of the layer and element lists.
void measureLists(bench::Report& report);
/// The figures of the window as a whole: opening a courseware, and a drag step on its page.
void measureWindow(bench::Report& report);
/// The figure of the preview window: its work for one position report of the player.
void measurePreview(bench::Report& report);
