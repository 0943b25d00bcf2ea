// The formatting row in write mode: it shows the style at the caret without touching the text,
// and styles the selection when the user changes a control.
#include <cmath>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "MainWindowFixture.h"
#include "platform/desktop/EventSimulator.h"
#include "platform/desktop/FontList.h"
#include "platform/values/Color.h"
#include "platform/values/Text.h"

namespace mainwindow_testing {
namespace {

using mainwindow::FormattingRow;
using mainwindow::MainWindow;
using mainwindow::ReadWritePane;
using platform::Color;
using platform::EventSimulator;

// Adds shortcuts to the read/write pane's text area and to setting its selection.
class FormattingTest : public MainWindowFixture {
public:
    platform::TextArea& Text() { return *ReadWrite().MainText(); }

    // Start is set before length. A length of 0 leaves a bare caret at `start`.
    void Select(int start, int length) {
        Text().SelStart(start);
        Text().SelLength(length);
    }
};

// The entry's text is "bold plain": characters 0–3 are bold DejaVu Serif and 4–9 are Liberation
// Mono, all \fs28, which RTF counts in half points, so 14.
TEST_F(FormattingTest, TheRowShowsTheStyleAtTheCaretAndNeverChangesTheText) {
    // "bold" in bold DejaVu Serif, " plain" in Liberation Mono, all at 14 points.
    AddEntry(Personal(), Today(),
             "{\\rtf1\\ansi{\\fonttbl{\\f0 DejaVu Serif;}{\\f1 Liberation Mono;}}\\fs28\\f0\\b "
             "bold\\b0\\f1  plain}");
    OpenWindow();
    // In read mode the row is not refreshed from the caret, so Bold keeps the value set by hand
    // here.
    Formatting().ECBold()->Value(true);
    Select(8, 0);
    EXPECT_TRUE(Formatting().ECBold()->Value()) << "read mode: the row is left alone";
    // Write mode begins on a selection of both fonts.
    Select(0, 10);
    const std::string rtf = Text().RTFText();

    // Entering write mode collapses the selection to a caret at 10, the end. The font shown is
    // therefore the last run's.
    ClickEdit();
    EXPECT_EQ(Text().SelStart(), 10);
    EXPECT_EQ(Formatting().ECTextFont()->Text(), "Liberation Mono") << "the caret is at the end";
    // Caret at 1, inside "bold": Bold is on and the size is 14 from \fs28.
    Select(1, 0);
    EXPECT_TRUE(Formatting().ECBold()->Value());
    EXPECT_EQ(Formatting().ECTextSize()->Text(), "14");
    // A selection collapsed to a caret at 7, inside " plain", must show that run's style: not
    // bold, not italic, Liberation Mono.
    Select(0, 10);
    Select(7, 0);
    EXPECT_FALSE(Formatting().ECBold()->Value());
    EXPECT_FALSE(Formatting().ECItalic()->Value());
    EXPECT_EQ(Formatting().ECTextFont()->Text(), "Liberation Mono");
    EXPECT_EQ(Text().RTFText(), rtf) << "showing the style changed the text";

    // Leaving write mode saves. The stored entry's getText is compared against the plain words.
    ClickEdit();
    EXPECT_EQ(EntriesOn(*Personal(), Today()).at(0)->getText(), "bold plain");
}

TEST_F(FormattingTest, OnAnExistingEntryTheFontAndSizeAtTheCaretShowAtOnce) {
    AddEntry(Personal(), Today(), kBoldPlainRTF);
    // \fs24 is 24 half points, which is why the row must show "12".
    AddEntry(Personal(), Day(5, 19),
             "{\\rtf1\\ansi{\\fonttbl{\\f0 Liberation Mono;}}\\f0\\fs24 twelve}");
    OpenWindow();
    ClickEdit();
    EXPECT_EQ(Formatting().ECTextFont()->Text(), "DejaVu Serif");
    EXPECT_EQ(Formatting().ECTextSize()->Text(), "14");
    ClickDay(Day(5, 19));
    ClickEdit();
    EXPECT_EQ(Formatting().ECTextFont()->Text(), "Liberation Mono");
    EXPECT_EQ(Formatting().ECTextSize()->Text(), "12");
    // Home puts the caret at the start. The entry is a single run, so the row must still show the
    // same font and size.
    EventSimulator::Key(Text(), EventSimulator::SpecialKey::Home);
    EXPECT_EQ(Formatting().ECTextFont()->Text(), "Liberation Mono");
    EXPECT_EQ(Formatting().ECTextSize()->Text(), "12");
    ClickEdit();

    // Written in the desktop's own font at its own size: the row shows that font and size.
    AddEntry(Personal(), Day(5, 18), "First text of the day.");
    ClickDay(Day(5, 18));
    ClickEdit();
    ASSERT_EQ(Text().SelTextFont(), "System");
    EXPECT_EQ(Formatting().ECTextFont()->Text(), platform::FontList::SystemFamily());
    EXPECT_EQ(Formatting().ECTextFont()->Text(), "DejaVu Sans");
    EXPECT_EQ(Formatting().ECTextSize()->Text(),
              std::to_string(std::lround(platform::FontList::SystemSize())));
    EXPECT_NE(Formatting().ECTextSize()->Text(), "0");
}

// "first" in DejaVu Serif at 12 points in black, " end" in bold italic Liberation Mono at 24
// points in red: typing goes on in the end's style.
const char* const kTwoStylesRTF =
    "{\\rtf1\\ansi{\\fonttbl{\\f0 DejaVu Serif;}{\\f1 Liberation Mono;}}"
    "{\\colortbl;\\red0\\green0\\blue0;\\red255\\green0\\blue0;}"
    "\\f0\\fs24\\cf1 first\\f1\\fs48\\cf2\\b\\i  end}";

// One way of entering write mode, with the style the row must then show and that typing must take.
struct WritingRoad {
    const char* Name;
    // From the window open on today's entry in read mode, on to writing begun.
    std::function<void(FormattingTest&)> Begin;
    // The style that typing then takes.
    const char* Font;
    // Kept as the row's text. The test also parses it with stoi to compare against the typed size.
    const char* Size;
    Color Colour;
    bool BoldItalic;
};

// Lets gtest print a road by its name in failure messages.
void PrintTo(const WritingRoad& road, std::ostream* out) {
    *out << road.Name;
}

class StyleAsWritingBeginsTest : public FormattingTest,
                                 public ::testing::WithParamInterface<WritingRoad> {};

// Every way into writing shows, in every control of the row, the style that typing takes: the
// style at the caret, never the one the caret was at before it moved to the end.
TEST_P(StyleAsWritingBeginsTest, TheRowShowsWhereTypingGoes) {
    // Both entries share kTwoStylesRTF, so a road that switches to the other day expects the same
    // end style.
    const WritingRoad& road = GetParam();
    AddEntry(Personal(), Today(), kTwoStylesRTF);
    AddEntry(Personal(), Day(5, 19), kTwoStylesRTF);
    // The preferred font and size matter only on a road that begins writing in an empty entry,
    // where typing takes DejaVu Serif 16 in black, not bold.
    mServices->Preferences()->SetString("defaultTextFont", "DejaVu Serif");
    mServices->Preferences()->SetNumber("defaultTextFontSize", 16);
    OpenWindow();
    road.Begin(*this);
    // Each road must leave the pane writing before the row is checked.
    ASSERT_EQ(ReadWrite().ReadWriteMode(), ReadWritePane::kWriteMode);
    const FormattingRow& row = Formatting();
    EXPECT_EQ(row.ECTextFont()->Text(), road.Font);
    EXPECT_EQ(row.ECTextSize()->Text(), road.Size);
    EXPECT_EQ(row.ECTextColor()->getColor(), road.Colour);
    EXPECT_EQ(row.ECBold()->Value(), road.BoldItalic);
    EXPECT_EQ(row.ECItalic()->Value(), road.BoldItalic);
    EXPECT_FALSE(row.ECUnderline()->Value());

    // What is typed now comes out as the row said.
    Type("Z");
    // The length is counted in characters, not bytes. The last character is the "Z" just typed,
    // and its style must match what the row showed.
    const int end = static_cast<int>(platform::Text::CharacterCount(Text().Text()));
    Select(end - 1, 1);
    EXPECT_EQ(Text().SelTextFont(), road.Font);
    EXPECT_EQ(std::lround(Text().SelTextSize()), std::stoi(road.Size));
    EXPECT_EQ(Text().SelTextColor(), road.Colour);
    EXPECT_EQ(Text().SelBold(), road.BoldItalic);
}

const Color kRed = Color::RGB(255, 0, 0);
const Color kBlack = Color::RGB(0, 0, 0);

// Every road except the new book expects the end run's style: \f1 Liberation Mono, \fs48 is 24
// points, \cf2 is the second colour table entry (255,0,0), and \b\i.
const WritingRoad kWritingRoads[] = {
    // As the journal opens, the caret is at the start.
    {"EditAsTheJournalOpens", [](auto& t) { t.ClickEdit(); }, "Liberation Mono", "24", kRed, true},
    {"EditAfterEnterWithTheCaretAtTheStart",
     [](auto& t) {
         // Whatever Enter does with the caret at the start, the road must end in write mode with
         // the row showing the end style.
         t.ClickEdit();
         EventSimulator::Key(t.Text(), EventSimulator::SpecialKey::Home);
         EventSimulator::Key(t.Text(), EventSimulator::SpecialKey::Enter);
         t.ClickEdit();
     },
     "Liberation Mono", "24", kRed, true},
    {"TodaysEntry",
     [](auto& t) {
         // The caret is put at the start in read mode before the toolbar's newentry command.
         // Writing must still begin showing the end style.
         t.Select(0, 0);
         t.Window().MainToolbar()->performSelector("newentry");
     },
     "Liberation Mono", "24", kRed, true},
    {"AnotherDayClickedWhileWriting",
     [](auto& t) {
         // The caret is left at the start before another day is clicked. That day's entry must
         // open for writing with the end style, not the old caret's style.
         t.ClickEdit();
         EventSimulator::Key(t.Text(), EventSimulator::SpecialKey::Home);
         t.ClickDay(MainWindowFixture::Day(5, 19));
         t.ClickEdit();
     },
     "Liberation Mono", "24", kRed, true},
    {"ASearchResult",
     [](auto& t) {
         // Search for "first", then double-click near the top of the result list to open it, and
         // write.
         EventSimulator::ClickTab(*t.Window().ContentMode(), MainWindow::kSearchTab);
         t.Search().EditSearch()->Text("first");
         t.Search().SearchBtn()->Push();
         EventSimulator::DoubleClick(*t.Search().SearchResultList(), 300, 10);
         t.ClickEdit();
     },
     "Liberation Mono", "24", kRed, true},
    {"ABrowseResult",
     [](auto& t) {
         // Double-click near the top of the browse list, then write.
         EventSimulator::ClickTab(*t.Window().ContentMode(), MainWindow::kBrowseTab);
         EventSimulator::DoubleClick(*t.Browse().BrowseList(), 300, 10);
         t.ClickEdit();
     },
     "Liberation Mono", "24", kRed, true},
    {"ANewBookAfterWritingInRed",
     [](auto& t) {
         // Writing starts in today's styled entry before the new book is made. The new book's
         // empty entry must take the preferred default, not the red bold italic used before.
         t.ClickEdit();
         t.Window().MainToolbar()->performSelector("newBook");
         EventSimulator::Type(*t.Books().BookList()->ActiveCell(), "Dreams");
         EventSimulator::Key(*t.Books().BookList()->ActiveCell(),
                             EventSimulator::SpecialKey::Return);
         t.PressBook(1);
         t.ClickEdit();
     },
     "DejaVu Serif", "16", kBlack, false},
};

// Each instance is named after its road's Name field.
INSTANTIATE_TEST_SUITE_P(Roads, StyleAsWritingBeginsTest, ::testing::ValuesIn(kWritingRoads),
                         [](const auto& param) { return std::string(param.param.Name); });

// Select(6, 5) picks "words" in "plain words" and Select(0, 5) picks "plain". For each button, the
// first click must style "words" only, and a second click must remove the style.
TEST_F(FormattingTest, TheStyleButtonsToggleTheSelection) {
    AddEntry(Personal(), Today(), "plain words");
    OpenWindow();
    ClickEdit();
    struct Case {
        std::shared_ptr<platform::ToggleButton> Button;
        // Pointer to the TextArea getter that reports the same style as the button.
        bool (platform::TextArea::*Style)() const;
    };
    const Case cases[] = {{Formatting().ECBold(), &platform::TextArea::SelBold},
                          {Formatting().ECUnderline(), &platform::TextArea::SelUnderline},
                          {Formatting().ECItalic(), &platform::TextArea::SelItalic}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Button->Name());
        // Select(6, 5) selects "words". Clicking the button applies the style to that selection.
        Select(6, 5);
        EventSimulator::Click(*c.Button, 10, 10);
        EXPECT_TRUE(c.Button->Value());
        EXPECT_TRUE((Text().*c.Style)());
        Select(0, 5);
        // Moving the selection onto "plain" must turn the button's value back off.
        EXPECT_FALSE(c.Button->Value()) << "the plain word shows plain";
        Select(6, 5);
        EXPECT_TRUE(c.Button->Value());
        // Clicking the button again, with "words" selected, removes the style from that selection.
        EventSimulator::Click(*c.Button, 10, 10);
        EXPECT_FALSE(c.Button->Value());
        EXPECT_FALSE((Text().*c.Style)());
    }
    // Clicking the buttons must not end writing.
    EXPECT_EQ(ReadWrite().ReadWriteMode(), ReadWritePane::kWriteMode);
}

TEST_F(FormattingTest, TheMenusAndTheWellStyleTheSelection) {
    AddEntry(Personal(), Today(), "plain words");
    OpenWindow();
    ClickEdit();
    Select(6, 5);
    // Row 3 of the size menu must apply 12 points. Row 2 of the font menu is Liberation Mono, in
    // the order the last test of this file checks.
    Formatting().ECTextSize()->ListIndex(3);
    EXPECT_EQ(Text().SelTextSize(), 12);
    Formatting().ECTextFont()->ListIndex(2);
    EXPECT_EQ(Text().SelTextFont(), "Liberation Mono");
    // Sets the colour the presenter will answer when the well's click asks for a colour.
    mPresenter.AnswerColor(Color::RGB(200, 30, 40));
    EventSimulator::Click(*Formatting().ECTextColor(), 30, 10);
    EXPECT_EQ(Text().SelTextColor(), Color::RGB(200, 30, 40));
    EXPECT_EQ(Formatting().ECTextColor()->getColor(), Color::RGB(200, 30, 40));

    // "plain" keeps its original colour. A caret at 7, inside "words", must show all three styles
    // applied to "words" again.
    Select(0, 5);
    EXPECT_NE(Formatting().ECTextColor()->getColor(), Color::RGB(200, 30, 40));
    Select(7, 0);
    EXPECT_EQ(Formatting().ECTextSize()->Text(), "12");
    EXPECT_EQ(Formatting().ECTextFont()->Text(), "Liberation Mono");
    EXPECT_EQ(Formatting().ECTextColor()->getColor(), Color::RGB(200, 30, 40));
    // Styling changes attributes only, never the characters.
    EXPECT_EQ(Text().Text(), "plain words");
}

TEST_F(FormattingTest, AnEmptyEntryBeginsInThePreferredFontAndSizeWhenTheyAreUsable) {
    struct Case {
        const char* Font;
        std::optional<int64_t> Size;
        const char* TypedFont;
        double TypedSize;
    };
    // Preferences persist across rows, so each row sets or overrides what the one before set. An
    // unset, unknown or empty font, or a size of 0 or below, must fall back to the area's default,
    // "System" at 0.
    const Case cases[] = {
        {nullptr, std::nullopt, "System", 0},
        {"DejaVu Serif", 16, "DejaVu Serif", 16},
        {"No Such Font", 0, "System", 0},
        {"", -3, "System", 0},
    };
    OpenWindow();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Font != nullptr ? c.Font : "(none)");
        auto& preferences = *mServices->Preferences();
        // A null font or empty size means that preference is not set in this row.
        if (c.Font != nullptr) {
            preferences.SetString("defaultTextFont", c.Font);
        }
        if (c.Size) {
            preferences.SetNumber("defaultTextFontSize", *c.Size);
        }
        // Type one character and select it to read the style typing took.
        ClickEdit();
        Type("x");
        Select(0, 1);
        EXPECT_EQ(Text().SelTextFont(), c.TypedFont);
        EXPECT_EQ(Text().SelTextSize(), c.TypedSize);
        EXPECT_EQ(Text().SelTextColor(), Color::RGB(0, 0, 0));
        // The area's own default shows as the font and size it stands for.
        EXPECT_EQ(Formatting().ECTextFont()->Text(),
                  c.TypedFont == std::string("System") ? "DejaVu Sans" : c.TypedFont);
        EXPECT_EQ(Formatting().ECTextSize()->Text(),
                  std::to_string(c.TypedSize > 0 ? std::lround(c.TypedSize)
                                                 : std::lround(platform::FontList::SystemSize())));
        // Deleting the only character and leaving write mode stores nothing. Each row therefore
        // begins with today empty.
        Select(0, 1);
        EventSimulator::Key(Text(), EventSimulator::SpecialKey::Backspace);
        ClickEdit();
        ASSERT_EQ(ReadWrite().ReadWriteMode(), ReadWritePane::kReadMode);
        ASSERT_TRUE(Personal()->getEntryList().empty());
    }
}

