// What the window shows of a journal: the books, the calendar and its marks, the day's entry,
// the Browse list and the search results.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "MainWindowFixture.h"
#include "controls/RVToolbarItem.h"
#include "help/Help2Window.h"
#include "mainwindow/EntryListing.h"
#include "platform/desktop/EventSimulator.h"
#include "platform/values/Text.h"

namespace mainwindow_testing {
namespace {

using mainwindow::MainWindow;
using mainwindow::ReadWritePane;
using platform::EventSimulator;
using Strings = std::vector<std::string>;

// Compared word for word with the shown message, including the two spaces after the first full
// stop.
const char* const kTabRefusal =
    "You cannot change view modes while you're editing an entry.  To end editing, click on the "
    "Edit button below the entry field.";

// Takes a copy and sorts it as strings, so "20" comes before "3".
Strings Sorted(Strings strings) {
    std::sort(strings.begin(), strings.end());
    return strings;
}

// Personal: 3 May (bold plain), 20 May (today), 20 April, 20 May 2025. Travel: 7 May, and it
// was used last.
class ViewsTest : public MainWindowFixture {
protected:
    // Today is 20 May 2026 here, as the calendar checks below show. The RTF \par in the 20 May
    // entry becomes a line break in the text area and a space in list rows. Making Travel the last
    // used book opens the window on it.
    ViewsTest() {
        AddEntry(Personal(), Day(5, 3), kBoldPlainRTF);
        AddEntry(Personal(), Day(5, 20), "A holiday\\par by the sea");
        AddEntry(Personal(), Day(4, 20), "april showers plain");
        AddEntry(Personal(), Day(5, 20, 2025), "last year plain");
        mTravel = AddBook("Travel");
        AddEntry(mTravel, Day(5, 7), "train to the coast");
        Journal().setLastUsedBook(mTravel);
    }

    // Clicks the tab as the user would, so the refusal shown while writing can be triggered.
    void ClickTab(int tab) { EventSimulator::ClickTab(*Window().ContentMode(), tab); }

    // Builds a fresh item with the new entry identifier on each call and asks the toolbar's own
    // validation whether it is enabled.
    bool NewEntryItemEnabled() {
        controls::RVToolbarItem item;
        item.identifier("newentry");
        return Window().MainToolbar()->ValidateItem(item);
    }

