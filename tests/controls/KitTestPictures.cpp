/*
 * Provides small drawing and pixel helpers for control tests: a plain square icon, a per-channel
 * colour comparison, and scans that look for a dark or a given colour anywhere in a rectangle of a
 * picture. The scans read pixels one by one through the picture and stop at the first match.
 */
#include "KitTestPictures.h"

#include <cstdio>
#include <cstdlib>

#include "platform/desktop/Graphics.h"
#include "platform/desktop/Picture.h"

namespace platform {

void PrintTo(const Color& color, std::ostream* out) {
    char text[16];
    // %08X writes the colour value as eight uppercase hex digits, zero-padded, so RGB(255, 128, 0)
    // prints as 00FF8000.
    std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(color.Value()));
    *out << text;
}

}  // namespace platform

namespace kit_test {

std::shared_ptr<platform::Picture> SquareIcon(int size, platform::Color color) {
    auto picture = platform::Picture::Make(size, size);
    platform::Graphics& g = *picture->Graphics();
    g.ClearRect(0, 0, size, size);
    g.ForeColor(color);
    // For size 16 the square covers 2 to 13, leaving two clear pixels on every side.
    g.FillRect(2, 2, size - 4, size - 4);
    return picture;
}

bool Near(platform::Color actual, platform::Color expected, int tolerance) {
    const auto close = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
    return close(actual.Red, expected.Red) && close(actual.Green, expected.Green) &&
           close(actual.Blue, expected.Blue) && close(actual.Alpha, expected.Alpha);
}

bool HasDarkPixel(platform::Picture& picture, int x, int y, int w, int h, int level) {
    // Stops at the first match. A rectangle with w or h at 0 or below checks nothing and gives
    // false.
    for (int px = x; px < x + w; ++px) {
        for (int py = y; py < y + h; ++py) {
            const platform::Color c = picture.Pixel(px, py);
            if (c.Red < level && c.Green < level && c.Blue < level) {
                return true;
            }
        }
    }
    return false;
}

bool HasPixel(platform::Picture& picture, int x, int y, int w, int h, platform::Color color) {
    for (int px = x; px < x + w; ++px) {
        for (int py = y; py < y + h; ++py) {
            // Uses a tolerance of 2 here, one more than Near's default.
            if (Near(picture.Pixel(px, py), color, 2)) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace kit_test
