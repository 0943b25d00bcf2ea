#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "controls/RVCalendarControl.h"
#include "controls/RVSearchableMenu.h"
#include "controls/RVToolbar.h"
#include "controls/SmartColorWell.h"
#include "controls/SuperListBox.h"
#include "controls/TextBar.h"
#include "journal/QLBook.h"
#include "journal/QLDocumentController.h"
#include "journal/QLEntry.h"
#include "journal/StyleInfo.h"
#include "platform/desktop/Label.h"
#include "platform/desktop/ListBox.h"
#include "platform/desktop/MenuItem.h"
#include "platform/desktop/PushButton.h"
#include "platform/desktop/TabPanel.h"
#include "platform/desktop/TextArea.h"
#include "platform/desktop/TextField.h"
#include "platform/desktop/ToggleButton.h"
#include "platform/desktop/Window.h"
#include "platform/runtime/Timer.h"
#include "platform/values/Color.h"
#include "platform/values/Date.h"
#include "shell/ApplicationServices.h"

namespace mainwindow {

// The journal's main window, one per open journal, which it owns: the toolbar, the month
// calendar, the books, and the tabs Read & Write, Search and Browse. The selected book is the
// book of every view. The Read & Write tab shows the selected day's entry read-only (read mode)
// or editable with the formatting row (write mode); while writing, the entry is saved 5 seconds
// after the last key and every 5 seconds while idle, at least every 30 seconds, and whenever
// write mode ends. A save goes into the book and day that write mode began with.
//
// It starts hidden; the application shows it once setupForDocument has returned true. Closing it
// saves the entry being written, the window's place and the journal, and quits.
class MainWindow : public platform::Window {
public:
    // Read & Write modes.
    static constexpr int64_t kNoMode = -1;
    static constexpr int64_t kMenuMode = 0;
    static constexpr int64_t kReadMode = 1;
    static constexpr int64_t kWriteMode = 2;
    // Tabs of ContentMode.
    static constexpr int kReadWriteTab = 0;
    static constexpr int kSearchTab = 1;
    static constexpr int kBrowseTab = 2;

    explicit MainWindow(std::weak_ptr<shell::ApplicationServices> application)
        : mApplication(std::move(application)) {}

    // Takes document as the window's journal: today selected in the calendar, every book
    // listed, the last used one selected and its entry of today shown. True.
    bool setupForDocument(std::shared_ptr<journal::QLDocumentController> document);
    // nullptr once the window has closed.
    std::shared_ptr<journal::QLDocumentController> document() const { return mDocument; }

    // The book of the selected row; nullptr when no row is selected or its book is still being
    // named.
    std::shared_ptr<journal::QLBook> getSelectedBook() const;
    // Selects the row of the journal's last used book, or no row.
    void selectCurrentBook();
    // Asks, then deletes book with its entries and saves the journal; another book is selected.
    // Nothing without a book.
    void DeleteBook(const std::shared_ptr<journal::QLBook>& book);
    // With an empty label: a new "Untitled Book" row, its label typed in place. With a label:
    // the book of the named row, made now and written by the journal's next save.
    void DoNewBook(const std::string& label, int64_t row);
    // The report of a book's entries between two days, printed or saved.
    void DoPrintRange();
    // Empties the search results, then searches again when a phrase is typed.
    void invalidateSearch();

    int64_t ReadWriteMode() const { return mReadWriteMode; }