    std::shared_ptr<journal::QLBook> mTravel;
};

TEST_F(ViewsTest, SettingUpShowsTheLastUsedBookOnTodayWithItsDaysOfTheMonthUnderlined) {
    OpenWindow();
    MainWindow& window = Window();
    // Books are listed in the journal's order, so index 1 is Travel, the last used book.
    EXPECT_EQ(Rows(*Books().BookList()), (Strings{"Personal", "Travel"}));
    EXPECT_EQ(Books().BookList()->ListIndex(), 1);
    EXPECT_EQ(window.getSelectedBook(), mTravel);
    EXPECT_EQ(window.CalView()->GetMonth(), 5);
    EXPECT_EQ(window.CalView()->GetYear(), 2026);
    EXPECT_EQ(window.CalView()->GetSelectionRunDate().ShortDate(), Today().ShortDate());
    // Only Travel's 7 May is underlined, because the marks come from the selected book.
    EXPECT_EQ(UnderlinedDays(), Strings{"7"});
    EXPECT_EQ(ReadWrite().ReadWriteMode(), ReadWritePane::kReadMode);
    EXPECT_EQ(ReadWrite().EditDate()->Text(), Today().LongDate());
    // Travel has no entry today, so the text is empty and read-only.
    EXPECT_EQ(ReadWrite().MainText()->Text(), "");
    EXPECT_TRUE(ReadWrite().MainText()->ReadOnly());
    EXPECT_FALSE(Formatting().ECBold()->Visible());
    EXPECT_FALSE(ReadWrite().LastAutosaveLabel()->Visible());
    EXPECT_TRUE(NewEntryItemEnabled());
    // Nothing was logged while setting up.
    EXPECT_TRUE(mPresenter.Log().empty());

    PressBook(0);
    EXPECT_EQ(window.getSelectedBook(), Personal());
    // Pressing a book also records it in the journal as last used, here as the value 1.
    EXPECT_EQ(Journal().getLastBookUsed(), 1);
    EXPECT_EQ(Sorted(UnderlinedDays()), (Strings{"20", "3"}))
        << "only the shown month of the selected book; not April, not May of 2025";
    // Personal's entry for today is shown, with its paragraph break as a newline.
    EXPECT_EQ(ReadWrite().MainText()->Text(), "A holiday\nby the sea");
}

TEST_F(ViewsTest, AWindowIsInMenuModeUntilItsFirstDayIsShown) {
    // AutoQuit is turned off first, so the check below can see that the window's opening set it
    // back on.
    mApplication->AutoQuit(false);
    const auto window = platform::Window::Make<MainWindow>(mServices);
    // Before setupForDocument the pane is in menu mode, and the window is hidden at its default
    // size of 750 by 553.
    EXPECT_EQ(window->ReadWrite().ReadWriteMode(), ReadWritePane::kMenuMode);
    EXPECT_FALSE(window->Visible());
    EXPECT_EQ(window->Width(), 750);
    EXPECT_EQ(window->Height(), 553);
    EXPECT_TRUE(mApplication->AutoQuit())
        << "the window's opening lets the application quit with it";
    window->setupForDocument(mJournal);
    EXPECT_EQ(window->ReadWrite().ReadWriteMode(), ReadWritePane::kReadMode);
    window->Close();
}

TEST_F(ViewsTest, ClickingADayShowsItsEntryWithItsFormatting) {
    OpenWindow();
    PressBook(0);
    ClickDay(Day(5, 3));
    MainWindow& window = Window();
    EXPECT_EQ(ReadWrite().EditDate()->Text(), Day(5, 3).LongDate());
    EXPECT_EQ(ReadWrite().MainText()->Text(), "bold plain");
    EXPECT_TRUE(ReadWrite().MainText()->ReadOnly());
    // In "bold plain", position 1 lies in "bold" and position 7 in "plain". So only the first
    // reads as bold, set in DejaVu Serif at 14 points.
    ReadWrite().MainText()->SelStart(1);
    EXPECT_TRUE(ReadWrite().MainText()->SelBold());
    EXPECT_EQ(ReadWrite().MainText()->SelTextFont(), "DejaVu Serif");
    EXPECT_EQ(ReadWrite().MainText()->SelTextSize(), 14);
    ReadWrite().MainText()->SelStart(7);
    EXPECT_FALSE(ReadWrite().MainText()->SelBold());

    ClickDay(Day(5, 4));
    EXPECT_EQ(ReadWrite().EditDate()->Text(), Day(5, 4).LongDate());
    EXPECT_EQ(ReadWrite().MainText()->Text(), "") << "a day without an entry";

    // Clicking a day from the Browse tab switches back to the read-write tab.
    ClickTab(MainWindow::kBrowseTab);
    ClickDay(Day(5, 20));
    EXPECT_EQ(window.ContentMode()->Value(), MainWindow::kReadWriteTab);
    EXPECT_EQ(ReadWrite().MainText()->Text(), "A holiday\nby the sea");
}

TEST_F(ViewsTest, TheFirstClickOnADayWhileAnotherWindowIsActiveShowsThatDay) {
    OpenWindow();
    PressBook(0);
    MainWindow& window = Window();
    // Opening help makes its window active, so the next day click arrives on an inactive main
    // window.
    window.MainToolbar()->performSelector("help");
    const auto help = help::Help2Window::Instance();
    ASSERT_TRUE(help->Active());
    ASSERT_FALSE(window.Active());
    ClickDay(Day(5, 3));
    EXPECT_EQ(ReadWrite().EditDate()->Text(), Day(5, 3).LongDate());
    EXPECT_EQ(ReadWrite().MainText()->Text(), "bold plain");
    help->Close();
}

TEST_F(ViewsTest, TheMarksFollowTheShownMonthWhileTheShownEntryStays) {
    OpenWindow();
    PressBook(0);
    // One month back is April, where only the 20th has a Personal entry, and two months forward is
    // June with none. The shown entry stays 20 May throughout.
    ClickMonthArrow(false);
    EXPECT_EQ(Window().CalView()->GetMonth(), 4);
    EXPECT_EQ(UnderlinedDays(), Strings{"20"});
    ClickMonthArrow(true);
    ClickMonthArrow(true);
    EXPECT_EQ(Window().CalView()->GetMonth(), 6);
    EXPECT_TRUE(UnderlinedDays().empty());
    EXPECT_EQ(ReadWrite().MainText()->Text(), "A holiday\nby the sea");
}

TEST_F(ViewsTest, WhateverBringsTodaysMonthBackShowsItsMarksAndTheBooksText) {
    // Each road runs after moving to April and showing 20 April, so the road itself must bring the
    // calendar back to May.
    const std::vector<std::pair<const char*, std::function<void(MainWindow&)>>> roads = {
        {"Show Today", [&](MainWindow&) { EXPECT_FALSE(Choose("FileShowToday")); }},
        {"Today's Entry",
         [&](MainWindow& window) { window.MainToolbar()->performSelector("newentry"); }},
    };
    OpenWindow();
    PressBook(0);
    MainWindow& window = Window();
    for (const auto& [name, road] : roads) {
        SCOPED_TRACE(name);
        ClickMonthArrow(false);
        ClickDay(Day(4, 20));
        ASSERT_EQ(UnderlinedDays(), Strings{"20"});
        road(window);
        EXPECT_EQ(window.CalView()->GetMonth(), 5);
        EXPECT_EQ(Sorted(UnderlinedDays()), (Strings{"20", "3"}));
        EXPECT_EQ(ReadWrite().MainText()->Text(), "A holiday\nby the sea");
        // A road that left the pane writing has Edit clicked to stop writing, so the next
        // iteration starts in read mode.
        if (ReadWrite().ReadWriteMode() == ReadWritePane::kWriteMode) {
            ClickEdit();
        }
    }
}

TEST_F(ViewsTest, ANewBookStartedOrDroppedFromAnotherMonthLeavesTheMarksAndTextOfTheSelectedBook) {
    OpenWindow();
    PressBook(0);
    MainWindow& window = Window();
    ClickMonthArrow(false);
    ClickDay(Day(4, 20));
    // Escape cancels the new book's label editing. Neither this cancelled book nor the named one
    // below changes the selection, April's marks or the shown text.
    window.MainToolbar()->performSelector("newBook");
    const auto editor = Books().BookList()->ActiveCell();
    ASSERT_NE(editor, nullptr);
    EventSimulator::Key(*editor, EventSimulator::SpecialKey::Escape);
    EXPECT_EQ(window.getSelectedBook(), Personal());
    EXPECT_EQ(UnderlinedDays(), Strings{"20"});
    EXPECT_EQ(ReadWrite().EditDate()->Text(), Day(4, 20).LongDate());
    EXPECT_EQ(ReadWrite().MainText()->Text(), "april showers plain");

    window.MainToolbar()->performSelector("newBook");
    EventSimulator::Type(*Books().BookList()->ActiveCell(), "Dreams");
    EventSimulator::Key(*Books().BookList()->ActiveCell(), EventSimulator::SpecialKey::Return);
    EXPECT_EQ(window.getSelectedBook(), Personal());
    EXPECT_EQ(UnderlinedDays(), Strings{"20"});
    EXPECT_EQ(ReadWrite().MainText()->Text(), "april showers plain");
}

TEST_F(ViewsTest, ADayShownWithoutABookChangesTheDateAloneAndKeepsTheText) {
    OpenWindow();
    PressBook(0);
    MainWindow& window = Window();
    // A new book's row whose label was emptied stays without a book.
    window.MainToolbar()->performSelector("newBook");
    // Backspace empties the label, Return commits the empty label and Escape ends editing. This
    // leaves a third row with an empty label.
    EventSimulator::Key(*Books().BookList()->ActiveCell(), EventSimulator::SpecialKey::Backspace);
    EventSimulator::Key(*Books().BookList()->ActiveCell(), EventSimulator::SpecialKey::Return);
    EventSimulator::Key(*Books().BookList()->ActiveCell(), EventSimulator::SpecialKey::Escape);
    ASSERT_EQ(Rows(*Books().BookList()), (Strings{"Personal", "Travel", ""}));
    ASSERT_EQ(ReadWrite().MainText()->Text(), "A holiday\nby the sea");
    PressBook(2);
    // That row has no book behind it.
    ASSERT_EQ(window.getSelectedBook(), nullptr);
    ClickDay(Day(5, 3));
    EXPECT_EQ(ReadWrite().EditDate()->Text(), Day(5, 3).LongDate());
    // Without a book, the date follows the click but the previous text remains.
    EXPECT_EQ(ReadWrite().MainText()->Text(), "A holiday\nby the sea");
    ClickEdit();
    EXPECT_EQ(ReadWrite().ReadWriteMode(), ReadWritePane::kReadMode) << "no book to write into";
}

TEST_F(ViewsTest, BrowseListsTheShownMonthNewestFirstOrTheWholeBook) {
    OpenWindow();
    PressBook(0);
    MainWindow& window = Window();
    ClickTab(MainWindow::kBrowseTab);
    // A row shows one line: the paragraph end reads as a space.
    const std::string may20 = Day(5, 20).LongDate() + "|A holiday by the sea";
    const std::string may3 = Day(5, 3).LongDate() + "|bold plain";
    const std::string april = Day(4, 20).LongDate() + "|april showers plain";
    const std::string lastYear = Day(5, 20, 2025).LongDate() + "|last year plain";
    // At first only May 2026 entries are listed, 20 May before 3 May, with nothing selected.
    EXPECT_EQ(Rows(*Browse().BrowseList()), (Strings{may20, may3}));
    EXPECT_EQ(Browse().BrowseList()->ListIndex(), -1);

    ClickMonthArrow(false);
    EXPECT_EQ(Rows(*Browse().BrowseList()), Strings{april}) << "a new month lists afresh";

    // The browseall preference takes effect when the tab is shown again, hence the trip through
    // Search and back.
    mServices->Preferences()->SetBoolean("browseall", true);
    ClickTab(MainWindow::kSearchTab);
    ClickTab(MainWindow::kBrowseTab);
    EXPECT_EQ(Rows(*Browse().BrowseList()), (Strings{may20, may3, april, lastYear}));

    // The click at y = 30 selects the second row, 3 May, and previews it with no text selected.
    EventSimulator::Click(*Browse().BrowseList(), 300, 30);
    EXPECT_EQ(Browse().BrowseList()->ListIndex(), 1);
    EXPECT_EQ(Browse().BrowsePreview()->Text(), "bold plain");
    EXPECT_EQ(Browse().BrowsePreview()->SelStart(), 0);
    EXPECT_EQ(Browse().BrowsePreview()->SelLength(), 0);

    // Another month's entry: its day is selected, the calendar keeps its month.
    EventSimulator::DoubleClick(*Browse().BrowseList(), 300, 70);
    EXPECT_EQ(window.ContentMode()->Value(), MainWindow::kReadWriteTab);
    EXPECT_EQ(ReadWrite().ReadWriteMode(), ReadWritePane::kReadMode);
    // The double-click at y = 70 opens the fourth row, 20 May 2025, in read mode. The calendar
    // stays on April, where it was left.
    EXPECT_EQ(ReadWrite().EditDate()->Text(), Day(5, 20, 2025).LongDate());
    EXPECT_EQ(ReadWrite().MainText()->Text(), "last year plain");
    EXPECT_TRUE(window.CalView()->SelectedDatesFound(Day(5, 20, 2025)));
    EXPECT_FALSE(window.CalView()->SelectedDatesFound(Today()));
    EXPECT_EQ(window.CalView()->GetMonth(), 4);
}

TEST_F(ViewsTest, EntriesOfTheSameMomentKeepTheBooksOrder) {
    const auto book = AddBook("Notes");
    // Two entries fall at noon on 11 May, added first and second, with other entries before and
    // after them.
    const platform::Date noon = platform::Date::FromFields(2026, 5, 11, 12, 0, 0);
    AddEntry(book, noon, "first");
    AddEntry(book, Day(5, 1), "earlier");
    AddEntry(book, noon, "second");
    AddEntry(book, Day(5, 12), "later");
    Journal().setLastUsedBook(book);
    OpenWindow();
    EventSimulator::ClickTab(*Window().ContentMode(), MainWindow::kBrowseTab);
    platform::ListBox& list = *Browse().BrowseList();
    const std::string firstDay = noon.LongDate() + "|";
    // Rows are newest first, and the two noon rows keep the order they were added in.
    EXPECT_EQ(Rows(list), (Strings{Day(5, 12).LongDate() + "|later", firstDay + "first",
                                   firstDay + "second", Day(5, 1).LongDate() + "|earlier"}));
    int result = 0;
    // CompareRows gives 1 for rows 1,2 and for rows 2,1 alike, so equal rows get no order from it.
    // Row 0 against row 3 gives -1, putting the newer row first.
    ASSERT_TRUE(mainwindow::EntryListing::CompareRows(list, 1, 2, result));
    EXPECT_EQ(result, 1);
    ASSERT_TRUE(mainwindow::EntryListing::CompareRows(list, 2, 1, result));
    EXPECT_EQ(result, 1) << "neither of two equal rows goes first";
    ASSERT_TRUE(mainwindow::EntryListing::CompareRows(list, 0, 3, result));
    EXPECT_EQ(result, -1);
}

TEST_F(ViewsTest, ASearchListsTheBooksEntriesHoldingThePhraseAsTypedInAnyLetterCase) {
    OpenWindow();
    PressBook(0);
    MainWindow& window = Window();
    ClickTab(MainWindow::kSearchTab);
    EXPECT_TRUE(Search().EditSearch()->HasFocus());
    // After a search that finds nothing, the list shows this row; before any search its text is
    // blank.
    const std::string placeholder = "No result's found.|";
    EXPECT_EQ(Rows(*Search().SearchResultList()), Strings{"|"})
        << "the page opens with its placeholder row, still blank";
    // Each case holds the phrase typed, the rows expected, the selected row (-1 for none) and the
    // preview text.
    struct Case {
        const char* Phrase;
        Strings Rows;
        int Selected;
        const char* Preview;
    };
    // A phrase is matched as typed, spaces included, but in any letter case. " bold" misses "bold
    // plain" because nothing comes before "bold", while "PLAIN" finds the three plain entries,
    // newest first. A lone result is selected and previewed; several are not.
    const Case cases[] = {
        {"zebra", {placeholder}, -1, ""},
        {"", {placeholder}, -1, ""},
        {"   ", {placeholder}, -1, ""},
        {" bold", {placeholder}, -1, ""},
        {"plain",
         {Day(5, 3).LongDate() + "|bold plain", Day(4, 20).LongDate() + "|april showers plain",
          Day(5, 20, 2025).LongDate() + "|last year plain"},
         -1,
         ""},
        {"PLAIN",
         {Day(5, 3).LongDate() + "|bold plain", Day(4, 20).LongDate() + "|april showers plain",
          Day(5, 20, 2025).LongDate() + "|last year plain"},
         -1,
         ""},
        {"holiday", {Day(5, 20).LongDate() + "|A holiday by the sea"}, 0, "A holiday\nby the sea"},
        {"a Holiday",
         {Day(5, 20).LongDate() + "|A holiday by the sea"},
         0,
         "A holiday\nby the sea"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.Phrase + "\"");
        // Setting the text empties the list before Return runs the search.
        Search().EditSearch()->Text(c.Phrase);
        EXPECT_EQ(Search().SearchResultList()->RowCount(), 0)
            << "a changed phrase empties the list";
        EventSimulator::Key(*Search().EditSearch(), EventSimulator::SpecialKey::Return);
        EXPECT_EQ(Rows(*Search().SearchResultList()), c.Rows);
        EXPECT_EQ(Search().SearchResultList()->ListIndex(), c.Selected);
        EXPECT_EQ(Search().SearchPreview()->Text(), c.Preview);
        // After the search the whole phrase is selected, with its length counted in characters.
        EXPECT_EQ(Search().EditSearch()->SelLength(), platform::Text::CharacterCount(c.Phrase));
    }

    // "a Holiday" is still selected, so the typed x replaces it and again empties the list.
    EventSimulator::Key(*Search().EditSearch(), "x");
    EXPECT_EQ(Search().EditSearch()->Text(), "x") << "the letter reaches the field";
    EXPECT_EQ(Search().SearchResultList()->RowCount(), 0);

    // Escape clears the field and leaves no control focused.
    EventSimulator::Key(*Search().EditSearch(), EventSimulator::SpecialKey::Escape);
    EXPECT_EQ(Search().EditSearch()->Text(), "");
    EXPECT_EQ(window.FocusedControl(), nullptr);
}

TEST_F(ViewsTest, AnotherBooksResultsNeverStayListed) {
    OpenWindow();
    MainWindow& window = Window();
    ClickTab(MainWindow::kSearchTab);
    // Travel is selected at opening, so COAST finds its 7 May entry whatever the letter case.
    Search().EditSearch()->Text("COAST");
    Search().SearchBtn()->Push();
    EXPECT_EQ(Rows(*Search().SearchResultList()),
              Strings{Day(5, 7).LongDate() + "|train to the coast"});
    EXPECT_EQ(Search().SearchPreview()->Text(), "train to the coast");

    // Changing book stays on the Search tab but drops the old results for the placeholder and an
    // empty preview. The marks follow Personal.
    PressBook(0);
    EXPECT_EQ(window.ContentMode()->Value(), MainWindow::kSearchTab);
    EXPECT_EQ(Rows(*Search().SearchResultList()), Strings{"No result's found.|"});
    EXPECT_EQ(Search().SearchPreview()->Text(), "");
    EXPECT_EQ(Sorted(UnderlinedDays()), (Strings{"20", "3"}));

    // Personal's result for "by the SEA" is likewise dropped when Travel is pressed. A blank
    // phrase then leaves no rows at all, not even the placeholder.
    Search().EditSearch()->Text("by the SEA");
    Search().SearchBtn()->Push();
    PressBook(1);
    EXPECT_EQ(Rows(*Search().SearchResultList()), Strings{"No result's found.|"});
    Search().EditSearch()->Text(" ");
    PressBook(0);
    EXPECT_EQ(Search().SearchResultList()->RowCount(), 0) << "a blank phrase searches nothing";
}

TEST_F(ViewsTest, ADoubleClickOnAResultShowsItsDayAndOneOnThePlaceholderDoesNothing) {
    OpenWindow();
    PressBook(0);
    MainWindow& window = Window();
    ClickTab(MainWindow::kSearchTab);
    Search().EditSearch()->Text("zebra");
    Search().SearchBtn()->Push();
    // The only row is the placeholder, and double-clicking it keeps the Search tab.
    EventSimulator::DoubleClick(*Search().SearchResultList(), 300, 10);
    EXPECT_EQ(window.ContentMode()->Value(), MainWindow::kSearchTab);

    Search().EditSearch()->Text("april");
    Search().SearchBtn()->Push();
    // Row 0 is 20 April's entry, which opens on the read-write tab.
    EventSimulator::DoubleClick(*Search().SearchResultList(), 300, 10);
    EXPECT_EQ(window.ContentMode()->Value(), MainWindow::kReadWriteTab);
    EXPECT_EQ(ReadWrite().MainText()->Text(), "april showers plain");
    EXPECT_EQ(ReadWrite().EditDate()->Text(), Day(4, 20).LongDate());

    ClickTab(MainWindow::kBrowseTab);
    EventSimulator::DoubleClick(*Browse().BrowseList(), 300, 200);
    EXPECT_EQ(window.ContentMode()->Value(), MainWindow::kBrowseTab)
        << "below the rows, with no row selected";
}

TEST_F(ViewsTest, ATabClickWhileWritingIsRefusedAndAllowedOnceWritingEnds) {
    OpenWindow();
    ClickEdit();
    MainWindow& window = Window();
    ASSERT_EQ(ReadWrite().ReadWriteMode(), ReadWritePane::kWriteMode);
    // While writing, the tab click raises the refusal once and changes neither tab nor mode. After
    // Edit ends writing, the same click switches tabs and no second message appears.
    ClickTab(MainWindow::kSearchTab);
    EXPECT_EQ(mPresenter.Messages(), Strings{kTabRefusal});
    EXPECT_EQ(window.ContentMode()->Value(), MainWindow::kReadWriteTab);
    EXPECT_EQ(ReadWrite().ReadWriteMode(), ReadWritePane::kWriteMode);

    ClickEdit();
    ClickTab(MainWindow::kSearchTab);
    EXPECT_EQ(window.ContentMode()->Value(), MainWindow::kSearchTab);
    EXPECT_EQ(mPresenter.Messages().size(), 1u);
}

TEST_F(ViewsTest, AJournalWithoutBooksShowsNothingAndOffersNoDayToWrite) {
    // Both books are deleted before the window opens.
    Journal().deleteBook(mTravel);
    Journal().deleteBook(Personal());
    OpenWindow();
    MainWindow& window = Window();
    EXPECT_EQ(Books().BookList()->RowCount(), 0);
    EXPECT_EQ(window.getSelectedBook(), nullptr);
    // With no book, the tabs, the calendar and the new entry item are all disabled, and nothing is
    // logged.
    EXPECT_FALSE(window.ContentMode()->Enabled());
    EXPECT_FALSE(window.CalView()->Enabled());
    EXPECT_FALSE(NewEntryItemEnabled());
    EXPECT_TRUE(UnderlinedDays().empty());
    EXPECT_TRUE(mPresenter.Log().empty());
}

}  // namespace
}  // namespace mainwindow_testing
