#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "TextViewFixture.h"
#include "platform/desktop/InputState.h"
#include "platform/desktop/Key.h"
#include "platform/desktop/TextLayout.h"
#include "platform/values/Text.h"
#include "toolkit/geometry/PL2Range.h"
#include "toolkit/messaging/Plinth2Utilities.h"

namespace {

using platform::Key;
using text_fixture::ProbedField;

// Text made of characters as people see them, each of one or more code points, with the order
// in which a line drawn from left to right shows them where it is not the written one.
struct Written {
    const char* What;
    std::vector<std::string> Characters;
    std::vector<size_t> DrawnOrder = {};

    std::string Text() const { return Joined(0, Characters.size()); }
    // The characters from first up to (not including) last.
    std::string Joined(size_t first, size_t last) const {
        std::string text;
        for (size_t k = first; k < last; ++k) {
            text += Characters[k];
        }
        return text;
    }
    // The position after the first count characters.
    int64_t Position(size_t count) const {
        return platform::Text::CharacterCount(Joined(0, count));
    }
    // Every position that lies between two characters (or at an end).
    std::vector<int64_t> Positions() const {
        std::vector<int64_t> positions;
        for (size_t k = 0; k <= Characters.size(); ++k) {
            positions.push_back(Position(k));
        }
        return positions;
    }
};

const std::string kHebrew = "\u05E9\u05DC\u05D5\u05DD";

const Written kWritten[] = {
    {"plain letters", {"a", "b", "c"}},
    {"a combining accent", {"c", "a", "f", "e\u0301", "s"}},
    {"two accents on one letter", {"x", "o\u0302\u0323", "y"}},
    {"a thumb with a skin tone", {"a", "\U0001F44D\U0001F3FD", "b"}},
    {"a family joined by ZWJ", {"a", "\U0001F468\u200D\U0001F469\u200D\U0001F467", "b"}},
    {"two flags", {"\U0001F1EB\U0001F1F7", "\U0001F1E9\U0001F1EA"}},
    {"CR LF", {"a", "\r\n", "b"}},
    {"pointed Hebrew inside Latin",
     {"a", " ", "\u05E9\u05B8\u05C1", "\u05DC", " ", "b"},
     {0, 1, 3, 2, 4, 5}},
    {"Arabic with a ligature inside Latin",
     {"x", " ", "\u0633", "\u0644", "\u0627", "\u0645", " ", "y"},
     {0, 1, 5, 4, 3, 2, 6, 7}},
    {"joined Arabic inside Latin",
     {"a", "b", " ", "\u0645", "\u0631", "\u062D", "\u0628", "\u0627", " ", "c", "d"},
     {0, 1, 2, 7, 6, 5, 4, 3, 8, 9, 10}},
    {"Hebrew inside Latin",
     {"a", "b", " ", "\u05E9", "\u05DC", "\u05D5", "\u05DD", " ", "c", "d"},
     {0, 1, 2, 6, 5, 4, 3, 7, 8, 9}},
    // A space between a right-to-left word and a number belongs to the word's run, and the
    // number reads left to right where the run ends.
    {"a number after joined Arabic inside Latin",
     {"a", "b", " ", "\u0645", "\u0631", "\u062D", "\u0628", "\u0627", " ", "1", "2", " ", "c",
      "d"},
     {0, 1, 2, 9, 10, 8, 7, 6, 5, 4, 3, 11, 12, 13}},
    {"a number between two Hebrew words",
     {"a", "1", " ", "\u05E9", "\u05DC", " ", "2", "3", " ", "\u05D5", "\u05DD", " ", "b"},
     {0, 1, 2, 10, 9, 8, 6, 7, 5, 4, 3, 11, 12}},
    {"a Hebrew word and a number first",
     {"\u05E9", "\u05DC", "\u05D5", "\u05DD", " ", "1", "2", " ", "a", "b"},
     {5, 6, 4, 3, 2, 1, 0, 7, 8, 9}},
    {"Arabic-Indic numbers apart", {"\u0661", "\u0662", " ", "\u0663", "\u0664"}, {3, 4, 2, 0, 1}},
};

class PL2TextFieldCharacterTest : public text_fixture::TextViewTest {
protected:
    // A focused field holding text with the caret at position and nothing selected.
    std::shared_ptr<ProbedField> CaretAt(const std::string& text, int64_t position) {
        auto field = Field(text, 10, 10, 300, 22);
        Focus(*field);
        field->selLength(0);
        field->selStart(position);
        return field;
    }
    // Where the caret of field at position is drawn, -1 when it is not.
    static double CaretX(ProbedField& field, int64_t position) {
        field.selLength(0);
        field.selStart(position);
        const auto lines = Drawn(Painted(field), "DrawLine", 0x000000);
        return lines.empty() ? -1 : lines[0].Numbers[0];
    }
    // The highlighted stretches as (left, right) pairs: the first pixel and the one past the
    // last, so a stretch ends on the edge where the next character's begins.
    static std::vector<std::pair<int64_t, int64_t>> Highlighted(ProbedField& field) {
        field.Active(true);
        std::vector<std::pair<int64_t, int64_t>> stretches;
        for (const auto& fill : Drawn(Painted(field), "FillRect", 0xA2C9FF)) {
            const auto left = static_cast<int64_t>(fill.Numbers[0]);
            stretches.emplace_back(left, left + static_cast<int64_t>(fill.Numbers[2]));
        }
        return stretches;
    }
};

TEST_F(PL2TextFieldCharacterTest, TheArrowsStepOverWholeCharacters) {
    for (const Written& w : kWritten) {
        const std::vector<int64_t> positions = w.Positions();
        const auto field = CaretAt(w.Text(), 0);
        for (size_t k = 1; k < positions.size(); ++k) {
            Key(*field, Key::Right);
            EXPECT_EQ(field->selStart(), positions[k]) << w.What << ": Right to " << k;
        }
        Key(*field, Key::Down);
        for (size_t k = positions.size() - 1; k-- > 0;) {
            Key(*field, Key::Left);
            EXPECT_EQ(field->selStart(), positions[k]) << w.What << ": Left to " << k;
        }
    }
}

TEST_F(PL2TextFieldCharacterTest, WhatShiftAndAnArrowHighlightIsWhatBackspaceAndDeleteRemove) {
    for (const Written& w : kWritten) {
        const std::vector<int64_t> positions = w.Positions();
        for (size_t k = 0; k < w.Characters.size(); ++k) {
            const std::string rest = w.Joined(0, k) + w.Joined(k + 1, w.Characters.size());
            for (const char32_t removal : {Key::Backspace, Key::Delete}) {
                const auto right = CaretAt(w.Text(), positions[k]);
                Key(*right, Key::Right, true);
                EXPECT_EQ(right->SelText(), w.Characters[k]) << w.What << ": Shift+Right at " << k;
                Key(*right, removal);
                EXPECT_EQ(right->Text(), rest) << w.What << ": Shift+Right at " << k;

                const auto left = CaretAt(w.Text(), positions[k + 1]);
                Key(*left, Key::Left, true);
                EXPECT_EQ(left->SelText(), w.Characters[k]) << w.What << ": Shift+Left at " << k;
                Key(*left, removal);
                EXPECT_EQ(left->Text(), rest) << w.What << ": Shift+Left at " << k;
            }
            const auto backspace = CaretAt(w.Text(), positions[k + 1]);
            Key(*backspace, Key::Backspace);
            EXPECT_EQ(backspace->Text(), rest) << w.What << ": Backspace after " << k;
            EXPECT_EQ(backspace->selStart(), positions[k]) << w.What << ": Backspace after " << k;
            const auto del = CaretAt(w.Text(), positions[k]);
            Key(*del, Key::Delete);
            EXPECT_EQ(del->Text(), rest) << w.What << ": Delete at " << k;
            EXPECT_EQ(del->selStart(), positions[k]) << w.What << ": Delete at " << k;
        }
    }
}

TEST_F(PL2TextFieldCharacterTest, ACaretOrSelectionSetFromCodeCoversWholeCharacters) {
    for (const Written& w : kWritten) {
        const std::vector<int64_t> positions = w.Positions();
        const auto field = Field(w.Text());
        for (size_t k = 0; k < w.Characters.size(); ++k) {
            for (int64_t p = positions[k]; p < positions[k + 1]; ++p) {
                field->selLength(0);
                field->selStart(p);
                EXPECT_EQ(field->selStart(), positions[k]) << w.What << ": selStart " << p;
                field->selStart(0);
                field->selLength(p + 1);
                EXPECT_EQ(field->selLength(), positions[k + 1]) << w.What << ": selLength " << p;
                EXPECT_EQ(field->SelText(), w.Joined(0, k + 1)) << w.What << ": selLength " << p;
            }
        }
    }
}

TEST_F(PL2TextFieldCharacterTest, AClickOnEachCharactersEdgeOfLeftToRightTextPutsTheCaretThere) {
    for (const Written& w : kWritten) {
        if (!w.DrawnOrder.empty()) {
            continue;
        }
        const std::vector<int64_t> positions = w.Positions();
        const auto field = CaretAt(w.Text(), 0);
        for (size_t k = 0; k <= w.Characters.size(); ++k) {
            // A line break is drawn as a space.
            const int64_t x =
                3 + Width(platform::Text::ReplaceAll(
                        platform::Text::ReplaceAll(w.Joined(0, k), "\r", " "), "\n", " "));
            EXPECT_EQ(field->charPosAtXY(x, 10), positions[k]) << w.What << ": edge " << k;
            EXPECT_EQ(CaretX(*field, positions[k]), x) << w.What << ": caret " << k;
        }
    }
}

// Each character alone selected is highlighted in one stretch of its own, and Backspace removes
// it; the stretches follow each other in drawn order without gap or overlap, however the
// letters join, so what is highlighted is where the character is drawn. A click on each edge
// between two drawn characters puts the caret on that edge, and each position has an edge.
TEST_F(PL2TextFieldCharacterTest, EachCharacterIsHighlightedWhereItIsDrawnAndClicksFindItsEdges) {
    for (const Written& w : kWritten) {
        const std::vector<int64_t> positions = w.Positions();
        const auto field = CaretAt(w.Text(), 0);
        std::vector<std::pair<int64_t, int64_t>> stretches;
        for (size_t k = 0; k < w.Characters.size(); ++k) {
            field->selLength(0);
            field->selStart(positions[k]);
            field->selLength(positions[k + 1] - positions[k]);
            const auto highlighted = Highlighted(*field);
            ASSERT_EQ(highlighted.size(), 1U) << w.What << ": character " << k;
            EXPECT_LT(highlighted[0].first, highlighted[0].second) << w.What << ": character " << k;
            stretches.push_back(highlighted[0]);

            Key(*field, Key::Backspace);
            EXPECT_EQ(field->Text(), w.Joined(0, k) + w.Joined(k + 1, w.Characters.size()))
                << w.What << ": character " << k;
            field->Text(false, w.Text());
        }
        std::vector<size_t> order = w.DrawnOrder;
        if (order.empty()) {
            for (size_t k = 0; k < w.Characters.size(); ++k) {
                order.push_back(k);
            }
        }
        std::vector<int64_t> edges{3};
        for (const size_t k : order) {
            EXPECT_EQ(stretches[k].first, edges.back()) << w.What << ": drawn next is " << k;
            edges.push_back(stretches[k].second);
        }
        std::vector<int64_t> found;
        for (const int64_t x : edges) {
            const int64_t p = field->charPosAtXY(x, 10);
            EXPECT_EQ(CaretX(*field, p), x) << w.What << ": a click at " << x;
            found.push_back(p);
        }
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, positions) << w.What;
    }
}

