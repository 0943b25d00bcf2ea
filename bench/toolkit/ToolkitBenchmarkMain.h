#pragma once

// The main of a toolkit benchmark beside its Qt Widgets anchor: the desktop's application on the
// offscreen platform with the bundled font (13 pixels, as the tests and the gallery draw), the
// toolkit's application and default theme installed, then every registered benchmark.
class ToolkitBenchmarkMain {
public:
    // 1 when the bundled font is missing; else 0 once the benchmarks have run.
    static int Run(int argc, char** argv);
};
