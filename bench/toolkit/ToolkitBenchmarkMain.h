#pragma once

#include <string>
#include <vector>

// The main of a toolkit benchmark beside its Qt Widgets anchor: the desktop's application on the
// offscreen platform with the bundled font (13 pixels, as the tests and the gallery draw), the
// toolkit's application and default theme installed, then every pair of registered benchmarks,
// the toolkit's and Qt's, measured in turns: each round runs the two one after the other (the
// toolkit first in even rounds, Qt first in odd ones), so that what the machine does meanwhile
// falls on both sides alike. At the end it prints, for each side, the median real time of an
// iteration over the rounds with its range, and the median and range of the rounds' ratios of
// the toolkit's time to Qt's.
//
// --rounds=N sets the number of rounds (5 without it); --benchmark_filter=REGEX measures only
// the pairs one of whose names it finds; every other Google Benchmark flag applies to each run.
class ToolkitBenchmarkMain {
public:
    struct Pair {
        std::string Toolkit;
        std::string Qt;
    };

    // 1 when the bundled font is missing, the flags are wrong, or a benchmark reported an error;
    // else 0 once every chosen pair has run its rounds.
    static int Run(int argc, char** argv, const std::vector<Pair>& pairs);
};