// "ab שלום cd": the Hebrew word is drawn reversed between the Latin ones, its first letter
// rightmost; each edge of a drawn letter has its position, and the caret is drawn there.
TEST_F(PL2TextFieldCharacterTest, InMixedTextCaretAndClicksFollowTheDrawnOrder) {
    const std::string text = "ab " + kHebrew + " cd";
    const auto field = CaretAt(text, 0);
    // The line is measured whole: an edge lies after all that is drawn left of it.
    const auto after = [](const std::string& drawnLeft) { return 3 + Width(drawnLeft); };
    // The Hebrew letters from the given one on are drawn left of the edge.
    const auto hebrew = [&](size_t letter) { return after("ab " + kHebrew.substr(2 * letter)); };
    const int64_t edges[] = {
        3,
        after("a"),
        after("ab"),
        hebrew(4),
        hebrew(1),
        hebrew(2),
        hebrew(3),
        hebrew(0),
        after(text.substr(0, 12)),
        after(text.substr(0, 13)),
        after(text),
    };
    for (int64_t p = 0; p <= 10; ++p) {
        EXPECT_EQ(CaretX(*field, p), edges[p]) << "caret at " << p;
        EXPECT_EQ(field->charPosAtXY(edges[p], 10), p) << "click at the edge of " << p;
    }
}

