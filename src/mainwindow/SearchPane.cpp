/*
 * Builds the Search page's controls and wires their events to private handlers, which hand the
 * listing, sorting, preview and row day to EntryListing. DoLoadCurrentSearch searches the book
 * that SelectedBook returns. Editing the phrase only deletes the rows, so no result outlives the
 * phrase it came from until the next search. A double click passes the selected row's day out
 * through EntryChosen.
 */
#include "mainwindow/SearchPane.h"

#include "mainwindow/EntryListing.h"
#include "mainwindow/PaneLayout.h"
#include "platform/desktop/Key.h"
#include "platform/values/Text.h"

namespace mainwindow {

namespace {

const char* const kNoResults = "No result's found.";

}  // namespace

SearchPane::SearchPane(platform::Window& window, const std::shared_ptr<platform::TabPanel>& tabs) {
    using Layout = PaneLayout;
    mStaticText4 = window.AddControl<platform::Label>("StaticText4");
    Layout::Place(*mStaticText4, 200, 108, 130, 20, Layout::kLeft | Layout::kTop, 9);
    mStaticText4->PlaceOn(tabs, Layout::kSearchTab);
    mStaticText4->Text("Search for phrase:");

    mSearchBtn = window.AddControl<platform::PushButton>("SearchBtn");
    // Anchored top right, the button follows the right edge as the window widens, while the phrase
    // field between the label and the button stretches.
    Layout::Place(*mSearchBtn, 657, 108, 69, 20, Layout::kTop | Layout::kRight, 11);
    mSearchBtn->PlaceOn(tabs, Layout::kSearchTab);
    mSearchBtn->Caption("Search");
    mSearchBtn->Default(true);
    mSearchBtn->Action = [this] { SearchBtn_Action(); };

    mSearchResultList = window.AddControl<controls::SuperListBox>("SearchResultList");
    Layout::Place(*mSearchResultList, 200, 140, 526, 227,
                  Layout::kLeft | Layout::kTop | Layout::kRight | Layout::kBottom, 12);
    mSearchResultList->PlaceOn(tabs, Layout::kSearchTab);
    EntryListing::SetUpList(*mSearchResultList);
    mSearchResultList->SourceListStyle(false);
    mSearchResultList->Open = [this] { SearchResultList_Open(); };
    // The column is not passed on, so EntryListing compares rows the same way in every column.
    mSearchResultList->CompareRows = [this](int row1, int row2, int /*column*/, int& result) {
        return SearchResultList_CompareRows(row1, row2, result);
    };
    mSearchResultList->DoubleClick = [this] { SearchResultList_DoubleClick(); };
    mSearchResultList->Change = [this] { SearchResultList_Change(); };

    mSearchPreview = window.AddControl<platform::TextArea>("SearchPreview");
    Layout::Place(*mSearchPreview, 200, 379, 526, 140,
                  Layout::kLeft | Layout::kRight | Layout::kBottom, 13);
    mSearchPreview->PlaceOn(tabs, Layout::kSearchTab);
    mSearchPreview->ReadOnly(true);

    mEditSearch = window.AddControl<platform::TextField>("EditSearch");
    Layout::Place(*mEditSearch, 342, 107, 303, 22, Layout::kLeft | Layout::kTop | Layout::kRight,
                  14);
    mEditSearch->PlaceOn(tabs, Layout::kSearchTab);
    mEditSearch->KeyDown = [this](const std::string& key) { return EditSearch_KeyDown(key); };
    mEditSearch->TextChange = [this] { EditSearch_TextChange(); };
}

void SearchPane::DoLoadCurrentSearch() {
    const std::string phrase = mEditSearch->Text();
    // The preview and the rows are cleared before every search, so nothing from the last phrase
    // stays.
    mSearchPreview->Text("");
    mSearchResultList->DeleteAllRows();
    const auto book = SelectedBook();
    int found = 0;
    // A phrase of only spaces counts as none, as does a missing book; both end in the empty
    // message.
    if (book && !platform::Text::Trim(phrase).empty()) {
        found = EntryListing::AddMatches(*mSearchResultList, book->getEntryList(), phrase);
        mSearchResultList->Sort();
    }
    if (found == 0) {
        mSearchResultList->EmptyMessage(kNoResults);
        mSearchResultList->ShowEmptyMessage();
    } else if (found == 1) {
        // A single match is selected at once.
        mSearchResultList->ListIndex(0);
    }
}

void SearchPane::invalidateSearch() {
    mSearchResultList->DeleteAllRows();
    // The search runs again only for a non-blank phrase; otherwise the list is just emptied.
    if (!platform::Text::Trim(mEditSearch->Text()).empty()) {
        DoLoadCurrentSearch();
    }
}

void SearchPane::FocusPhrase() {
    mEditSearch->SetFocus();
    mEditSearch->SelectAll();
}

std::optional<platform::Date> SearchPane::SelectedDay() const {
    return EntryListing::SelectedDay(*mSearchResultList);
}

void SearchPane::Empty() {
    mSearchResultList->DeleteAllRows();
    mSearchPreview->Text("");
}

void SearchPane::SearchResultList_Open() {
    mSearchResultList->ShowEmptyMessage();
}

void SearchPane::SearchResultList_Change() {
    EntryListing::ShowSelected(*mSearchResultList, *mSearchPreview);
}

void SearchPane::SearchResultList_DoubleClick() {
    // Without a selected row there is no day, and EntryChosen is not raised.
    if (const auto day = SelectedDay()) {
        EntryChosen(*day);
    }
}

bool SearchPane::SearchResultList_CompareRows(int row1, int row2, int& result) {
    return EntryListing::CompareRows(*mSearchResultList, row1, row2, result);
}

bool SearchPane::EditSearch_KeyDown(const std::string& key) {
    const char32_t code = platform::Key::Code(key);
    // Escape empties the phrase and takes the keyboard focus from the field; the key counts as
    // handled.
    if (code == platform::Key::Escape) {
        mEditSearch->Text("");
        if (const auto window = mEditSearch->OwnerWindow()) {
            window->ClearFocus();
        }
        return true;
    }
    // Help and Return push the Search button, so the search runs through the same action as a
    // click, and the phrase is selected so it can be typed over.
    if (code == platform::Key::Help || code == platform::Key::Return) {
        mSearchBtn->Push();
        mEditSearch->SelectAll();
        return true;
    }
    return false;
}

void SearchPane::EditSearch_TextChange() {
    // Any edit deletes the rows but leaves the preview until the next search empties it.
    mSearchResultList->DeleteAllRows();
}

}  // namespace mainwindow
