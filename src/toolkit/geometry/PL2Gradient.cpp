/*
 * Builds gradient colours by blending StartColor and EndColor linearly in each channel, in double
 * precision, and turns each blend into an opaque colour through PL2ColorChannels.
 */
#include "toolkit/geometry/PL2Gradient.h"

#include "toolkit/geometry/PL2ColorChannels.h"

namespace toolkit {

std::vector<platform::Color> PL2Gradient::Steps(int64_t count) const {
    std::vector<platform::Color> steps;
    for (int64_t i = 0; i < count; ++i) {
        steps.push_back(Step(i, count));
    }
    return steps;
}

platform::Color PL2Gradient::Step(int64_t index, int64_t count) const {
    const auto start = PL2ColorChannels::Of(StartColor);
    const auto end = PL2ColorChannels::Of(EndColor);
    // Example: with count 4 and index 1, t is 0.25 and u is 0.75, so a red channel running from 0
    // to 200 comes out as 50.
    const double t = static_cast<double>(index) / static_cast<double>(count);
    const double u = static_cast<double>(count - index) / static_cast<double>(count);
    return PL2ColorChannels{end.Red * t + start.Red * u, end.Green * t + start.Green * u,
                            end.Blue * t + start.Blue * u}
        .Compose();
}

}  // namespace toolkit