TEST_F(PL2TextFieldCharacterTest, InMixedTextTheHighlightCoversWhatBackspaceRemoves) {
    const std::string text = "ab " + kHebrew + " cd";
    const auto after = [](const std::string& drawnLeft) { return 3 + Width(drawnLeft); };
    const auto hebrew = [&](size_t letter) { return after("ab " + kHebrew.substr(2 * letter)); };
    const std::string shin = kHebrew.substr(0, 2);
    const std::string shinLamed = kHebrew.substr(0, 4);
    struct Case {
        const char* What;
        int64_t Start;
        int64_t Length;
        std::vector<std::pair<int64_t, int64_t>> Highlighted;
        std::string Selected;
        std::string Left;
    };
    const Case cases[] = {
        {"the second and third Hebrew letters",
         4,
         2,
         {{hebrew(3), hebrew(1)}},
         kHebrew.substr(2, 4),
         "ab " + shin + kHebrew.substr(6) + " cd"},
        {"from the Latin into the Hebrew",
         1,
         4,
         {{after("a"), hebrew(4)}, {hebrew(2), hebrew(0)}},
         "b " + shinLamed,
         "a" + kHebrew.substr(4) + " cd"},
        {"from the Hebrew into the Latin",
         5,
         4,
         {{hebrew(4), hebrew(2)}, {hebrew(0), after(text.substr(0, 13))}},
         kHebrew.substr(4) + " c",
         "ab " + shinLamed + "d"},
    };
    for (const Case& c : cases) {
        const auto field = CaretAt(text, c.Start);
        field->selLength(c.Length);
        EXPECT_EQ(Highlighted(*field), c.Highlighted) << c.What;
        EXPECT_EQ(field->SelText(), c.Selected) << c.What;
        Key(*field, Key::Backspace);
        EXPECT_EQ(field->Text(), c.Left) << c.What;
    }
}

