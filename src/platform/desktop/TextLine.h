#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class TextLayout;

// One line of UTF-8 text as a line drawn from left to right shows it, whatever its first letter,
// in code-point positions as Text counts them. A character as people see it (a letter with its
// combining marks, an emoji with its modifiers and joined parts, a flag, CR LF) is one grapheme
// cluster of one or more code points. The line's direction levels are resolved over the whole
// line, as the bidirectional algorithm does: so a space or a number between right-to-left words
// takes its place among them, and runs of right-to-left script (Hebrew, Arabic) are drawn
// reversed. Each run of one direction is shaped once, whole, every character of it in that
// direction (the marks that set directions were judged with the whole line, not again inside the
// run), and the runs stand side by side, leftmost first. A run holds characters of one level only,
// as the whole line shapes them: letters of two levels do not join, though both read the same
// way. In a line that is reordered a tab is a run of its own, so that it reaches the next tab stop
// counted from the line's left end, and so is each mark that opens or closes an isolate, so that
// nothing inside it joins what is outside.
class TextLine {
public:
    // Stretch [Start, End) of the text, drawn in one direction.
    struct Run {
        int64_t Start = 0;
        int64_t End = 0;
        bool RightToLeft = false;

        bool operator==(const Run&) const = default;
    };

    // A run as shaped: where it starts from the line's left end, its width there (a tab's
    // reaches the next tab stop) and its shaping.
    struct ShapedRun {
        Run Stretch;
        double X = 0;
        double Width = 0;
        std::unique_ptr<TextLayout> Layout;
        // The distance of positions inside the run from the edge it starts at, as measured.
        mutable std::map<int64_t, double> Measured;
    };

    // The positions at which the text's characters begin, then the text's length: 0 and the
    // length always, nothing else for an empty text.
    static std::vector<int64_t> CharacterBoundaries(std::string_view text);

    // The text's runs as a line that runs left to right draws them, leftmost first; each run is
    // made of whole characters, cut at boundaries (CharacterBoundaries of the text or of one with
    // the same characters). An empty text has none; a text whose characters all read left to
    // right in their own order has one; in any other each tab and each isolate's mark is a run.
    static std::vector<Run> VisualRuns(std::string_view text,
                                       const std::vector<int64_t>& boundaries);

    // text with the boundaries of its characters, shaped in the font (a name as Graphics takes
    // it) and size.
    TextLine(std::string text, std::vector<int64_t> boundaries, const std::string& font,
             double size);
    ~TextLine();
    TextLine(const TextLine&) = delete;
    TextLine& operator=(const TextLine&) = delete;

    const std::string& Text() const { return mText; }
    const std::vector<int64_t>& Boundaries() const { return mBoundaries; }
    // The number of characters.
    size_t Characters() const { return mBoundaries.empty() ? 0 : mBoundaries.size() - 1; }
    // The width of the whole line, unrounded.
    double Width() const { return mWidth; }
    const std::vector<ShapedRun>& Runs() const { return mRuns; }

    // The character drawn at a place (counted from the left, from 0) and the place of a
    // character (counted in the text's order, from 0).
    size_t Logical(size_t drawn) const { return mLogical.empty() ? drawn : mLogical[drawn]; }
    size_t Drawn(size_t logical) const { return mDrawn.empty() ? logical : mDrawn[logical]; }
    bool RightToLeft(size_t logical) const { return RunOf(logical).Stretch.RightToLeft; }
    // A character's direction level in the line: 0 for left-to-right text in its own order, odd
    // for right-to-left script, higher where one is inside the other (a number inside
    // right-to-left words).
    int Level(size_t logical) const { return mLevels.empty() ? 0 : mLevels[logical]; }
    // The x of the left and the right side of a character, from the line's left end; measured
    // where asked, and kept.
    double Left(size_t logical) const;
    double Right(size_t logical) const;

private:
    const ShapedRun& RunOf(size_t logical) const {
        return mRuns[mRunOf.empty() ? 0 : mRunOf[logical]];
    }
    // The number, in the text's order, of the character that starts at or after position p.
    size_t Character(int64_t p) const;
    // The byte offset of position p in the text.
    size_t Offset(int64_t p) const;
    // The x of position p, a boundary within or at an end of run.
    double X(const ShapedRun& run, int64_t p) const;

    std::string mText;
    std::vector<int64_t> mBoundaries;
    // Empty for ASCII, where a byte is a code point; else the byte offset of each position.
    std::vector<size_t> mOffsets;
    std::vector<ShapedRun> mRuns;
    // Only where some level is not 0: the level of each character, the character at each drawn
    // place, the drawn place of each character and the run each character belongs to.
    std::vector<uint8_t> mLevels;
    std::vector<size_t> mLogical;
    std::vector<size_t> mDrawn;
    std::vector<size_t> mRunOf;
    double mWidth = 0;
};

}  // namespace platform
