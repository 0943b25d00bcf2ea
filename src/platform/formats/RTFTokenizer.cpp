/*
 * Cuts RTF into tokens, one per call to Next, keeping only a position and whether a "{" came last,
 * line breaks aside. Next handles braces, raw line breaks and runs of text. After a backslash,
 * ReadControl sorts out escaped characters, line breaks, \'hh, \* and \bin, and ReadControlWord
 * reads names and parameters. When ReadControl gives no token, Next discards the partly filled one
 * and reads on.
 */
#include "platform/formats/RTFTokenizer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/values/ValueConversion.h"

namespace platform {

namespace {

bool IsLetter(char c) {
    return c >= 'a' && c <= 'z';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Where the run of raw text that starts at from ends: at the next backslash, brace or line break,
// or at the end. The five bytes are looked for one kind at a time with memchr, each search no
// further than the end found so far: text is most of an entry's RTF, and memchr passes over it many
// bytes at a time.
size_t EndOfText(std::string_view rtf, size_t from) {
    size_t end = rtf.size();
    for (const char ending : {'\\', '{', '}', '\r', '\n'}) {
        // Each search stops at the nearest ending found so far: for ab}c\d from 0, the backslash
        // search sets end to 4 and the brace search then cuts it to 2.
        if (const void* found = std::memchr(rtf.data() + from, ending, end - from)) {
            end = static_cast<size_t>(static_cast<const char*>(found) - rtf.data());
        }
    }
    return end;
}

}  // namespace

RTFToken RTFTokenizer::Next() {
    // One token, filled where it is returned.
    RTFToken token;
    while (mPosition < mRTF.size()) {
        const char c = mRTF[mPosition++];
        if (c == '{') {
            mAfterGroupOpen = true;
            token.Type = RTFToken::Kind::GroupOpen;
            return token;
        }
        // Line breaks are passed over before mAfterGroupOpen is cleared, so a control word on the
        // line after "{" still counts as first in its group.
        if (c == '\r' || c == '\n') {
            continue;
        }
        const bool firstInGroup = mAfterGroupOpen;
        mAfterGroupOpen = false;
        if (c == '}') {
            token.Type = RTFToken::Kind::GroupClose;
            return token;
        }
        if (c == '\\') {
            if (ReadControl(firstInGroup, token)) {
                return token;
            }
            // \bin data and a \' without digits give no token, so anything ReadControl filled in
            // is cleared; a backslash at the very end also gives none, and Next then returns End.
            token = RTFToken{};
            continue;
        }
        // The byte already read starts the run, so a Text token never holds a brace, a backslash
        // or a line break.
        const size_t start = mPosition - 1;
        mPosition = EndOfText(mRTF, mPosition);
        token.Type = RTFToken::Kind::Text;
        token.Text = mRTF.substr(start, mPosition - start);
        return token;
    }
    return token;
}

bool RTFTokenizer::ReadControl(bool firstInGroup, RTFToken& token) {
    if (mPosition >= mRTF.size()) {
        return false;
    }
    const char c = mRTF[mPosition];
    if (c == '\\' || c == '{' || c == '}') {
        ++mPosition;
        token.Type = RTFToken::Kind::Character;
        token.Byte = c;
        return true;
    }
    if (c == '\r' || c == '\n') {
        ++mPosition;
        if (c == '\r' && At('\n')) {
            ++mPosition;
        }
        token.Type = RTFToken::Kind::ControlWord;
        token.Name = "par";
        token.FirstInGroup = firstInGroup;
        return true;
    }
    if (c == '\'') {
        ++mPosition;
        return ReadHexCharacter(firstInGroup, token);
    }
    // "{\*\name" yields name, flagged first in its group; a \* anywhere else reads as a control
    // symbol with an empty name.
    if (c == '*' && firstInGroup && mPosition + 1 < mRTF.size() && mRTF[mPosition + 1] == '\\') {
        mPosition += 2;
    }
    token.Type = RTFToken::Kind::ControlWord;
    token.FirstInGroup = firstInGroup;
    mPosition = ReadControlWord(mRTF, mPosition, token);
    if (token.Name == "bin") {
        // A negative or missing count skips nothing, and the skip stops at the end of the input.
        const size_t skip = token.Parameter > 0 ? static_cast<size_t>(token.Parameter) : 0;
        mPosition += std::min(skip, mRTF.size() - mPosition);
        return false;
    }
    return true;
}

bool RTFTokenizer::ReadHexCharacter(bool firstInGroup, RTFToken& token) {
    int value = 0;
    int digits = 0;
    // At most two hexadecimal digits are read, so \'4 gives 4 and \'41 gives 65.
    while (digits < 2 && mPosition < mRTF.size() &&
           ValueConversion::HexDigitValue(mRTF[mPosition]) >= 0) {
        value = value * 16 + ValueConversion::HexDigitValue(mRTF[mPosition++]);
        ++digits;
    }
    if (digits == 0) {
        return false;
    }
    token.Type = RTFToken::Kind::ControlWord;
    token.Name = "u";
    token.HasParameter = true;
    token.Parameter = value;
    token.FirstInGroup = firstInGroup;
    return true;
}

size_t RTFTokenizer::ReadControlWord(std::string_view rtf, size_t position, RTFToken& token) {
    const size_t nameStart = position;
    while (position < rtf.size() && IsLetter(rtf[position])) {
        ++position;
    }
    token.Name = rtf.substr(nameStart, position - nameStart);
    if (position < rtf.size() && (rtf[position] == '-' || IsDigit(rtf[position]))) {
        const bool negative = rtf[position] == '-';
        if (negative) {
            ++position;
        }
        int64_t value = 0;
        while (position < rtf.size() && IsDigit(rtf[position])) {
            // The value saturates at 2^31 while digits are read, so no number of digits can
            // overflow; -2^31 then fits INT32_MIN and +2^31 clamps to INT32_MAX.
            value = std::min<int64_t>(value * 10 + (rtf[position++] - '0'), int64_t{1} << 31);
        }
        value = negative ? -value : value;
        token.HasParameter = true;
        token.Parameter = static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
    }
    if (position < rtf.size()) {
        const char delimiter = rtf[position];
        // A "\r\n" after a word is consumed whole as its delimiter; a lone '\n' or a space is
        // consumed by the branch below.
        if (delimiter == '\r') {
            ++position;
            if (position < rtf.size() && rtf[position] == '\n') {
                ++position;
            }
        } else if (delimiter != '\\' && delimiter != '{' && delimiter != '}' && delimiter != ';') {
            ++position;
        }
    }
    return position;
}

}  // namespace platform