// Text copied from another program: "x ‪ש#!۲‬ y", an embedding left to right around Hebrew, a
// sign and a number, which the whole line draws as "x ۲!#ש y". Each of the four selected alone
// is highlighted where the line draws it, and Backspace removes what was highlighted.
TEST_F(PL2TextFieldCharacterTest, InsideAnEmbeddingEachCharacterIsHighlightedWhereTheLineDrawsIt) {
    const std::string text = "x \u202A\u05E9#!\u06F2\u202C y";
    const platform::TextLayout whole(text, "System", 0);
    const auto field = CaretAt(text, 0);
    struct Case {
        int64_t Position;
        size_t From;
        size_t To;
    };
    // Each character's position and its bytes.
    const Case cases[] = {{3, 5, 7}, {4, 7, 8}, {5, 8, 9}, {6, 9, 11}};
    std::vector<int64_t> lefts;
    for (const Case& c : cases) {
        field->selLength(0);
        field->selStart(c.Position);
        field->selLength(1);
        const auto highlighted = Highlighted(*field);
        const auto glyphs = whole.GlyphSpan(c.From, c.To);
        ASSERT_TRUE(glyphs);
        ASSERT_EQ(highlighted.size(), 1U) << "character at " << c.Position;
        EXPECT_NEAR(highlighted[0].first, 3 + glyphs->first, 2) << "character at " << c.Position;
        EXPECT_NEAR(highlighted[0].second, 3 + glyphs->second, 2) << "character at " << c.Position;
        lefts.push_back(highlighted[0].first);

        Key(*field, Key::Backspace);
        EXPECT_EQ(field->Text(), text.substr(0, c.From) + text.substr(c.To));
        field->Text(false, text);
    }
    EXPECT_TRUE(std::is_sorted(lefts.rbegin(), lefts.rend())) << "drawn from the right";
}

