#pragma once

#include <cstdio>
#include <cstdlib>

/// A property of a fuzz target that an input broke. It aborts, so that the fuzzer keeps the input and the corpus
/// replay fails on it, with the input named by the replay.
#define FUZZ_CHECK(condition, what)                                                                                    \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            std::fprintf(stderr, "%s:%d: %s (%s)\n", __FILE__, __LINE__, what, #condition);                            \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (false)
