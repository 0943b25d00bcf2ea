#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/desktop/TextLine.h"

namespace toolkit {

class PL2Graphics;

// One line of text as the text field draws it: its characters (whole grapheme clusters) in drawn
// order, left to right, as platform::TextLine resolves the directions of the whole line and
// shapes each run of one direction whole, in its own direction. Every place on the line is read
// from that shaping: letters that join one another (Arabic) or form a ligature stand where they
// are drawn, and a character's place includes the kerning of the characters around it. Places
// are whole pixels, measured where asked and kept.
//
// Edges are numbered left to right: edge e lies on the left of the e-th drawn character, the
// last one on the right of the last character. Positions count code points, as the line's
// character boundaries do.
class PL2DrawnLine {
public:
    // shown as drawn, with the boundaries of its characters (their starts, then its length).
    PL2DrawnLine(std::string shown, std::vector<int64_t> boundaries, std::string font,
                 int64_t size);

    // Whether this is the line of shown with those boundaries in that font and size. (Texts that
    // differ can show alike: line breaks show as spaces, masked characters as asterisks.)
    bool Shows(const std::string& shown, const std::vector<int64_t>& boundaries,
               const std::string& font, int64_t size) const;

    int64_t Width() const { return mWidth; }
    // The rightmost edge: the number of characters.
    int64_t LastEdge() const { return static_cast<int64_t>(mLine.Characters()); }

    // The x of an edge from the start of the line.
    int64_t EdgeX(int64_t edge) const;
    // The edge a point x from the start of the line falls to: the left edge of the character
    // whose left half holds x (its midpoint included), else the right one.
    int64_t EdgeAt(int64_t x) const;
    // Whether EdgeAt answers edge or one right of it, found by measuring one character: x lies
    // past the midpoint of the character left of edge. True for the leftmost edge.
    bool Reaches(int64_t x, int64_t edge) const;
    // The edge at which the caret at position p is drawn, each position on an edge of its own:
    // between two characters, beside the one of lower level (a right-to-left letter's is higher
    // than the left-to-right text around it, a number's among right-to-left words higher still),
    // beside the one before it where both are alike; so both ends of a right-to-left run inside
    // left-to-right text have a position of their own. The two edges those leave go to the ends
    // of the text: the start's beside its first character and the end's beside its last where
    // free (a right-to-left line starts on the right), else the start's the left one. 0 for a
    // position inside a character.
    int64_t CaretEdge(int64_t p) const;
    // The position whose caret is drawn on an edge: the one after the character on its left or
    // the one before the character on its right.
    int64_t PositionAt(int64_t edge) const;
    // The stretches (left x, right x) that the characters between positions from and to cover,
    // left to right, touching ones joined; each stretch is measured at its two ends only.
    std::vector<std::pair<int64_t, int64_t>> Spans(int64_t from, int64_t to) const;

    // Draws the runs of the line that meet g, as shaped, its baseline starting at (x, baseline)
    // of g, in g's colour.
    void Draw(PL2Graphics& g, int64_t x, int64_t baseline) const;

private:
    // The number, in logical order, of the character that starts at or after position p.
    size_t Character(int64_t p) const;
    int64_t Start(size_t logical) const { return mLine.Boundaries()[logical]; }
    int64_t End(size_t logical) const { return mLine.Boundaries()[logical + 1]; }
    bool RightToLeft(size_t logical) const { return mLine.RightToLeft(logical); }
    // The edge of the caret between characters k - 1 and k.
    int64_t BetweenEdge(size_t k) const;
    // Finds the edges of the text's start and end.
    void PlaceEnds();
    // The x of the left and the right side of the character at a drawn place.
    int64_t Left(size_t drawn) const;
    int64_t Right(size_t drawn) const;

    platform::TextLine mLine;
    std::string mFont;
    int64_t mSize = 0;
    int64_t mWidth = 0;
    int64_t mStartEdge = 0;
    int64_t mEndEdge = 0;
};

}  // namespace toolkit
