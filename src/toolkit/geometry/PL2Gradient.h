#pragma once

#include <cstdint>
#include <vector>

#include "platform/values/Color.h"
#include "platform/values/Object.h"

namespace toolkit {

// Two colours and the run of colours between them, one a pixel line of a gradient fill.
class PL2Gradient : public platform::Object {
public:
    PL2Gradient() = default;
    PL2Gradient(platform::Color startColor, platform::Color endColor)
        : EndColor(endColor), StartColor(startColor) {}

    platform::Color EndColor;
    platform::Color StartColor;

    // count opaque colours: colour i has, in each channel, StartColor x (count - i) / count +
    // EndColor x i / count, truncated. The first is StartColor; EndColor itself never comes.
    // None for a count of 0 or less.
    std::vector<platform::Color> Steps(int64_t count) const;
    // Colour index of Steps(count), without the others; index within 0 to count - 1.
    platform::Color Step(int64_t index, int64_t count) const;
};

}  // namespace toolkit
