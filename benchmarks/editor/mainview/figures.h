#pragma once

#include "benchmarks/support/bench.h"

#include <string>

/// The figures of the layer and element lists.
void measureLists(bench::Report& report);
/// The figures of the window as a whole: opening a courseware, and a drag step on its page.
void measureWindow(bench::Report& report);
/// The figure of the preview window: its work for one position report of the player.
void measurePreview(bench::Report& report);
/// The figures of large coursewares: what the window holds with one open and its thumbnails made, its peak while
/// opening, and the time that opening takes, against Impress with its window open on the same pages.
void measureMemory(bench::Report& report);
/// The option that makes the benchmark the window of measureMemory: `--open-and-tell <pages> <elements> <file>` opens
/// the stored courseware of that many pages of that many elements, makes its thumbnails, and writes into the file the
/// resident bytes of its processes together and of its own, its peak, the processor seconds from its start until the
/// first page shows and those of the call that opens the pages, then exits.
constexpr char kOpenOption[] = "--open-and-tell";
int openAndTell(int pages, int elementsPerPage, const std::string& answer);
