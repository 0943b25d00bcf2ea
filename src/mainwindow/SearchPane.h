#pragma once

#include <memory>
#include <optional>
#include <string>

#include "controls/SuperListBox.h"
#include "journal/QLBook.h"
#include "platform/desktop/Label.h"
#include "platform/desktop/PushButton.h"
#include "platform/desktop/TabPanel.h"
#include "platform/desktop/TextArea.h"
#include "platform/desktop/TextField.h"
#include "platform/desktop/Window.h"
#include "platform/runtime/Handler.h"
#include "platform/values/Date.h"

namespace mainwindow {

// The Search page: a phrase, the entries of the selected book that hold it, newest first, and
// the selected one's text below them. Return (or Help) searches, Escape empties the phrase, and
// changing the phrase empties the results. A double click on an entry asks for its day.
class SearchPane {
public:
    // Makes the pane's controls in window, on the Search page of tabs.
    SearchPane(platform::Window& window, const std::shared_ptr<platform::TabPanel>& tabs);

    std::shared_ptr<platform::Label> StaticText4() const { return mStaticText4; }
    std::shared_ptr<platform::TextField> EditSearch() const { return mEditSearch; }
    std::shared_ptr<platform::PushButton> SearchBtn() const { return mSearchBtn; }
    std::shared_ptr<controls::SuperListBox> SearchResultList() const { return mSearchResultList; }
    std::shared_ptr<platform::TextArea> SearchPreview() const { return mSearchPreview; }

    // Lists the entries of the book that SelectedBook answers which hold the typed phrase; "No
    // result's found." when none does or no phrase is typed, and the one found selected.
    void DoLoadCurrentSearch();
    // Empties the results, then searches again when a phrase is typed.
    void invalidateSearch();
    // The keyboard focus in the phrase, all of it selected.
    void FocusPhrase();
    // No result and no preview; the phrase stays.
    void Empty();
    // The day of the selected row's entry; none without one.
    std::optional<platform::Date> SelectedDay() const;

    // The book to search.
    platform::Handler<std::shared_ptr<journal::QLBook>()> SelectedBook;
    // A double click on an entry's row, with the entry's day.
    platform::Handler<void(const platform::Date& day)> EntryChosen;

private:
    void SearchBtn_Action() { DoLoadCurrentSearch(); }
    void SearchResultList_Open();
    void SearchResultList_Change();
    void SearchResultList_DoubleClick();
    bool SearchResultList_CompareRows(int row1, int row2, int& result);
    bool EditSearch_KeyDown(const std::string& key);
    void EditSearch_TextChange();

    std::shared_ptr<platform::Label> mStaticText4;
    std::shared_ptr<platform::PushButton> mSearchBtn;
    std::shared_ptr<controls::SuperListBox> mSearchResultList;
    std::shared_ptr<platform::TextArea> mSearchPreview;
    std::shared_ptr<platform::TextField> mEditSearch;
};

}  // namespace mainwindow