TEST_F(PL2TextFieldCharacterTest, MouseWordAndDragSelectionsCoverWholeCharacters) {
    const auto field = Field("cafe\u0301s x\u0302");
    Focus(*field);
    const auto range = field->selectWordRangeFromCharPosition(1, 1, true);
    EXPECT_EQ(field->Shown(), "[cafe\u0301s] x\u0302") << "the accent belongs to its word";
    EXPECT_EQ(range->length, 6);

    // A double click on the accented word, then a drag onto the last letter's right half.
    const int64_t x = 3 + Width("caf");
    field->DoMouseDown(x, 10);
    field->DoMouseUp(x, 10);
    field->DoMouseDown(x, 10);
    EXPECT_EQ(field->Shown(), "[cafe\u0301s] x\u0302");
    bool cancel = false;
    field->DoMouseDrag(3 + Width("cafe\u0301s x\u0302") - 1, 10, cancel);
    EXPECT_EQ(field->Shown(), "[cafe\u0301s x\u0302]");
    field->DoMouseUp(0, 10);

    // A plain press and a drag onto the accented letter's right half take the accent too.
    toolkit::Plinth2Utilities::resetClickCounter();
    field->DoMouseDown(3, 10);
    field->DoMouseDrag(3 + Width("cafe") - 1, 10, cancel);
    EXPECT_EQ(field->Shown(), "[cafe\u0301]s x\u0302");
}

TEST_F(PL2TextFieldCharacterTest, TypedTextThatJoinsTheNextCharacterLeavesTheCaretAfterIt) {
    struct Case {
        const char* What;
        std::string Text;
        int64_t Caret;
        std::vector<char32_t> Keys;
        std::string Shown;
    };
    const Case cases[] = {
        {"an accented letter, End, Left, X",
         "cafe\u0301",
         0,
         {Key::Down, Key::Left, U'X'},
         "cafX|e\u0301"},
        {"half a flag before a half", "\U0001F1F7", 0, {U'\U0001F1EB'}, "\U0001F1EB\U0001F1F7|"},
        {"a mark after a letter", "ab", 1, {U'\u0301'}, "a\u0301|b"},
    };
    for (const Case& c : cases) {
        const auto field = CaretAt(c.Text, c.Caret);
        for (const char32_t key : c.Keys) {
            Key(*field, key);
        }
        EXPECT_EQ(field->Shown(), c.Shown) << c.What;
    }
}

TEST_F(PL2TextFieldCharacterTest, PastedLineBreaksBecomeSpacesOnTheOneLine) {
    struct Case {
        const char* Clipboard;
        const char* Shown;
    };
    const Case cases[] = {
        {"one\ntwo", "xone two|y"},
        {"one\r\ntwo\r\n", "xone two |y"},
        {"one\rtwo", "xone two|y"},
        {"\n\n", "x  |y"},
    };
    for (const Case& c : cases) {
        const auto field = CaretAt("xy", 1);
        mClipboard.SetText(c.Clipboard);
        field->performMethod("paste", {});
        EXPECT_EQ(field->Shown(), c.Shown) << c.Clipboard;
    }
}

TEST_F(PL2TextFieldCharacterTest, ALineBreakPutInByCodeIsDrawnAsASpaceOnTheOneLine) {
    const auto field = CaretAt("a\r\nb", 3);
    const auto strings = Drawn(Painted(*field), "DrawLayout", 0x191919);
    ASSERT_EQ(strings.size(), 1U);
    EXPECT_EQ(strings[0].Text, "a  b");
    EXPECT_EQ(CaretX(*field, 3), 3 + Width("a  "));
    EXPECT_EQ(field->charPosAtXY(3 + Width("a  "), 10), 3);
}

}  // namespace
