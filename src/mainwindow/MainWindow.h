#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "controls/RVCalendarControl.h"
#include "controls/RVToolbar.h"
#include "journal/QLBook.h"
#include "journal/QLDocumentController.h"
#include "mainwindow/BookListPane.h"
#include "mainwindow/BrowsePane.h"
#include "mainwindow/PaneLayout.h"
#include "mainwindow/ReadWritePane.h"
#include "mainwindow/SearchPane.h"
#include "platform/desktop/MenuItem.h"
#include "platform/desktop/TabPanel.h"
#include "platform/desktop/Window.h"
#include "platform/values/Date.h"
#include "prefs/RPreferences.h"
#include "shell/ApplicationServices.h"

namespace mainwindow {

// The journal's main window, one per open journal, which it owns: the toolbar, the month
// calendar, the books (BookListPane) and the tabs Read & Write (ReadWritePane), Search
// (SearchPane) and Browse (BrowsePane). It wires the panes to one another, the calendar and the
// toolbar: the selected book and the calendar's day are what every page shows.
//
// What it shows or builds from the journal holds every word being typed: each road that reads or
// writes the journal while an entry is being written saves it first through
// ReadWritePane::SaveWritingNow, and ends writing where it shows something else than the entry
// (Find, another book, a new or deleted book), or keeps the person writing where it reads beside
// it (a report, another month's marks, a renamed book, a password set or removed). A click on
// another tab is refused while writing; another day, Show Today, quitting and closing leave write
// mode, which saves.
//
// It starts hidden; the application shows it once setupForDocument has returned true. Closing it
// saves the entry being written, the window's place and the journal, and quits.
class MainWindow : public platform::Window {
public:
    static constexpr int kReadWriteTab = PaneLayout::kReadWriteTab;
    static constexpr int kSearchTab = PaneLayout::kSearchTab;
    static constexpr int kBrowseTab = PaneLayout::kBrowseTab;

    explicit MainWindow(std::weak_ptr<shell::ApplicationServices> application)
        : mApplication(std::move(application)) {}

    // Takes document as the window's journal: today selected in the calendar, every book
    // listed, the last used one selected and its entry of today shown. True.
    bool setupForDocument(std::shared_ptr<journal::QLDocumentController> document);
    // nullptr once the window has closed.
    std::shared_ptr<journal::QLDocumentController> document() const { return mDocument; }

    ReadWritePane& ReadWrite() const { return *mReadWrite; }
    // The Search and Browse pages are made when first shown or asked for: a journal opens on
    // Read & Write.
    SearchPane& Search();
    BrowsePane& Browse();
    BookListPane& Books() const { return *mBooks; }
    std::shared_ptr<platform::TabPanel> ContentMode() const { return mContentMode; }
    std::shared_ptr<controls::RVCalendarControl> CalView() const { return mCalView; }
    std::shared_ptr<controls::RVToolbar> MainToolbar() const { return mMainToolbar; }

    std::shared_ptr<journal::QLBook> getSelectedBook() const { return mBooks->getSelectedBook(); }
    void selectCurrentBook() { mBooks->selectCurrentBook(); }
    // Asks, then deletes book with its entries and saves the journal; another book is selected.
    // Nothing without a book.
    void DeleteBook(const std::shared_ptr<journal::QLBook>& book);
    // With an empty label: a new "Untitled Book" row, its label typed in place. With a label:
    // the book of the named row, made and written at once, as a renamed book is.
    void DoNewBook(const std::string& label, int64_t row);
    // The report of a book's entries between two days, printed or saved.
    void DoPrintRange();
    void invalidateSearch();

    // The menu bar's item of that name.
    std::shared_ptr<platform::MenuItem> FileRenameBook() const;

protected:
    void Layout() override;
    void CreateControls() override;
    void AddMenuHandlers() override;

    // Puts the window where it was last closed and lets the application quit with its last
    // window.
    void Event_Open() override;
    // The toolbar looks disabled while the window is inactive, yet it stays enabled: without a
    // window manager the click that activates the window arrives before the activation, and it
    // must reach the toolbar as it reaches every other control.
    void Event_Activate() override;
    void Event_Deactivate() override;
    // Enables "Rename Book" while a book is selected.
    void Event_EnableMenuItems() override;
    // Leaves write mode, which saves the entry; refuses only while the text cannot be saved.
    bool Event_CancelClose(bool appQuitting) override {
        return mReadWrite->CloseRefused(appQuitting);
    }
    // Keeps the window's normal place and size, saves and closes the journal, and quits.
    void Event_Close() override;

    void DoRenameBook() { mBooks->DoRenameBook(); }

private:
    // Binds the panes' events.
    void ConnectPanes();
    // The Browse page lists afresh when next shown; nothing while it has not been made.
    void invalidateBrowseMode();

    bool ContentMode_MouseDown(int x, int y);
    void ContentMode_Change();
    void CalView_MonthChanged();
    void CalView_Changed();
    void MainToolbar_Open();
    void MainToolbar_Action(controls::RVToolbarItem& item);
    bool MainToolbar_ValidateItem(controls::RVToolbarItem& item);
    // Every page follows the book selected in the book list.
    void Books_BookChosen();

    bool EditFind_Action();
    bool FileNewBook_Action();
    bool FilePrint_Action();
    bool FilePrintRange_Action();
    bool FileRenameBook_Action();
    bool FileSetupPassword_Action();
    bool FileShowToday_Action();

    void DoLoadCurrentEntrySelection() { mReadWrite->DoLoadCurrentEntrySelection(); }
    void DoLoadCurrentBrowseSelection();
    void MarkCalendarForMonth();
    void DoPrint();
    // Everything shown of a book emptied, and forgotten.
    void emptyViews();
    // With no book to show: the views emptied, the tabs and the calendar disabled.
    void showNoBook();
    void enableContent();
    // The day's entry and the marks of the selected book, which a new book's naming hid, shown
    // again once the naming is over.
    void newBookNamingEnded();
    // Selects day in the calendar, whose month stays.
    void showDay(const platform::Date& day);
    // Selects day in the calendar and shows its entry, read-only.
    void OpenDay(const platform::Date& day);
    // Today selected and its month shown with its marks.
    void showToday();
    // Writes the journal; says so when that failed.
    void saveDocument();
    // Sets the journal's password ("" removes it) and writes it at once, as a person who set it
    // is told: once the dialog is gone, the file asks for it. Where the write fails, the person
    // is told, and the journal keeps the password it had.
    void keepPassword(const std::string& password);
    // Says that the journal was not saved, with the system's cause, unless saved.
    void tellUnlessSaved(bool saved);
    // The application's store; nullptr without one.
    prefs::RPreferences* Preferences() const;

    std::weak_ptr<shell::ApplicationServices> mApplication;
    std::shared_ptr<journal::QLDocumentController> mDocument;
    std::shared_ptr<platform::TabPanel> mContentMode;
    std::unique_ptr<ReadWritePane> mReadWrite;
    std::unique_ptr<BrowsePane> mBrowse;
    std::unique_ptr<SearchPane> mSearch;
    std::unique_ptr<BookListPane> mBooks;
    std::shared_ptr<controls::RVCalendarControl> mCalView;
    std::shared_ptr<controls::RVToolbar> mMainToolbar;
};

}  // namespace mainwindow
