/*
 * Treats text as UTF-8 byte strings. SequenceLength accepts only well-formed shortest sequences
 * outside the surrogate range; NextCodePoint decodes with it and turns each malformed byte into
 * U+FFFD, and AppendUTF8 encodes back. Case folding handles ASCII runs eight bytes at a time and
 * other code points through the multi-character table or Qt's simple folding, and
 * ContainsIgnoringCase searches the folded bytes. Character boundaries are grapheme clusters from
 * Qt's boundary finder, while CharacterCount and ByteOffsetOfCharacter step by code points.
 */
#include "platform/values/Text.h"

#include <QChar>
#include <QString>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <numeric>
#include <vector>

#include "platform/values/ByteWord.h"

namespace platform {

namespace {

// The length of the UTF-8 sequence that starts at text[i], or 0 when it is malformed.
size_t SequenceLength(std::string_view text, size_t i) {
    // The lead byte's top bits give the length, and value gathers the payload so overlong forms,
    // values past U+10FFFF and surrogates can be refused: C0 80 encodes 0 in two bytes, below the
    // minimum 0x80, and yields 0. Requires i < text.size().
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
    // A sequence cut off by the end of text is malformed.
    if (i + length > text.size()) {
        return 0;
    }
    for (size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        // Every continuation byte must have the form 10xxxxxx.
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

// The characters whose full case folding is more than one character (status F of the Unicode
// case folding data), in code point order. Every other character folds one to one.
struct FullFolding {
    char32_t From;
    const char32_t* To;
};
// Sorted by From so that AppendCaseFolded can binary-search it; each To is zero-terminated.
const FullFolding kFullFoldings[] = {
    {0x00DF, U"\x0073\x0073"},       {0x0130, U"\x0069\x0307"},
    {0x0149, U"\x02BC\x006E"},       {0x01F0, U"\x006A\x030C"},
    {0x0390, U"\x03B9\x0308\x0301"}, {0x03B0, U"\x03C5\x0308\x0301"},
    {0x0587, U"\x0565\x0582"},       {0x1E96, U"\x0068\x0331"},
    {0x1E97, U"\x0074\x0308"},       {0x1E98, U"\x0077\x030A"},
    {0x1E99, U"\x0079\x030A"},       {0x1E9A, U"\x0061\x02BE"},
    {0x1E9E, U"\x0073\x0073"},       {0x1F50, U"\x03C5\x0313"},
    {0x1F52, U"\x03C5\x0313\x0300"}, {0x1F54, U"\x03C5\x0313\x0301"},
    {0x1F56, U"\x03C5\x0313\x0342"}, {0x1F80, U"\x1F00\x03B9"},
    {0x1F81, U"\x1F01\x03B9"},       {0x1F82, U"\x1F02\x03B9"},
    {0x1F83, U"\x1F03\x03B9"},       {0x1F84, U"\x1F04\x03B9"},
    {0x1F85, U"\x1F05\x03B9"},       {0x1F86, U"\x1F06\x03B9"},
    {0x1F87, U"\x1F07\x03B9"},       {0x1F88, U"\x1F00\x03B9"},
    {0x1F89, U"\x1F01\x03B9"},       {0x1F8A, U"\x1F02\x03B9"},
    {0x1F8B, U"\x1F03\x03B9"},       {0x1F8C, U"\x1F04\x03B9"},
    {0x1F8D, U"\x1F05\x03B9"},       {0x1F8E, U"\x1F06\x03B9"},
    {0x1F8F, U"\x1F07\x03B9"},       {0x1F90, U"\x1F20\x03B9"},
    {0x1F91, U"\x1F21\x03B9"},       {0x1F92, U"\x1F22\x03B9"},
    {0x1F93, U"\x1F23\x03B9"},       {0x1F94, U"\x1F24\x03B9"},
    {0x1F95, U"\x1F25\x03B9"},       {0x1F96, U"\x1F26\x03B9"},
    {0x1F97, U"\x1F27\x03B9"},       {0x1F98, U"\x1F20\x03B9"},
    {0x1F99, U"\x1F21\x03B9"},       {0x1F9A, U"\x1F22\x03B9"},
    {0x1F9B, U"\x1F23\x03B9"},       {0x1F9C, U"\x1F24\x03B9"},
    {0x1F9D, U"\x1F25\x03B9"},       {0x1F9E, U"\x1F26\x03B9"},
    {0x1F9F, U"\x1F27\x03B9"},       {0x1FA0, U"\x1F60\x03B9"},
    {0x1FA1, U"\x1F61\x03B9"},       {0x1FA2, U"\x1F62\x03B9"},
    {0x1FA3, U"\x1F63\x03B9"},       {0x1FA4, U"\x1F64\x03B9"},
    {0x1FA5, U"\x1F65\x03B9"},       {0x1FA6, U"\x1F66\x03B9"},
    {0x1FA7, U"\x1F67\x03B9"},       {0x1FA8, U"\x1F60\x03B9"},
    {0x1FA9, U"\x1F61\x03B9"},       {0x1FAA, U"\x1F62\x03B9"},
    {0x1FAB, U"\x1F63\x03B9"},       {0x1FAC, U"\x1F64\x03B9"},
    {0x1FAD, U"\x1F65\x03B9"},       {0x1FAE, U"\x1F66\x03B9"},
    {0x1FAF, U"\x1F67\x03B9"},       {0x1FB2, U"\x1F70\x03B9"},
    {0x1FB3, U"\x03B1\x03B9"},       {0x1FB4, U"\x03AC\x03B9"},
    {0x1FB6, U"\x03B1\x0342"},       {0x1FB7, U"\x03B1\x0342\x03B9"},
    {0x1FBC, U"\x03B1\x03B9"},       {0x1FC2, U"\x1F74\x03B9"},
    {0x1FC3, U"\x03B7\x03B9"},       {0x1FC4, U"\x03AE\x03B9"},
    {0x1FC6, U"\x03B7\x0342"},       {0x1FC7, U"\x03B7\x0342\x03B9"},
    {0x1FCC, U"\x03B7\x03B9"},       {0x1FD2, U"\x03B9\x0308\x0300"},
    {0x1FD3, U"\x03B9\x0308\x0301"}, {0x1FD6, U"\x03B9\x0342"},
    {0x1FD7, U"\x03B9\x0308\x0342"}, {0x1FE2, U"\x03C5\x0308\x0300"},
    {0x1FE3, U"\x03C5\x0308\x0301"}, {0x1FE4, U"\x03C1\x0313"},
    {0x1FE6, U"\x03C5\x0342"},       {0x1FE7, U"\x03C5\x0308\x0342"},
    {0x1FF2, U"\x1F7C\x03B9"},       {0x1FF3, U"\x03C9\x03B9"},
    {0x1FF4, U"\x03CE\x03B9"},       {0x1FF6, U"\x03C9\x0342"},
    {0x1FF7, U"\x03C9\x0342\x03B9"}, {0x1FFC, U"\x03C9\x03B9"},
    {0xFB00, U"\x0066\x0066"},       {0xFB01, U"\x0066\x0069"},
    {0xFB02, U"\x0066\x006C"},       {0xFB03, U"\x0066\x0066\x0069"},
    {0xFB04, U"\x0066\x0066\x006C"}, {0xFB05, U"\x0073\x0074"},
    {0xFB06, U"\x0073\x0074"},       {0xFB13, U"\x0574\x0576"},
    {0xFB14, U"\x0574\x0565"},       {0xFB15, U"\x0574\x056B"},
    {0xFB16, U"\x057E\x0576"},       {0xFB17, U"\x0574\x056D"},
};

char FoldedASCII(char byte) {
    // Subtracting 'A' as unsigned wraps any byte below 'A' to a large value, so one comparison
    // bounds both ends: '@' gives 255 and stays, 'Z' gives 25 and gains 32.
    return static_cast<char>(byte + (static_cast<unsigned char>(byte - 'A') < 26 ? 32 : 0));
}

// ASCII bytes folded into out, eight at a time: a byte from 'A' to 'Z' gains 0x20. No byte is
// above 0x7F, so adding to one never carries into the next.
void FoldASCII(std::string_view ascii, char* out) {
    size_t i = 0;
    for (; i + 8 <= ascii.size(); i += 8) {
        const uint64_t word = ByteWord::At(ascii.data() + i);
        // In each byte, fromA has its high bit set when the byte is at least 'A' and pastZ when it
        // is past 'Z': for 'C' (0x43) they hold 0x82 and 0x68, so the high bit survives the mask
        // and, shifted right by two, becomes the 0x20 added.
        const uint64_t fromA = word + (0x80 - 'A') * ByteWord::kOnes;
        const uint64_t pastZ = word + (0x80 - 'Z' - 1) * ByteWord::kOnes;
        const uint64_t folded = word | ((fromA & ~pastZ & ByteWord::kHighBits) >> 2);
        std::memcpy(out + i, &folded, sizeof folded);
    }
    for (; i < ascii.size(); ++i) {
        out[i] = FoldedASCII(ascii[i]);
    }
}

void AppendCaseFolded(std::string& folded, char32_t codePoint) {
    const auto* end = std::end(kFullFoldings);
    // lower_bound finds the entry for codePoint, if one exists, in logarithmic steps.
    const auto* found =
        std::lower_bound(std::begin(kFullFoldings), end, codePoint,
                         [](const FullFolding& folding, char32_t c) { return folding.From < c; });
    if (found != end && found->From == codePoint) {
        for (const char32_t* c = found->To; *c != 0; ++c) {
            Text::AppendUTF8(folded, *c);
        }
        return;
    }
    // Characters outside the table fold to one code point through Qt.
    Text::AppendUTF8(folded, QChar::toCaseFolded(codePoint));
}

void AppendCaseFolded(std::string& folded, std::string_view text) {
    // Reserving the input's length covers the usual case where folding keeps it; longer foldings
    // only grow the string.
    folded.reserve(folded.size() + text.size());
    for (size_t i = 0; i < text.size();) {
        // ASCII folds A to Z alone, and a stretch of it folds at once.
        const size_t end = Text::EndOfASCII(text, i);
        if (end > i) {
            const size_t at = folded.size();
            folded.resize(at + (end - i));
            FoldASCII(text.substr(i, end - i), folded.data() + at);
            i = end;
            continue;
        }
        // Anything else advances by one code point; a malformed byte folds as U+FFFD.
        AppendCaseFolded(folded, Text::NextCodePoint(text, i));
    }
}

}  // namespace

int Text::Compare(std::string_view a, std::string_view b) {
    // string_view compares bytes as unsigned char, so valid UTF-8 orders by code point and by
    // case: "Z" sorts before "a". The result is reduced to -1, 0 or 1.
    const int order = a.compare(b);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

std::string Text::CutToBytes(std::string_view text, size_t maxBytes) {
    // Text that fits comes back whole; otherwise the cut moves back to a character boundary: "aé"
    // with maxBytes 2 keeps "a", since its boundaries are 0, 1 and 3.
    if (text.size() <= maxBytes) {
        return std::string(text);
    }
    return std::string(text.substr(0, CharacterBoundaryAtOrBefore(text, maxBytes)));
}

std::vector<size_t> Text::CharacterBoundaries(std::string_view text) {
    // Plain ASCII is a character a byte, but for CR LF: no need to ask the boundary rules.
    if (EndOfASCII(text, 0) == text.size() && text.find("\r\n") == std::string_view::npos) {
        std::vector<size_t> boundaries(text.size() + 1);
        std::iota(boundaries.begin(), boundaries.end(), size_t{0});
        return boundaries;
    }
    // The desktop's boundary finder reads UTF-16: each unit keeps the byte offset it came from.
    QString units;
    std::vector<size_t> offsets;
    units.reserve(static_cast<qsizetype>(text.size()));
    offsets.reserve(text.size() + 1);
    for (size_t i = 0; i < text.size();) {
        const size_t start = i;
        const char32_t codePoint = NextCodePoint(text, i);
        // A code point above U+FFFF becomes two UTF-16 units, both recorded with the same start
        // byte.
        for (const QChar unit : QChar::fromUcs4(codePoint)) {
            units.append(unit);
            offsets.push_back(start);
        }
    }
    // The extra entry maps a boundary at the end of the units to text.size(): for "aé" the offsets
    // are 0, 1 and 3, and finder boundaries 1 and 2 become bytes 1 and 3.
    offsets.push_back(text.size());
    std::vector<size_t> boundaries{0};
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, units);
    // toNextBoundary returns -1 once no boundary remains, which ends the loop.
    for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary()) {
        boundaries.push_back(offsets[static_cast<size_t>(at)]);
    }
    if (boundaries.back() != text.size()) {
        boundaries.push_back(text.size());
    }
    return boundaries;
}

size_t Text::CharacterBoundaryAtOrBefore(std::string_view text, size_t offset) {
    if (offset >= text.size()) {
        return text.size();
    }
    // Whether a place is a boundary depends on the characters before it and on the one that
    // follows it, no further: eight bytes hold the character at offset and the next one whole.
    const std::vector<size_t> boundaries =
        CharacterBoundaries(text.substr(0, std::min(text.size(), offset + 8)));
    // upper_bound finds the first boundary past offset, and the one before it is the answer;
    // boundaries start at 0, so it always exists: with 0, 1, 3 and offset 2 the result is 1.
    const auto after = std::upper_bound(boundaries.begin(), boundaries.end(), offset);
    return *std::prev(after);
}

std::string Text::CaseFolded(std::string_view text) {
    std::string folded;
    AppendCaseFolded(folded, text);
    return folded;
}

size_t Text::EndOfASCII(std::string_view text, size_t from) {
    // Sixteen bytes at a time, then eight: text is mostly ASCII, and long.
    while (from + 16 <= text.size() &&
           !ByteWord::HoldsNonASCII(ByteWord::At(text.data() + from) |
                                    ByteWord::At(text.data() + from + 8))) {
        from += 16;
    }
    while (from + 8 <= text.size() && !ByteWord::HoldsNonASCII(ByteWord::At(text.data() + from))) {
        from += 8;
    }
    while (from < text.size() && static_cast<unsigned char>(text[from]) < 0x80) {
        ++from;
    }
    return from;
}

bool Text::ContainsIgnoringCase(std::string_view text, std::string_view phrase) {
    const std::string folded = CaseFolded(phrase);
    // An empty phrase is found in any text, the empty one included.
    if (folded.empty()) {
        return true;
    }
    // Folded where the last search folded its text: a search goes through many texts.
    thread_local std::string searched;
    // Clearing keeps the capacity, and being thread_local the buffer is never shared between
    // threads.
    searched.clear();
    AppendCaseFolded(searched, text);
    return ::memmem(searched.data(), searched.size(), folded.data(), folded.size()) != nullptr;
}

std::string Text::Trim(std::string_view text) {
    // Text made only of spaces, tabs, CR and LF trims to empty.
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
    // CR LF, a lone CR and a lone LF each become one lineEnd: "a\r\nb\rc\n" with "\n" gives
    // "a\nb\nc\n".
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
    // An empty what would match at the same place forever, since start would never advance.
    if (what.empty()) {
        return std::string(text);
    }
    std::string result;
    size_t start = 0;
    for (size_t found = text.find(what); found != std::string_view::npos;
         found = text.find(what, start)) {
        result.append(text.substr(start, found - start)).append(with);
        // Matches never overlap and are taken left to right: "aa" in "aaa" replaced by "X" gives
        // "Xa".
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
    // Each byte becomes one code point: bytes below 0x80 and from 0xA0 on keep their value, and
    // the table replaces 0x80 to 0x9F where it has an entry.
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
    // Counts code points, not the grapheme clusters of CharacterBoundaries, a malformed byte
    // counting as one: "aé" gives 2, and so does an e followed by a combining accent.
    for (size_t i = 0; i < text.size(); ++count) {
        const size_t length = SequenceLength(text, i);
        i += length == 0 ? 1 : length;
    }
    return count;
}

size_t Text::ByteOffsetOfCharacter(std::string_view text, int64_t index) {
    size_t i = 0;
    // Steps as CharacterCount does; an index past the end stops at text.size(), and zero or a
    // negative index gives 0.
    for (int64_t count = 0; count < index && i < text.size(); ++count) {
        const size_t length = SequenceLength(text, i);
        i += length == 0 ? 1 : length;
    }
    return i;
}

void Text::AppendUTF8(std::string& text, char32_t codePoint) {
    // Values UTF-8 cannot carry become U+FFFD. U+00E9 is below 0x800, so it takes two bytes, C3
    // A9.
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
    // Requires i < text.size(). A malformed sequence consumes only its first byte, so decoding
    // resumes at the next one.
    const size_t length = SequenceLength(text, i);
    if (length == 0) {
        ++i;
        return 0xFFFD;
    }
    const auto lead = static_cast<unsigned char>(text[i]);
    static constexpr unsigned char kLeadMask[5] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    // kLeadMask is indexed by length and keeps the lead byte's payload bits; entry 0 is never used
    // because length 0 returned above.
    char32_t value = lead & kLeadMask[length];
    for (size_t k = 1; k < length; ++k) {
        value = (value << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    }
    i += length;
    return value;
}

bool Text::ReadsRightToLeft(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).isRightToLeft();
}

double Text::Val(std::string_view text) {
    size_t i = 0;
    // Only leading spaces and tabs are skipped; the scan takes an optional sign, digits and one
    // fraction, without exponent: " -12.5abc" gives -12.5, "1e3" gives 1, and "." gives 0.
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
    // Only the scanned span reaches strtod.
    return std::strtod(std::string(text.substr(i, end - i)).c_str(), nullptr);
}

std::vector<std::string_view> Text::Split(std::string_view text, char separator) {
    std::vector<std::string_view> fields;
    // There is always at least one field, each a view into text: "a,,b" gives "a", "" and "b", and
    // "" gives one empty field.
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
    // Sections are positive;negative;zero, and Split always yields sections[0]. A negative value
    // with a second section takes its sign from that section's literals, so the value is made
    // positive.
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
    // Each '0' before the point adds one to the minimum integer digits; '#' adds none.
    for (const char c : integerPart) {
        minimumIntegers += c == '0';
    }
    size_t minimumFraction = 0;
    size_t maximumFraction = 0;
    // In the fraction, '0' is a digit always shown and '#' one shown only when not a trailing
    // zero.
    for (const char c : fractionPart) {
        if (c == '0') {
            ++minimumFraction, ++maximumFraction;
        } else if (c == '#') {
            ++maximumFraction;
        }
    }
    const double magnitude = signInFormat ? std::fabs(value) : value;
    char buffer[64];
    // snprintf rounds to the largest number of decimals; trailing zeros are then trimmed to the
    // minimum: 2.5 with "0.0#" prints "2.50" and becomes "2.5".
    std::snprintf(buffer, sizeof buffer, "%.*f", static_cast<int>(maximumFraction),
                  std::fabs(magnitude));
    std::string digits = buffer;
    std::string whole = digits.substr(0, digits.find('.'));
    std::string fraction =
        digits.find('.') == std::string::npos ? std::string{} : digits.substr(digits.find('.') + 1);
    while (fraction.size() > minimumFraction && fraction.back() == '0') {
        fraction.pop_back();
    }
    // With no '0' before the point a lone zero integer is dropped: 0.5 with "#.##" gives ".5".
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
    // A value that rounds to all zeros gets no minus sign: -0.001 with "0.00" gives "0.00".
    const bool negative = magnitude < 0 && number.find_first_not_of("0.") != std::string::npos;
    // Literal characters of the section (such as the '-' of "-#") stand where they are written.
    std::string result;
    bool placed = false;
    for (const char c : section) {
        if (c == '#' || c == '0' || c == '.') {
            // The whole number stands at the first placeholder, and later ones add nothing:
            // -1234.5 with "#.00" gives "-1234.50", and -3 with "#;(#)" gives "(3)".
            if (!placed) {
                result += (negative ? "-" : "") + number;
                placed = true;
            }
        } else {
            result += c;
        }
    }
    // A section with no placeholders shows the number after its literals.
    return placed ? result : result + (negative ? "-" : "") + number;
}

}  // namespace platform
