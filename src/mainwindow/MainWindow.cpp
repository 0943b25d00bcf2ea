/*
 * Implements the journal's main window: it lays out the window, builds the tabs, the calendar and
 * the toolbar, makes the Read & Write and book panes at once and the Search and Browse pages on
 * first use, and binds the panes' events to one another in ConnectPanes. Each handler routes a
 * click, menu command or pane event to the panes. Where one reads or writes the journal while an
 * entry may be written, it first calls ReadWritePane::SaveWritingNow, with EndWriting or
 * KeepWriting as the case needs. Failed journal writes reach the person through tellUnlessSaved or
 * keepPassword, with the document's failure code. CreateControls must have run before
 * setupForDocument, which uses the panes and the calendar it makes.
 */
#include "mainwindow/MainWindow.h"

#include <optional>
#include <string>

#include "blockfile/ExtensibleBlockManager.h"
#include "dialogs/PasswordBuffer.h"
#include "dialogs/SetupPassword.h"
#include "help/Help2Window.h"
#include "platform/desktop/Picture.h"
#include "platform/files/FileError.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/MessageBox.h"
#include "platform/values/Text.h"
#include "prefs/PreferenceKeys.h"
#include "printing/PrintRangeWindow.h"
#include "shell/MainMenu.h"
#include "shell/Resources.h"

