#pragma once
// The entry point every fuzz target defines: libFuzzer calls it with each
// input it makes up, and the corpus runner (corpus_runner.cpp) with each
// committed input, in the ordinary build. A target returns 0; a fault shows
// as a crash, a sanitizer report or a failed FUZZ_CHECK.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

// What a target expects of the code it feeds, checked in every build.
#define FUZZ_CHECK(condition)                                                          \
    do {                                                                               \
        if (!(condition)) {                                                            \
            std::fprintf(stderr, "%s:%d: fuzz check failed: %s\n", __FILE__, __LINE__, \
                         #condition);                                                  \
            std::abort();                                                              \
        }                                                                              \
    } while (0)
