#include "toolkit/geometry/PL2Gradient.h"

#include "toolkit/geometry/PL2ColorChannels.h"

namespace toolkit {

std::vector<platform::Color> PL2Gradient::Steps(int64_t count) const {
    std::vector<platform::Color> steps;
    const auto start = PL2ColorChannels::Of(StartColor);
    const auto end = PL2ColorChannels::Of(EndColor);
    for (int64_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / static_cast<double>(count);
        const double u = static_cast<double>(count - i) / static_cast<double>(count);
        steps.push_back(PL2ColorChannels{end.Red * t + start.Red * u,
                                         end.Green * t + start.Green * u,
                                         end.Blue * t + start.Blue * u}
                            .Compose());
    }
    return steps;
}

}  // namespace toolkit
