/*
 * Converts between RGB bytes and hue, saturation and value fractions with the six-sector hexcone
 * model.
 */
#include "platform/values/Color.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Clamps the fraction to 0–1 and rounds to the nearest of 256 steps; 0.5 gives 127.5, which rounds
// to 128.
uint8_t Channel(double fraction) {
    return static_cast<uint8_t>(std::lround(std::clamp(fraction, 0.0, 1.0) * 255));
}

}  // namespace

Color::HSV Color::ToHSV() const {
    const double r = Red / 255.0;
    const double g = Green / 255.0;
    const double b = Blue / 255.0;
    const double high = std::max({r, g, b});
    const double low = std::min({r, g, b});
    const double range = high - low;
    HSV hsv;
    hsv.Value = high;
    // A grey keeps hue and saturation 0, which also avoids dividing by a zero high for black.
    if (range <= 0) {
        return hsv;
    }
    hsv.Saturation = range / high;
    double sixths = 0;
    // Hue is counted in sixths of the circle from the highest channel: pure red gives 0, pure
    // green 2/6, pure blue 4/6.
    if (high == r) {
        sixths = (g - b) / range;
    } else if (high == g) {
        sixths = 2 + (b - r) / range;
    } else {
        sixths = 4 + (r - g) / range;
    }
    hsv.Hue = sixths / 6;
    // A red-high colour with more blue than green gives a negative hue, which is wrapped into 0–1.
    if (hsv.Hue < 0) {
        hsv.Hue += 1;
    }
    return hsv;
}

Color Color::FromHSV(double hue, double saturation, double value, uint8_t alpha) {
    const double s = std::clamp(saturation, 0.0, 1.0);
    const double v = std::clamp(value, 0.0, 1.0);
    double h = std::fmod(hue, 1.0);
    // fmod keeps the sign, so -0.25 becomes 0.75; NaN fails the test and becomes 0.
    if (!(h >= 0)) {
        h = std::isnan(h) ? 0 : h + 1;
    }
    const double sector = h * 6;
    // The % 6 keeps the index in the table when wrapping a tiny negative hue rounds h up to 1.
    const int index = static_cast<int>(sector) % 6;
    const double part = sector - std::floor(sector);
    const double p = v * (1 - s);
    const double q = v * (1 - s * part);
    const double t = v * (1 - s * (1 - part));
    const double sectors[6][3] = {{v, t, p}, {q, v, p}, {p, v, t}, {p, q, v}, {t, p, v}, {v, p, q}};
    const double* rgb = sectors[index];
    return RGB(Channel(rgb[0]), Channel(rgb[1]), Channel(rgb[2]), alpha);
}

}  // namespace platform
