#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "journal/QLBook.h"
#include "platform/desktop/ListBox.h"
#include "platform/desktop/TabPanel.h"
#include "platform/desktop/TextArea.h"
#include "platform/desktop/Window.h"
#include "platform/runtime/Handler.h"
#include "platform/values/Date.h"

namespace mainwindow {

// The Browse page: the entries of a book in one month, or all of them, newest first, and the
// selected one's text below them. A double click on an entry asks for its day.
class BrowsePane {
public:
    // Makes the pane's controls in window, on the Browse page of tabs.
    BrowsePane(platform::Window& window, const std::shared_ptr<platform::TabPanel>& tabs);

    std::shared_ptr<platform::ListBox> BrowseList() const { return mBrowseList; }
    std::shared_ptr<platform::TextArea> BrowsePreview() const { return mBrowsePreview; }

    // Lists book's entries of the month of the year, or all of them, newest first; an empty list
    // without a book.
    void DoLoadCurrentBrowseSelection(const std::shared_ptr<journal::QLBook>& book, int64_t month,
                                      int64_t year, bool all);
    // Forgets the month listed last, so the next showing lists afresh.
    void invalidateBrowseMode() { mBrowseSelectedMonth = 0; }
    // No row and no preview.
    void Empty();
    // The day of the selected row's entry; none without one.
    std::optional<platform::Date> SelectedDay() const;

    // A double click on an entry's row, with the entry's day.
    platform::Handler<void(const platform::Date& day)> EntryChosen;

private:
    void BrowseList_Change();
    void BrowseList_DoubleClick();
    bool BrowseList_CompareRows(int row1, int row2, int& result);

    int64_t mBrowseSelectedBook = 0;
    int64_t mBrowseSelectedMonth = 0;
    int64_t mBrowseSelectedYear = 0;
    std::shared_ptr<platform::ListBox> mBrowseList;
    std::shared_ptr<platform::TextArea> mBrowsePreview;
};

}  // namespace mainwindow
