// The main function of a benchmark.
#pragma once

#include "tests/support/widgets/widget_test_main.h"

#include <benchmark/benchmark.h>

// Expands to the whole main function. The sandbox comes first and so outlives the application,
// which is destroyed before it. Initialize takes the benchmark flags out of the arguments before
// the application sees them, and the application exists before the first benchmark runs.
#define QUILLMERE_BENCH_MAIN()                                                                                         \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        const Sandbox sandbox;                                                                                         \
        benchmark::Initialize(&argc, argv);                                                                            \
        const auto application = MakeTestApplication(argc, argv);                                                      \
        benchmark::RunSpecifiedBenchmarks();                                                                           \
    }
