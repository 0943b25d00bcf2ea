#pragma once

#include <string>

#include "platform/formats/StyledText.h"

namespace platform {

// Writes styled text as RTF, always the same bytes for the same text: a header with a font table
// and a colour table in order of first use, then each run's control words where the formatting
// changes (alignment, bold, italic, underline, font, colour, size, then one blank) and its text.
// Text is ASCII with \{ \} \\ escaped, other characters as \uN (signed 16-bit, two for a character
// beyond U+FFFF) and \par for each paragraph end. Font names are written as they are, except that
// \ { } are escaped and a ';' becomes '_'.
class RTFWriter {
public:
    static std::string Write(const StyledText& text);
};

}  // namespace platform
