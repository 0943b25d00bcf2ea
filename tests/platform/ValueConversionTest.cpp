/*
 * Pins down how ValueConversion turns text into integers and colours and back, how it reads a
 * single hex digit, and how it narrows doubles to int64. Each table of cases prints the failing
 * input with the assertion. Round trips check that what the writers produce is read back to the
 * same value.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <limits>
#include <string>

#include "platform/values/ValueConversion.h"

using platform::Color;
using platform::ValueConversion;

TEST(ValueConversion, TextToIntegerReadsTheLeadingWholeNumber) {
    constexpr int64_t max = std::numeric_limits<int64_t>::max();
    constexpr int64_t min = std::numeric_limits<int64_t>::min();
    struct Case {
        std::string text;
        int64_t value;
    };
    // TextToInteger skips leading spaces, takes one optional sign and reads digits until the first
    // non-digit. Text with no digits at all, including a lone "-", gives 0. Overflow saturates:
    // "9223372036854775808", one past the largest int64, reads as max, and a longer negative run
    // reads as min.
    for (const Case& c : {
             Case{"12", 12},
             Case{"  -7", -7},
             Case{"+3", 3},
             Case{"14pt", 14},
             Case{"12.9", 12},
             Case{"", 0},
             Case{"abc", 0},
             Case{"-", 0},
             Case{"9223372036854775807", max},
             Case{"9223372036854775808", max},
             Case{"99999999999999999999999", max},
             Case{"-9223372036854775808", min},
             Case{"-99999999999999999999999", min},
         }) {
        EXPECT_EQ(ValueConversion::TextToInteger(c.text), c.value) << c.text;
    }
    // min is included because its magnitude is one larger than max, so writing it and reading it
    // back must not overflow.
    for (const int64_t value : {int64_t{0}, int64_t{-12}, max, min}) {
        EXPECT_EQ(ValueConversion::TextToInteger(ValueConversion::IntegerToText(value)), value);
    }
}

TEST(ValueConversion, ColoursReadInEitherFormAndWriteBackExactly) {
    struct Case {
        std::string text;
        Color color;
    };
    // Two forms are read. The first is "&h" with up to eight hex digits in either case, the high
    // byte being alpha: &H80102030 gives 0x10, 0x20, 0x30 at alpha 0x80, and six digits leave
    // alpha 0. The second is "#" with exactly six digits, and surrounding spaces are trimmed.
    // Names, five digits, nine digits and non-hex characters all give a default Color.
    for (const Case& c : {
             Case{"&h00FF8000", Color::RGB(255, 128, 0)},
             Case{"&hff8000", Color::RGB(255, 128, 0)},
             Case{"&H80102030", Color::RGB(0x10, 0x20, 0x30, 0x80)},
             Case{" #3C76C0 ", Color::RGB(60, 118, 192)},
             Case{"&h0", Color{}},
             Case{"", Color{}},
             Case{"red", Color{}},
             Case{"#12345", Color{}},
             Case{"&h123456789", Color{}},
             Case{"&hXYZ", Color{}},
         }) {
        EXPECT_EQ(ValueConversion::TextToColor(c.text), c.color) << c.text;
    }
    // ColorToText always writes "&h" and eight uppercase digits with alpha first, so alpha 0xFE
    // survives the round trip below.
    EXPECT_EQ(ValueConversion::ColorToText(Color::RGB(255, 128, 0)), "&h00FF8000");
    const Color translucent = Color::RGB(1, 2, 3, 0xFE);
    EXPECT_EQ(ValueConversion::TextToColor(ValueConversion::ColorToText(translucent)), translucent);
}

TEST(ValueConversion, AHexDigitOfEitherCaseHasItsValueAndAnythingElseNone) {
    const std::string digits = "0123456789abcdef";
    for (int value = 0; value < 16; ++value) {
        const char lower = digits[static_cast<size_t>(value)];
        EXPECT_EQ(ValueConversion::HexDigitValue(lower), value) << lower;
        const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(lower)));
        EXPECT_EQ(ValueConversion::HexDigitValue(upper), value) << upper;
    }
    // The rejected characters sit right beside the accepted ranges: '/' and ':' flank the digits,
    // '@' and '`' come just before 'A' and 'a', and 'g' and 'G' just after 'f' and 'F'. '\xC3' is
    // negative when char is signed. Each is printed as an int so a failure names a readable code.
    for (const char other : {'g', 'G', '/', ':', '@', '`', ' ', '\0', '\xC3'}) {
        EXPECT_EQ(ValueConversion::HexDigitValue(other), -1) << static_cast<int>(other);
    }
}

TEST(ValueConversion, DoublesTruncateTowardZeroAndStayInRange) {
    constexpr int64_t max = std::numeric_limits<int64_t>::max();
    constexpr int64_t min = std::numeric_limits<int64_t>::min();
    struct Case {
        double value;
        int64_t integer;
    };
    for (const Case& c : {
             // Truncation is toward zero, so -7.9 gives -7 and not -8. 9223372036854775808.0 is
             // one past max and saturates to max, while the same negative value is exactly min.
             // Infinity gives max and NaN gives 0.
             Case{7.9, 7},
             Case{-7.9, -7},
             Case{-12.5, -12},
             Case{0.0, 0},
             Case{9223372036854775808.0, max},
             Case{1e300, max},
             Case{-9223372036854775808.0, min},
             Case{-1e300, min},
             Case{std::numeric_limits<double>::infinity(), max},
             Case{std::numeric_limits<double>::quiet_NaN(), 0},
         }) {
        EXPECT_EQ(ValueConversion::DoubleToInteger(c.value), c.integer) << c.value;
    }
}
