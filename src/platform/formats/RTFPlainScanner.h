#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The plain text of RTF in the form the program's own RTF writer gives it, read in one pass over
// the bytes, without tokens, groups or tables: text, escaped characters, \par and \uN in the
// document's group, and the font and colour tables, whose content is passed over. Anything else
// (another group, \' or \* or \bin, a control symbol, a byte above 0x7F outside a table, a \uN in
// the surrogate range, a table named anywhere but first in its group or holding \* or \bin, text
// after the document's group) it leaves to RTFReader: it gives none then. What it gives is what
// RTFReader reads.
class RTFPlainScanner {
public:
    static std::optional<std::string> PlainText(std::string_view rtf);

private:
    explicit RTFPlainScanner(std::string_view rtf) : mRTF(rtf) {}

    // False where the scan must leave the text to RTFReader.
    bool Scan();
    // Where the text at mPosition ends: before a backslash, brace, line break or byte above 0x7F.
    size_t EndOfText() const;
    // After a backslash in the document's group.
    bool Control();
    // The group at mPosition, when it is a font or colour table: passed over to its end.
    bool Table();
    // A \uN in the document's group; false in the surrogate range.
    bool Unit(int32_t parameter);

    std::string_view mRTF;
    size_t mPosition = 0;
    std::string mText;
};

}  // namespace platform
