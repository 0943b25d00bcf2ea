/*
 * Tests of a single-line edit model, written as tables of cases. Each case builds a model from a
 * bracket-and-bar notation with Written, applies one action, and compares the notation that Shown
 * reads back. Written sets the text first and then selects, counting positions with
 * platform::Text. Shown reads the stored selStart and selLength rather than the cut values that
 * Caret and Count give. The tests cover arrow moves, edits, characters made of several code units,
 * stored positions outside the text or inside a character, word ranges and the extremes of
 * int64_t.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <utility>

#include "platform/values/Text.h"
#include "toolkit/text/PL2LineEditModel.h"

namespace {

using toolkit::PL2LineEditModel;
using Act = std::function<void(PL2LineEditModel&)>;

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

// A model written as its text with the selection in brackets, or the caret as "|" when nothing
// is selected: "ab[cd]ef", "abc|def".
PL2LineEditModel Written(const std::string& shown) {
    // Every notation must hold one '[' ... ']' pair or one '|'. The first of those marks splits
    // the text before the selection from the rest.
    const size_t open = shown.find_first_of("[|");
    // For a caret, close equals open, so the substr(close + 1) below skips just the '|'. For
    // "ab[cd]ef", open is 2 and close is 5, so before is "ab", selected is substr(3, 2) = "cd" and
    // the rest is "ef".
    const size_t close = shown[open] == '[' ? shown.find(']') : open;
    const std::string before = shown.substr(0, open);
    const std::string selected = close == open ? "" : shown.substr(open + 1, close - open - 1);
    PL2LineEditModel model;
    model.text(before + selected + shown.substr(close + 1));
    // Select takes positions in the units platform::Text counts, not bytes, so multi-byte text
    // before the caret still gives the right start.
    model.Select(platform::Text::CharacterCount(before), platform::Text::CharacterCount(selected));
    return model;
}

// The model written the same way, from its caret and selection as stored.
std::string Shown(const PL2LineEditModel& model) {
    const std::string& text = model.text();
    // Stored positions are turned into byte offsets so that the marks land between whole encoded
    // units. Because the raw stored values are used, a caret stored inside a character shows there
    // unless ClampSelection ran first.
    const size_t caret = platform::Text::ByteOffsetOfCharacter(text, model.selStart());
    const size_t end =
        platform::Text::ByteOffsetOfCharacter(text, model.selStart() + model.selLength());
    if (model.selLength() == 0) {
        return text.substr(0, caret) + "|" + text.substr(caret);
    }
    return text.substr(0, caret) + "[" + text.substr(caret, end - caret) + "]" + text.substr(end);
}

// From is the starting notation, What names the case in failure messages, Do is the action and To
// is the expected notation.
struct Case {
    std::string From;
    const char* What;
    Act Do;
    std::string To;
};

// The array is taken by reference so N is deduced, and each case gets a fresh model.
template <size_t N>
void Check(const Case (&cases)[N]) {
    for (const Case& c : cases) {
        PL2LineEditModel model = Written(c.From);
        c.Do(model);
        EXPECT_EQ(Shown(model), c.To) << c.From << ": " << c.What;
    }
}

TEST(PL2LineEditModel, TheArrowKeysMoveTheCaretOrGrowTheSelection) {
    // The expectations show a selection dropped by Left or Up collapsing to its start, and by
    // Right or Down to its end. Shift grows the selection at the start for Left and at the end for
    // Right. Shift+Up keeps only what lies before the selection.
    const Case cases[] = {
        {"ab|cdef", "Left", [](auto& m) { m.MoveLeft(false); }, "a|bcdef"},
        {"|abcdef", "Left at the start", [](auto& m) { m.MoveLeft(false); }, "|abcdef"},
        {"ab[cd]ef", "Left drops the selection", [](auto& m) { m.MoveLeft(false); }, "ab|cdef"},
        {"ab[cd]ef", "Shift+Left", [](auto& m) { m.MoveLeft(true); }, "a[bcd]ef"},
        {"[ab]cdef", "Shift+Left at the start", [](auto& m) { m.MoveLeft(true); }, "[ab]cdef"},
        {"ab|cdef", "Right", [](auto& m) { m.MoveRight(false); }, "abc|def"},
        {"abcdef|", "Right at the end", [](auto& m) { m.MoveRight(false); }, "abcdef|"},
        {"ab[cd]ef", "Right to the selection's end", [](auto& m) { m.MoveRight(false); },
         "abcd|ef"},
        {"ab[cd]ef", "Shift+Right", [](auto& m) { m.MoveRight(true); }, "ab[cde]f"},
        {"abcd[ef]", "Shift+Right at the end", [](auto& m) { m.MoveRight(true); }, "abcd[ef]"},
        {"ab|cdef", "Up", [](auto& m) { m.MoveToStart(false); }, "|abcdef"},
        {"ab[cd]ef", "Up drops the selection", [](auto& m) { m.MoveToStart(false); }, "ab|cdef"},
        {"ab[cd]ef", "Shift+Up selects what lies before the caret",
         [](auto& m) { m.MoveToStart(true); }, "[ab]cdef"},
        {"ab|cdef", "Down", [](auto& m) { m.MoveToEnd(false); }, "abcdef|"},
        {"ab[cd]ef", "Down to the selection's end", [](auto& m) { m.MoveToEnd(false); }, "abcd|ef"},
        {"ab[cd]ef", "Shift+Down", [](auto& m) { m.MoveToEnd(true); }, "ab[cdef]"},
    };
    Check(cases);
}

TEST(PL2LineEditModel, EditsReplaceTheSelectionOrOneCharacterAndSayWhetherTheyRemovedAny) {
    struct Edit {
        const char* From;
        const char* What;
        std::function<bool(PL2LineEditModel&)> Do;
        // Said is the bool the edit is expected to return: true when something was removed.
        bool Said;
        const char* To;
    };
    const Edit edits[] = {
        {"ab|cdef", "Backspace", [](auto& m) { return m.DeleteBackward(); }, true, "a|cdef"},
        {"|abcdef", "Backspace at the start", [](auto& m) { return m.DeleteBackward(); }, false,
         "|abcdef"},
        {"ab[cd]ef", "Backspace over a selection", [](auto& m) { return m.DeleteBackward(); }, true,
         "ab|ef"},
        {"ab|cdef", "Delete", [](auto& m) { return m.DeleteForward(); }, true, "ab|def"},
        {"abcdef|", "Delete at the end", [](auto& m) { return m.DeleteForward(); }, false,
         "abcdef|"},
        {"ab[cd]ef", "Delete over a selection", [](auto& m) { return m.DeleteForward(); }, true,
         "ab|ef"},
        {"ab[cd]ef", "typing",
         [](auto& m) {
             // The lambda supplies true itself, so typing cases compare only the resulting text.
             m.ReplaceSelection("xyz");
             return true;
         },
         true, "abxyz|ef"},
        {"ab|cdef", "typing at the caret",
         [](auto& m) {
             // A two-byte UTF-8 letter. The caret must land after both bytes.
             m.ReplaceSelection("\u00FC");
             return true;
         },
         true, "ab\u00FC|cdef"},
    };
    for (const Edit& e : edits) {
        PL2LineEditModel model = Written(e.From);
        EXPECT_EQ(e.Do(model), e.Said) << e.From << ": " << e.What;
        EXPECT_EQ(Shown(model), e.To) << e.From << ": " << e.What;
    }
}

TEST(PL2LineEditModel, EveryStepAndEditGoesOverWholeCharacters) {
    // A letter followed by a combining mark, which forms one character of two code points.
    const std::string accent = "e\u0301";
    const std::string thumb = "\U0001F44D\U0001F3FD";
    const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467";
    // Each regional-indicator symbol is four UTF-8 bytes, so substr(0, 8) places the expected
    // caret after the first pair.
    const std::string flags = "\U0001F1EB\U0001F1F7\U0001F1E9\U0001F1EA";
    // Stored positions that fall inside a character are cut outward. A start moves back to the
    // character's start and an end moves forward to its end, as the CR LF, selStart(4) and
    // SelectWhole(1, 4) cases show.
    const Case cases[] = {
        {"caf" + accent + "|s", "Left", [](auto& m) { m.MoveLeft(false); }, "caf|" + accent + "s"},
        {"caf|" + accent + "s", "Right", [](auto& m) { m.MoveRight(false); },
         "caf" + accent + "|s"},
        {"caf|" + accent + "s", "Shift+Right", [](auto& m) { m.MoveRight(true); },
         "caf[" + accent + "]s"},
        {"caf" + accent + "|s", "Backspace", [](auto& m) { m.DeleteBackward(); }, "caf|s"},
        {"a|" + thumb + "b", "Delete", [](auto& m) { m.DeleteForward(); }, "a|b"},
        {"a" + family + "|b", "Shift+Left", [](auto& m) { m.MoveLeft(true); },
         "a[" + family + "]b"},
        {"|" + flags, "Right over a flag", [](auto& m) { m.MoveRight(false); },
         flags.substr(0, 8) + "|" + flags.substr(8)},
        {"a|\r\nb", "Right over CR LF", [](auto& m) { m.MoveRight(false); }, "a\r\n|b"},
        {"a\r\n|b", "Backspace after CR LF", [](auto& m) { m.DeleteBackward(); }, "a|b"},
        {"a|\r\nb", "selStart between CR and LF", [](auto& m) { m.selStart(2); }, "a|\r\nb"},
        {"|a\r\nb", "selLength ending between CR and LF", [](auto& m) { m.selLength(2); },
         "[a\r\n]b"},
        {"caf" + accent + "s|", "selStart inside the accented letter",
         [](auto& m) { m.selStart(4); }, "caf|" + accent + "s"},
        {"caf|" + accent + "s", "a selection ending inside it",
         [](auto& m) { m.SelectWhole(1, 4); }, "c[af" + accent + "]s"},
        {"caf|s", "typing the letter and then its accent",
         [](auto& m) {
             // The mark is typed separately, yet it joins the preceding e, and the caret ends
             // after the whole accented letter.
             m.ReplaceSelection("e");
             m.ReplaceSelection("\u0301");
         },
         "caf" + accent + "|s"},
        {"|\u0301b", "typing a letter the mark after the caret joins",
         [](auto& m) { m.ReplaceSelection("e"); }, accent + "|b"},
    };
    Check(cases);
}

TEST(PL2LineEditModel, ACaretOrSelectionStoredInsideACharacterIsCutToWholeOnes) {
    PL2LineEditModel model;
    model.text("cafe\u0301s");
    model.Select(4, 1);
    EXPECT_EQ(model.Caret(), 3);
    EXPECT_EQ(model.Count(), 2);
    EXPECT_EQ(model.SelText(), "e\u0301");
    model.ClampSelection();
    EXPECT_EQ(Shown(model), "caf[e\u0301]s");
}

TEST(PL2LineEditModel, ReplacingTheTextKeepsTheStoredCaretButEditsTakeItCutToTheText) {
    // Setting shorter text leaves selStart 4 and selLength 2 stored. Caret and Count cut them to
    // the 2-unit text, giving 2 and 0, and DeleteBackward removes the "b" before that cut caret.
    PL2LineEditModel model = Written("abcd[ef]");
    model.text("ab");
    EXPECT_EQ(model.selStart(), 4);
    EXPECT_EQ(model.selLength(), 2);
    EXPECT_EQ(model.Caret(), 2);
    EXPECT_EQ(model.Count(), 0);
    EXPECT_EQ(model.SelText(), "");
    EXPECT_TRUE(model.DeleteBackward());
    EXPECT_EQ(Shown(model), "a|");
}

TEST(PL2LineEditModel, WordRangesCoverWholeWordsAndWholeCharacters) {
    struct Range {
        const char* Text;
        int64_t From;
        int64_t To;
        int64_t Start;
        int64_t Length;
    };
    const Range ranges[] = {
        {"abc def_1 ghi", 5, 6, 4, 5},
        {"abc def", 0, 0, 0, 3},
        {"abc, def", 4, 4, 0, 4},
        {"abc def", 1, 6, 0, 7},
        {"cafe\u0301 noir", 2, 2, 0, 5},
        {"a \U0001F44D\U0001F3FD b", 3, 3, 2, 2},
        {"", 0, 0, 0, 0},
        {"abc def", kMin, kMin, 0, 3},
        {"abc def", kMax, kMax, 4, 3},
        {"abc def", kMin, kMax, 0, 7},
    };
    for (const Range& r : ranges) {
        PL2LineEditModel model;
        model.text(r.Text);
        const auto [start, length] = model.WordRange(r.From, r.To);
        EXPECT_EQ(start, r.Start) << r.Text << " " << r.From << "-" << r.To;
        EXPECT_EQ(length, r.Length) << r.Text << " " << r.From << "-" << r.To;
    }

    // At the space, 3, the word after it is chosen. At 7, the end of the text, no word is found:
    // the call returns false and the caret is left as it was.
    const Case words[] = {
        {"|abc def", "the word at 5", [](auto& m) { EXPECT_TRUE(m.selectWordAtPosition(5)); },
         "abc [def]"},
        {"|abc def", "at the space, the word after it",
         [](auto& m) { EXPECT_TRUE(m.selectWordAtPosition(3)); }, "abc [def]"},
        {"|abc def", "no word past the end",
         [](auto& m) { EXPECT_FALSE(m.selectWordAtPosition(7)); }, "|abc def"},
        {"|x cafe\u0301", "a word ending in an accented letter",
         [](auto& m) { EXPECT_TRUE(m.selectWordAtPosition(4)); }, "x [cafe\u0301]"},
    };
    Check(words);
}

TEST(PL2LineEditModel, ExtremePositionsAndLengthsAreHeldWithinTheText) {
    // Each value is held within the text. A length of kMax ends at the text's end, and a length of
    // kMin becomes 0 at the same start. A start of kMax goes to the end with nothing selected, and
    // a start of kMin goes to 0 while the length is kept. An edit or move starting from such
    // stored values works from the cut ones, so typing appends, Backspace at 0 removes nothing and
    // Shift+Right cannot pass the end.
    const Case cases[] = {
        {"ab|cdef", "selLength of the highest Integer", [](auto& m) { m.selLength(kMax); },
         "ab[cdef]"},
        {"ab[cd]ef", "selLength of the lowest Integer", [](auto& m) { m.selLength(kMin); },
         "ab|cdef"},
        {"abcdef|", "selLength of the highest Integer at the end",
         [](auto& m) { m.selLength(kMax); }, "abcdef|"},
        {"ab|cdef", "selStart of the highest Integer", [](auto& m) { m.selStart(kMax); },
         "abcdef|"},
        {"ab[cd]ef", "selStart of the lowest Integer", [](auto& m) { m.selStart(kMin); },
         "[ab]cdef"},
        {"ab|cdef", "a whole selection over every Integer",
         [](auto& m) { m.SelectWhole(kMin, kMax); }, "[abcdef]"},
        {"ab|cdef", "a whole selection from the highest Integer",
         [](auto& m) { m.SelectWhole(kMax, kMin); }, "abcdef|"},
        {"ab|cdef", "typing with the caret stored at the highest Integer",
         [](auto& m) {
             m.Select(kMax, kMax);
             m.ReplaceSelection("x");
         },
         "abcdefx|"},
        {"ab|cdef", "Backspace with the caret stored at the lowest Integer",
         [](auto& m) {
             m.Select(kMin, 0);
             m.DeleteBackward();
         },
         "|abcdef"},
        {"ab|cdef", "Delete with a selection stored over every Integer",
         [](auto& m) {
             m.Select(kMin, kMax);
             m.DeleteForward();
         },
         "|"},
        {"ab|cdef", "Shift+Right with a length stored at the highest Integer",
         [](auto& m) {
             m.Select(2, kMax);
             m.MoveRight(true);
         },
         "ab[cdef]"},
    };
    Check(cases);
}

}  // namespace
