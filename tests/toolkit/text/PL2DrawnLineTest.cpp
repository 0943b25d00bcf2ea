#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/desktop/TextLayout.h"
#include "platform/desktop/TextLine.h"
#include "platform/values/Text.h"
#include "toolkit/text/PL2DrawnLine.h"

namespace {

using toolkit::PL2DrawnLine;

// "ab שלום cd": the Hebrew word is drawn reversed between the Latin ones, its first letter on
// the right.
const std::string kMixed = "ab \u05E9\u05DC\u05D5\u05DD cd";

PL2DrawnLine Mixed() {
    return PL2DrawnLine(kMixed, platform::TextLine::CharacterBoundaries(kMixed), "System", 12);
}

TEST(PL2DrawnLine, EachPositionOfMixedTextHasAnEdgeOfItsOwnThatLeadsBackToIt) {
    PL2DrawnLine line = Mixed();
    // Both ends of the Hebrew word (3 and 7) and every place inside it have their own edge.
    const int64_t edges[] = {0, 1, 2, 3, 6, 5, 4, 7, 8, 9, 10};
    for (int64_t p = 0; p <= 10; ++p) {
        const int64_t edge = edges[p];
        EXPECT_EQ(line.CaretEdge(p), edge) << "caret at " << p;
        EXPECT_EQ(line.PositionAt(edge), p) << "edge " << edge;
        EXPECT_EQ(line.EdgeAt(line.EdgeX(edge)), edge) << "a point on edge " << edge;
    }
    EXPECT_EQ(line.EdgeX(10), line.Width());
}

// "ab مرحبا cd": the Arabic letters join, so each takes another shape in the whole word than
// in any part of it; the edges are read from the whole word's shaping, so every drawn
// character has a width and every position its own edge.
TEST(PL2DrawnLine, JoinedLettersEachHaveTheirOwnPlaceInTheWholeWord) {
    const std::string text = "ab \u0645\u0631\u062D\u0628\u0627 cd";
    PL2DrawnLine line(text, platform::TextLine::CharacterBoundaries(text), "System", 12);
    for (int64_t edge = 0; edge < line.LastEdge(); ++edge) {
        EXPECT_LT(line.EdgeX(edge), line.EdgeX(edge + 1)) << "edge " << edge;
    }
    const int64_t edges[] = {0, 1, 2, 3, 7, 6, 5, 4, 8, 9, 10, 11};
    for (int64_t p = 0; p <= 11; ++p) {
        EXPECT_EQ(line.CaretEdge(p), edges[p]) << "caret at " << p;
        EXPECT_EQ(line.PositionAt(edges[p]), p) << "edge " << edges[p];
        EXPECT_EQ(line.EdgeAt(line.EdgeX(edges[p])), edges[p]) << "a point on edge " << edges[p];
    }
    EXPECT_EQ(line.EdgeX(11), line.Width());
}

TEST(PL2DrawnLine, TheStretchesOfASelectionCoverExactlyItsCharactersWhereTheyAreDrawn) {
    PL2DrawnLine line = Mixed();
    struct Case {
        const char* What;
        int64_t From;
        int64_t To;
        std::vector<std::pair<int64_t, int64_t>> Edges;
    };
    const Case cases[] = {
        {"the second and third Hebrew letters", 4, 6, {{4, 6}}},
        {"from the Latin into the Hebrew", 1, 5, {{1, 3}, {5, 7}}},
        {"from the Hebrew into the Latin", 5, 9, {{3, 5}, {7, 9}}},
        {"the whole line", 0, 10, {{0, 10}}},
        {"nothing", 4, 4, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<int64_t, int64_t>> expected;
        for (const auto& [left, right] : c.Edges) {
            expected.emplace_back(line.EdgeX(left), line.EdgeX(right));
        }
        EXPECT_EQ(line.Spans(c.From, c.To), expected) << c.What;
    }
}

// The marks that set directions, and the ends of those that open a stretch.
bool IsDirectionMark(char32_t c) {
    return c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

// Each character of a line that mixes scripts with numbers, spaces and punctuation stands where
// the layout of the whole line draws its glyphs: a space or a number between words of opposite
// directions takes the place the whole line's bidirectional algorithm gives it, and each run is
// shaped in its own direction. Lines that begin with either direction, all laid out as the field
// lays them out, from left to right. Text copied from other programs brings marks that set
// directions: embeddings, overrides and isolates, closed and left open, and marks of one
// direction; each is judged once, with the whole line, so a run of one direction drawn apart is
// not judged again without its neighbours. The marks themselves draw nothing and take no room,
// where the line places them; letters of different levels, or inside and outside an isolate, are
// shaped apart and do not join. A tab reaches the next tab stop counted from the line's left end,
// wherever right-to-left text stands before it.
TEST(PL2DrawnLine, EveryCharacterStandsWhereTheWholeLineDrawsIt) {
    const char* const lines[] = {
        "ab \u0645\u0631\u062D\u0628\u0627 12 cd",
        "a1 \u05E9\u05DC 23 \u05D5\u05DD b",
        "ab \u05E9\u05DC\u05D5\u05DD 2024 cd",
        "\u05E9\u05DC\u05D5\u05DD 12 ab",
        "\u0645\u0631\u062D\u0628\u0627 2024/05/01 ok",
        "12 \u05E9\u05DC\u05D5\u05DD",
        "\u05E9\u05DC\u05D5\u05DD -12%",
        "(\u05E9\u05DC\u05D5\u05DD) ab",
        "ab: \u05E9\u05DC\u05D5\u05DD, 3.",
        "ab \"\u05E9\u05DC\u05D5\u05DD\" cd!",
        "\u05DE\u05E1' 3 ab",
        "x \u0645\u0631\u062D\u0628\u0627 \u05E9\u05DC\u05D5\u05DD y",
        "caf\u00E9 \u0645\u0631\u062D\u0628\u0627!",
        " \u05E9\u05DC\u05D5\u05DD ",
        "\u0645\u0631\u062D\u0628\u0627 \u0628\u0643\u0645",
        "\u0661\u0662 \u0663\u0664",
        // Embeddings, closed and not: "x ‪ש#!۲‬ y" draws "x ۲!#ש y".
        "x \u202A\u05E9#!\u06F2\u202C y",
        "x \u202A\u05E9#!\u06F2 y",
        "\u05E9 \u202Bab, cd\u202C \u05DC",
        "ab \u202B\u05E9\u05DC 12!\u202C cd",
        "ab \u202B\u05E9\u05DC 12!",
        "(\u202B\u05E9\u05DC [12]\u202C) ab",
        "a \u202B\u05E9 \u202Abc 1\u202C \u05DC\u202C d",
        "\u202A\u202B\u05E9\u202C\u202C ab",
        "ab\u202C\u202C \u05E9",
        // Overrides, closed and not.
        "a \u202D\u05E9\u05DC\u05D5\u05DD\u202C b",
        "a \u202Eabc 12\u202C d",
        "a \u202Eabc 12 d",
        "x \u202E\u0645\u0631\u062D\u0628\u0627!\u202C y",
        "\u05E9 \u202D\u05DC 12 \u202E\u05D5ab\u202C\u202C \u05DD",
        // Isolates, closed and not, and a closing mark with nothing to close.
        "\u05E9\u05DC \u2066ab 12\u2069 \u05D5\u05DD",
        "ab \u2067cd, 12\u2069 ef",
        "ab \u2067\u05E9\u05DC 12",
        "x \u2068\u05E9\u05DC 12!\u2069 y",
        "x \u2068ab \u05E9\u05DC\u2069 y",
        "\u05E9 \u2067a \u202Ab\u2069 c\u202C 1",
        "\u05E9 \u2069ab\u202C 1",
        // Marks of one direction.
        "\u05E9\u05DC\u200E 12 ab",
        "ab\u200F 12 \u05E9",
        // Tabs after, between and inside right-to-left words.
        "ab\tcd \u05E9\u05DC",
        "\u05E9\u05DC\tab",
        "ab \u05E9\u05DC\t\u05D5\u05DD cd",
        "ab \u05E9\u05DC\t\u05D5\u05DD\t\u05D5 cd\tef",
        "\u05E9\t\u05DC",
        "\u0645\u0631\t\u062D\u0628\u0627 x",
        "a \u202E\u05E9\t\u05DC\u202C\tb",
        // A tab that starts a fraction of a pixel before a stop (79.86) passes it.
        "\u05E9\u05DC\u05D5\u05DD abkmw\tab",
        // Arabic letters on both sides of a mark, with no space: letters of different levels,
        // or inside and outside an isolate, do not join; letters that an embedding or override
        // leaves at one level do.
        "\u0628\u202A\u0628\u202C\u0628",
        "\u0628\u202B\u0628\u202C\u0628",
        "\u0628\u2066\u0628\u2069\u0628",
        "\u0628\u2067\u0628\u2069\u0628",
        "\u0628\u202D\u0628\u202C\u0628",
        "\u0628\u202E\u0628\u202C\u0628",
        "x \u0644\u202A\u0645\u0631\u202C\u062D\u0628\u0627 y",
        "x \u0644\u2067\u0645\u0631\u2069\u062D\u0628\u0627 y",
        "x \u0644\u202D\u0645\u0631\u202C\u062D\u0628\u0627 y",
        "x \u0644\u202E\u0645\u0631\u202C\u062D\u0628\u0627 y",
    };
    for (const std::string text : lines) {
        const std::vector<int64_t> boundaries = platform::TextLine::CharacterBoundaries(text);
        PL2DrawnLine line(text, boundaries, "System", 0);
        const platform::TextLayout whole(text, "System", 0);
        EXPECT_NEAR(line.Width(), whole.Width(), 2) << text;
        for (size_t k = 0; k + 1 < boundaries.size(); ++k) {
            const size_t from = platform::Text::ByteOffsetOfCharacter(text, boundaries[k]);
            const size_t to = platform::Text::ByteOffsetOfCharacter(text, boundaries[k + 1]);
            const auto spans = line.Spans(boundaries[k], boundaries[k + 1]);
            ASSERT_EQ(spans.size(), 1U) << text << ": character " << k;
            // A tab has no glyph: it is the room between its neighbours.
            const auto glyphs = whole.GlyphSpan(from, to);
            if (!glyphs) {
                continue;
            }
            EXPECT_NEAR(spans[0].first, glyphs->first, 2) << text << ": character " << k;
            // The glyph of a mark is only a place (its font's advance is not the one drawn).
            size_t i = from;
            const bool mark = IsDirectionMark(platform::Text::NextCodePoint(text, i));
            EXPECT_NEAR(spans[0].second, mark ? glyphs->first : glyphs->second, 2)
                << text << ": character " << k;
        }
    }
}

// A line is laid out again at every key typed into the field. Whatever its scripts, that costs
// what shaping the whole line once does: each run is shaped once, whole, as it is (none behind an
// override, which costs a third more), and a click finds its place by halving, measuring a few
// characters of a long line. (Asking where each character is drawn one character at a time walks
// the line once per character.)
TEST(PL2DrawnLine, LayingOutALongLineShapesItOnceAndMeasuresAFewPlacesWhateverItsScripts) {
    const std::string arabic = "\u0645\u0631\u062D\u0628\u0627 ";
    const std::string hebrew = "\u05E9\u05DC\u05D5\u05DD ";
    struct Case {
        const char* What;
        std::string First;
        std::vector<std::string> Words;
    };
    const Case cases[] = {
        {"Latin", "", {"journal ", "river ", "at ", "dusk "}},
        {"mixed words", "", {"journal ", arabic, hebrew, "cafe\u0301 ", "2024 "}},
        {"Arabic", "", {arabic, "\u0628\u0643\u0645 "}},
        {"Hebrew", "", {hebrew, "\u05E2\u05D5\u05DC\u05DD "}},
        {"Latin after one Arabic word", arabic, {"journal ", "river ", "at ", "dusk "}},
    };
    for (const Case& c : cases) {
        std::string text = c.First;
        for (size_t i = 0; platform::Text::CharacterCount(text) < 6000; ++i) {
            text += c.Words[i % c.Words.size()];
        }
        const std::vector<int64_t> boundaries = platform::TextLine::CharacterBoundaries(text);
        const int64_t shapedBefore = platform::TextLayout::BytesShaped();
        const int64_t measuredBefore = platform::TextLayout::PlacesMeasured();
        const int64_t turnedBefore = platform::TextLayout::BytesTurned();
        PL2DrawnLine line(text, boundaries, "System", 0);
        line.EdgeAt(line.Width() / 2);
        EXPECT_EQ(platform::TextLayout::BytesShaped() - shapedBefore,
                  static_cast<int64_t>(text.size()))
            << c.What;
        EXPECT_EQ(platform::TextLayout::BytesTurned() - turnedBefore, 0) << c.What;
        // Halving passes over 13 of 6,000 characters, measuring both sides of each.
        const int64_t measured = platform::TextLayout::PlacesMeasured() - measuredBefore;
        EXPECT_LE(measured, 40) << c.What;
    }
}

// A run is shaped behind an override only where its characters would not all read its way of
// themselves: where an override turned them, or where it holds a mark that sets directions (which
// the override silences), never for letters, spaces and numbers alone.
TEST(PL2DrawnLine, OnlyARunThatAnOverrideTurnsOrThatHoldsAMarkIsShapedBehindOne) {
    struct Case {
        const char* What;
        std::string Text;
        // The bytes of the runs shaped behind an override.
        int64_t Turned;
    };
    const Case cases[] = {
        {"Latin, Arabic, Hebrew and a number", "ab \u0645\u0631\u062D\u0628\u0627 \u05E9\u05DC 12",
         0},
        // "\u05E9 \u202B" and "\u202C \u05DC" hold the marks; "ab" is shaped as it is.
        {"Latin in an embedding inside Hebrew", "\u05E9 \u202Bab\u202C \u05DC", 12},
        // Each mark of an isolate stands alone; nothing else is turned.
        {"Latin in an isolate inside Hebrew", "\u05E9 \u2066ab\u2069 \u05DC", 6},
        // "a \u202E", "abc 12" and "\u202C d".
        {"Latin and a number turned to read from the right", "a \u202Eabc 12\u202C d", 16},
        // "a \u202D", "\u05E9\u05DC" and "\u202C b".
        {"Hebrew turned to read from the left", "a \u202D\u05E9\u05DC\u202C b", 14},
    };
    for (const Case& c : cases) {
        const int64_t before = platform::TextLayout::BytesTurned();
        PL2DrawnLine line(c.Text, platform::TextLine::CharacterBoundaries(c.Text), "System", 0);
        EXPECT_EQ(platform::TextLayout::BytesTurned() - before, c.Turned) << c.What;
    }
}

}  // namespace