// A default chosen in the preferences while an entry is being written reaches the words typed
// next, wherever typing still had the default in force; what the person styled keeps its style.
TEST_F(FormattingTest, ADefaultFontOrSizeChosenWhileWritingReachesWhatIsTypedNext) {
    OpenWindow();
    // Hooks the services' notice of a new default style to the pane, so that
    // DefaultTextStyleChosen below reaches the text.
    mServices->DefaultTextStyleChosenTo = [&] { ReadWrite().DefaultStyleChosen(); };
    auto& preferences = *mServices->Preferences();
    // Each run of the text as "words|font|size".
    const auto runs = [&] {
        std::vector<std::string> found;
        const platform::StyledText content = Text().StyledContent();
        for (const auto& run : content.Runs()) {
            found.push_back(run.Text + "|" + run.Style.Font + "|" +
                            std::to_string(std::lround(run.Style.Size)));
        }
        return found;
    };
    struct Case {
        const char* What;
        std::function<void()> Before;
        std::vector<std::string> Runs;
    };
    // A style the person set is kept, and only the parts left at the default take the new one.
    // Example: with size 24 set, "new" takes DejaVu Serif but stays at 24. With only the font set,
    // "new" takes 18 but stays in Liberation Mono.
    const Case cases[] = {
        {"an empty entry", [] {}, {"new|DejaVu Serif|18"}},
        {"after words at the old default",
         [&] { Type("old "); },
         {"old |System|0", "new|DejaVu Serif|18"}},
        {"a size chosen for the entry",
         [&] {
             Text().SelTextSize(24);
             Type("big ");
         },
         {"big |System|24", "new|DejaVu Serif|24"}},
        {"a font chosen for the entry",
         [&] { Text().SelTextFont("Liberation Mono"); },
         {"new|Liberation Mono|18"}},
        {"selected words",
         [&] {
             Type("old");
             Select(0, 3);
         },
         {"new|System|0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // Reset to the area's default before writing begins, so "old" text carries System at 0.
        preferences.SetString("defaultTextFont", "System");
        preferences.SetNumber("defaultTextFontSize", 0);
        ClickEdit();
        ASSERT_EQ(ReadWrite().ReadWriteMode(), ReadWritePane::kWriteMode);
        c.Before();
        preferences.SetString("defaultTextFont", "DejaVu Serif");
        preferences.SetNumber("defaultTextFontSize", 18);
        mServices->DefaultTextStyleChosen();
        Type("new");
        EXPECT_EQ(runs(), c.Runs);
        // A size of 0 means the desktop size, so the row must show that size rounded.
        EXPECT_EQ(Formatting().ECTextSize()->Text(),
                  std::to_string(std::lround(Text().SelTextSize() > 0
                                                 ? Text().SelTextSize()
                                                 : platform::FontList::SystemSize())))
            << "the row shows what typing takes";
        // Clearing the text and leaving write mode stores nothing, so the next case starts empty
        // again.
        Text().SelectAll();
        EventSimulator::Key(Text(), EventSimulator::SpecialKey::Backspace);
        ClickEdit();
        ASSERT_TRUE(Personal()->getEntryList().empty());
    }

    // Read mode has no typing to change; writing begun afterwards takes the new default.
    preferences.SetNumber("defaultTextFontSize", 12);
    mServices->DefaultTextStyleChosen();
    EXPECT_EQ(Text().Text(), "");
    ClickEdit();
    Type("later");
    EXPECT_EQ(runs(), (std::vector<std::string>{"later|DejaVu Serif|12"}));
}

// A key or command that moves nothing can still give up the style set for typing in an empty
// entry: the row follows, so what it shows is what typing then takes.
TEST_F(FormattingTest, TheRowFollowsTheTypingStyleAKeyThatMovesNothingGivesUp) {
    mServices->Preferences()->SetString("defaultTextFont", "DejaVu Serif");
    mServices->Preferences()->SetNumber("defaultTextFontSize", 16);
    OpenWindow();
    // Three ways, in an empty entry, that move no caret and select no text.
    const std::vector<std::pair<const char*, std::function<void()>>> keys = {
        {"Down", [&] { EventSimulator::Key(Text(), EventSimulator::SpecialKey::Down); }},
        {"Ctrl+A", [&] { EventSimulator::Key(Text(), "a", {.Ctrl = true}); }},
        {"Select All", [&] { EXPECT_TRUE(Choose("EditSelectAll")); }},
    };
    for (const auto& [name, key] : keys) {
        SCOPED_TRACE(name);
        ClickEdit();
        // On entering write mode the row shows the preferred size, 16.
        ASSERT_EQ(Formatting().ECTextSize()->Text(), "16");
        key();
        // The row is captured before typing, then compared against what typing actually took.
        const std::string shownFont = Formatting().ECTextFont()->Text();
        const std::string shownSize = Formatting().ECTextSize()->Text();
        Type("x");
        Select(0, 1);
        // The same mapping the row uses: "System" means the desktop family, and a size of 0 or
        // below means the desktop size.
        const std::string typedFont = Text().SelTextFont() == "System"
                                          ? platform::FontList::SystemFamily()
                                          : Text().SelTextFont();
        const double typedSize =
            Text().SelTextSize() > 0 ? Text().SelTextSize() : platform::FontList::SystemSize();
        EXPECT_EQ(shownFont, typedFont);
        EXPECT_EQ(shownSize, std::to_string(std::lround(typedSize)));
        // The selected "x" is deleted, so leaving write mode stores no entry for the next key.
        EventSimulator::Key(Text(), EventSimulator::SpecialKey::Backspace);
        ClickEdit();
        ASSERT_TRUE(Personal()->getEntryList().empty());
    }
}

// A choice made with the mouse in any formatting control.
struct PointerChoice {
    const char* Name;
    std::function<void(FormattingTest&)> Choose;
    // Whether the selected text has the style chosen.
    std::function<bool(platform::TextArea&)> Styled;
};

void PrintTo(const PointerChoice& choice, std::ostream* out) {
    *out << choice.Name;
}

class PointerChoiceTest : public FormattingTest,
                          public ::testing::WithParamInterface<PointerChoice> {};

// After a choice with the mouse the keyboard is back in the text, caret where it was, even when a
// menu held it (reached with Tab) before; what is typed next goes into the text in that style.
TEST_P(PointerChoiceTest, GivesTheKeyboardBackToTheTextAndTypingTakesTheStyle) {
    AddEntry(Personal(), Today(), "plain words");
    OpenWindow();
    ClickEdit();
    // The keyboard is put in turn on the text, the size menu and the font menu before the mouse
    // choice is made.
    for (const auto& holder : std::vector<std::shared_ptr<platform::Control>>{
             ReadWrite().MainText(), Formatting().ECTextSize(), Formatting().ECTextFont()}) {
        SCOPED_TRACE(holder->Name() + " held the keyboard");
        // Select(5, 0) puts the caret right after "plain".
        Select(5, 0);
        holder->SetFocus();
        ASSERT_TRUE(holder->HasFocus());
        GetParam().Choose(*this);
        EXPECT_TRUE(Text().HasFocus())
            << (Window().FocusedControl() ? Window().FocusedControl()->Name() : "none");
        EXPECT_EQ(Text().SelStart(), 5);
        EXPECT_EQ(Text().SelLength(), 0);
        // Keys go to the window, so they reach the text only if the keyboard really came back to
        // it.
        for (const char* key : {" ", "n", "e", "w"}) {
            EventSimulator::Key(Window(), key);
        }
        EXPECT_EQ(Text().Text(), "plain new words");
        // "plain new words": Select(6, 3) picks "new". The next Select(6, 4) picks "new " and
        // deletes it, restoring "plain words" for the next holder.
        Select(6, 3);
        EXPECT_TRUE(GetParam().Styled(Text()));
        Select(6, 4);
        EventSimulator::Key(Text(), EventSimulator::SpecialKey::Backspace);
        ASSERT_EQ(Text().Text(), "plain words");
    }
}

const PointerChoice kPointerChoices[] = {
    {"Size",
     [](FormattingTest& t) {
         // ASSERT inside the lambda returns only from the lambda. Row 15 of the size menu must
         // read "24".
         ASSERT_TRUE(EventSimulator::ChooseRow(*t.Formatting().ECTextSize(), 15));
         ASSERT_EQ(t.Formatting().ECTextSize()->Text(), "24");
     },
     [](platform::TextArea& text) { return text.SelTextSize() == 24; }},
    {"Font",
     [](FormattingTest& t) {
         // Row 2 of the font menu must be Liberation Mono, matching the listing order checked
         // below.
         ASSERT_TRUE(EventSimulator::ChooseRow(*t.Formatting().ECTextFont(), 2));
         ASSERT_EQ(t.Formatting().ECTextFont()->Text(), "Liberation Mono");
     },
     [](platform::TextArea& text) { return text.SelTextFont() == "Liberation Mono"; }},
    {"Colour",
     [](FormattingTest& t) {
         t.mPresenter.AnswerColor(Color::RGB(200, 30, 40));
         EventSimulator::Click(*t.Formatting().ECTextColor(), 30, 10);
     },
     [](platform::TextArea& text) { return text.SelTextColor() == Color::RGB(200, 30, 40); }},
    {"Bold", [](FormattingTest& t) { EventSimulator::Click(*t.Formatting().ECBold(), 10, 10); },
     [](platform::TextArea& text) { return text.SelBold(); }},
    {"Underline",
     [](FormattingTest& t) { EventSimulator::Click(*t.Formatting().ECUnderline(), 10, 10); },
     [](platform::TextArea& text) { return text.SelUnderline(); }},
    {"Italic", [](FormattingTest& t) { EventSimulator::Click(*t.Formatting().ECItalic(), 10, 10); },
     [](platform::TextArea& text) { return text.SelItalic(); }},
};

INSTANTIATE_TEST_SUITE_P(Controls, PointerChoiceTest, ::testing::ValuesIn(kPointerChoices),
                         [](const auto& param) { return std::string(param.param.Name); });

// A menu reached with Tab keeps the keyboard while its rows are chosen with the keys, as a
// person expects of a menu, until Escape gives it back to the text, caret where it was.
TEST_F(FormattingTest, AMenuChosenWithTheKeysKeepsTheKeyboardUntilEscape) {
    AddEntry(Personal(), Today(), "plain words");
    OpenWindow();
    ClickEdit();
    Select(5, 0);
    for (const auto& menu : {Formatting().ECTextSize(), Formatting().ECTextFont()}) {
        SCOPED_TRACE(menu->Name());
        menu->SetFocus();
        const std::string before = menu->Text();
        // Down must change the menu's value while the menu keeps the keyboard.
        EventSimulator::Key(*menu, EventSimulator::SpecialKey::Down);
        EXPECT_NE(menu->Text(), before);
        EXPECT_TRUE(menu->HasFocus());
        // Escape hands the keyboard back with the caret still at 5.
        EventSimulator::Key(*menu, EventSimulator::SpecialKey::Escape);
        EXPECT_TRUE(Text().HasFocus());
        EXPECT_EQ(Text().SelStart(), 5);
    }
    EXPECT_EQ(ReadWrite().ReadWriteMode(), ReadWritePane::kWriteMode);
}

TEST_F(FormattingTest, TheFontMenuListsTheInstalledFontsInTheirOrder) {
    OpenWindow();
    const auto& menu = *Formatting().ECTextFont();
    std::vector<std::string> rows;
    for (int row = 0; row < menu.ListCount(); ++row) {
        rows.push_back(menu.List(row));
    }
    // DejaVu Sans appears both first and last in the expected list.
    EXPECT_EQ(rows, (std::vector<std::string>{"DejaVu Sans", "DejaVu Serif", "Liberation Mono",
                                              "DejaVu Sans"}));
    // The size menu has 25 rows, and the last one, index 24, reads "288".
    EXPECT_EQ(Formatting().ECTextSize()->ListCount(), 25);
    EXPECT_EQ(Formatting().ECTextSize()->List(24), "288");
}

}  // namespace
}  // namespace mainwindow_testing