    std::shared_ptr<platform::TabPanel> ContentMode() const { return mContentMode; }
    std::shared_ptr<platform::Label> EditDate() const { return mEditDate; }
    std::shared_ptr<platform::ListBox> BrowseList() const { return mBrowseList; }
    std::shared_ptr<platform::ToggleButton> EditModeBtn() const { return mEditModeBtn; }
    std::shared_ptr<platform::Label> StaticText4() const { return mStaticText4; }
    std::shared_ptr<platform::PushButton> SearchBtn() const { return mSearchBtn; }
    std::shared_ptr<controls::SuperListBox> SearchResultList() const { return mSearchResultList; }
    std::shared_ptr<platform::ToggleButton> ECBold() const { return mECBold; }
    std::shared_ptr<platform::ToggleButton> ECUnderline() const { return mECUnderline; }
    std::shared_ptr<platform::ToggleButton> ECItalic() const { return mECItalic; }
    std::shared_ptr<platform::Label> ECColorLabel() const { return mECColorLabel; }
    std::shared_ptr<controls::SmartColorWell> ECTextColor() const { return mECTextColor; }
    std::shared_ptr<platform::Label> ECFontLabel() const { return mECFontLabel; }
    std::shared_ptr<controls::RVSearchableMenu> ECTextFont() const { return mECTextFont; }
    std::shared_ptr<platform::Label> ECSizeLabel() const { return mECSizeLabel; }
    std::shared_ptr<controls::RVSearchableMenu> ECTextSize() const { return mECTextSize; }
    std::shared_ptr<platform::TextArea> BrowsePreview() const { return mBrowsePreview; }
    std::shared_ptr<platform::TextArea> SearchPreview() const { return mSearchPreview; }
    std::shared_ptr<platform::TextArea> MainText() const { return mMainText; }
    std::shared_ptr<platform::Label> LastAutosaveLabel() const { return mLastAutosaveLabel; }
    std::shared_ptr<platform::TextField> EditSearch() const { return mEditSearch; }
    std::shared_ptr<controls::SuperListBox> BookList() const { return mBookList; }
    std::shared_ptr<controls::RVCalendarControl> CalView() const { return mCalView; }
    std::shared_ptr<controls::RVToolbar> MainToolbar() const { return mMainToolbar; }
    std::shared_ptr<controls::TextBar> BooksLabel() const { return mBooksLabel; }
    platform::Timer& AutoSaveTimer() { return mAutoSaveTimer; }
    platform::Timer& QuickSaveTimer() { return mQuickSaveTimer; }

    // The menu bar's item of that name.
    std::shared_ptr<platform::MenuItem> FileRenameBook() const;

protected:
    void Layout() override;
    void CreateControls() override;
    void AddMenuHandlers() override;

    // Puts the window where it was last closed and lets the application quit with its last
    // window.
    void Event_Open() override;
    void Event_Activate() override;
    void Event_Deactivate() override;
    // Enables "Rename Book" while a book is selected.
    void Event_EnableMenuItems() override;
    // Leaves write mode, which saves the entry; never refuses.
    bool Event_CancelClose(bool appQuitting) override;
    // Keeps the window's normal place and size, saves and closes the journal, and quits.
    void Event_Close() override;

    // Opens the selected book's label for editing in place.
    void DoRenameBook();

private:
    // Placing and creating the controls.
    void CreateTabControls();
    void CreateReadWriteControls();
    void CreateFormattingControls();
    void CreateSearchAndBrowseControls();
    void CreateSideControls();

    // Control handlers.
    bool ContentMode_MouseDown(int x, int y);
    void ContentMode_Change();
    void BrowseList_Change();
    // Also SearchResultList's.
    void BrowseList_DoubleClick(platform::ListBox& list);
    bool BrowseList_CompareRows(platform::ListBox& list, int row1, int row2, int& result);
    void SearchBtn_Action();
    void SearchResultList_Open();
    void SearchResultList_Change();
    bool EditSearch_KeyDown(const std::string& key);
    void EditSearch_TextChange();
    void EditModeBtn_Action();
    void ECBold_Action();
    void ECUnderline_Action();
    void ECItalic_Action();
    void ECTextColor_ColorChange(platform::Color color);
    void ECTextFont_Open();
    void ECTextFont_Change();
    void ECTextSize_Change();
    bool MainText_KeyDown(const std::string& key);
    // Also BookList's.
    void MainText_GotFocus(const std::shared_ptr<platform::Control>& control);
    void MainText_SelChange();
    bool BookList_KeyDown(const std::string& key);
    void BookList_CellAction(int row, int column);
    bool BookList_CellKeyDown(int row, int column, const std::string& key);
    bool BookList_MouseDown(int x, int y);
    void BookList_Change();
    bool BookList_ConstructContextualMenu(platform::MenuItem& base, int x, int y);
    bool BookList_ContextualMenuAction(platform::MenuItem& hit);
    void CalView_MonthChanged();
    void CalView_Changed();
    void MainToolbar_Open();
    void MainToolbar_Action(controls::RVToolbarItem& item);
    bool MainToolbar_ValidateItem(controls::RVToolbarItem& item);
    void AutoSaveTimer_Action() { QuickSaveTimer_Action(); }
    void QuickSaveTimer_Action();

    // Menu handlers.
    bool EditFind_Action();
    bool FileNewBook_Action();
    bool FilePrint_Action();
    bool FilePrintRange_Action();
    bool FileRenameBook_Action();
    bool FileSetupPassword_Action();
    bool FileShowToday_Action();

