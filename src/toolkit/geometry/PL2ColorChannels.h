#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/values/Color.h"

namespace toolkit {

// The channels of a colour as numbers to compute with, and an opaque colour made back from
// computed channels.
class PL2ColorChannels {
public:
    double Red = 0;
    double Green = 0;
    double Blue = 0;

    static PL2ColorChannels Of(platform::Color color) {
        return {static_cast<double>(color.Red), static_cast<double>(color.Green),
                static_cast<double>(color.Blue)};
    }
    // Each channel truncated toward zero and held within 0 to 255, a channel that is not a
    // number taken as 0; alpha 0.
    platform::Color Compose() const {
        return platform::Color::RGB(Byte(Red), Byte(Green), Byte(Blue));
    }

private:
    static uint8_t Byte(double channel) {
        return std::isnan(channel) ? 0 : static_cast<uint8_t>(std::clamp(channel, 0.0, 255.0));
    }
};

}  // namespace toolkit
