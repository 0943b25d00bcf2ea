/*
 * Converts between stored text and integers, doubles and colours. TextToInteger and
 * DoubleToInteger clamp out-of-range input to the int64 limits instead of failing. TextToColor
 * accepts two hex forms through HexValue and falls back to a default Color; ColorToText always
 * writes the eight-digit "&h" form, which TextToColor reads back.
 */
#include "platform/values/ValueConversion.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/values/Text.h"

namespace platform {

namespace {

// The value of one to maxDigits hex digits, or -1 when digits is anything else.
int64_t HexValue(std::string_view digits, size_t maxDigits) {
    if (digits.empty() || digits.size() > maxDigits) {
        return -1;
    }
    int64_t value = 0;
    for (const char c : digits) {
        const int digit = ValueConversion::HexDigitValue(c);
        if (digit < 0) {
            return -1;
        }
        value = value * 16 + digit;
    }
    return value;
}

}  // namespace

int64_t ValueConversion::TextToInteger(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
        ++i;
    }
    // The sign is noted before it is skipped; a second sign, as in "--5", stops the digit loop at
    // once, so the result is 0.
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        ++i;
    }
    // Gathered as a negative number, whose range reaches one further.
    constexpr int64_t lowest = std::numeric_limits<int64_t>::min();
    int64_t value = 0;
    bool overflow = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const int digit = text[i] - '0';
        // Division truncates toward zero, so this bound is the smallest value that can take one
        // more digit. With 922337203685477580 gathered (as its negative), a final 8 still fits and
        // lands exactly on the lowest value, while a 9 overflows.
        if (value < (lowest + digit) / 10) {
            overflow = true;
        } else {
            value = value * 10 - digit;
        }
    }
    if (overflow) {
        return negative ? lowest : std::numeric_limits<int64_t>::max();
    }
    if (!negative) {
        // Negating the lowest value would overflow. So "9223372036854775808" without a minus,
        // which gathers to exactly that value, is clamped to the maximum.
        return value == lowest ? std::numeric_limits<int64_t>::max() : -value;
    }
    return value;
}

int ValueConversion::HexDigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

int64_t ValueConversion::DoubleToInteger(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    // 2^63 is the first double above the range; everything below it converts exactly.
    constexpr double limit = 9223372036854775808.0;
    if (value >= limit) {
        return std::numeric_limits<int64_t>::max();
    }
    if (value <= -limit) {
        return std::numeric_limits<int64_t>::min();
    }
    return static_cast<int64_t>(value);
}

std::string ValueConversion::IntegerToText(int64_t value) {
    return std::to_string(value);
}

Color ValueConversion::TextToColor(std::string_view text) {
    const std::string trimmed = Text::Trim(text);
    const std::string_view form = trimmed;
    int64_t value = -1;
    // The length checks come first, so form[1] and substr never read past the end. "#FF8000" gives
    // the six digits FF8000; "&h" with no digits, nine digits, or "#FFF" leaves value at -1, and
    // the default Color is returned.
    if (form.size() > 2 && form[0] == '&' && (form[1] == 'h' || form[1] == 'H')) {
        value = HexValue(form.substr(2), 8);
    } else if (form.size() == 7 && form[0] == '#') {
        value = HexValue(form.substr(1), 6);
    }
    return value < 0 ? Color{} : Color::FromValue(static_cast<uint32_t>(value));
}

std::string ValueConversion::ColorToText(Color color) {
    char text[16];
    // %08X pads to eight upper-case digits, so the text is always ten characters and fits the
    // buffer.
    std::snprintf(text, sizeof text, "&h%08X", static_cast<unsigned>(color.Value()));
    return text;
}

}  // namespace platform
