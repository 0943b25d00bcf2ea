/*
 * Checks two TextLine functions. CharacterBoundaries splits a line into whole user-perceived
 * characters, and VisualRuns orders those characters into left-to-right and right-to-left runs as
 * the line is drawn. Both count positions in code points, not bytes, and VisualRuns takes the
 * boundaries from CharacterBoundaries so that it never cuts inside a character. Expected runs are
 * listed left to right on the screen, each as [Start, End) with its direction. PrintTo lets a
 * failing comparison print these runs readably.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "platform/desktop/TextLine.h"

namespace platform {

// A run as [start, end) and its direction in a failure's message.
void PrintTo(const TextLine::Run& run, std::ostream* out) {
    *out << "[" << run.Start << ", " << run.End << ")" << (run.RightToLeft ? " RTL" : " LTR");
}

}  // namespace platform

namespace {

using platform::TextLine;
using LineRun = TextLine::Run;

TEST(TextLineTest, ACharacterKeepsItsMarksModifiersAndJoinedParts) {
    struct Case {
        const char* What;
        std::string Text;
        std::vector<int64_t> Boundaries;
    };
    const Case cases[] = {
        {"empty", "", {0}},
        {"plain letters", "abc", {0, 1, 2, 3}},
        {"a combining accent", "cafe\u0301x", {0, 1, 2, 3, 5, 6}},
        {"an accent with nothing before it", "\u0301a", {0, 1, 2}},
        {"a skin tone", "a\U0001F44D\U0001F3FDb", {0, 1, 3, 4}},
        {"a family joined by ZWJ", "a\U0001F468\u200D\U0001F469\u200D\U0001F467b", {0, 1, 6, 7}},
        {"two flags", "\U0001F1EB\U0001F1F7\U0001F1E9\U0001F1EA", {0, 2, 4}},
        {"CR LF", "a\r\nb", {0, 1, 3, 4}},
        {"pointed Hebrew", "\u05E9\u05B8\u05C1\u05DC", {0, 3, 4}},
        {"a malformed byte",
         "a\xFF"
         "b",
         {0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextLine::CharacterBoundaries(c.Text), c.Boundaries) << c.What;
    }
}

TEST(TextLineTest, RightToLeftRunsAreDrawnReversedWhereTheyStand) {
    const std::string hebrew = "\u05E9\u05DC\u05D5\u05DD";
    struct Case {
        const char* What;
        std::string Text;
        std::vector<LineRun> Runs;
    };
    // In the case of digits after Hebrew, the letter at 0 reads right to left, and the digits 1 to
    // 3 that follow it are drawn to its left. So the runs read [1,3), then [0,1), then [3,5). In
    // every case the line itself reads left to right, which is why lone Hebrew still gives a
    // single right-to-left run and a trailing space stays outside it.
    const Case cases[] = {
        {"empty", "", {}},
        {"left to right", "cafe\u0301", {{0, 5, false}}},
        {"Hebrew alone, still on a line run left to right", hebrew, {{0, 4, true}}},
        {"Hebrew inside Latin",
         "ab " + hebrew + " cd",
         {{0, 3, false}, {3, 7, true}, {7, 10, false}}},
        {"Arabic inside Latin",
         "x \u0633\u0644\u0627\u0645 y",
         {{0, 2, false}, {2, 6, true}, {6, 8, false}}},
        {"digits after Hebrew go before it",
         "\u05E9"
         "12ab",
         {{1, 3, false}, {0, 1, true}, {3, 5, false}}},
        {"a space between Arabic and a number stays with the Arabic",
         "ab \u0645\u0631\u062D\u0628\u0627 12 cd",
         {{0, 3, false}, {9, 11, false}, {3, 9, true}, {11, 14, false}}},
        {"a number between Hebrew words stands between them",
         "\u05E9\u05DC 23 \u05D5\u05DD",
         {{5, 8, true}, {3, 5, false}, {0, 3, true}}},
        {"a space at the end of the line is the line's own",
         hebrew + " ",
         {{0, 4, true}, {4, 5, false}}},
        {"Arabic-Indic numbers apart read from the right",
         "\u0661\u0662 \u0663\u0664",
         {{3, 5, false}, {2, 3, true}, {0, 2, false}}},
        {"the marks of an embedding stand outside it, before and after",
         "x \u202A\u05E9#!\u06F2\u202C y",
         {{0, 3, false}, {6, 7, false}, {3, 6, true}, {7, 10, false}}},
        {"the mark that opens an embedding inside right-to-left words stays among them",
         "\u05E9 \u202Bab\u202C \u05DC",
         {{5, 8, true}, {3, 5, false}, {0, 3, true}}},
        {"a tab stands alone where the line is reordered",
         "ab \u05E9 c\td",
         {{0, 3, false}, {3, 4, true}, {4, 6, false}, {6, 7, false}, {7, 8, false}}},
        {"a tab in a line read in its own order stays in its run", "ab\tc", {{0, 4, false}}},
        {"Arabic letters of different levels are runs apart, the marks with their neighbours",
         "\u0628\u202A\u0628\u202C\u0628",
         {{3, 5, true}, {2, 3, true}, {0, 2, true}}},
        {"letters that an embedding leaves at their level stay in one run",
         "\u0628\u202B\u0628\u202C\u0628",
         {{0, 5, true}}},
        {"the marks of an isolate stand alone at any level",
         "\u0628\u2067\u0628\u2069\u0628",
         {{4, 5, true}, {3, 4, true}, {2, 3, true}, {1, 2, true}, {0, 1, true}}},
    };
    // Runs are compared in visual order, so two cases that differ only in the order of their runs
    // fail.
    for (const Case& c : cases) {
        EXPECT_EQ(TextLine::VisualRuns(c.Text, TextLine::CharacterBoundaries(c.Text)), c.Runs)
            << c.What;
    }
}

TEST(TextLineTest, RunsCutOnlyBetweenWholeCharacters) {
    // A pointed letter is one character: its marks stay in its run.
    const std::string text = "a \u05E9\u05B8\u05C1\u05DC b";
    const std::vector<LineRun> runs =
        TextLine::VisualRuns(text, TextLine::CharacterBoundaries(text));
    EXPECT_EQ(runs, (std::vector<LineRun>{{0, 2, false}, {2, 6, true}, {6, 8, false}}));
}

}  // namespace
