#pragma once

#include <cstddef>
#include <cstdint>

/// What every fuzz target defines: libFuzzer calls it in the fuzz build, and the corpus replay in every other build.
/// It returns 0, or -1 for an input that must not join the corpus.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