    // The mode machine.
    void selectRWMode(int64_t mode);
    void hideMenuMode();
    void showMenuMode() {}
    void showReadMode();
    void showWriteMode();
    void hideWriteMode();
    void showFormattingControls();
    void hideFormattingControls();
    void invalidateBrowseMode();
    // The book and day that write mode begins with, and that day's entry of the book, shown.
    void beginWriting();

    // Saving. createOrSaveEditedBlock is true unless a save failed; saveEditedEntry reports the
    // failure when report is set, and turns an exception into one.
    bool createOrSaveEditedBlock();
    bool saveEditedEntry(bool report);
    void updateAutosaveTime();

    // Loading the views.
    void DoLoadCurrentEntrySelection();
    void DoLoadCurrentBrowseSelection();
    void DoLoadCurrentSearch();
    void MarkCalendarForMonth();
    void SetupEditControls();
    void DoPrint();
    // Everything shown of a book emptied, and forgotten.
    void emptyViews();
    // With no book to show: the views emptied, the tabs and the calendar disabled.
    void showNoBook();
    void enableContent();
    // The day's entry and the marks of the selected book, which a new book's naming hid, shown
    // again once the naming is over.
    void newBookNamingEnded();
    void finishNaming();
    // Selects day in the calendar, whose month stays.
    void showDay(const platform::Date& day);
    // Today selected and its month shown with its marks.
    void showToday();
    // Writes the journal; says so when that failed.
    void saveDocument();

    // The application's store; nullptr without one.
    prefs::RPreferences* Preferences() const;
    std::shared_ptr<journal::QLBook> BookAt(int row) const;
    int RowOfBook(const std::shared_ptr<journal::QLBook>& book) const;

    std::weak_ptr<shell::ApplicationServices> mApplication;
    int64_t mBrowseSelectedBook = 0;
    int64_t mBrowseSelectedMonth = 0;
    int64_t mBrowseSelectedYear = 0;
    std::shared_ptr<journal::QLDocumentController> mDocument;
    std::weak_ptr<platform::Control> mFocusMemory;
    journal::StyleInfo mMainTextStyleCache;
    int64_t mReadWriteMode = kMenuMode;
    platform::Date mReadWriteModeEnterDate;
    std::shared_ptr<journal::QLBook> mReadWriteSelectedBook;
    std::shared_ptr<journal::QLEntry> mReadWriteSelectedEntry;
    // Where the text being written goes: set as write mode begins.
    std::shared_ptr<journal::QLBook> mWriteBook;
    platform::Date mWriteDay;
    // The last timed save failed and said so; the next failures stay quiet until one succeeds.
    bool mTimedSaveFailing = false;

    std::shared_ptr<platform::TabPanel> mContentMode;
    std::shared_ptr<platform::Label> mEditDate;
    std::shared_ptr<platform::ListBox> mBrowseList;
    std::shared_ptr<platform::ToggleButton> mEditModeBtn;
    std::shared_ptr<platform::Label> mStaticText4;
    std::shared_ptr<platform::PushButton> mSearchBtn;
    std::shared_ptr<controls::SuperListBox> mSearchResultList;
    std::shared_ptr<platform::ToggleButton> mECBold;
    std::shared_ptr<platform::ToggleButton> mECUnderline;
    std::shared_ptr<platform::ToggleButton> mECItalic;
    std::shared_ptr<platform::Label> mECColorLabel;
    std::shared_ptr<controls::SmartColorWell> mECTextColor;
    std::shared_ptr<platform::Label> mECFontLabel;
    std::shared_ptr<controls::RVSearchableMenu> mECTextFont;
    std::shared_ptr<platform::Label> mECSizeLabel;
    std::shared_ptr<controls::RVSearchableMenu> mECTextSize;
    std::shared_ptr<platform::TextArea> mBrowsePreview;
    std::shared_ptr<platform::TextArea> mSearchPreview;
    std::shared_ptr<platform::TextArea> mMainText;
    std::shared_ptr<platform::Label> mLastAutosaveLabel;
    std::shared_ptr<platform::TextField> mEditSearch;
    std::shared_ptr<controls::SuperListBox> mBookList;
    std::shared_ptr<controls::RVCalendarControl> mCalView;
    std::shared_ptr<controls::RVToolbar> mMainToolbar;
    std::shared_ptr<controls::TextBar> mBooksLabel;
    platform::Timer mAutoSaveTimer;
    platform::Timer mQuickSaveTimer;
};

}  // namespace mainwindow