namespace mainwindow {

namespace {

using AfterSave = ReadWritePane::AfterSave;

// Key under which the window's place is both restored in Event_Open and saved in Event_Close;
// changing it loses every place stored before.
const char* const kWindowName = "MainWindow";
const char* const kTabRefusal =
    "You cannot change view modes while you're editing an entry.  To end editing, click on the "
    "Edit button below the entry field.";
// Passed to FileError::Explain with the document's failure code, so the person also sees the
// system's cause.
const char* const kJournalNotSaved = "Quillory could not save the journal to the disk.";
const char* const kPasswordNotSaved =
    "Quillory could not save the new password to the disk, so the journal keeps the password it "
    "had.";
const char* const kFirstPasswordNotSaved =
    "Quillory could not save the password to the disk, so the journal still opens without one.";
const char* const kPasswordNotRemoved =
    "Quillory could not remove the password from the journal on the disk, so the journal keeps "
    "its password.";
// A save that failed may have left the new password's bytes on the disk.
const char* const kNewPasswordMayBeAsked =
    " Until the journal can be saved, it may ask for the new password when it next opens.";
// The three "may be asked" texts start with a space because keepPassword appends each one to a
// sentence that ends with a full stop.
const char* const kFirstPasswordMayBeAsked =
    " Until the journal can be saved, it may ask for that password when it next opens.";
const char* const kRemovedPasswordMayNotBeAsked =
    " Until the journal can be saved, it may open without its password.";

}  // namespace

// Window and controls.

void MainWindow::Layout() {
    MenuBar(shell::MainMenu::Instance());
    // The design size from PaneLayout, which PaneLayout::Place measures its growth against; as the
    // minimum too, a window can never shrink below the bounds the controls were placed at.
    SetSize(PaneLayout::kWidth, PaneLayout::kHeight);
    MinWidth(PaneLayout::kWidth);
    MinHeight(PaneLayout::kHeight);
    MaxWidth(32000);
    MaxHeight(32000);
    FrameKind(Frame::Document);
    Title("Quillory");
    CloseBox(true);
    MinimizeBox(true);
    MaximizeBox(true);
    Resizable(true);
    WindowPlacement(Placement::Default);
    // Starts hidden; the window is shown only once it holds a journal.
    Visible(false);
}

void MainWindow::CreateControls() {
    using Layout = PaneLayout;
    mContentMode = AddControl<platform::TabPanel>("ContentMode");
    // Anchored on all four sides, so the pages grow with the window in both directions.
    Layout::Place(*mContentMode, 192, 68, 542, 465,
                  Layout::kLeft | Layout::kTop | Layout::kRight | Layout::kBottom, 0);
    mContentMode->AppendTab("Read && Write");
    mContentMode->AppendTab("Search");
    mContentMode->AppendTab("Browse");
    // Returning true from this handler is how a click on a tab is refused while an entry is being
    // written.
    mContentMode->MouseDown = [this](int x, int y) { return ContentMode_MouseDown(x, y); };
    mContentMode->Change = [this] { ContentMode_Change(); };

    // Made after mContentMode, which it takes to put its controls on the Read & Write page.
    mReadWrite = std::make_unique<ReadWritePane>(*this, mContentMode, mApplication);
    mBooks = std::make_unique<BookListPane>(*this);

    mCalView = AddControl<controls::RVCalendarControl>("CalView");
    Layout::Place(*mCalView, 0, 56, 180, 212, Layout::kLeft | Layout::kTop, 2);
    mCalView->TitleVisible = true;
    mCalView->NavigationBarVisible = true;
    mCalView->DayBarVisible = true;
    mCalView->BorderVisible = false;
    mCalView->BorderColor = platform::Color::RGB(0, 0, 0);
    mCalView->BackgroundColor = platform::Color::RGB(0xFE, 0xFF, 0xFE);
    mCalView->TitleFont = "System";
    mCalView->DayBarFont = "System";
    mCalView->TextFont = "System";
    mCalView->SingleSelection = true;
    // The calendar never takes the keyboard, so a click on a day leaves it where it was, as in the
    // entry's text.
    mCalView->AcceptFocus(false);
    mCalView->MonthChanged = [this] { CalView_MonthChanged(); };
    mCalView->Changed = [this] { CalView_Changed(); };

    mMainToolbar = AddControl<controls::RVToolbar>("MainToolbar");
    Layout::Place(*mMainToolbar, 0, 0, Layout::kWidth, 56,
                  Layout::kLeft | Layout::kTop | Layout::kRight, 3);
    mMainToolbar->AcceptFocus(false);
    // Help cascaded over this window leaves the toolbar in sight.
    HeaderHeight(mMainToolbar->Top() + mMainToolbar->Height());
    mMainToolbar->Action = [this](controls::RVToolbarItem& item) { MainToolbar_Action(item); };
    mMainToolbar->ValidateItem = [this](controls::RVToolbarItem& item) {
        return MainToolbar_ValidateItem(item);
    };
    mMainToolbar->Open = [this] { MainToolbar_Open(); };

    // Last, so that every pane and control the bound handlers reach already exists.
    ConnectPanes();
}

void MainWindow::ConnectPanes() {
    // A book still being named is finished before the Read & Write mode changes.
    mReadWrite->ModeChanging = [this] { mBooks->finishNaming(); };
    mReadWrite->ModeChanged = [this] { mMainToolbar->validateItems(); };
    mReadWrite->ReadModeShown = [this] { mBooks->BookList()->SetFocus(); };
    mReadWrite->WritingEnded = [this] {
        invalidateBrowseMode();
        invalidateSearch();
    };
    mReadWrite->EntrySaved = [this] {
        invalidateBrowseMode();
        MarkCalendarForMonth();
    };
    mReadWrite->SelectedBook = [this] { return getSelectedBook(); };
    mReadWrite->SelectedDay = [this] { return mCalView->GetSelectionRunDate(); };

    // A press in the book list saves the entry being written and leaves write mode.
    mBooks->Pressed = [this] { mReadWrite->SaveWritingNow(AfterSave::EndWriting); };
    // The entry being written belongs to the book it began with.
    mBooks->SelectionChanging = [this] { mReadWrite->SaveWritingNow(AfterSave::EndWriting); };
    mBooks->BookChosen = [this](const std::shared_ptr<journal::QLBook>&) { Books_BookChosen(); };
    mBooks->NoBookLeft = [this] { showNoBook(); };
    mBooks->DeleteAsked = [this](const std::shared_ptr<journal::QLBook>& book) {
        DeleteBook(book);
    };
    mBooks->NewBookLabelled = [this](const std::string& label, int64_t row) {
        DoNewBook(label, row);
    };
    mBooks->NamingEnded = [this] { newBookNamingEnded(); };
    // The keyboard goes back to the entry before the journal is written with the new name.
    mBooks->LabelChanged = [this] {
        // A book renamed while an entry is written: the words typed next are the entry's.
        mReadWrite->KeyboardBackToEntry();
        saveDocument();
    };
    // The book list is passed to the text's focus handler as the control that now holds the
    // keyboard.
    mBooks->GotFocus = [this] { mReadWrite->MainText_GotFocus(mBooks->BookList()); };
}

SearchPane& MainWindow::Search() {
    if (!mSearch) {
        // Made inside a control group of the window; its two events are bound once, when it is
        // made.
        CreateControlGroup([this] {
            mSearch = std::make_unique<SearchPane>(*this, mContentMode);
            mSearch->SelectedBook = [this] { return getSelectedBook(); };
            mSearch->EntryChosen = [this](const platform::Date& day) { OpenDay(day); };
        });
    }
    return *mSearch;
}

BrowsePane& MainWindow::Browse() {
    if (!mBrowse) {
        CreateControlGroup([this] {
            mBrowse = std::make_unique<BrowsePane>(*this, mContentMode);
            mBrowse->EntryChosen = [this](const platform::Date& day) { OpenDay(day); };
        });
    }
    return *mBrowse;
}

void MainWindow::invalidateSearch() {
    // A search not made yet holds no phrase and no results.
    if (mSearch) {
        mSearch->invalidateSearch();
    }
}

void MainWindow::invalidateBrowseMode() {
    if (mBrowse) {
        mBrowse->invalidateBrowseMode();
    }
}

void MainWindow::AddMenuHandlers() {
    AddMenuHandler("EditFind", [this] { return EditFind_Action(); });
    AddMenuHandler("FileNewBook", [this] { return FileNewBook_Action(); });
    AddMenuHandler("FilePrint", [this] { return FilePrint_Action(); });
    AddMenuHandler("FilePrintRange", [this] { return FilePrintRange_Action(); });
    AddMenuHandler("FileRenameBook", [this] { return FileRenameBook_Action(); });
    AddMenuHandler("FileSetupPassword", [this] { return FileSetupPassword_Action(); });
    AddMenuHandler("FileShowToday", [this] { return FileShowToday_Action(); });
}

std::shared_ptr<platform::MenuItem> MainWindow::FileRenameBook() const {
    return MenuBar()->Find("FileRenameBook");
}

prefs::RPreferences* MainWindow::Preferences() const {
    // The application is held weakly, so it may be gone; then there is no store.
    const auto application = mApplication.lock();
    return application ? application->Preferences() : nullptr;
}

// The window's life.

void MainWindow::Event_Open() {
    // Without a store the window keeps the placement Layout gave it.
    if (const auto* preferences = Preferences()) {
        preferences->RestoreWindowLocation(*this, kWindowName);
    }
    if (const auto application = mApplication.lock()) {
        application->QuitWithLastWindow();
    }
}

bool MainWindow::setupForDocument(std::shared_ptr<journal::QLDocumentController> document) {
    mDocument = std::move(document);
    // The Read & Write pane gets the journal before the books are listed.
    mReadWrite->Document(mDocument);
    const platform::Date today = platform::Clock::Current().Now();
    mCalView->ShowMonth(today.Month(), today.Year());
    mCalView->SelectedDatesAdd(today);
    mBooks->Fill(mDocument);
    // No book in the journal: the tabs and the calendar are disabled until one is made or chosen.
    if (mBooks->BookList()->RowCount() == 0) {
        showNoBook();
    }
    // Runs even after showNoBook, which marks the calendar too, so with no book the marks are
    // cleared and drawn twice.
    MarkCalendarForMonth();
    return true;
}

void MainWindow::Event_Activate() {
    // Deactivation revalidates the toolbar as well, so its items follow the window's state each
    // time.
    mMainToolbar->validateItems();
}

void MainWindow::Event_Deactivate() {
    mMainToolbar->validateItems();
}

void MainWindow::Event_EnableMenuItems() {
    if (const auto item = FileRenameBook()) {
        item->Enabled(getSelectedBook() != nullptr);
    }
}

void MainWindow::Event_Close() {
    // Restored first, so the place saved is the window's normal one even when it was minimized or
    // maximized.
    Restore();
    if (auto* preferences = Preferences()) {
        preferences->SaveWindowLocation(*this, kWindowName, false);
    }
    // No journal, no save: mDocument may already be gone.
    if (mDocument) {
        saveDocument();
    }
    // Closes the journal, so that another window or copy of the program may open it.
    mDocument.reset();
    if (const auto application = mApplication.lock()) {
        application->QuitApplication();
    }
}

// The tabs, the calendar and the toolbar.

bool MainWindow::ContentMode_MouseDown(int /*x*/, int /*y*/) {
    // The edit button's value is true while an entry is being written; only then is the click
    // refused.
    if (!mReadWrite->EditModeBtn()->Value()) {
        return false;
    }
    // Any save failure of the text is reported before the refusal.
    mReadWrite->ReportSaveFailure();
    platform::MessageBox::Show(kTabRefusal);
    return true;
}

void MainWindow::ContentMode_Change() {
    switch (mContentMode->Value()) {
        case kReadWriteTab:
            DoLoadCurrentEntrySelection();
            break;
        case kSearchTab:
            // Search() makes the Search page on its first visit.
            Search().FocusPhrase();
            break;
        case kBrowseTab:
            DoLoadCurrentBrowseSelection();
            break;
        default:
            break;
    }
}

void MainWindow::CalView_MonthChanged() {
    // The marks of the month shown count the entry being written.
    mReadWrite->SaveWritingNow(AfterSave::KeepWriting);
    MarkCalendarForMonth();
    // Only the Browse page follows the calendar's month; the other pages show a day.
    if (mContentMode->Value() == kBrowseTab) {
        DoLoadCurrentBrowseSelection();
    }
}

void MainWindow::CalView_Changed() {
    if (mContentMode->Value() == kReadWriteTab) {
        DoLoadCurrentEntrySelection();
    } else {
        // Switches tabs instead of loading the entry here.
        mContentMode->Value(kReadWriteTab);
    }
}

void MainWindow::MainToolbar_Open() {
    struct Item {
        const char* Identifier;
        const char* Label;
        const char* HelpTag;
        // Called per item in the loop, so each picture is made as its toolbar item is built.
        std::shared_ptr<platform::Picture> (*Picture)();
    };
    // The identifiers must match the strings MainToolbar_Action and MainToolbar_ValidateItem test.
    const Item items[] = {
        {"newentry", "Today's Entry", "Start or add to today's entry", &shell::newEntryPic},
        {"newBook", "New Book", "Create a new book", &shell::bookPic},
        {"print", "Print", "Print the current entry", &shell::printPic},
        {"help", "Help Topics", "Show the help topics", &shell::helpPic},
    };
    // The toolbar is sized to the window's current width before its items are added.
    mMainToolbar->Width(Width());
    for (const Item& item : items) {
        auto toolbarItem = std::make_shared<controls::RVToolbarItem>();
        toolbarItem->identifier(item.Identifier);
        toolbarItem->setIcon(item.Picture());
        toolbarItem->Label(item.Label);
        toolbarItem->HelpTag(item.HelpTag);
        mMainToolbar->AppendItem(toolbarItem);
    }
    mMainToolbar->SetupBorders("b");
    mMainToolbar->setDisplayMode(controls::RVToolbarItem::kPictureAndLabel);
}

void MainWindow::MainToolbar_Action(controls::RVToolbarItem& item) {
    const std::string& identifier = item.identifier();
    if (identifier == "newentry") {
        showToday();
        DoLoadCurrentEntrySelection();
        // Write mode after the day's entry has loaded, so typing goes into today's entry.
        mReadWrite->selectRWMode(ReadWritePane::kWriteMode);
        const auto text = mReadWrite->MainText();
        text->SelLength(0);
        // The caret goes after the last character, counted in characters, not bytes: for a text of
        // "héllo" SelStart is 5, with nothing selected.
        text->SelStart(static_cast<int>(platform::Text::CharacterCount(text->Text())));
    } else if (identifier == "print") {
        DoPrintRange();
    } else if (identifier == "newBook") {
        DoNewBook("", -1);
    } else if (identifier == "help") {
        mReadWrite->ReportSaveFailure();
        help::Help2Window::Instance()->Show();
    }
    // Every action revalidates, since the actions above may change the write mode or enable the
    // tabs.
    mMainToolbar->validateItems();
}

bool MainWindow::MainToolbar_ValidateItem(controls::RVToolbarItem& item) {
    if (item.identifier() != "newentry") {
        return true;
    }
    // "Today's Entry" is the only item that can be disabled: off while already writing, and while
    // the tabs are disabled, as with no book.
    return mReadWrite->ReadWriteMode() != ReadWritePane::kWriteMode && mContentMode->Enabled();
}

// Books.

void MainWindow::Books_BookChosen() {
    // Results of another book never stay listed.
    invalidateSearch();
    // The Search page is not reloaded here; its invalidation above makes it search afresh.
    if (mContentMode->Value() == kReadWriteTab) {
        DoLoadCurrentEntrySelection();
    } else if (mContentMode->Value() == kBrowseTab) {
        DoLoadCurrentBrowseSelection();
    }
    // Re-enables the tabs and the calendar after a no-book state; nothing when they are already
    // enabled.
    enableContent();
    MarkCalendarForMonth();
}

void MainWindow::DoNewBook(const std::string& label, int64_t row) {
    // Ends any naming before the new book's row is made.
    mBooks->finishNaming();
    mReadWrite->SaveWritingNow(AfterSave::EndWriting);
    // The Read & Write pane forgets the old book's entry before another book takes its place.
    mReadWrite->Forget();
    if (label.empty()) {
        // Empty label: only the row is started, its name typed in place; the journal is written
        // once the name is given.
        mBooks->StartNewBook();
        MarkCalendarForMonth();
        return;
    }
    // Written only when the named book was made.
    if (mBooks->NameNewBook(label, row)) {
        // A book that shows in the list is on the disk: a crash never takes it or its name.
        saveDocument();
    }
}

void MainWindow::newBookNamingEnded() {
    if (mContentMode->Value() == kReadWriteTab) {
        DoLoadCurrentEntrySelection();
    }
    MarkCalendarForMonth();
}

void MainWindow::DeleteBook(const std::shared_ptr<journal::QLBook>& book) {
    // No book or a refusal in the confirmation: nothing saved, emptied or removed.
    if (!book || !mBooks->AskToDelete(*book)) {
        return;
    }
    mReadWrite->SaveWritingNow(AfterSave::EndWriting);
    invalidateBrowseMode();
    // Every page drops what it showed of the book before the book leaves the journal.
    emptyViews();
    // The book, its entries and their texts leave the disk in one save.
    tellUnlessSaved(mDocument->deleteBook(book));
    // The row is removed even when the write failed; the person has been told.
    mBooks->RemoveBook(book);
}

void MainWindow::saveDocument() {
    tellUnlessSaved(mDocument->saveToFile());
}

void MainWindow::tellUnlessSaved(bool saved) {
    // Needs mDocument, whose failure code explains the cause.
    if (!saved) {
        platform::MessageBox::Show(
            platform::FileError::Explain(kJournalNotSaved, mDocument->failureCode()));
    }
}

// What the pages show.

void MainWindow::emptyViews() {
    mReadWrite->Forget();
    // Pages not made yet show nothing.
    if (mBrowse) {
        mBrowse->Empty();
    }
    if (mSearch) {
        mSearch->Empty();
    }
}

void MainWindow::showNoBook() {
    emptyViews();
    mContentMode->Enabled(false);
    mCalView->Enabled(false);
    mMainToolbar->validateItems();
    MarkCalendarForMonth();
}

void MainWindow::enableContent() {
    // Already enabled: the toolbar is not revalidated for nothing.
    if (mContentMode->Enabled() && mCalView->Enabled()) {
        return;
    }
    mContentMode->Enabled(true);
    mCalView->Enabled(true);
    mMainToolbar->validateItems();
}

void MainWindow::MarkCalendarForMonth() {
    // Cleared first, so a book without entries this month, or no book at all, shows no stale mark.
    mCalView->ResetMarkedDates(false);
    if (const auto book = getSelectedBook()) {
        const auto month = static_cast<int>(mCalView->GetMonth());
        const auto year = static_cast<int>(mCalView->GetYear());
        // Day by day through the book's index of days: a book of thirty years makes no entry.
        for (int day = 1;; ++day) {
            // The loop ends at the first day number whose date falls outside month: February of a
            // leap year checks days 1 to 29 and stops at 30.
            const platform::Date date = platform::Date::FromFields(year, month, day);
            if (date.Month() != month) {
                break;
            }
            if (book->hasEntryOn(date)) {
                mCalView->MarkDate(date, false);
            }
        }
    }
    // Drawn once, after every mark, and also when no book is selected.
    mCalView->Draw();
}

void MainWindow::DoLoadCurrentBrowseSelection() {
    const auto* preferences = Preferences();
    // Without a store, or without the key, the Browse page lists only the calendar's month.
    const bool all = preferences != nullptr && preferences->GetBoolean(prefs::kBrowseAllKey, false);
    Browse().DoLoadCurrentBrowseSelection(getSelectedBook(), mCalView->GetMonth(),
                                          mCalView->GetYear(), all);
}

void MainWindow::showToday() {
    const platform::Date today = platform::Clock::Current().Now();
    // The highlights are reset before the day and month change.
    mCalView->resetHighlightTable();
    showDay(today);
    // showDay keeps the month shown, so the month is set here afterwards.
    mCalView->ShowMonth(today.Month(), today.Year());
    MarkCalendarForMonth();
}

void MainWindow::showDay(const platform::Date& day) {
    // Only the day of the current selection run is removed, and then day is added; the calendar
    // allows a single selection.
    mCalView->SelectedDatesRemove(mCalView->GetSelectionRunDate());
    mCalView->SelectedDatesAdd(day);
    mCalView->Draw();
}

void MainWindow::OpenDay(const platform::Date& day) {
    showDay(day);
    DoLoadCurrentEntrySelection();
}

// Menu commands.

bool MainWindow::EditFind_Action() {
    // The search reads the journal, and the Search page cannot show the entry being written.
    mReadWrite->SaveWritingNow(AfterSave::EndWriting);
    // The tab is set only when it differs, so the Search page is not reloaded for nothing.
    if (mContentMode->Value() != kSearchTab) {
        mContentMode->Value(kSearchTab);
    }
    Search().FocusPhrase();
    return true;
}

bool MainWindow::FileNewBook_Action() {
    DoNewBook("", -1);
    return true;
}

bool MainWindow::FilePrint_Action() {
    DoPrint();
    return true;
}

bool MainWindow::FilePrintRange_Action() {
    DoPrintRange();
    return true;
}

bool MainWindow::FileRenameBook_Action() {
    // The new name is written at once, with the entry being written.
    mReadWrite->SaveWritingNow(AfterSave::KeepWriting);
    DoRenameBook();
    return true;
}

bool MainWindow::FileSetupPassword_Action() {
    mReadWrite->ReportSaveFailure();
    // The dialog fills this buffer; its size and contents after ShowModal tell what was chosen.
    const platform::MemoryBlockRef buffer =
        blockfile::XBNewMemoryBlock(dialogs::PasswordBuffer::kSize);
    dialogs::SetupPassword::Instance()->Password(buffer);
    dialogs::SetupPassword::Instance()->ShowModal();
    // A buffer the dialog left one byte long removes the password; an empty C string otherwise
    // changes nothing.
    if (buffer->Size() == 1) {
        keepPassword("");
    } else if (const std::string password = buffer->CString(0); !password.empty()) {
        keepPassword(password);
    }
    return true;
}

void MainWindow::keepPassword(const std::string& password) {
    // The journal is saved with the words of the entry being written, whole.
    mReadWrite->SaveWritingNow(AfterSave::KeepWriting);
    const std::string kept = mDocument->password();
    // The same password as before: nothing is written.
    if (password == kept) {
        return;
    }
    mDocument->password(password);
    if (mDocument->saveToFile()) {
        return;
    }
    // Read before the password is set back, so the message explains the failed write.
    const int code = mDocument->failureCode();
    // The password the file held stays the journal's, and the next save writes it back; until
    // then the file may hold the new one's bytes, which the save that failed may have put there.
    mDocument->password(kept);
    // The message depends on the change: "" removes, an empty kept password means a first one
    // (kept "" and password "abc" shows the first-password text), and anything else is a change.
    std::string message = std::string(kPasswordNotSaved) + kNewPasswordMayBeAsked;
    if (password.empty()) {
        message = std::string(kPasswordNotRemoved) + kRemovedPasswordMayNotBeAsked;
    } else if (kept.empty()) {
        message = std::string(kFirstPasswordNotSaved) + kFirstPasswordMayBeAsked;
    }
    platform::MessageBox::Show(platform::FileError::Explain(message, code));
}

bool MainWindow::FileShowToday_Action() {
    showToday();
    DoLoadCurrentEntrySelection();
    return false;
}

void MainWindow::DoPrint() {
    mReadWrite->ReportSaveFailure();
    platform::MessageBox::Show("This is not working yet.");
}

void MainWindow::DoPrintRange() {
    // The report is built from the journal: it holds what was just typed only once that is saved.
    mReadWrite->SaveWritingNow(AfterSave::KeepWriting);
    // With no book there is no range to report.
    if (mDocument->getBookCount() == 0) {
        platform::MessageBox::Show("You have nothing to print!");
        return;
    }
    const auto window = platform::Window::Make<printing::PrintRangeWindow>();
    window->Document(mDocument);
    // Stays empty on a tab not listed; the print window then gets no day.
    std::optional<platform::Date> day;
    switch (mContentMode->Value()) {
        case kReadWriteTab:
            // Each page gives its own day: the calendar's on Read & Write, the chosen result or
            // entry on the others.
            day = mCalView->GetSelectionRunDate();
            break;
        case kSearchTab:
            day = Search().SelectedDay();
            break;
        case kBrowseTab:
            day = Browse().SelectedDay();
            break;
        default:
            break;
    }
    window->DoPrintRange(this, day, getSelectedBook());
}

}  // namespace mainwindow
