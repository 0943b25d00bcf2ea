#include "platform/formats/RTFPlainScanner.h"

#include <algorithm>
#include <cstring>

#include "platform/formats/RTFToken.h"
#include "platform/formats/RTFTokenizer.h"
#include "platform/values/ByteWord.h"
#include "platform/values/Text.h"

namespace platform {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsLetter(char c) {
    return c >= 'a' && c <= 'z';
}

// Whether one of eight bytes may be a brace, a line break or above 0x7F: a byte below a space,
// or from '{' on (taking in '|', '~' and DEL too, which the bytes one at a time then pass).
bool MayEndText(uint64_t word) {
    return ByteWord::HoldsByteBelow(word, ' ') || ByteWord::MayHoldByteFrom(word, '{');
}

}  // namespace

std::optional<std::string> RTFPlainScanner::PlainText(std::string_view rtf) {
    if (!rtf.starts_with("{\\rtf")) {
        return std::nullopt;
    }
    RTFPlainScanner scanner(rtf);
    // The document's group must open with \rtf itself: another first word skips the group.
    RTFToken first;
    scanner.mPosition = RTFTokenizer::ReadControlWord(rtf, 2, first);
    if (first.Name != "rtf") {
        return std::nullopt;
    }
    scanner.mText.reserve(rtf.size());
    if (!scanner.Scan()) {
        return std::nullopt;
    }
    return std::move(scanner.mText);
}

bool RTFPlainScanner::Scan() {
    while (mPosition < mRTF.size()) {
        const char c = mRTF[mPosition];
        if (c == '\\') {
            ++mPosition;
            if (!Control()) {
                return false;
            }
        } else if (c == '{') {
            if (!Table()) {
                return false;
            }
        } else if (c == '}') {
            // The document's group closes: nothing but line breaks may follow.
            for (++mPosition; mPosition < mRTF.size(); ++mPosition) {
                if (mRTF[mPosition] != '\r' && mRTF[mPosition] != '\n') {
                    return false;
                }
            }
        } else if (c == '\r' || c == '\n') {
            ++mPosition;
        } else {
            const size_t end = EndOfText();
            if (end == mPosition) {
                return false;
            }
            mText.append(mRTF.substr(mPosition, end - mPosition));
            mPosition = end;
        }
    }
    return true;
}

size_t RTFPlainScanner::EndOfText() const {
    // The writer escapes braces and writes no line breaks and no bytes above 0x7F: text mostly
    // runs on to the next backslash, which memchr finds fast, and only needs to be checked for
    // the other bytes that would end it sooner.
    const void* backslash = std::memchr(mRTF.data() + mPosition, '\\', mRTF.size() - mPosition);
    const size_t end = backslash != nullptr
                           ? static_cast<size_t>(static_cast<const char*>(backslash) - mRTF.data())
                           : mRTF.size();
    size_t at = mPosition;
    for (; at + 8 <= end && !MayEndText(ByteWord::At(mRTF.data() + at)); at += 8) {
    }
    for (; at < end; ++at) {
        const auto byte = static_cast<unsigned char>(mRTF[at]);
        if (byte == '{' || byte == '}' || byte == '\r' || byte == '\n' || byte >= 0x80) {
            break;
        }
    }
    return at;
}

bool RTFPlainScanner::Control() {
    if (mPosition == mRTF.size()) {
        return true;
    }
    const char c = mRTF[mPosition];
    if (c == '\\' || c == '{' || c == '}') {
        mText += c;
        ++mPosition;
        return true;
    }
    if (c == '\r' || c == '\n') {
        mText += '\n';
        ++mPosition;
        if (c == '\r' && mPosition < mRTF.size() && mRTF[mPosition] == '\n') {
            ++mPosition;
        }
        return true;
    }
    if (!IsLetter(c)) {
        return false;
    }
    RTFToken word;
    mPosition = RTFTokenizer::ReadControlWord(mRTF, mPosition, word);
    if (word.Name == "par") {
        mText += '\n';
        return true;
    }
    if (word.Name == "u") {
        return Unit(word.Parameter);
    }
    // Other words change only how text looks, or what RTFReader alone reads.
    return word.Name != "bin" && word.Name != "fonttbl" && word.Name != "colortbl";
}

bool RTFPlainScanner::Table() {
    if (mPosition + 1 >= mRTF.size() || mRTF[mPosition + 1] != '\\') {
        return false;
    }
    RTFToken first;
    size_t position = RTFTokenizer::ReadControlWord(mRTF, mPosition + 2, first);
    if (first.Name != "fonttbl" && first.Name != "colortbl") {
        return false;
    }
    // Nothing in a table is text: only its braces count, and whatever could hide one. A control
    // word's name, parameter and delimiter are never braces; \{ and \} are none either. \bin could
    // pass over some, and "\*\" takes the backslash before a brace away from it.
    for (int depth = 1; position < mRTF.size();) {
        const char c = mRTF[position];
        if (c == '{') {
            ++depth;
            ++position;
        } else if (c == '}') {
            ++position;
            if (--depth == 0) {
                mPosition = position;
                return true;
            }
        } else if (c == '\\') {
            const std::string_view word = mRTF.substr(position + 1, 4);
            if (word.starts_with('*') ||
                (word.starts_with("bin") && (word.size() == 3 || !IsLetter(word[3])))) {
                return false;
            }
            position = std::min(position + 2, mRTF.size());
        } else {
            ++position;
        }
    }
    mPosition = position;
    return true;
}

bool RTFPlainScanner::Unit(int32_t parameter) {
    // A signed 16-bit unit, or its unsigned form.
    const bool valid = parameter >= -0x8000 && parameter <= 0xFFFF;
    const char32_t unit =
        valid ? static_cast<char32_t>(parameter < 0 ? parameter + 0x10000 : parameter)
              : kReplacement;
    if (unit >= 0xD800 && unit <= 0xDFFF) {
        return false;
    }
    if (unit == '\r' || unit == '\n') {
        mText += '\n';
    } else {
        Text::AppendUTF8(mText, unit);
    }
    return true;
}

}  // namespace platform
