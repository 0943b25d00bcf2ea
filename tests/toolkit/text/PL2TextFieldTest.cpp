/*
 * Tests a text field's core state: its defaults and its need for a theme, the clamping of caret
 * and selection even at the Integer limits, setters that queue no redraw for unchanged values,
 * character-based SelText, a stored selection outliving a shorter text, secure masking, the caret
 * blink, and what focus, activation, release and destruction do to the blink. The blink runs on
 * countdowns that advance only when a test moves Clock() forward. Tick builds the same message the
 * blink timer sends and returns its result code. The last two tests check that the painted line
 * and the caret are measured again after any change to what the field shows.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "TextViewFixture.h"
#include "platform/desktop/Key.h"
#include "platform/values/Dictionary.h"
#include "platform/values/FourCharCode.h"
#include "platform/values/RuntimeException.h"
#include "toolkit/drawing/PL2Color.h"
#include "toolkit/drawing/PL2Graphics.h"
#include "toolkit/drawing/Plinth2Theme.h"
#include "toolkit/geometry/PL2Range.h"
#include "toolkit/messaging/PL2Message.h"
#include "toolkit/messaging/Plinth2Utilities.h"
#include "toolkit/views/PL2FocusChangeKind.h"
#include "toolkit/views/PL2View.h"

namespace {

using platform::Key;
using text_fixture::ProbedField;
using toolkit::PL2View;

class PL2TextFieldTest : public text_fixture::TextViewTest {
protected:
    // A field holding text with the caret at caret and count characters selected.
    std::shared_ptr<ProbedField> Selected(const std::string& text, int64_t caret, int64_t count) {
        // Unlike the key tests' helper, this one registers no listener, so announcements go
        // unheard.
        auto field = Field(text);
        field->selStart(caret);
        field->selLength(count);
        return field;
    }
    // Delivers the blink's message as the timer does; answers the message's result.
    static int64_t Tick(ProbedField& field) {
        // The sender is null and the result comes back in the message, written by the field's
        // action handler.
        const auto message = toolkit::Plinth2Utilities::PL2MakeMessage(
            "slte_timer", platform::FourCharCode("actn"), nullptr);
        field.PL2Object_Action(nullptr, message);
        return message->result;
    }
};

TEST_F(PL2TextFieldTest, ANewFieldIsEmptyInTheThemesColoursWithItsBlinkOff) {
    // createInstance must yield a PL2TextField for the generic factory path, and Make must build
    // one directly.
    ASSERT_TRUE(std::dynamic_pointer_cast<toolkit::PL2TextField>(ProbedField::createInstance()));
    const auto made = PL2View::Make<ProbedField>();
    // A new field shows only a bare caret on empty text, and no countdown is pending until it gets
    // the focus.
    EXPECT_EQ(made->Shown(), "|");
    EXPECT_FALSE(made->secure);
    EXPECT_TRUE(made->Border);
    EXPECT_FALSE(made->AnnounceChanges);
    EXPECT_TRUE(made->doesAcceptFocus());
    EXPECT_TRUE(made->AutoClip);
    EXPECT_EQ(made->backgroundColor->colorValue(), platform::Color::FromValue(0xF8F8F8));
    EXPECT_EQ(made->textColor(), platform::Color::FromValue(0x191919));
    EXPECT_EQ(Clock().PendingCountdowns(), 0) << "no blink before the focus";
    EXPECT_EQ(made->typeNameForCoder(), "PL2TextField");
}

TEST_F(PL2TextFieldTest, AFieldCannotBeMadeWithoutATheme) {
    // With the theme reset and the application's theme set to null, construction throws
    // NilObjectException.
    toolkit::Plinth2Theme::reset();
    mApplication->theme(nullptr);
    EXPECT_THROW(PL2View::Make<ProbedField>(), platform::NilObjectException);
}

TEST_F(PL2TextFieldTest, CaretAndSelectionStayWithinTheText) {
    struct Case {
        const char* What;
        int64_t Caret;
        int64_t Count;
        void (*Act)(ProbedField&);
        const char* Shown;
    };
    // Positions and counts are clamped to the text. selStart(-1) from "ab[cd]ef" gives "[ab]cdef":
    // the caret clamps to 0 and the count of 2 is kept.
    const Case cases[] = {
        {"incrementCursor at the end", 6, 0, [](ProbedField& f) { f.incrementCursor(); },
         "abcdef|"},
        {"decrementCursor at 0", 0, 0, [](ProbedField& f) { f.decrementCursor(); }, "|abcdef"},
        {"incrementSelectionCount reaching the end", 4, 2,
         [](ProbedField& f) { f.incrementSelectionCount(); }, "abcd[ef]"},
        {"selLength -5", 2, 0, [](ProbedField& f) { f.selLength(-5); }, "ab|cdef"},
        {"selLength 10", 2, 0, [](ProbedField& f) { f.selLength(10); }, "ab[cdef]"},
        {"selStart -1 keeps the count", 2, 2, [](ProbedField& f) { f.selStart(-1); }, "[ab]cdef"},
        {"selStart 10", 2, 0, [](ProbedField& f) { f.selStart(10); }, "abcdef|"},
        {"selectAll", 2, 1, [](ProbedField& f) { f.selectAll(); }, "[abcdef]"},
    };
    for (const Case& c : cases) {
        const auto field = Selected("abcdef", c.Caret, c.Count);
        c.Act(*field);
        EXPECT_EQ(field->Shown(), c.Shown) << c.What;
    }
    const auto empty = Field("");
    // On empty text selectAll selects nothing and leaves a bare caret.
    empty->selectAll();
    EXPECT_EQ(empty->Shown(), "|") << "nothing to select: the caret blinks";
}

TEST_F(PL2TextFieldTest, ExtremePositionsAndLengthsAreClampedToTheText) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    struct Case {
        const char* What;
        int64_t Caret;
        int64_t Count;
        std::function<void(ProbedField&)> Act;
        const char* Shown;
    };
    const Case cases[] = {
        {"selLength of the highest Integer", 2, 0, [](ProbedField& f) { f.selLength(kMax); },
         "ab[cdef]"},
        {"selLength of the lowest Integer", 2, 2, [](ProbedField& f) { f.selLength(kMin); },
         "ab|cdef"},
        {"selLength of the highest Integer at the end", 6, 0,
         [](ProbedField& f) { f.selLength(kMax); }, "abcdef|"},
        {"selStart of the highest Integer", 2, 0, [](ProbedField& f) { f.selStart(kMax); },
         "abcdef|"},
        {"selStart of the lowest Integer", 2, 2, [](ProbedField& f) { f.selStart(kMin); },
         "[ab]cdef"},
        {"a word range from the lowest Integers", 2, 0,
         [](ProbedField& f) { f.selectWordRangeFromCharPosition(kMin, kMin, true); }, "[abcdef]"},
        {"a word range over every Integer", 2, 0,
         [](ProbedField& f) { f.selectWordRangeFromCharPosition(kMin, kMax, true); }, "[abcdef]"},
        {"a word range from the highest Integers", 2, 0,
         [](ProbedField& f) { f.selectWordRangeFromCharPosition(kMax, kMax, true); }, "[abcdef]"},
    };
    // After each case the selection must have a length of at least 0 and end within the 6
    // characters.
    for (const Case& c : cases) {
        const auto field = Selected("abcdef", c.Caret, c.Count);
        c.Act(*field);
        EXPECT_EQ(field->Shown(), c.Shown) << c.What;
        EXPECT_GE(field->selLength(), 0) << c.What;
        EXPECT_LE(field->selStart() + field->selLength(), 6) << c.What;
    }
    const auto words = Field("abc def");
    // With the flag false, the lowest Integer gives the first word (0, 3) and the highest gives
    // the last word (4, 3).
    const auto first = words->selectWordRangeFromCharPosition(kMin, kMin, false);
    EXPECT_EQ(first->position, 0);
    EXPECT_EQ(first->length, 3);
    const auto last = words->selectWordRangeFromCharPosition(kMax, kMax, false);
    EXPECT_EQ(last->position, 4);
    EXPECT_EQ(last->length, 3);

    // A field of any width scrolls its caret into view, hit tests and drags.
    for (const int64_t width : std::vector<int64_t>{kMin, kMin + 5, -10, 0, kMax}) {
        const auto field = Selected("abcdef", 6, 0);
        field->resize(width, 20, false);
        field->SelText("xyz");
        EXPECT_EQ(field->Shown(), "abcdefxyz|") << width;
        EXPECT_EQ(field->charPosAtXY(kMin, 5), 0) << width;
        EXPECT_EQ(field->charPosAtXY(kMax, kMax), 9) << width;
        EXPECT_TRUE(field->DoMouseDown(10, 5)) << width;
        for (const int64_t x : {kMax, kMin, kMax}) {
            // Each drag comes 500 ms after the one before it, so edge scrolling runs at the
            // extreme x values.
            Clock().AdvanceMilliseconds(500);
            bool cancel = false;
            field->DoMouseDrag(x, 5, cancel);
        }
        field->DoMouseUp(kMax, 5);
        EXPECT_GE(field->selStart(), 0) << width;
        EXPECT_LE(field->selStart() + field->selLength(), 9) << width;
    }
}

TEST_F(PL2TextFieldTest, SettingTheCaretOrLengthItHasAlreadyQueuesNoRedraw) {
    const auto field = Selected("abcdef", 2, 2);
    // The redraw queue is cleared so only the calls below count.
    PL2View::needsDisplay().clear();
    field->selStart(2);
    field->selLength(2);
    // The test expects no redraw from setting the text colour either. Font and size changes each
    // queue one.
    field->textColor(platform::Color::FromValue(0x123456));
    EXPECT_TRUE(PL2View::needsDisplay().empty());
    field->TextFont("Helvetica");
    EXPECT_EQ(PL2View::needsDisplay().size(), 1U);
    field->TextSize(14);
    EXPECT_EQ(PL2View::needsDisplay().size(), 2U);
}

TEST_F(PL2TextFieldTest, SelTextReadsAndReplacesTheSelection) {
    const auto field = Selected("abcdef", 2, 2);
    EXPECT_EQ(field->SelText(), "cd");
    field->SelText("XYZ");
    // The replacement leaves a bare caret right after the inserted text.
    EXPECT_EQ(field->Shown(), "abXYZ|ef");
    EXPECT_EQ(field->SelText(), "");

    const auto cut = Selected("abcdef", 2, 2);
    cut->SelText("");
    EXPECT_EQ(cut->Shown(), "ab|ef");

    const auto accented = Selected("héllo wörld", 1, 4);
    // Position 1 and count 4 cover "éllo", not bytes, although é takes 2 bytes.
    EXPECT_EQ(accented->SelText(), "éllo") << "positions count characters, not bytes";
    accented->SelText("ä");
    EXPECT_EQ(accented->Shown(), "hä| wörld");
}

TEST_F(PL2TextFieldTest, ReplacingTheTextKeepsTheStoredCaretButEveryUseTakesItCutToTheText) {
    // Each case: "abcdef" with "de" selected, then the text becomes "ab".
    const auto shortened = [this] {
        auto field = Selected("abcdef", 3, 2);
        // Text(false, "ab") keeps the stored caret 3 and count 2 although they now point past the
        // text.
        field->Text(false, "ab");
        return field;
    };
    const auto field = shortened();
    EXPECT_EQ(field->selStart(), 3);
    EXPECT_EQ(field->selLength(), 2);
    EXPECT_EQ(field->SelText(), "");
    // With nothing real selected, copy is not offered while selectAll still is.
    EXPECT_FALSE(field->respondsToMethod("copy"));
    EXPECT_TRUE(field->respondsToMethod("selectAll"));

    const auto typed = shortened();
    // Typing works from the caret cut to 2, so "X" is appended rather than inserted out of range.
    Type(*typed, "X");
    EXPECT_EQ(typed->Shown(), "abX|");
    const auto erased = shortened();
    Key(*erased, Key::Backspace);
    EXPECT_EQ(erased->Shown(), "a|");
    const auto replaced = shortened();
    replaced->SelText("Z");
    EXPECT_EQ(replaced->Shown(), "abZ|");
    const auto moved = shortened();
    // Shift+Left from the cut caret at 2 selects the b.
    Key(*moved, Key::Left, true);
    EXPECT_EQ(moved->Shown(), "a[b]");

    const auto painted = Field("abcdef");
    Focus(*painted);
    painted->selStart(3);
    painted->selLength(2);
    painted->Text(false, "ab");
    const auto calls = Painted(*painted);
    EXPECT_TRUE(Drawn(calls, "FillRect", 0xA2C9FF).empty());
    EXPECT_TRUE(Drawn(calls, "FillRect", 0xDDDDDD).empty());
    const auto caret = Drawn(calls, "DrawLine", 0x000000);
    // The stored range past the end paints no highlight, grey or blue, and the caret shows at 3 +
    // Width("ab").
    ASSERT_EQ(caret.size(), 1U) << "no selection left: the caret shows, at the end";
    EXPECT_EQ(caret[0].Numbers[0], 3 + Width("ab"));
}

TEST_F(PL2TextFieldTest, ASecureFieldShowsAnAsteriskForEachCharacter) {
    const auto field = Field("pässwd");
    field->secure = true;
    // "pässwd" is 6 characters though 7 bytes, so it shows 6 asterisks.
    EXPECT_EQ(field->displayText(), "******");
    EXPECT_EQ(ProbedField::secureStringOfLength(0), "");
    // A zero or negative length gives an empty mask.
    EXPECT_EQ(ProbedField::secureStringOfLength(-3), "");
    EXPECT_EQ(field->Text(), "pässwd");
}

TEST_F(PL2TextFieldTest, TheCaretBlinksEvery350MillisecondsOnlyWhileTheFieldHasTheFocus) {
    const auto field = Field("abc");
    Clock().AdvanceMilliseconds(1000);
    // Without the focus, 1000 ms start no countdown.
    EXPECT_EQ(Clock().PendingCountdowns(), 0);

    field->selStart(1);
    // The focus selects everything, so selLength(0) comes next to give the caret something to
    // blink.
    Focus(*field);
    field->selLength(0);
    EXPECT_EQ(Clock().PendingCountdowns(), 1);
    EXPECT_TRUE(CaretDrawn(*field));
    // The caret stays shown up to 349 ms, hides at 350 and shows again at 700.
    Clock().AdvanceMilliseconds(349);
    EXPECT_TRUE(CaretDrawn(*field));
    Clock().AdvanceMilliseconds(1);
    EXPECT_FALSE(CaretDrawn(*field)) << "350 ms: hidden";
    Clock().AdvanceMilliseconds(350);
    EXPECT_TRUE(CaretDrawn(*field)) << "700 ms: shown again";

    Unfocus();
    EXPECT_EQ(Clock().PendingCountdowns(), 0) << "losing the focus stops the blink";
    EXPECT_FALSE(CaretDrawn(*field));
}

TEST_F(PL2TextFieldTest, ABlinkTickInvertsThePhaseOnlyWithoutASelectionAndIsAnsweredEitherWay) {
    const auto field = Selected("abc", 1, 0);
    Focus(*field);
    field->selLength(0);
    // Without a selection the tick hides the caret and is answered Handled.
    EXPECT_EQ(Tick(*field), toolkit::PL2MessageResult::Handled);
    EXPECT_FALSE(CaretDrawn(*field));
    field->selLength(1);
    // With a selection the tick still answers Handled but leaves the phase alone, so the caret is
    // still hidden after the selection is removed.
    EXPECT_EQ(Tick(*field), toolkit::PL2MessageResult::Handled);
    field->selLength(0);
    EXPECT_FALSE(CaretDrawn(*field)) << "the tick under a selection left the phase alone";

    const auto message =
        toolkit::Plinth2Utilities::PL2MakeMessage("slte", platform::FourCharCode("sall"), nullptr);
    field->PL2Object_Action(nullptr, message);
    EXPECT_EQ(message->result, toolkit::PL2MessageResult::Handled);
    EXPECT_EQ(field->Shown(), "[abc]");
}

TEST_F(PL2TextFieldTest, FocusFromTheKeyboardOrAProgramSelectsEverything) {
    const auto field = Selected("abcdef", 2, 0);
    // A focus that is not a click selects the whole text. A click instead places the caret, as the
    // mouse tests check.
    Focus(*field);
    EXPECT_EQ(field->Shown(), "[abcdef]");
    Unfocus();
    EXPECT_EQ(field->Shown(), "[abcdef]") << "losing the focus keeps the selection";
}

TEST_F(PL2TextFieldTest, AnInactiveWindowStopsTheBlinkAndHidesTheCaretUntilItIsActiveAgain) {
    const auto field = Selected("abc", 0, 0);
    Focus(*field);
    field->selLength(0);
    // Deactivating cancels the countdown and hides the caret. Activating starts a new countdown
    // and shows the caret again.
    field->DoDeactivate();
    EXPECT_EQ(Clock().PendingCountdowns(), 0);
    EXPECT_FALSE(CaretDrawn(*field));
    field->DoActivate();
    EXPECT_EQ(Clock().PendingCountdowns(), 1);
    EXPECT_TRUE(CaretDrawn(*field));
}

TEST_F(PL2TextFieldTest, ReleasingOrDestroyingAFocusedFieldStopsItsBlinkForGood) {
    auto released = Field("abc");
    Focus(*released);
    released->Release();
    EXPECT_EQ(Clock().PendingCountdowns(), 0);
    // Advancing the clock afterwards runs any countdown left behind against the released field.
    Clock().AdvanceMilliseconds(2000);

    auto destroyed = Field("abc");
    Focus(*destroyed);
    EXPECT_EQ(Clock().PendingCountdowns(), 1);
    // The field is detached before its last reference goes, and its blink countdown must be gone
    // after the reset.
    destroyed->detach(false, false);
    destroyed.reset();
    EXPECT_EQ(Clock().PendingCountdowns(), 0);
    Clock().AdvanceMilliseconds(2000);
}

}  // namespace

namespace {

// The line a field paints is the one it measured the caret on, shaped again only after a change
// of what it shows: whichever road changes the text, the mask or the font, the painted line and
// the caret at its end follow.
TEST_F(PL2TextFieldTest, ThePaintedLineIsTheMeasuredOneAndFollowsEveryChangeOfWhatItShows) {
    struct Road {
        const char* What;
        std::function<void(ProbedField&)> Change;
        std::string Shown;
        int64_t Size;
    };
    const Road roads[] = {
        {"typing", [](ProbedField& f) { Type(f, "d"); }, "abcd", 0},
        {"Backspace", [](ProbedField& f) { Key(f, Key::Backspace); }, "ab", 0},
        {"the text setter", [](ProbedField& f) { f.Text(false, "xyz!"); }, "xyz!", 0},
        {"the text property",
         [](ProbedField& f) {
             const auto values = platform::Dictionary::Make();
             values->Value("text", "wxyz");
             f.DoPropertySet(values);
         },
         "wxyz", 0},
        {"the mask", [](ProbedField& f) { f.secure = true; }, "***", 0},
        {"the size", [](ProbedField& f) { f.TextSize(24); }, "abc", 24},
        {"the font", [](ProbedField& f) { f.TextFont("Times"); }, "abc", 0},
    };
    for (const Road& road : roads) {
        // Each road starts from a fresh focused "abc" with its caret at the end. The first paint
        // measures that line before the change.
        const auto field = Field("abc", 10, 10, 300, 40);
        Focus(*field);
        Key(*field, Key::Down);
        Painted(*field);
        road.Change(*field);
        // The count goes to 0 before the caret moves to the end, so the caret line is drawn at the
        // end.
        field->selLength(0);
        // Text().size() counts bytes, which equals characters for the ASCII texts used here.
        field->selStart(field->Text().size());
        const auto calls = Painted(*field);
        const auto lines = Drawn(calls, "DrawLayout", 0x191919);
        ASSERT_EQ(lines.size(), 1U) << road.What;
        EXPECT_EQ(lines[0].Text, road.Shown) << road.What;
        // The new text must be painted as a layout, never as a plain string.
        EXPECT_TRUE(Drawn(calls, "DrawString", 0x191919).empty()) << road.What;
        toolkit::PL2Graphics measure;
        // The expected caret x is measured with a PL2Graphics set to the font and size each road
        // uses.
        measure.TextFont(std::string(road.What) == "the font" ? "Times" : "System");
        measure.TextSize(road.Size);
        const auto caret = Drawn(calls, "DrawLine", 0x000000);
        ASSERT_EQ(caret.size(), 1U) << road.What;
        EXPECT_EQ(caret[0].Numbers[0], 3 + measure.StringWidth(road.Shown)) << road.What;
    }
}

// A masked text shows one asterisk a code point, so texts of other characters can show alike:
// the line is measured again for the new characters all the same.
TEST_F(PL2TextFieldTest, ATextThatShowsAsTheOneBeforeIsMeasuredOnItsOwnCharacters) {
    const auto field = Field("e\u0301x", 10, 10, 300, 40);
    field->secure = true;
    Focus(*field);
    Painted(*field);
    field->Text(false, "abc");
    field->selLength(0);
    field->selStart(1);
    const auto caret = Drawn(Painted(*field), "DrawLine", 0x000000);
    ASSERT_EQ(caret.size(), 1U);
    // Position 1 of "abc" must land one asterisk's width from the margin, and hit testing that x
    // must give 1 back.
    EXPECT_EQ(caret[0].Numbers[0], 3 + Width("*"));
    EXPECT_EQ(field->charPosAtXY(3 + Width("*"), 10), 1);
}

}  // namespace
