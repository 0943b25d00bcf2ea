#include "platform/formats/RTFTokenizer.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/values/ValueConversion.h"

namespace platform {

namespace {

bool IsLetter(char c) {
    return c >= 'a' && c <= 'z';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
// Whether a byte ends a run of raw text, looked up rather than compared five times.
constexpr std::array<bool, 256> kEndsText = [] {
    std::array<bool, 256> ends{};
    for (const unsigned char c : {'\\', '{', '}', '\r', '\n'}) {
        ends[c] = true;
    }
    return ends;
}();

bool EndsText(char c) {
    return kEndsText[static_cast<unsigned char>(c)];
}

RTFToken Simple(RTFToken::Kind kind) {
    RTFToken token;
    token.Type = kind;
    return token;
}

}  // namespace

RTFToken RTFTokenizer::Next() {
    while (mPosition < mRTF.size()) {
        const char c = mRTF[mPosition++];
        if (c == '{') {
            mAfterGroupOpen = true;
            return Simple(RTFToken::Kind::GroupOpen);
        }
        if (c == '\r' || c == '\n') {
            continue;
        }
        const bool firstInGroup = mAfterGroupOpen;
        mAfterGroupOpen = false;
        if (c == '}') {
            return Simple(RTFToken::Kind::GroupClose);
        }
        if (c == '\\') {
            if (std::optional<RTFToken> token = ReadControl(firstInGroup)) {
                return *token;
            }
            continue;
        }
        const size_t start = mPosition - 1;
        while (mPosition < mRTF.size() && !EndsText(mRTF[mPosition])) {
            ++mPosition;
        }
        RTFToken token = Simple(RTFToken::Kind::Text);
        token.Text = mRTF.substr(start, mPosition - start);
        return token;
    }
    return Simple(RTFToken::Kind::End);
}

std::optional<RTFToken> RTFTokenizer::ReadControl(bool firstInGroup) {
    if (mPosition >= mRTF.size()) {
        return std::nullopt;
    }
    const char c = mRTF[mPosition];
    if (c == '\\' || c == '{' || c == '}') {
        ++mPosition;
        RTFToken token = Simple(RTFToken::Kind::Character);
        token.Byte = c;
        return token;
    }
    if (c == '\r' || c == '\n') {
        ++mPosition;
        if (c == '\r' && At('\n')) {
            ++mPosition;
        }
        RTFToken token = Simple(RTFToken::Kind::ControlWord);
        token.Name = "par";
        token.FirstInGroup = firstInGroup;
        return token;
    }
    if (c == '\'') {
        ++mPosition;
        return ReadHexCharacter(firstInGroup);
    }
    if (c == '*' && firstInGroup && mPosition + 1 < mRTF.size() && mRTF[mPosition + 1] == '\\') {
        mPosition += 2;
    }
    RTFToken token = ReadControlWord(firstInGroup);
    if (token.Name == "bin") {
        const size_t skip = token.Parameter > 0 ? static_cast<size_t>(token.Parameter) : 0;
        mPosition += std::min(skip, mRTF.size() - mPosition);
        return std::nullopt;
    }
    return token;
}

std::optional<RTFToken> RTFTokenizer::ReadHexCharacter(bool firstInGroup) {
    int value = 0;
    int digits = 0;
    while (digits < 2 && mPosition < mRTF.size() &&
           ValueConversion::HexDigitValue(mRTF[mPosition]) >= 0) {
        value = value * 16 + ValueConversion::HexDigitValue(mRTF[mPosition++]);
        ++digits;
    }
    if (digits == 0) {
        return std::nullopt;
    }
    RTFToken token = Simple(RTFToken::Kind::ControlWord);
    token.Name = "u";
    token.HasParameter = true;
    token.Parameter = value;
    token.FirstInGroup = firstInGroup;
    return token;
}

RTFToken RTFTokenizer::ReadControlWord(bool firstInGroup) {
    RTFToken token = Simple(RTFToken::Kind::ControlWord);
    token.FirstInGroup = firstInGroup;
    const size_t nameStart = mPosition;
    while (mPosition < mRTF.size() && IsLetter(mRTF[mPosition])) {
        ++mPosition;
    }
    token.Name = mRTF.substr(nameStart, mPosition - nameStart);
    if (mPosition < mRTF.size() && (mRTF[mPosition] == '-' || IsDigit(mRTF[mPosition]))) {
        const bool negative = mRTF[mPosition] == '-';
        if (negative) {
            ++mPosition;
        }
        int64_t value = 0;
        while (mPosition < mRTF.size() && IsDigit(mRTF[mPosition])) {
            value = std::min<int64_t>(value * 10 + (mRTF[mPosition++] - '0'), int64_t{1} << 31);
        }
        value = negative ? -value : value;
        token.HasParameter = true;
        token.Parameter = static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
    }
    if (mPosition < mRTF.size()) {
        const char delimiter = mRTF[mPosition];
        if (delimiter == '\r') {
            ++mPosition;
            if (At('\n')) {
                ++mPosition;
            }
        } else if (delimiter != '\\' && delimiter != '{' && delimiter != '}' && delimiter != ';') {
            ++mPosition;
        }
    }
    return token;
}

}  // namespace platform
