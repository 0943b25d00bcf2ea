#pragma once

#include <memory>
#include <ostream>

#include "platform/values/Color.h"

namespace platform {
class Picture;
}  // namespace platform

namespace platform {
// Lets test messages show colours as AARRGGBB.
void PrintTo(const Color& color, std::ostream* out);
}  // namespace platform

namespace kit_test {

// A size x size picture, transparent but for a square of colour inset by 2 pixels.
std::shared_ptr<platform::Picture> SquareIcon(int size, platform::Color color);

// Whether two colours lie within tolerance of each other in every channel, alpha included.
bool Near(platform::Color actual, platform::Color expected, int tolerance = 1);

// Whether some pixel in the rectangle is darker than level in every channel.
bool HasDarkPixel(platform::Picture& picture, int x, int y, int w, int h, int level = 100);

// Whether some pixel in the rectangle is near colour.
bool HasPixel(platform::Picture& picture, int x, int y, int w, int h, platform::Color color);

}  // namespace kit_test
