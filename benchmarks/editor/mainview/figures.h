#pragma once

#include "benchmarks/support/bench.h"

#include <string>

/// The figures of the layer and element lists.
void measureLists(bench::Report& report);
/// The figures of the window as a whole: opening a courseware, and a drag step on its page.
void measureWindow(bench::Report& report);
/// The figure of the preview window: its work for one position report of the player.
void measurePreview(bench::Report& report);
/// The figure of memory: what the window holds with a large courseware open and its thumbnails made, against the same
/// pages opened in a presentation program.
void measureMemory(bench::Report& report);
/// The option that makes the benchmark the window of measureMemory: `--open-resident <pages> <file>` opens the
/// stored courseware of that many pages, makes its thumbnails, writes its resident size in bytes into the file and
/// exits.
constexpr char kOpenOption[] = "--open-resident";
int openAndTellResident(int pages, const std::string& answer);
