#pragma once

#include <cstdint>

#include "platform/values/Color.h"

namespace toolkit {

// Mixing, darkening and lightening colours. Every channel is computed in double and truncated;
// a result beyond 0 to 255 is held at the nearer end. Every colour made here is opaque.
class PlinthColor {
public:
    // How Blend mixes; averaging is the only mode.
    enum PL2ColorBlendMode : int64_t { Average = 0 };

    // Mode Average: each channel c1 x 0.5 + c2 x 0.5. Any other mode gives black.
    static platform::Color Blend(platform::Color c1, platform::Color c2, int64_t mode);
    // Each channel x (1 - f): 39B449 by 0.3 gives 277D33.
    static platform::Color Darken(platform::Color c, double f);
    // Each channel (channel + 255) x f: f = 0.5 gives the midpoint with white, a smaller f
    // something darker than that.
    static platform::Color Lighten(platform::Color c, double f);
};

}  // namespace toolkit
