/*
 * Builds the Browse page's entry list and read-only preview and keeps them in step. The window
 * calls DoLoadCurrentBrowseSelection with a book and month, and the list is refilled through
 * EntryListing and sorted newest first. Each change of selection renders the selected entry into
 * the preview, and a double click hands that entry's day to EntryChosen.
 */
#include "mainwindow/BrowsePane.h"

#include "mainwindow/EntryListing.h"
#include "mainwindow/PaneLayout.h"

namespace mainwindow {

BrowsePane::BrowsePane(platform::Window& window, const std::shared_ptr<platform::TabPanel>& tabs) {
    using Layout = PaneLayout;
    mBrowseList = window.AddControl<platform::ListBox>("BrowseList");
    Layout::Place(*mBrowseList, 200, 100, 526, 267,
                  Layout::kLeft | Layout::kTop | Layout::kRight | Layout::kBottom, 4);
    mBrowseList->PlaceOn(tabs, Layout::kBrowseTab);
    EntryListing::SetUpList(*mBrowseList);
    mBrowseList->DoubleClick = [this] { BrowseList_DoubleClick(); };
    mBrowseList->CompareRows = [this](int row1, int row2, int /*column*/, int& result) {
        return BrowseList_CompareRows(row1, row2, result);
    };
    mBrowseList->Change = [this] { BrowseList_Change(); };

    mBrowsePreview = window.AddControl<platform::TextArea>("BrowsePreview");
    Layout::Place(*mBrowsePreview, 200, 379, 526, 140,
                  Layout::kLeft | Layout::kRight | Layout::kBottom, 5);
    mBrowsePreview->PlaceOn(tabs, Layout::kBrowseTab);
    mBrowsePreview->ReadOnly(true);
}

void BrowsePane::DoLoadCurrentBrowseSelection(const std::shared_ptr<journal::QLBook>& book,
                                              int64_t month, int64_t year, bool all) {
    // Month and year are recorded before the book check, so even an empty listing without a book
    // counts as the month shown last until invalidateBrowseMode resets the month to 0.
    mBrowseSelectedMonth = month;
    mBrowseSelectedYear = year;
    mBrowseList->DeleteAllRows();
    if (!book) {
        return;
    }
    mBrowseSelectedBook = book->id();
    EntryListing::AddMonth(*mBrowseList, book->getEntryList(), mBrowseSelectedMonth,
                           mBrowseSelectedYear, all);
    // Sort orders the rows through the CompareRows handler set above, newest first, so the listing
    // does not depend on the book's entry order.
    mBrowseList->Sort();
}

std::optional<platform::Date> BrowsePane::SelectedDay() const {
    return EntryListing::SelectedDay(*mBrowseList);
}

void BrowsePane::Empty() {
    mBrowseList->DeleteAllRows();
    mBrowsePreview->Text("");
}

void BrowsePane::BrowseList_Change() {
    EntryListing::ShowSelected(*mBrowseList, *mBrowsePreview);
}

void BrowsePane::BrowseList_DoubleClick() {
    // A row without an entry gives no day, so a double click on it raises nothing.
    if (const auto day = SelectedDay()) {
        EntryChosen(*day);
    }
}

bool BrowsePane::BrowseList_CompareRows(int row1, int row2, int& result) {
    return EntryListing::CompareRows(*mBrowseList, row1, row2, result);
}

}  // namespace mainwindow
