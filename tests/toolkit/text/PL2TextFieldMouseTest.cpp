/*
 * Tests a text field's pointer handling and drawing: hit testing with charPosAtXY, horizontal
 * scrolling that keeps the caret in view, the click counter's cycle, character and word drags,
 * timed scrolling while dragging past an edge, the I-beam cursor, paint order and colours, the
 * empty-field message and AutoSize. The fixture's helpers turn character positions into x
 * coordinates from a 3-pixel left margin and the fixture's Width. Presses are made with a mouse
 * button flag set in InputState and cleared afterwards. Drawing is checked by filtering the
 * recorded calls by name and colour with Painted and Drawn. Click timing and scroll timing advance
 * only when a test moves Clock() forward.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TextViewFixture.h"
#include "platform/desktop/Canvas.h"
#include "platform/desktop/InputState.h"
#include "platform/desktop/Key.h"
#include "platform/values/Text.h"
#include "toolkit/drawing/PL2Graphics.h"
#include "toolkit/geometry/PL2Range.h"
#include "toolkit/messaging/Plinth2Utilities.h"
#include "toolkit/views/PL2View.h"

namespace {

using platform::Key;
using testing_support::RecordingGraphics;
using text_fixture::ProbedField;

class PL2TextFieldMouseTest : public text_fixture::TextViewTest {
protected:
    // The x at which charPosAtXY answers position p of text: its left edge.
    static int64_t XFor(const std::string& text, int64_t p) { return 3 + Width(Leading(text, p)); }
    static std::string Leading(const std::string& text, int64_t count) {
        // Counting characters rather than bytes keeps a multibyte character whole in the measured
        // prefix.
        return text.substr(0, platform::Text::ByteOffsetOfCharacter(text, count));
    }
    // A press with Shift up or down; answers whether the field took the gesture.
    static bool Press(ProbedField& field, int64_t x, bool shift = false) {
        // The fourth flag is the held mouse button these presses need. All flags are cleared after
        // the press, so later calls see no stale modifier.
        platform::InputState::SetFromEvent(shift, false, false, true, false);
        const bool taken = field.DoMouseDown(x, 10);
        platform::InputState::SetFromEvent(false, false, false, false, false);
        return taken;
    }
    // A whole click at position p of the field's text.
    static bool ClickAt(ProbedField& field, int64_t p) {
        const bool taken = Press(field, XFor(field.Text(), p));
        if (taken) {
            // The release is sent only for a taken press. The third and fourth clicks of a series
            // are not taken, as OneClickPlacesTheCaret... shows.
            field.DoMouseUp(XFor(field.Text(), p), 10);
        }
        return taken;
    }
    static void DragTo(ProbedField& field, int64_t x) {
        bool cancel = false;
        // The drag's cancel flag is not inspected by these tests.
        field.DoMouseDrag(x, 10, cancel);
    }
    // Where the text is drawn: the left margin plus the scroll offset.
    static double TextX(ProbedField& field) {
        // The first number of the first text layout drawn in the text colour is the text's x. -1
        // means no text was drawn, which fails any comparison against a real position.
        const auto strings = Drawn(Painted(field), "DrawLayout", 0x191919);
        return strings.empty() ? -1 : strings[0].Numbers[0];
    }
};

TEST_F(PL2TextFieldMouseTest, APointGivesThePositionOfTheCharacterHalfItLiesOn) {
    const auto field = Field("abc", 10, 10, 150, 22);
    const int64_t a = Width("a");
    const int64_t ab = Width("ab");
    const int64_t abc = Width("abc");
    // The midpoint of the c lies between the right edges of "ab" and "abc". Truncated to an
    // integer in the table, it falls on or just left of that midpoint and gives position 2.
    const double cMiddle = 3 + (ab + abc) / 2.0;
    struct Case {
        const char* What;
        int64_t X;
        int64_t Y;
        int64_t Position;
    };
    // A point below the field gives the end and a point above gives 0, whatever its x.
    const Case cases[] = {
        {"left of the margin", 2, 10, 0},
        {"on the a's left half", 3 + a / 2, 10, 0},
        {"on the a's right half", 3 + a - 1, 10, 1},
        {"on the c's left half", static_cast<int64_t>(cMiddle), 10, 2},
        {"on the c's right half", 3 + abc - 1, 10, 3},
        {"right of the text", 3 + abc + 20, 10, 3},
        {"below the field", 0, 23, 3},
        {"above the field", 50, -1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(field->charPosAtXY(c.X, c.Y), c.Position) << c.What;
    }
}

TEST_F(PL2TextFieldMouseTest, ACharactersExactMidpointGivesThePositionBeforeIt) {
    // Only a letter of even width has an integer midpoint. The first such letter is tested and the
    // test returns; it is skipped when the font has none.
    for (const char letter : std::string("abcdefghijklmnopqrstuvwxyz")) {
        const std::string text(1, letter);
        if (Width(text) % 2 == 0) {
            const auto field = Field(text + "xyz");
            // A point exactly on the midpoint gives 0, the position before the character. One
            // pixel to the right gives 1.
            EXPECT_EQ(field->charPosAtXY(3 + Width(text) / 2, 5), 0) << letter;
            EXPECT_EQ(field->charPosAtXY(3 + Width(text) / 2 + 1, 5), 1) << letter;
            return;
        }
    }
    GTEST_SKIP() << "no letter of even width in this font";
}

TEST_F(PL2TextFieldMouseTest, TheTextScrollsToKeepTheCaretInViewAndBackWhenItFits) {
    const std::string longText = "the quick brown fox jumps over the lazy dog";
    const auto field = Field(longText, 10, 10, 80, 22);
    Focus(*field);
    // Down moves the caret to the end of the long text, which forces the line to scroll left.
    Key(*field, Key::Down);
    const int64_t end = Width(longText);
    // The text starts at 3 + (80 - 6 - end - 1), so its end lands at 3 + 74 - 1 = 76, the same 80
    // - 4 at which the caret line is drawn next.
    EXPECT_EQ(TextX(*field), 3 + (80 - 3 - 3 - end - 1)) << "the caret at width - 4";
    EXPECT_EQ(Drawn(Painted(*field), "DrawLine", 0x000000)[0].Numbers[0], 80 - 4);
    // Up moves the caret back to 0, which scrolls the line back to the margin.
    Key(*field, Key::Up);
    EXPECT_EQ(TextX(*field), 3) << "the caret at the left margin";

    const auto fits = Field("short", 10, 40, 150, 22);
    Focus(*fits);
    Key(*fits, Key::Down);
    // Text that fits never scrolls, even with the caret at its end.
    EXPECT_EQ(TextX(*fits), 3);
}

TEST_F(PL2TextFieldMouseTest, RemovingTextKeepsTheCaretInViewAsTheLineShrinks) {
    const std::string longText = "the quick brown fox jumps over the lazy dog";
    const struct {
        const char* What;
        void (*Remove)(ProbedField&);
    } removals[] = {
        {"Backspace",
         [](ProbedField& f) {
             // 30 Backspaces from the end of the 43-character text leave its first 13 characters.
             for (int i = 0; i < 30; ++i) {
                 Key(f, Key::Backspace);
             }
         }},
        {"Delete",
         [](ProbedField& f) {
             // The caret is placed at 13 so the 30 Deletes remove the same tail the Backspaces do.
             f.selStart(13);
             for (int i = 0; i < 30; ++i) {
                 Key(f, Key::Delete);
             }
         }},
        {"a cut",
         [](ProbedField& f) {
             f.selStart(13);
             f.selLength(30);
             f.performMethod("cut", {});
         }},
    };
    // Each road of removal must leave "the quick bro" with its single caret still at x 76, the
    // right-edge spot it had before.
    for (const auto& removal : removals) {
        const auto field = Field(longText, 10, 10, 80, 22);
        Focus(*field);
        Key(*field, Key::Down);
        removal.Remove(*field);
        EXPECT_EQ(field->Text(), "the quick bro") << removal.What;
        const auto caret = Drawn(Painted(*field), "DrawLine", 0x000000);
        ASSERT_EQ(caret.size(), 1U) << removal.What;
        EXPECT_EQ(caret[0].Numbers[0], 80 - 4) << removal.What << ": the end at the right edge";
    }
}

TEST_F(PL2TextFieldMouseTest, OneClickPlacesTheCaretTwoSelectAWordThreeEverythingFourNothing) {
    const auto field = Field("abc def");
    struct Case {
        bool Taken;
        const char* Shown;
    };
    // The first click places the caret, the second selects the word, the third selects everything,
    // and the fourth leaves everything selected. The third and fourth presses are not taken, and
    // the fifth starts the cycle again.
    const Case series[] = {
        {true, "abc d|ef"},   {true, "abc [def]"}, {false, "[abc def]"},
        {false, "[abc def]"}, {true, "abc d|ef"},
    };
    int click = 1;
    for (const Case& c : series) {
        EXPECT_EQ(ClickAt(*field, 5), c.Taken) << "click " << click;
        EXPECT_EQ(field->Shown(), c.Shown) << "click " << click;
        ++click;
    }
}

TEST_F(PL2TextFieldMouseTest, ADoubleClickSelectsTheSpaceSeparatedWordThatEndsAfterIt) {
    struct Case {
        const char* Text;
        int64_t Position;
        const char* Shown;
    };
    // Position 3 sits before the space, yet the selection is "def", the word ending after it.
    // Position 7 at the end selects nothing. In "ab  cd" the double click at 2 leaves a bare caret
    // between the two spaces.
    const Case cases[] = {
        {"abc def", 5, "abc [def]"},
        {"abc def", 3, "abc [def]"},
        {"abc def", 7, "abc def|"},
        {"ab  cd", 2, "ab | cd"},
    };
    for (const Case& c : cases) {
        const auto field = Field(c.Text);
        ClickAt(*field, c.Position);
        ClickAt(*field, c.Position);
        EXPECT_EQ(field->Shown(), c.Shown) << c.Text << " at " << c.Position;
        // Resetting the counter makes the next case's first click a single click again.
        toolkit::Plinth2Utilities::resetClickCounter();
    }
}

TEST_F(PL2TextFieldMouseTest, ASecondPressElsewhereStartsOverFromThere) {
    const auto field = Field("abc def");
    // The click at 5 still counts as the second click of the series, but because it lands
    // elsewhere it acts as a single click that moves the anchor.
    ClickAt(*field, 2);
    ClickAt(*field, 5);
    EXPECT_EQ(field->Shown(), "abc d|ef") << "a single click that moves the anchor";
    EXPECT_FALSE(ClickAt(*field, 5));
    EXPECT_EQ(field->Shown(), "[abc def]") << "the counter's third click selects everything";
}

TEST_F(PL2TextFieldMouseTest, ClicksFarApartInTimeAreSingleClicks) {
    const auto field = Field("abc def");
    ClickAt(*field, 5);
    // 600 ms between the clicks is enough for the counter to start over, so the second click is a
    // single click again.
    Clock().AdvanceMilliseconds(600);
    ClickAt(*field, 5);
    EXPECT_EQ(field->Shown(), "abc d|ef");
}

TEST_F(PL2TextFieldMouseTest, AClickOnAnUnfocusedFieldFocusesItWithTheCaretAtTheClick) {
    const auto field = Field("abcdef");
    EXPECT_TRUE(ClickAt(*field, 4));
    EXPECT_TRUE(field->hasFocus());
    // Unlike a focus from the keyboard, which selects everything, a click focuses with the caret
    // at the click.
    EXPECT_EQ(field->Shown(), "abcd|ef") << "not everything selected";
    EXPECT_EQ(Clock().PendingCountdowns(), 1) << "the release starts the blink";
}

TEST_F(PL2TextFieldMouseTest, AShiftClickLeavesCaretSelectionAndAnchorAsTheyWere) {
    const auto field = Field("abc def");
    ClickAt(*field, 5);
    // The wait keeps the Shift press from counting as a second click.
    Clock().AdvanceMilliseconds(600);
    // The Shift press is taken but leaves the caret where it was.
    EXPECT_TRUE(Press(*field, XFor("abc def", 1), true));
    EXPECT_EQ(field->Shown(), "abc d|ef");
    // The drag from there still runs from the anchor at 5, so dragging to 2 selects "c d".
    DragTo(*field, XFor("abc def", 2));
    EXPECT_EQ(field->Shown(), "ab[c d]ef") << "the drag runs from the earlier anchor";
}

TEST_F(PL2TextFieldMouseTest, ACharacterDragSelectsFromTheAnchorToThePointer) {
    const auto field = Field("abc def");
    Press(*field, XFor("abc def", 5));
    DragTo(*field, XFor("abc def", 2));
    EXPECT_EQ(field->Shown(), "ab[c d]ef");
    // Dragging back onto the anchor leaves a bare caret.
    DragTo(*field, XFor("abc def", 5));
    EXPECT_EQ(field->Shown(), "abc d|ef");
    field->DoMouseUp(XFor("abc def", 5), 10);
    // A release with no selection starts the blink countdown.
    EXPECT_EQ(Clock().PendingCountdowns(), 1);
}

TEST_F(PL2TextFieldMouseTest, AWordDragExtendsTheSelectionByWholeWords) {
    const std::string text = "hello brave world";
    const auto field = Field(text);
    ClickAt(*field, 8);
    // This press is the second of a series, so it selects the word "brave" and starts a word drag.
    Press(*field, XFor(text, 8));
    EXPECT_EQ(field->Shown(), "hello [brave] world");
    // Position 14 is inside "world", so the whole of "world" joins the selection.
    DragTo(*field, XFor(text, 14));
    EXPECT_EQ(field->Shown(), "hello [brave world]");
    // Dragging left of the anchor word keeps "brave" and extends the selection to the start of
    // "hello".
    DragTo(*field, XFor(text, 2));
    EXPECT_EQ(field->Shown(), "[hello brave] world");
    field->DoMouseUp(XFor(text, 2), 10);
    EXPECT_EQ(Clock().PendingCountdowns(), 0) << "a selection keeps the blink stopped";

    const auto same = Field("abc def");
    // With the flag false, position 5 gives the word "def": position 4, length 3.
    const auto range = same->selectWordRangeFromCharPosition(5, 5, false);
    EXPECT_EQ(range->position, 4);
    EXPECT_EQ(range->length, 3);
    // With the flag true at position 4, the space before it joins the range, which grows to all 7
    // characters and becomes the selection.
    const auto afterSpace = same->selectWordRangeFromCharPosition(4, 4, true);
    EXPECT_EQ(afterSpace->length, 7) << "the character before a position joins the range";
    EXPECT_EQ(same->Shown(), "[abc def]");
}

TEST_F(PL2TextFieldMouseTest, DraggingBeyondAnEdgeScrollsInGrowingStepsNoOftenerThanEvery11Ticks) {
    std::string text;
    for (int i = 0; i < 12; ++i) {
        // 12 repeats of "overflowing " give far wider text than the 100-pixel field.
        text += "overflowing ";
    }
    const auto field = Field(text, 10, 10, 100, 22);
    Press(*field, 20);
    // A drag inside the field, before any drags beyond the right edge.
    DragTo(*field, 30);
    // 200 ms are 12 ticks, 150 ms 9.
    const struct {
        int64_t Milliseconds;
        double TextX;
    } steps[] = {{0, 3}, {200, -2}, {200, -52}, {150, -52}, {50, -127}, {200, -239}, {200, -407}};
    for (const auto& step : steps) {
        Clock().AdvanceMilliseconds(step.Milliseconds);
        DragTo(*field, 120);
        EXPECT_EQ(TextX(*field), step.TextX) << "after " << step.Milliseconds << " ms";
    }
    // The lowest offset puts the text's end at 3 + 94 - 1 = 96, that is 100 - 4, the same
    // right-edge rule as the caret.
    const int64_t lowest = 3 + (100 - 6 - Width(text) - 1);
    for (int i = 0; i < 40; ++i) {
        Clock().AdvanceMilliseconds(200);
        DragTo(*field, 120);
    }
    EXPECT_EQ(TextX(*field), lowest) << "never further than the text's end";
    for (int i = 0; i < 40; ++i) {
        Clock().AdvanceMilliseconds(200);
        DragTo(*field, 0);
    }
    EXPECT_EQ(TextX(*field), 3) << "never further back than its start";
}

TEST_F(PL2TextFieldMouseTest, ThePointerIsAnIBeamOverTheField) {
    const auto field = Field("abc");
    field->DoMouseEnter();
    // Entering the field sets the I-beam cursor and leaving it restores the standard cursor.
    EXPECT_EQ(Canvas().MouseCursor(), platform::Canvas::Cursor::IBeam);
    field->DoMouseExit();
    EXPECT_EQ(Canvas().MouseCursor(), platform::Canvas::Cursor::Standard);
}

TEST_F(PL2TextFieldMouseTest, AFocusedFieldPaintsItsSelectionUnderTheTextInsideItsBorder) {
    const auto field = Field("abcdef", 10, 10, 150, 22);
    Focus(*field);
    field->selStart(1);
    field->selLength(3);
    field->Active(true);
    // Baseline 22 / 2 - 15 / 2 + 10 = 13.5, so 13; the line's top 3.
    const auto calls = Painted(*field);
    std::vector<std::string> names;
    for (const auto& call : calls) {
        names.push_back(call.Name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"FillRect", "FillRect", "DrawLayout", "DrawRect",
                                               "DrawLine"}))
        << "background, highlight, text, frame, top line";
    const auto highlight = Drawn(calls, "FillRect", 0xA2C9FF);
    ASSERT_EQ(highlight.size(), 1U);
    // The highlight starts at 3 + Width("a"), spans the widths of "bcd", and fills the 15-pixel
    // line from its top at 3.
    EXPECT_EQ(highlight[0].Numbers,
              (std::vector<double>{static_cast<double>(3 + Width("a")), 3,
                                   static_cast<double>(Width("abcd") - Width("a")), 15}));
    EXPECT_EQ(Drawn(calls, "DrawLayout", 0x191919)[0].Numbers[1], 13);
    // The frame is drawn from y 1 and the top line at y 0, both across the full 150-pixel width.
    EXPECT_EQ(Drawn(calls, "DrawRect", 0xC3C3C3)[0].Numbers, (std::vector<double>{0, 1, 150, 21}));
    EXPECT_EQ(Drawn(calls, "DrawLine", 0x7C7C7C)[0].Numbers, (std::vector<double>{0, 0, 150, 0}));

    field->Active(false);
    // In an inactive window the selection is filled in grey instead of the highlight colour.
    EXPECT_EQ(Drawn(Painted(*field), "FillRect", 0xDDDDDD).size(), 1U) << "inactive: grey";
    Unfocus();
    const auto unfocused = Painted(*field);
    // Without the focus there is no grey selection fill and no caret line.
    EXPECT_TRUE(Drawn(unfocused, "FillRect", 0xDDDDDD).empty());
    EXPECT_TRUE(Drawn(unfocused, "DrawLine", 0x000000).empty());
    field->Border = false;
    // Turning Border off removes the frame rectangle.
    EXPECT_TRUE(Drawn(Painted(*field), "DrawRect", 0xC3C3C3).empty());
}

TEST_F(PL2TextFieldMouseTest, AnEmptyFieldShowsItsMessageInGreyOnlyWithoutTheFocus) {
    const auto field = Field("");
    field->EmptyMessage = "Search";
    // Unfocused, the empty field draws its message once, in the grey message colour.
    const auto message = Drawn(Painted(*field), "DrawString", 0x777777);
    ASSERT_EQ(message.size(), 1U);
    EXPECT_EQ(message[0].Text, "Search");
    Focus(*field);
    const auto focused = Painted(*field);
    EXPECT_TRUE(Drawn(focused, "DrawString", 0x777777).empty());
    // With the focus the message disappears, leaving only the caret line.
    EXPECT_EQ(Drawn(focused, "DrawLine", 0x000000).size(), 1U) << "only the caret";
}

TEST_F(PL2TextFieldMouseTest, AutoSizeMeasuresThePlainTextAlsoWhenSecure) {
    const auto field = Field("secret");
    field->secure = true;
    // AutoSize runs with secure set, yet the width expected below is measured on the real text.
    field->AutoSize();
    toolkit::PL2Graphics measure;
    // The width is "secret"'s plain width plus 4, and the height is a default PL2Graphics text
    // height plus 4.
    EXPECT_EQ(field->width(), Width("secret") + 4);
    EXPECT_EQ(field->height(), measure.TextHeight() + 4);
}

}  // namespace
