#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Text operations on UTF-8 std::string. Compare is the program's one text comparison: exact,
// case-sensitive, byte for byte. The journal's search alone ignores case (ContainsIgnoringCase).
class Text {
public:
    // <0, 0 or >0, byte for byte.
    static int Compare(std::string_view a, std::string_view b);
    static bool Same(std::string_view a, std::string_view b) { return Compare(a, b) == 0; }

    // Full Unicode case folding: "STRASSE" and "Straße" both fold to "strasse", "É" to "é".
    static std::string CaseFolded(std::string_view text);
    // Whether phrase occurs in text as one run of characters, letter case aside.
    static bool ContainsIgnoringCase(std::string_view text, std::string_view phrase);

    // At most maxBytes bytes of text, cut between characters as the eye sees them (grapheme
    // clusters): a flag, a family emoji or a letter with its accents stays whole or goes whole.
    static std::string CutToBytes(std::string_view text, size_t maxBytes);
    // The byte offsets at which the characters as the eye sees them (grapheme clusters) begin,
    // and the end of text: {0} for "". A malformed byte is a character of its own.
    static std::vector<size_t> CharacterBoundaries(std::string_view text);
    // The last of those boundaries at or before offset (clamped to the text).
    static size_t CharacterBoundaryAtOrBefore(std::string_view text, size_t offset);
    // Without leading and trailing spaces, tabs and line breaks.
    static std::string Trim(std::string_view text);
    // Every CR LF, CR and LF replaced by lineEnd.
    static std::string ReplaceLineEndings(std::string_view text, std::string_view lineEnd);
    // Every occurrence of what replaced by with.
    static std::string ReplaceAll(std::string_view text, std::string_view what,
                                  std::string_view with);

    // The fields of text between the separators, empty ones included: "a..b" gives "a", "", "b"
    // and "" one empty field.
    static std::vector<std::string_view> Split(std::string_view text, char separator);

    static bool IsValidUTF8(std::string_view text);
    // Where the stretch of ASCII that starts at from ends: the first byte above 0x7F, or the end.
    static size_t EndOfASCII(std::string_view text, size_t from);
    // Windows-1252 bytes as UTF-8.
    static std::string FromWindows1252(std::string_view bytes);
    // Characters (code points), counting each malformed byte as one.
    static int64_t CharacterCount(std::string_view text);
    // The byte offset of the character at index (clamped to the text).
    static size_t ByteOffsetOfCharacter(std::string_view text, int64_t index);
    static void AppendUTF8(std::string& text, char32_t codePoint);
    // The character that starts at byte offset i, moving i past it; a malformed byte reads as
    // U+FFFD and moves i by one. i must be below text.size().
    static char32_t NextCodePoint(std::string_view text, size_t& i);
    // Whether text reads right to left as a paragraph of no set direction does: its first
    // character with a strong direction, outside isolates, is a right-to-left one. False for text
    // without one.
    static bool ReadsRightToLeft(std::string_view text);

    // The number at the start of text (after blanks), 0 when there are no digits.
    static double Val(std::string_view text);
    // A number through a format of '#', '0' and '.' with optional ';' sections for negative and
    // zero values: "#", "#;-#;0", "#0.0##".
    static std::string Format(double value, std::string_view format);
};

}  // namespace platform
