#pragma once

#include <cstddef>
#include <string_view>

#include "platform/formats/RTFToken.h"

namespace platform {

// Splits RTF into group braces, control words, escaped characters and runs of raw text bytes
// (each run as long as the bytes go on without a backslash, a brace or a line break, so that
// text is handled a run at a time, not a byte at a time). Raw line breaks are dropped;
// \\ \{ \} give their character; a backslash before a line break is \par; \'hh is \u with that
// value; "{\*\name" gives name as the group's first control word; \binN passes over the next N
// bytes (no more than there are). A control word's delimiter is consumed unless it is \ { } or ;.
// Never reads past the input and always moves forward.
class RTFTokenizer {
public:
    explicit RTFTokenizer(std::string_view rtf) : mRTF(rtf) {}

    RTFToken Next();

    // Reads the control word whose name starts at position, just past its backslash, into
    // token's name and parameter, its delimiter consumed; where the reading ended.
    static size_t ReadControlWord(std::string_view rtf, size_t position, RTFToken& token);

private:
    // What follows a backslash, into token; false for \bin and for a \' without hexadecimal
    // digits.
    bool ReadControl(bool firstInGroup, RTFToken& token);
    bool ReadHexCharacter(bool firstInGroup, RTFToken& token);
    bool At(char c) const { return mPosition < mRTF.size() && mRTF[mPosition] == c; }

    std::string_view mRTF;
    size_t mPosition = 0;
    bool mAfterGroupOpen = false;
};

}  // namespace platform
