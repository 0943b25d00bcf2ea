#pragma once

#include <string>

#include "platform/formats/StyledText.h"

namespace platform {

// Writes styled text as RTF, always the same bytes for the same text: a header with a font table
// and a colour table in order of first use, then the control words where the formatting changes
// (at a paragraph's start its alignment and its direction, \rtlpar\rtlch or \ltrpar\ltrch, taken
// from its first letter that has one as the screen takes it; at a run's start bold, italic,
// underline, font, colour and size; then one blank) and the text. The size 0, a text area's
// default, is no size at the start and \fs0 after another, which only this program's reader takes
// for the default: text for other programs is given its real sizes first.
// Text is ASCII with \{ \} \\ escaped, other characters as \uN (signed 16-bit, two for a character
// beyond U+FFFF) and \par for each paragraph end. Font names are written as they are, except that
// \ { } are escaped and a ';' becomes '_'.
class RTFWriter {
public:
    static std::string Write(const StyledText& text);
};

}  // namespace platform
