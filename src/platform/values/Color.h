#pragma once

#include <cstdint>

namespace platform {

// A 24-bit RGB colour with an alpha byte in which 0 means opaque and 255 fully transparent.
struct Color {
    uint8_t Red = 0;
    uint8_t Green = 0;
    uint8_t Blue = 0;
    uint8_t Alpha = 0;

    static constexpr Color RGB(uint8_t r, uint8_t g, uint8_t b, uint8_t alpha = 0) {
        return Color{r, g, b, alpha};
    }
    // The packed form &hAARRGGBB.
    static constexpr Color FromValue(uint32_t value) {
        return Color{static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8),
                     static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 24)};
    }
    constexpr uint32_t Value() const {
        return (uint32_t{Alpha} << 24) | (uint32_t{Red} << 16) | (uint32_t{Green} << 8) | Blue;
    }
    constexpr bool operator==(const Color&) const = default;

    // Hue, saturation and value, each from 0 to 1; a grey has hue 0 and saturation 0.
    struct HSV {
        double Hue = 0;
        double Saturation = 0;
        double Value = 0;
    };
    HSV ToHSV() const;
    // Components outside 0 to 1 are clamped (hue wraps); channels are rounded to the nearest.
    static Color FromHSV(double hue, double saturation, double value, uint8_t alpha = 0);
};

}  // namespace platform
