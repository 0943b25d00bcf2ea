#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace platform {

class TextLayoutQt;

// A stretch of UTF-8 text shaped once in one font as one line, and measured as the shared
// measuring picture measures: letters that join (Arabic), ligatures and kerning take the places
// they take in the whole stretch, not those of its pieces shaped apart. It starts at x = 0, and its
// tab stops count from there. Positions are byte offsets into the text, each at the start of a
// character (malformed bytes count as U+FFFD, as Text reads them).
class TextLayout {
public:
    // The order in which the characters stand.
    enum class Reading {
        // A line that runs from left to right, as a line is drawn: the bidirectional algorithm
        // orders its characters, right-to-left script drawn reversed.
        Line,
        // A run of one direction cut out of a line whose directions are already resolved: every
        // character reads in that direction, and the marks that set directions (embeddings,
        // overrides, isolates) set nothing and take no room, as in their line.
        LeftToRight,
        RightToLeft,
    };

    // The text in the font (a name as Graphics takes it) and size, neither bold nor italic.
    TextLayout(std::string text, const std::string& font, double size,
               Reading reading = Reading::Line);
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    const std::string& Text() const { return mText; }
    Reading Order() const { return mReading; }
    // The width of the whole text, unrounded.
    double Width() const;
    // Where the caret at offset stands, from the left end: the leading edge of the character that
    // starts there (its left side in left-to-right script, its right side in right-to-left
    // script). Meant for offsets inside the text; 0 and the text's length are its two ends.
    double X(size_t offset) const;
    // Where the glyphs of the characters between offsets from and to stand, from the left end: from
    // the leftmost glyph's origin to the end of the rightmost glyph's advance, as the layout places
    // them; a glyph that other characters share (a ligature) counts whole. Nothing for characters
    // that draw no glyph.
    std::optional<std::pair<double, double>> GlyphSpan(size_t from, size_t to) const;

    // What tests count to show that laying out a line costs what shaping it once does: the bytes
    // of text every layout so far shaped, and the places asked of them (X and GlyphSpan).
    static int64_t BytesShaped();
    static int64_t PlacesMeasured();
    // Of the bytes shaped, those of runs shaped turned to their direction, behind an override:
    // only a run whose characters do not all read that way of themselves is, as the override
    // costs Qt's layout a third more.
    static int64_t BytesTurned();

    // The Qt side, for platform code that draws the shaped text.
    const TextLayoutQt& Qt() const { return *mQt; }

private:
    std::string mText;
    Reading mReading = Reading::Line;
    std::unique_ptr<TextLayoutQt> mQt;
};

}  // namespace platform
