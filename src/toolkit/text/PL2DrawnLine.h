#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {
class TextLayout;
}

namespace toolkit {

class PL2Graphics;

// One line of text as the text field draws it: its characters (whole grapheme clusters, as
// platform::TextLine finds them) in drawn order, left to right, each run of right-to-left script
// reversed, in one font and size. Each run is shaped once, whole (platform::TextLayout), and
// every place on it is read from that shaping: letters that join one another (Arabic) or form
// a ligature stand where they are drawn, and a character's place includes the kerning of the
// characters around it. Places are measured where asked and kept.
//
// Edges are numbered left to right: edge e lies on the left of the e-th drawn character, the
// last one on the right of the last character. Positions count code points, as the line's
// character boundaries do.
class PL2DrawnLine {
public:
    // shown as drawn, with the boundaries of its characters (their starts, then its length).
    PL2DrawnLine(std::string shown, std::vector<int64_t> boundaries, std::string font,
                 int64_t size);
    ~PL2DrawnLine();
    PL2DrawnLine(const PL2DrawnLine&) = delete;
    PL2DrawnLine& operator=(const PL2DrawnLine&) = delete;

    // Whether this is the line of shown with those boundaries in that font and size. (Texts that
    // differ can show alike: line breaks show as spaces, masked characters as asterisks.)
    bool Shows(const std::string& shown, const std::vector<int64_t>& boundaries,
               const std::string& font, int64_t size) const;

    int64_t Width() const { return mWidth; }
    // The rightmost edge: the number of characters.
    int64_t LastEdge() const { return static_cast<int64_t>(mBoundaries.size()) - 1; }

    // The x of an edge from the start of the line.
    int64_t EdgeX(int64_t edge);
    // The edge a point x from the start of the line falls to: the left edge of the character
    // whose left half holds x (its midpoint included), else the right one.
    int64_t EdgeAt(int64_t x);
    // Whether EdgeAt answers edge or one right of it, found by measuring one character: x lies
    // past the midpoint of the character left of edge. True for the leftmost edge.
    bool Reaches(int64_t x, int64_t edge);
    // The edge at which the caret at position p is drawn: beside the character before it, or
    // where that one is right to left and the one after it is not, beside the one after it, so
    // that both ends of a right-to-left run inside left-to-right text have a position of their
    // own. 0 for a position inside a character.
    int64_t CaretEdge(int64_t p) const;
    // The position whose caret is drawn on an edge: the one after the character on its left or
    // the one before the character on its right.
    int64_t PositionAt(int64_t edge) const;
    // The stretches (left x, right x) that the characters between positions from and to cover,
    // left to right, touching ones joined; each stretch is measured at its two ends only.
    std::vector<std::pair<int64_t, int64_t>> Spans(int64_t from, int64_t to);

    // Draws the line as shaped, its baseline starting at (x, baseline) of g, in g's colour.
    void Draw(PL2Graphics& g, int64_t x, int64_t baseline) const;

private:
    // A run of one direction, placed at X and shaped whole.
    struct Piece {
        int64_t Start = 0;
        int64_t End = 0;
        bool RightToLeft = false;
        int64_t X = 0;
        int64_t Width = 0;
        std::unique_ptr<platform::TextLayout> Layout;
        // The distance of positions inside the run from its start edge, as measured.
        mutable std::map<int64_t, int64_t> Measured;
    };

    // The number, in logical order, of the character that starts at or after position p.
    size_t Character(int64_t p) const;
    int64_t End(size_t logical) const { return mBoundaries[logical + 1]; }
    // Drawn place of a character and character at a drawn place.
    size_t Drawn(size_t logical) const { return mDrawn.empty() ? logical : mDrawn[logical]; }
    size_t Logical(size_t drawn) const { return mLogical.empty() ? drawn : mLogical[drawn]; }
    const Piece& PieceOf(size_t logical) const;
    bool RightToLeft(size_t logical) const { return PieceOf(logical).RightToLeft; }
    // The byte offset of position p in the shown text.
    size_t Offset(int64_t p) const;
    // The x on the line of position p, a boundary within or at an end of piece.
    int64_t X(const Piece& piece, int64_t p) const;
    // The x of the left and the right side of the character at a drawn place.
    int64_t Left(size_t drawn) const;
    int64_t Right(size_t drawn) const;

    std::string mShown;
    std::string mFont;
    int64_t mSize = 0;
    std::vector<int64_t> mBoundaries;
    // Empty for ASCII, where a byte is a code point; else the byte offset of each position.
    std::vector<size_t> mOffsets;
    std::vector<Piece> mPieces;
    // Only where the drawn order differs from the characters' own: the character at each
    // drawn place, the drawn place of each character and the run each character belongs to.
    std::vector<size_t> mLogical;
    std::vector<size_t> mDrawn;
    std::vector<size_t> mPieceOf;
    int64_t mWidth = 0;
};

}  // namespace toolkit
