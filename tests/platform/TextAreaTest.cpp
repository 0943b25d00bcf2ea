/*
 * Drives a live TextArea and a neighbouring TextField in a small window, using simulated keys and
 * typing. The tests check that styled content, RTF and plain text round-trip, and that the
 * selection counts characters and carries its style. They also cover the SelChange and TextChange
 * events, which steps undo can take back, KeyDown's power to keep a key out of the text, Tab's
 * move of focus, read-only behaviour, and the older style-run data. The fixture shows the window
 * before each test and closes it after. The last test shows that conversion also works in a window
 * that is never shown.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/desktop/EventSimulator.h"
#include "platform/desktop/Key.h"
#include "platform/desktop/TextArea.h"
#include "platform/desktop/TextField.h"
#include "platform/desktop/Window.h"
#include "platform/formats/RTFWriter.h"
#include "platform/formats/StyleRun.h"
#include "platform/formats/StyledText.h"

namespace {

using platform::Color;
using platform::EventSimulator;
using platform::StyledText;
using platform::StyleRun;
using platform::TextStyle;

// The window gives the tests its two controls through public pointers. The text field exists as a
// focus target for Tab and as a second undo subject.
class AreaWindow : public platform::Window {
public:
    std::shared_ptr<platform::TextArea> Area;
    std::shared_ptr<platform::TextField> Next;

protected:
    void Layout() override { SetSize(500, 400); }
    void CreateControls() override {
        // AddControl names each control and returns a shared pointer that the tests reach through
        // the window.
        Area = AddControl<platform::TextArea>("Area");
        Area->Bounds(10, 10, 400, 300);
        Next = AddControl<platform::TextField>("Next");
        Next->Bounds(10, 320, 200, 22);
    }
};

class TextAreaTest : public ::testing::Test {
protected:
    // mWindow is declared before mArea, so it is built first. mArea's initializer dereferences the
    // Area the window created, which would fail if the order of the two members changed.
    TextAreaTest() : mWindow(platform::Window::Make<AreaWindow>()), mArea(*mWindow->Area) {
        mWindow->Show();
    }
    ~TextAreaTest() override { mWindow->Close(); }

    // Builds a TextStyle with every field the tests compare, so the expected runs can be written
    // in one line each.
    static TextStyle Style(const std::string& font, float size, Color color, bool bold, bool italic,
                           bool underline) {
        TextStyle style;
        style.Font = font;
        style.Size = size;
        style.TextColor = color;
        style.Bold = bold;
        style.Italic = italic;
        style.Underline = underline;
        return style;
    }

    std::shared_ptr<AreaWindow> mWindow;
    platform::TextArea& mArea;
};

TEST_F(TextAreaTest, GivesBackTheRunsAndParagraphsItWasGiven) {
    StyledText text;
    text.AppendRun(StyleRun{"Dear diary, ", TextStyle{}});
    text.AppendRun(
        StyleRun{"today", Style("DejaVu Serif", 18, Color::RGB(60, 118, 192), true, false, true)});
    text.AppendRun(StyleRun{" was grand.\n", Style("System", 0, Color(), false, true, false)});
    text.AppendRun(StyleRun{"Grüße 🌙", Style("Helvetica", 12.5f, Color(), false, false, false)});
    // Paragraph 1 begins after "grand.\n", so the centring applies only to the last paragraph.
    text.SetParagraphAlignment(1, platform::Paragraph::kCentre);
    mArea.StyledContent(text);
    EXPECT_EQ(mArea.StyledContent(), text);
    // The RTF the area gives back is exactly what RTFWriter writes for the same content.
    EXPECT_EQ(mArea.RTFText(), platform::RTFWriter::Write(text));
    EXPECT_EQ(mArea.Text(), "Dear diary, today was grand.\nGrüße 🌙");
    // Feeding the area its own RTF must lose nothing: runs, fonts, the fractional size, colour and
    // alignment all survive.
    mArea.RTFText(mArea.RTFText());
    EXPECT_EQ(mArea.StyledContent(), text);
}

TEST_F(TextAreaTest, SelectionCountsCharactersAndReadingItsStyleChangesNothing) {
    StyledText text;
    text.AppendRun(StyleRun{"ab\n", TextStyle{}});
    text.AppendRun(StyleRun{"ü🌙bold", Style("System", 0, Color(), true, false, false)});
    mArea.StyledContent(text);
    // Positions count characters: "ab\n" is three, so the selection starts at the next character.
    // Its length of 2 covers two characters that take several bytes each.
    mArea.SelStart(3);
    mArea.SelLength(2);
    EXPECT_EQ(mArea.SelText(), "ü🌙");
    EXPECT_EQ(mArea.SelStart(), 3);
    EXPECT_EQ(mArea.SelLength(), 2);
    EXPECT_TRUE(mArea.SelBold());
    EXPECT_EQ(mArea.SelTextFont(), "System");
    EXPECT_EQ(mArea.SelTextSize(), 0);
    // Reading SelBold, SelTextFont and SelTextSize must not split or restyle runs, so the content
    // stays equal to what was set.
    EXPECT_EQ(mArea.StyledContent(), text) << "reading the selection's style reformats nothing";
}

TEST_F(TextAreaTest, StylesAreSetAndToggledOnTheSelection) {
    mArea.Text("one two three");
    // Selecting characters 4 to 7 picks "two", which splits the text into three runs: "one ",
    // "two" and " three".
    mArea.SelStart(4);
    mArea.SelLength(3);
    mArea.ToggleSelectionBold();
    mArea.ToggleSelectionItalic();
    mArea.SelTextSize(24);
    mArea.SelTextFont("DejaVu Serif");
    mArea.SelTextColor(Color::RGB(200, 0, 0));
    EXPECT_TRUE(mArea.SelBold());
    // Bold is toggled a second time and so ends up off, while italic, size, font and colour stay
    // applied.
    mArea.ToggleSelectionBold();
    EXPECT_FALSE(mArea.SelBold());
    const StyledText content = mArea.StyledContent();
    const std::vector<StyleRun>& runs = content.Runs();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[1].Text, "two");
    EXPECT_EQ(runs[1].Style, Style("DejaVu Serif", 24, Color::RGB(200, 0, 0), false, true, false));
    // The styles applied to the selection do not spill into the text after it.
    EXPECT_EQ(runs[2].Style, TextStyle{});
}

// The program's own change of the style at the caret is told too: what shows that style follows.
TEST_F(TextAreaTest, SelChangeFollowsMovesByCodeAndTextChangeFollowsTyping) {
    std::vector<std::string> log;
    // The log records the caret position at each SelChange. It is cleared after Text("hello"), so
    // only the calls that follow count.
    mArea.SelChange = [&] { log.push_back("SelChange " + std::to_string(mArea.SelStart())); };
    mArea.TextChange = [&] { log.push_back("TextChange"); };
    mArea.Text("hello");
    log.clear();
    mArea.SelStart(5);
    // Setting the caret to where it already is raises no second SelChange.
    mArea.SelStart(5);
    EventSimulator::Type(mArea, "!");
    // Typing "!" moved the caret to 6 before TextChange fired. Setting bold at the caret by code
    // then raises SelChange once more.
    mArea.SelBold(true);
    EXPECT_EQ(
        log, (std::vector<std::string>{"SelChange 5", "SelChange 6", "TextChange", "SelChange 6"}));
}

// Ctrl+Z and Ctrl+Shift+Z as the user presses them in the focused control.
void Undo(platform::Control& control) {
    // Both helpers send the keys to the given control, so that control must hold the focus for
    // them to act.
    EventSimulator::Key(control, "z", {.Ctrl = true});
}

void Redo(platform::Control& control) {
    EventSimulator::Key(control, "z", {.Shift = true, .Ctrl = true});
}

TEST_F(TextAreaTest, UndoTakesBackOnlyTypingNeverTextThatTheProgramPutIn) {
    // Each way of loading text by code is tried in turn, inside one loop over the same area.
    // Earlier typing is done before each load, so the test can check that the load also wipes that
    // history.
    const std::vector<std::pair<const char*, std::function<void()>>> loads = {
        {"Text", [&] { mArea.Text("First text of the day."); }},
        {"RTFText", [&] { mArea.RTFText("{\\rtf1\\ansi First text of the day.}"); }},
        {"StyledContent",
         [&] {
             StyledText text;
             text.AppendRun(StyleRun{"First text of the day.", TextStyle{}});
             mArea.StyledContent(text);
         }},
    };
    mArea.SetFocus();
    for (const auto& [name, load] : loads) {
        SCOPED_TRACE(name);
        EventSimulator::Type(mArea, "earlier typing");
        load();
        Undo(mArea);
        // The load wiped the history, so this undo finds nothing and neither the earlier typing
        // nor the old text returns.
        EXPECT_EQ(mArea.Text(), "First text of the day.") << "nothing to take back";
        // Character 22 is the end of "First text of the day.", so " More." is appended.
        mArea.SelStart(22);
        EventSimulator::Type(mArea, " More.");
        Undo(mArea);
        EXPECT_EQ(mArea.Text(), "First text of the day.");
        Undo(mArea);
        EXPECT_EQ(mArea.Text(), "First text of the day.");
        Redo(mArea);
        EXPECT_EQ(mArea.Text(), "First text of the day. More.");
        mArea.Text("");
        Undo(mArea);
        EXPECT_EQ(mArea.Text(), "") << "emptying by code is no step either";
    }
}

TEST_F(TextAreaTest, UndoTakesBackNothingTypedBeforeTheAreaLastTurnedEditable) {
    mArea.SetFocus();
    // The area is editable from the start, so ReadOnly(false) here changes nothing.
    EventSimulator::Type(mArea, "saved");
    mArea.ReadOnly(false);
    EventSimulator::Type(mArea, " words");
    // One undo empties the area, which shows that the typing from before ReadOnly(false) is still
    // in the history.
    Undo(mArea);
    EXPECT_EQ(mArea.Text(), "") << "an area that stays editable keeps its history";
    Redo(mArea);
    ASSERT_EQ(mArea.Text(), "saved words");

    // Turning the area read-only and then editable again drops the whole history, so neither undo
    // nor redo changes the text afterwards.
    mArea.ReadOnly(true);
    Undo(mArea);
    EXPECT_EQ(mArea.Text(), "saved words") << "a read-only area takes nothing back";
    mArea.ReadOnly(false);
    Undo(mArea);
    EXPECT_EQ(mArea.Text(), "saved words");
    Redo(mArea);
    EXPECT_EQ(mArea.Text(), "saved words");
    EventSimulator::Type(mArea, " more");
    Undo(mArea);
    EXPECT_EQ(mArea.Text(), "saved words") << "new typing is no part of the old step";
    Undo(mArea);
    EXPECT_EQ(mArea.Text(), "saved words");
}

TEST_F(TextAreaTest, UndoInATextFieldTakesBackOnlyTyping) {
    platform::TextField& field = *mWindow->Next;
    field.SetFocus();
    EventSimulator::Type(field, "earlier");
    field.Text("set");
    Undo(field);
    EXPECT_EQ(field.Text(), "set");
    field.SelStart(3);
    EventSimulator::Type(field, " typed");
    Undo(field);
    EXPECT_EQ(field.Text(), "set");
    Redo(field);
    EXPECT_EQ(field.Text(), "set typed");
}

TEST_F(TextAreaTest, KeyDownTellsReturnFromEnterAndMayKeepAKeyFromTheText) {
    std::vector<char32_t> keys;
    // The handler logs every key. It returns true only for Enter, which keeps Enter out of the
    // text while Return still inserts a line break.
    mArea.KeyDown = [&](const std::string& key) {
        keys.push_back(platform::Key::Code(key));
        return platform::Key::Code(key) == platform::Key::Enter;
    };
    mArea.Text("a");
    mArea.SelStart(1);
    EventSimulator::Key(mArea, EventSimulator::SpecialKey::Return);
    EventSimulator::Key(mArea, EventSimulator::SpecialKey::Enter);
    EXPECT_EQ(keys, (std::vector<char32_t>{platform::Key::Return, platform::Key::Enter}));
    // Only Return's line feed reached the text.
    EXPECT_EQ(mArea.Text(), "a\n");
}

TEST_F(TextAreaTest, TabMovesTheFocusAndReadOnlyKeepsTheTextButNotTheSelection) {
    mArea.SetFocus();
    ASSERT_TRUE(mArea.HasFocus());
    // Tab moves focus to the next control and puts no tab character into the area.
    EventSimulator::Key(mArea, EventSimulator::SpecialKey::Tab);
    EXPECT_TRUE(mWindow->Next->HasFocus());
    EXPECT_EQ(mArea.Text(), "");
    mArea.ReadOnly(true);
    // A read-only area still takes text set by code, ignores typing, and still lets a selection be
    // made and read.
    mArea.Text("fixed");
    EventSimulator::Type(mArea, "x");
    EXPECT_EQ(mArea.Text(), "fixed");
    mArea.SelStart(1);
    mArea.SelLength(3);
    EXPECT_EQ(mArea.SelText(), "ixe");
}

TEST_F(TextAreaTest, OlderStyleRunDataFormatsPlainText) {
    // One element: from byte 0, face bold, size 14, red 0xFFFF.
    const std::string data(
        "\x00\x01"
        "\x00\x00\x00\x00"
        "\x00\x10"
        "\x00\x0c"
        "\x00\x00"
        "\x01"
        "\x00"
        "\x00\x0e"
        "\xff\xff"
        "\x00\x00"
        "\x00\x00",
        22);
    mArea.SetTextAndStyle("Old entry", data);
    const StyledText old = mArea.StyledContent();
    ASSERT_EQ(old.Runs().size(), 1u);
    EXPECT_EQ(old.Runs()[0].Style, Style("System", 14, Color::RGB(255, 0, 0), true, false, false));
    // Empty style data gives one run in the default style, replacing the styled run from the
    // previous call.
    mArea.SetTextAndStyle("Plain", "");
    const StyledText plain = mArea.StyledContent();
    ASSERT_EQ(plain.Runs().size(), 1u);
    EXPECT_EQ(plain.Runs()[0].Style, TextStyle{});
}

}  // namespace

namespace {

TEST(HiddenTextAreaTest, ConvertsStyledTextInAWindowThatNeverShows) {
    // The window is made but never shown. Close is still called before the test ends.
    const auto window = platform::Window::Make<AreaWindow>();
    StyledText text;
    TextStyle italic;
    italic.Italic = true;
    text.AppendRun(StyleRun{"unseen ", TextStyle{}});
    text.AppendRun(StyleRun{"but kept", italic});
    window->Area->StyledContent(text);
    EXPECT_EQ(window->Area->StyledContent(), text);
    EXPECT_FALSE(window->Visible());
    window->Close();
}

}  // namespace
