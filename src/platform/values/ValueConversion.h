#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/values/Color.h"

namespace platform {

// The text forms of values that files of the program store as text.
class ValueConversion {
public:
    // Leading blanks, an optional sign and decimal digits; reading stops at the first other
    // character. 0 without digits; beyond the range of 64 bits, the nearest end of it.
    static int64_t TextToInteger(std::string_view text);
    static std::string IntegerToText(int64_t value);
    // value truncated toward zero (7.9 gives 7, -7.9 gives -7); beyond the range of 64 bits the
    // nearest end of it, and NaN 0, so no double ever converts out of range.
    static int64_t DoubleToInteger(double value);

    // "&h" followed by one to eight hex digits of the packed form &hAARRGGBB (so "&hFF0000" is
    // opaque red), or "#RRGGBB"; blanks around it are ignored and letters may be either case.
    // Anything else is black.
    static Color TextToColor(std::string_view text);
    // "&hAARRGGBB", eight upper-case hex digits.
    static std::string ColorToText(Color color);

    // The value of one hex digit of either case; -1 for any other character.
    static int HexDigitValue(char c);
};

}  // namespace platform
