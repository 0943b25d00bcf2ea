// Every road by which writing begins: Undo never reaches back before it, and writing never begins
// without a book for the text to go to. The keys go to the real text area as the user presses
// them.
#include <functional>
#include <string>

#include "MainWindowFixture.h"
#include "platform/desktop/EventSimulator.h"

namespace mainwindow_testing {
namespace {

using mainwindow::MainWindow;
using mainwindow::ReadWritePane;
using platform::EventSimulator;
using Key = EventSimulator::SpecialKey;

class WritingBeginsFixture : public MainWindowFixture {
public:
    // Personal, the last used book, holds 19 May's entry. Travel is an empty second book at row 1.
    WritingBeginsFixture() {
        AddEntry(Personal(), Day(5, 19), "yesterday");
        AddBook("Travel");
        Journal().setLastUsedBook(Personal());
    }

    platform::TextArea& Text() { return *ReadWrite().MainText(); }
    // Ctrl+Z and Ctrl+Shift+Z go to the text area as key presses, so the text area's own undo
    // history is exercised.
    void Undo() { EventSimulator::Key(Text(), "z", {.Ctrl = true}); }
    void Redo() { EventSimulator::Key(Text(), "z", {.Shift = true, .Ctrl = true}); }
    void TodaysEntry() { Window().MainToolbar()->performSelector("newentry"); }
    bool TodaysEntryEnabled() {
        controls::RVToolbarItem item;
        item.identifier("newentry");
        return Window().MainToolbar()->ValidateItem(item);
    }
    // Returns "(none)" when Personal has no entry that day, and otherwise the first entry's text.
    std::string StoredOn(const platform::Date& day) {
        const auto entries = EntriesOn(*Personal(), day);
        return entries.empty() ? "(none)" : entries.at(0)->getText();
    }
};

struct Road {
    const char* Name;
    // From writing today's entry "hello", quick-saved, on to the moment writing has begun again.
    std::function<void(WritingBeginsFixture&)> Begin;
    // The text that writing begins with, and its day in May.
    const char* Shown;
    // This is the day of the month in May on which the quick-save is checked to have stored Shown.
    int Day;
};

void PrintTo(const Road& road, std::ostream* out) {
    *out << road.Name;
}

class UndoAsWritingBeginsTest : public WritingBeginsFixture,
                                public ::testing::WithParamInterface<Road> {};

TEST_P(UndoAsWritingBeginsTest, TakesBackOnlyWhatWasTypedSinceAndTheEntryStays) {
    const Road& road = GetParam();
    OpenWindow();
    ClickEdit();
    Type("hello");
    // Five idle seconds pass, enough for the quick-save to store "hello", as asserted next.
    Advance(5000);
    ASSERT_EQ(StoredOn(Today()), "hello");

    road.Begin(*this);
    ASSERT_EQ(ReadWrite().ReadWriteMode(), ReadWritePane::kWriteMode);
    ASSERT_EQ(Text().Text(), road.Shown);
    // An Undo right after writing begins must not reach into the text from before it.
    Undo();
    EXPECT_EQ(Text().Text(), road.Shown) << "nothing was typed since writing began";
    Advance(5000);
    // Five more seconds pass and the day still holds the same text, so Undo removed nothing from
    // the store either.
    EXPECT_EQ(StoredOn(Day(5, road.Day)), road.Shown);

    // New typing is a step of its own, never merged with what was written before.
    Type(" again");
    // The first Undo removes " again" as one step, the second finds nothing earlier to take back,
    // and Redo puts " again" back.
    Undo();
    EXPECT_EQ(Text().Text(), road.Shown);
    Undo();
    EXPECT_EQ(Text().Text(), road.Shown);
    Redo();
    EXPECT_EQ(Text().Text(), std::string(road.Shown) + " again");
    EXPECT_TRUE(Choose("EditUndo"));
    EXPECT_EQ(Text().Text(), road.Shown) << "the menu's Undo stops there too";
    // Ending writing leaves both days' entries as they were.
    ClickEdit();
    EXPECT_EQ(StoredOn(Today()), "hello");
    EXPECT_EQ(StoredOn(Day(5, 19)), "yesterday");
}

// Every road ends in write mode on the day whose text is Shown: 20 May for today, or 19 May when
// another day was left open.
const Road kRoads[] = {
    {"EditReleasedAndPressedAgain",
     [](auto& t) {
         t.ClickEdit();
         t.ClickEdit();
     },
     "hello", 20},
    {"EnterThenEdit",
     [](auto& t) {
         EventSimulator::Key(t.Text(), Key::Enter);
         t.ClickEdit();
     },
     "hello", 20},
    {"TodaysEntryOnTheShownDay",
     [](auto& t) {
         t.ClickEdit();
         t.TodaysEntry();
     },
     "hello", 20},
    {"ShowTodayWhileWritingThenEdit",
     [](auto& t) {
         EXPECT_FALSE(t.Choose("FileShowToday"));
         t.ClickEdit();
     },
     "hello", 20},
    {"AnotherDayClickedWhileWriting",
     [](auto& t) {
         // Clicking 19 May while writing moves to that day, and Edit then begins writing there.
         t.ClickDay(MainWindowFixture::Day(5, 19));
         t.ClickEdit();
     },
     "yesterday", 19},
    {"AnotherDayAndBack",
     [](auto& t) {
         t.ClickDay(MainWindowFixture::Day(5, 19));
         t.ClickDay(MainWindowFixture::Today());
         t.ClickEdit();
     },
     "hello", 20},
    {"AnotherBookAndBack",
     [](auto& t) {
         // Row 1 is Travel. Back on Personal, Today's Entry begins writing today's entry.
         t.PressBook(1);
         t.PressBook(0);
         t.TodaysEntry();
     },
     "hello", 20},
    {"ASearchResultOpened",
     [](auto& t) {
         t.ClickEdit();
         EXPECT_TRUE(t.Choose("EditFind"));
         t.Search().EditSearch()->Text("hello");
         EventSimulator::Key(*t.Search().EditSearch(), Key::Return);
         // The double-click at y = 10 opens the first result, today's "hello" entry.
         EventSimulator::DoubleClick(*t.Search().SearchResultList(), 300, 10);
         t.ClickEdit();
     },
     "hello", 20},
    {"ABrowseRowOpened",
     [](auto& t) {
         t.ClickEdit();
         EventSimulator::ClickTab(*t.Window().ContentMode(), MainWindow::kBrowseTab);
         EventSimulator::DoubleClick(*t.Browse().BrowseList(), 300, 10);
         t.ClickEdit();
     },
     "hello", 20},
    {"ANewBookNamedWhileWriting",
     [](auto& t) {
         t.Window().MainToolbar()->performSelector("newBook");
         EventSimulator::Type(*t.Books().BookList()->ActiveCell(), "Dreams");
         EventSimulator::Key(*t.Books().BookList()->ActiveCell(), Key::Return);
         t.PressBook(0);
         t.TodaysEntry();
     },
     "hello", 20},
    {"TheJournalOpenedAgain",
     [](auto& t) {
         // The window is closed and dropped, so OpenWindow builds a fresh one on the same journal.
         t.mWindow->Close();
         t.mWindow.reset();
         t.OpenWindow();
         t.ClickEdit();
     },
     "hello", 20},
};

INSTANTIATE_TEST_SUITE_P(Roads, UndoAsWritingBeginsTest, ::testing::ValuesIn(kRoads),
                         [](const auto& param) { return std::string(param.param.Name); });

struct BooklessRoad {
    const char* Name;
    // From a journal opened with no book selected, on to where the user types.
    std::function<void(WritingBeginsFixture&)> Act;
};

void PrintTo(const BooklessRoad& road, std::ostream* out) {
    *out << road.Name;
}

class NoBookTest : public WritingBeginsFixture,
                   public ::testing::WithParamInterface<BooklessRoad> {};

// The journal's last used book is gone, so it opens with its books listed and none selected.
TEST_P(NoBookTest, TheTextTakesNoTypingThatHasNoBookToGoTo) {
    // 99 names neither of this fixture's books, so no book is selected when the window opens.
    Journal().setLastUsedBook(99);
    OpenWindow();
    ASSERT_EQ(Window().getSelectedBook(), nullptr);
    GetParam().Act(*this);
    ASSERT_EQ(Window().getSelectedBook(), nullptr);
    // Focus is forced onto the text so the typing reaches it whatever the road did.
    Text().SetFocus();
    Type("lost words");
    EXPECT_TRUE(Text().ReadOnly());
    EXPECT_EQ(Text().Text().find("lost"), std::string::npos)
        << "typing shows nowhere it cannot be kept";
    EXPECT_NE(ReadWrite().ReadWriteMode(), ReadWritePane::kWriteMode);
    EXPECT_FALSE(ReadWrite().EditModeBtn()->Value());
    // A minute passes, so any timed save would have run before the journal is reopened.
    Advance(60000);
    const auto reopened = CloseAndReopen();
    // Every entry of every book in the reopened journal is checked for the typed words.
    for (const auto& book : reopened->getBookList()) {
        for (const auto& entry : book->getEntryList()) {
            EXPECT_EQ(entry->getText().find("lost"), std::string::npos) << book->label();
        }
    }
}

const BooklessRoad kBooklessRoads[] = {
    {"TypingAtOnce", [](auto&) {}},
    {"EditPressed", [](auto& t) { t.ClickEdit(); }},
    {"TodaysEntry", [](auto& t) { t.TodaysEntry(); }},
    {"ADayClickedThenEdit",
     [](auto& t) {
         t.ClickDay(MainWindowFixture::Day(5, 19));
         t.ClickEdit();
     }},
    {"ReturnAndEnter",
     [](auto& t) {
         t.Text().SetFocus();
         // Return and Enter in the read-only text add no line breaks.
         EventSimulator::Key(t.Text(), Key::Return);
         EventSimulator::Key(t.Text(), Key::Enter);
         EXPECT_EQ(t.Text().Text(), "");
     }},
    {"ABooklessRowSelectedThenEdit",
     [](auto& t) {
         // A new book's row whose label was emptied stays without a book.
         t.Window().MainToolbar()->performSelector("newBook");
         // The new row left without a book is row 2, so Edit and Today's Entry both find no book.
         EventSimulator::Key(*t.Books().BookList()->ActiveCell(), Key::Backspace);
         EventSimulator::Key(*t.Books().BookList()->ActiveCell(), Key::Return);
         EventSimulator::Key(*t.Books().BookList()->ActiveCell(), Key::Escape);
         t.PressBook(2);
         t.ClickEdit();
         t.TodaysEntry();
     }},
};

INSTANTIATE_TEST_SUITE_P(Roads, NoBookTest, ::testing::ValuesIn(kBooklessRoads),
                         [](const auto& param) { return std::string(param.param.Name); });

}  // namespace
}  // namespace mainwindow_testing
