/*
 * Works on colours one channel at a time: PL2ColorChannels::Of splits a colour into doubles, the
 * arithmetic runs on each channel, and Compose turns the three results back into one colour.
 */
#include "toolkit/geometry/PlinthColor.h"

#include "toolkit/geometry/PL2ColorChannels.h"

namespace toolkit {

platform::Color PlinthColor::Blend(platform::Color c1, platform::Color c2, int64_t mode) {
    // Any value other than Average skips the channel arithmetic, so modes 1 and 7 give the same
    // result.
    if (mode != Average) {
        return platform::Color{};
    }
    const auto a = PL2ColorChannels::Of(c1);
    const auto b = PL2ColorChannels::Of(c2);
    // For example, channels 0x10 and 0x30 give 8 + 24 = 32.
    return PL2ColorChannels{a.Red * 0.5 + b.Red * 0.5, a.Green * 0.5 + b.Green * 0.5,
                            a.Blue * 0.5 + b.Blue * 0.5}
        .Compose();
}

platform::Color PlinthColor::Darken(platform::Color c, double f) {
    const double w = 1 - f;
    const auto a = PL2ColorChannels::Of(c);
    return PL2ColorChannels{a.Red * w + 0 * w, a.Green * w + 0 * w, a.Blue * w + 0 * w}.Compose();
}

platform::Color PlinthColor::Lighten(platform::Color c, double f) {
    const auto a = PL2ColorChannels::Of(c);
    // For example, channel 100 with f = 0.5 gives 50 + 127.5 = 177.5 before Compose.
    return PL2ColorChannels{a.Red * f + 255 * f, a.Green * f + 255 * f, a.Blue * f + 255 * f}
        .Compose();
}

}  // namespace toolkit
