#include "platform/values/Text.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace platform {

namespace {

// The length of the UTF-8 sequence that starts at text[i], or 0 when it is malformed.
size_t SequenceLength(std::string_view text, size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t length = 0;
    char32_t minimum = 0;
    char32_t value = 0;
    if (lead < 0x80) {
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, minimum = 0x80, value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, minimum = 0x800, value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, minimum = 0x10000, value = lead & 0x07;
    } else {
        return 0;
    }
    if (i + length > text.size()) {
        return 0;
    }
    for (size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) {
            return 0;
        }
        value = (value << 6) | (next & 0x3F);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return 0;
    }
    return length;
}

}  // namespace

int Text::Compare(std::string_view a, std::string_view b) {
    const int order = a.compare(b);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

std::string Text::CutToBytes(std::string_view text, size_t maxBytes) {
    if (text.size() <= maxBytes) {
        return std::string(text);
    }
    size_t end = maxBytes;
    // Step back over continuation bytes to the start of the character that would be split.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    return std::string(text.substr(0, end));
}

std::string Text::Trim(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    const size_t last = text.find_last_not_of(blanks);
    return std::string(text.substr(first, last - first + 1));
}

std::string Text::ReplaceLineEndings(std::string_view text, std::string_view lineEnd) {
    std::string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            if (i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
            result += lineEnd;
        } else if (text[i] == '\n') {
            result += lineEnd;
        } else {
            result += text[i];
        }
    }
    return result;
}

std::string Text::ReplaceAll(std::string_view text, std::string_view what, std::string_view with) {
    if (what.empty()) {
        return std::string(text);
    }
    std::string result;
    size_t start = 0;
    for (size_t found = text.find(what); found != std::string_view::npos;
         found = text.find(what, start)) {
        result.append(text.substr(start, found - start)).append(with);
        start = found + what.size();
    }
    return result.append(text.substr(start));
}

bool Text::IsValidUTF8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const size_t length = SequenceLength(text, i);
        if (length == 0) {
            return false;
        }
        i += length;
    }
    return true;
}

std::string Text::FromWindows1252(std::string_view bytes) {
    // 0x80..0x9F differ from Latin-1; 0 marks the five unassigned codes, which map to themselves.
    static constexpr char16_t kHigh[32] = {
        0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    std::string text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        char32_t codePoint = value;
        if (value >= 0x80 && value <= 0x9F && kHigh[value - 0x80] != 0) {
            codePoint = kHigh[value - 0x80];
        }
        AppendUTF8(text, codePoint);
    }
    return text;
}

int64_t Text::CharacterCount(std::string_view text) {
    int64_t count = 0;
    for (size_t i = 0; i < text.size(); ++count) {
        const size_t length = SequenceLength(text, i);
        i += length == 0 ? 1 : length;
    }
    return count;
}

size_t Text::ByteOffsetOfCharacter(std::string_view text, int64_t index) {
    size_t i = 0;
    for (int64_t count = 0; count < index && i < text.size(); ++count) {
        const size_t length = SequenceLength(text, i);
        i += length == 0 ? 1 : length;
    }
    return i;
}

void Text::AppendUTF8(std::string& text, char32_t codePoint) {
    if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        codePoint = 0xFFFD;
    }
    if (codePoint < 0x80) {
        text += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        text += static_cast<char>(0xC0 | (codePoint >> 6));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        text += static_cast<char>(0xE0 | (codePoint >> 12));
        text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (codePoint >> 18));
        text += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

char32_t Text::NextCodePoint(std::string_view text, size_t& i) {
    const size_t length = SequenceLength(text, i);
    if (length == 0) {
        ++i;
        return 0xFFFD;
    }
    const auto lead = static_cast<unsigned char>(text[i]);
    static constexpr unsigned char kLeadMask[5] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t value = lead & kLeadMask[length];
    for (size_t k = 1; k < length; ++k) {
        value = (value << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    }
    i += length;
    return value;
}

double Text::Val(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
        ++i;
    }
    size_t end = i;
    if (end < text.size() && (text[end] == '-' || text[end] == '+')) {
        ++end;
    }
    bool digits = false;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) {
        ++end, digits = true;
    }
    if (end < text.size() && text[end] == '.') {
        ++end;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) {
            ++end, digits = true;
        }
    }
    if (!digits) {
        return 0;
    }
    return std::strtod(std::string(text.substr(i, end - i)).c_str(), nullptr);
}

std::vector<std::string_view> Text::Split(std::string_view text, char separator) {
    std::vector<std::string_view> fields;
    for (size_t start = 0;;) {
        const size_t end = text.find(separator, start);
        fields.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos) {
            return fields;
        }
        start = end + 1;
    }
}

std::string Text::Format(double value, std::string_view format) {
    const std::vector<std::string_view> sections = Split(format, ';');
    std::string_view section = sections[0];
    bool signInFormat = false;
    if (value < 0 && sections.size() > 1) {
        section = sections[1];
        signInFormat = true;
    } else if (value == 0 && sections.size() > 2) {
        section = sections[2];
    }
    const size_t point = section.find('.');
    const std::string_view integerPart = section.substr(0, point);
    const std::string_view fractionPart =
        point == std::string_view::npos ? std::string_view{} : section.substr(point + 1);
    size_t minimumIntegers = 0;
    for (const char c : integerPart) {
        minimumIntegers += c == '0';
    }
    size_t minimumFraction = 0;
    size_t maximumFraction = 0;
    for (const char c : fractionPart) {
        if (c == '0') {
            ++minimumFraction, ++maximumFraction;
        } else if (c == '#') {
            ++maximumFraction;
        }
    }
    const double magnitude = signInFormat ? std::fabs(value) : value;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", static_cast<int>(maximumFraction),
                  std::fabs(magnitude));
    std::string digits = buffer;
    std::string whole = digits.substr(0, digits.find('.'));
    std::string fraction =
        digits.find('.') == std::string::npos ? std::string{} : digits.substr(digits.find('.') + 1);
    while (fraction.size() > minimumFraction && fraction.back() == '0') {
        fraction.pop_back();
    }
    if (whole == "0" && minimumIntegers == 0) {
        whole.clear();
    }
    while (whole.size() < minimumIntegers) {
        whole.insert(whole.begin(), '0');
    }
    std::string number = whole;
    if (!fraction.empty()) {
        number += "." + fraction;
    }
    const bool negative = magnitude < 0 && number.find_first_not_of("0.") != std::string::npos;
    // Literal characters of the section (such as the '-' of "-#") stand where they are written.
    std::string result;
    bool placed = false;
    for (const char c : section) {
        if (c == '#' || c == '0' || c == '.') {
            if (!placed) {
                result += (negative ? "-" : "") + number;
                placed = true;
            }
        } else {
            result += c;
        }
    }
    return placed ? result : result + (negative ? "-" : "") + number;
}

}  // namespace platform
