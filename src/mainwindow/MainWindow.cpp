#include "mainwindow/MainWindow.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <vector>

#include "blockfile/ExtensibleBlockManager.h"
#include "dialogs/PasswordBuffer.h"
#include "dialogs/SetupPassword.h"
#include "help/Help2Window.h"
#include "mainwindow/EntryListing.h"
#include "mainwindow/EntrySaver.h"
#include "platform/desktop/FontList.h"
#include "platform/desktop/InputState.h"
#include "platform/desktop/Key.h"
#include "platform/desktop/Picture.h"
#include "platform/files/FileError.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/MessageBox.h"
#include "platform/runtime/MessageDialog.h"
#include "platform/values/Text.h"
#include "prefs/PreferenceKeys.h"
#include "printing/PrintRangeWindow.h"
#include "shell/DesktopTextArea.h"
#include "shell/MainMenu.h"
#include "shell/Resources.h"

namespace mainwindow {

namespace {

const char* const kWindowName = "MainWindow";
const char* const kTabRefusal =
    "You cannot change view modes while you're editing an entry.  To end editing, click on the "
    "Edit button below the entry field.";
const char* const kNoResults = "No result's found.";
const char* const kUntitledBook = "Untitled Book";
const char* const kRenameBook = "Rename Book";
const char* const kDeleteBook = "Delete Book";
const char* const kJournalNotSaved = "Quillory could not save the journal to the disk.";
const char* const kEntryNotSaved =
    "Quillory could not save your entry to the disk. Your text is kept, and the next save tries "
    "again.";
const char* const kSmallFont = "SmallSystem";
constexpr int kWidth = 750;
constexpr int kHeight = 553;
constexpr int kDateColumnWidth = 180;
// The list's space before and after a cell's text, with room to spare.
constexpr int kCellInsets = 12;
constexpr int64_t kQuickSavePeriod = 5000;
constexpr int64_t kAutoSavePeriod = 30000;
const char* const kSizes[] = {"9",  "10", "11", "12", "13", "14",  "15", "16", "17",
                              "18", "19", "20", "21", "22", "23",  "24", "30", "36",
                              "40", "48", "64", "72", "96", "144", "288"};

// The window edges a control keeps its distance to.
enum Anchor : unsigned { kLeft = 1, kTop = 2, kRight = 4, kBottom = 8 };

void Place(platform::Control& control, int left, int top, int width, int height, unsigned anchors,
           int tabIndex) {
    control.Bounds(left, top, width, height);
    control.LockLeft((anchors & kLeft) != 0);
    control.LockTop((anchors & kTop) != 0);
    control.LockRight((anchors & kRight) != 0);
    control.LockBottom((anchors & kBottom) != 0);
    control.TabIndex(tabIndex);
}

// The date column shows every long date of the locale whole: it is as wide as the widest of
// them, and never narrower than the layout's 180 pixels.
int DateColumnWidth(const platform::Control& list) {
    const auto measure = platform::Picture::Measuring()->Graphics();
    measure->TextFont(list.TextFont());
    measure->TextSize(list.TextSize());
    // Every day of a leap year: each month's name with each weekday's and the widest day.
    const platform::Date first = platform::Date::FromFields(2028, 1, 1, 12);
    double widest = 0;
    for (int day = 0; day < 366; ++day) {
        const platform::Date date(first.TotalSeconds() + day * 86400.0);
        widest = std::max(widest, measure->StringWidth(date.LongDate()));
    }
    return std::max(kDateColumnWidth, static_cast<int>(std::ceil(widest)) + kCellInsets);
}

void SetUpEntryList(platform::ListBox& list) {
    list.ColumnCount(2);
    list.ColumnWidths(std::to_string(DateColumnWidth(list)) + ",1*");
    list.DefaultRowHeight(20);
    list.HasFocusRing(true);
}

void SetUpPreview(platform::TextArea& area) {
    area.ReadOnly(true);
}

void SetUpFormattingControl(platform::Control& control) {
    control.TextFont(kSmallFont);
    control.Visible(false);
}

void SetUpFormattingLabel(platform::Label& label, const std::string& text) {
    SetUpFormattingControl(label);
    label.Text(text);
    label.TextAlign(platform::Label::Alignment::Right);
}

void SetUpStyleButton(platform::ToggleButton& button, const std::string& caption) {
    SetUpFormattingControl(button);
    button.Caption(caption);
}

void Render(journal::QLEntry& entry, platform::TextArea& area) {
    shell::DesktopTextArea target(area);
    entry.renderToEditField(target);
}

// "System" stands for the desktop's own font; any other name must be installed.
bool IsKnownFont(const std::string& name) {
    if (name == "System") {
        return true;
    }
    const std::vector<std::string> families = platform::FontList::Current().Families();
    return !name.empty() && std::find(families.begin(), families.end(), name) != families.end();
}

// What the formatting row shows for the font and size of the text: the desktop's own font
// and size by their names, not as the "System" and 0 that stand for them.
std::string ShownFont(const std::string& font) {
    return font == "System" ? platform::FontList::SystemFamily() : font;
}

int64_t ShownSize(double size) {
    return static_cast<int64_t>(size > 0 ? size : std::round(platform::FontList::SystemSize()));
}

}  // namespace

// Window and controls.

prefs::RPreferences* MainWindow::Preferences() const {
    const auto application = mApplication.lock();
    return application ? application->Preferences() : nullptr;
}

void MainWindow::Layout() {
    MenuBar(shell::MainMenu::Instance());
    SetSize(kWidth, kHeight);
    MinWidth(kWidth);
    MinHeight(kHeight);
    MaxWidth(32000);
    MaxHeight(32000);
    FrameKind(Frame::Document);
    Title("Quillory");
    CloseBox(true);
    MinimizeBox(true);
    MaximizeBox(true);
    Resizable(true);
    WindowPlacement(Placement::Default);
    Visible(false);
}

void MainWindow::CreateControls() {
    CreateTabControls();
    CreateReadWriteControls();
    CreateFormattingControls();
    CreateSearchAndBrowseControls();
    CreateSideControls();

    mAutoSaveTimer.SetPeriod(kAutoSavePeriod);
    mAutoSaveTimer.Action = [this] { AutoSaveTimer_Action(); };
    mQuickSaveTimer.SetPeriod(kQuickSavePeriod);
    mQuickSaveTimer.Action = [this] { QuickSaveTimer_Action(); };
}

void MainWindow::CreateTabControls() {
    mContentMode = AddControl<platform::TabPanel>("ContentMode");
    Place(*mContentMode, 192, 68, 542, 465, kLeft | kTop | kRight | kBottom, 0);
    mContentMode->AppendTab("Read && Write");
    mContentMode->AppendTab("Search");
    mContentMode->AppendTab("Browse");
    mContentMode->MouseDown = [this](int x, int y) { return ContentMode_MouseDown(x, y); };
    mContentMode->Change = [this] { ContentMode_Change(); };
}

void MainWindow::CreateReadWriteControls() {
    mEditDate = AddControl<platform::Label>("EditDate");
    Place(*mEditDate, 200, 104, 526, 20, kLeft | kTop, 1);
    mEditDate->PlaceOn(mContentMode, kReadWriteTab);
    mEditDate->Bold(true);

    mEditModeBtn = AddControl<platform::ToggleButton>("EditModeBtn");
    Place(*mEditModeBtn, 668, 502, 58, 22, kRight | kBottom, 6);
    mEditModeBtn->PlaceOn(mContentMode, kReadWriteTab);
    mEditModeBtn->Caption("Edit");
    mEditModeBtn->Action = [this] { EditModeBtn_Action(); };

    mMainText = AddControl<platform::TextArea>("MainText");
    Place(*mMainText, 200, 136, 526, 337, kLeft | kTop | kRight | kBottom, 7);
    mMainText->PlaceOn(mContentMode, kReadWriteTab);
    mMainText->KeyDown = [this](const std::string& key) { return MainText_KeyDown(key); };
    mMainText->GotFocus = [this] { MainText_GotFocus(mMainText); };
    mMainText->SelChange = [this] { MainText_SelChange(); };

    mLastAutosaveLabel = AddControl<platform::Label>("LastAutosaveLabel");
    Place(*mLastAutosaveLabel, 456, 478, 270, 20, kRight | kBottom, 8);
    mLastAutosaveLabel->PlaceOn(mContentMode, kReadWriteTab);
    mLastAutosaveLabel->Text("Last auto-saved on");
    mLastAutosaveLabel->TextAlign(platform::Label::Alignment::Right);
    mLastAutosaveLabel->TextFont(kSmallFont);
    mLastAutosaveLabel->Visible(false);
}

void MainWindow::CreateFormattingControls() {
    mECBold = AddControl<platform::ToggleButton>("ECBold");
    Place(*mECBold, 200, 504, 22, 20, kLeft | kBottom, 1);
    SetUpStyleButton(*mECBold, "B");
    mECBold->Bold(true);
    mECBold->Action = [this] { ECBold_Action(); };

    mECUnderline = AddControl<platform::ToggleButton>("ECUnderline");
    Place(*mECUnderline, 221, 504, 22, 20, kLeft | kBottom, 1);
    SetUpStyleButton(*mECUnderline, "U");
    mECUnderline->Underline(true);
    mECUnderline->Action = [this] { ECUnderline_Action(); };

    mECItalic = AddControl<platform::ToggleButton>("ECItalic");
    Place(*mECItalic, 242, 504, 22, 20, kLeft | kBottom, 1);
    SetUpStyleButton(*mECItalic, "I");
    mECItalic->Italic(true);
    mECItalic->Action = [this] { ECItalic_Action(); };

    mECColorLabel = AddControl<platform::Label>("ECColorLabel");
    Place(*mECColorLabel, 264, 505, 42, 20, kLeft | kBottom, 1);
    SetUpFormattingLabel(*mECColorLabel, "Color:");

    mECTextColor = AddControl<controls::SmartColorWell>("ECTextColor");
    Place(*mECTextColor, 306, 503, 60, 20, kLeft | kBottom, 1);
    SetUpFormattingControl(*mECTextColor);
    mECTextColor->PickerPromptText("");
    mECTextColor->Margin(0);
    mECTextColor->AlsoDimColor(true);
    mECTextColor->EnableColorDrag(false);
    mECTextColor->AcceptFocus(false);
    mECTextColor->ColorChange = [this](platform::Color color) { ECTextColor_ColorChange(color); };

    mECFontLabel = AddControl<platform::Label>("ECFontLabel");
    Place(*mECFontLabel, 366, 504, 36, 20, kLeft | kBottom, 1);
    SetUpFormattingLabel(*mECFontLabel, "Font:");

    mECTextFont = AddControl<controls::RVSearchableMenu>("ECTextFont");
    Place(*mECTextFont, 402, 504, 160, 20, kLeft | kBottom, 1);
    SetUpFormattingControl(*mECTextFont);
    mECTextFont->Open = [this] { ECTextFont_Open(); };
    mECTextFont->Change = [this] { ECTextFont_Change(); };

    mECSizeLabel = AddControl<platform::Label>("ECSizeLabel");
    Place(*mECSizeLabel, 562, 504, 38, 20, kLeft | kBottom, 1);
    SetUpFormattingLabel(*mECSizeLabel, "Size:");

    mECTextSize = AddControl<controls::RVSearchableMenu>("ECTextSize");
    Place(*mECTextSize, 600, 503, 62, 20, kLeft | kBottom, 1);
    SetUpFormattingControl(*mECTextSize);
    for (const char* size : kSizes) {
        mECTextSize->AddRow(size);
    }
    mECTextSize->ListIndex(0);
    mECTextSize->Change = [this] { ECTextSize_Change(); };

    for (const auto& control : std::vector<std::shared_ptr<platform::Control>>{
             mECBold, mECUnderline, mECItalic, mECColorLabel, mECTextColor, mECFontLabel,
             mECTextFont, mECSizeLabel, mECTextSize}) {
        control->PlaceOn(mContentMode, kReadWriteTab);
    }
}

void MainWindow::CreateSearchAndBrowseControls() {
    mBrowseList = AddControl<platform::ListBox>("BrowseList");
    Place(*mBrowseList, 200, 100, 526, 267, kLeft | kTop | kRight | kBottom, 4);
    mBrowseList->PlaceOn(mContentMode, kBrowseTab);
    SetUpEntryList(*mBrowseList);
    mBrowseList->DoubleClick = [this] { BrowseList_DoubleClick(*mBrowseList); };
    mBrowseList->CompareRows = [this](int row1, int row2, int /*column*/, int& result) {
        return BrowseList_CompareRows(*mBrowseList, row1, row2, result);
    };
    mBrowseList->Change = [this] { BrowseList_Change(); };

    mStaticText4 = AddControl<platform::Label>("StaticText4");
    Place(*mStaticText4, 200, 108, 130, 20, kLeft | kTop, 9);
    mStaticText4->PlaceOn(mContentMode, kSearchTab);
    mStaticText4->Text("Search for phrase:");

    mSearchBtn = AddControl<platform::PushButton>("SearchBtn");
    Place(*mSearchBtn, 657, 108, 69, 20, kTop | kRight, 11);
    mSearchBtn->PlaceOn(mContentMode, kSearchTab);
    mSearchBtn->Caption("Search");
    mSearchBtn->Default(true);
    mSearchBtn->Action = [this] { SearchBtn_Action(); };

    mSearchResultList = AddControl<controls::SuperListBox>("SearchResultList");
    Place(*mSearchResultList, 200, 140, 526, 227, kLeft | kTop | kRight | kBottom, 12);
    mSearchResultList->PlaceOn(mContentMode, kSearchTab);
    SetUpEntryList(*mSearchResultList);
    mSearchResultList->SourceListStyle(false);
    mSearchResultList->Open = [this] { SearchResultList_Open(); };
    mSearchResultList->CompareRows = [this](int row1, int row2, int /*column*/, int& result) {
        return BrowseList_CompareRows(*mSearchResultList, row1, row2, result);
    };
    mSearchResultList->DoubleClick = [this] { BrowseList_DoubleClick(*mSearchResultList); };
    mSearchResultList->Change = [this] { SearchResultList_Change(); };

    mBrowsePreview = AddControl<platform::TextArea>("BrowsePreview");
    Place(*mBrowsePreview, 200, 379, 526, 140, kLeft | kRight | kBottom, 5);
    mBrowsePreview->PlaceOn(mContentMode, kBrowseTab);
    SetUpPreview(*mBrowsePreview);

    mSearchPreview = AddControl<platform::TextArea>("SearchPreview");
    Place(*mSearchPreview, 200, 379, 526, 140, kLeft | kRight | kBottom, 13);
    mSearchPreview->PlaceOn(mContentMode, kSearchTab);
    SetUpPreview(*mSearchPreview);

    mEditSearch = AddControl<platform::TextField>("EditSearch");
    Place(*mEditSearch, 342, 107, 303, 22, kLeft | kTop | kRight, 14);
    mEditSearch->PlaceOn(mContentMode, kSearchTab);
    mEditSearch->KeyDown = [this](const std::string& key) { return EditSearch_KeyDown(key); };
    mEditSearch->TextChange = [this] { EditSearch_TextChange(); };
}

void MainWindow::CreateSideControls() {
    mBookList = AddControl<controls::SuperListBox>("BookList");
    Place(*mBookList, 0, 288, 180, 265, kLeft | kTop | kBottom, 1);
    mBookList->DefaultRowHeight(22);
    mBookList->SourceListStyle(true);
    mBookList->KeyDown = [this](const std::string& key) { return BookList_KeyDown(key); };
    mBookList->CellAction = [this](int row, int column) { BookList_CellAction(row, column); };
    mBookList->GotFocus = [this] { MainText_GotFocus(mBookList); };
    mBookList->CellKeyDown = [this](int row, int column, const std::string& key) {
        return BookList_CellKeyDown(row, column, key);
    };
    mBookList->MouseDown = [this](int x, int y) { return BookList_MouseDown(x, y); };
    mBookList->Change = [this] { BookList_Change(); };
    mBookList->ConstructContextualMenu = [this](platform::MenuItem& base, int x, int y) {
        return BookList_ConstructContextualMenu(base, x, y);
    };
    mBookList->ContextualMenuAction = [this](platform::MenuItem& hit) {
        return BookList_ContextualMenuAction(hit);
    };

    mCalView = AddControl<controls::RVCalendarControl>("CalView");
    Place(*mCalView, 0, 56, 180, 212, kLeft | kTop, 2);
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
    mCalView->AcceptFocus(false);
    mCalView->MonthChanged = [this] { CalView_MonthChanged(); };
    mCalView->Changed = [this] { CalView_Changed(); };

    mMainToolbar = AddControl<controls::RVToolbar>("MainToolbar");
    Place(*mMainToolbar, 0, 0, kWidth, 56, kLeft | kTop | kRight, 3);
    mMainToolbar->AcceptFocus(false);
    mMainToolbar->Action = [this](controls::RVToolbarItem& item) { MainToolbar_Action(item); };
    mMainToolbar->ValidateItem = [this](controls::RVToolbarItem& item) {
        return MainToolbar_ValidateItem(item);
    };
    mMainToolbar->Open = [this] { MainToolbar_Open(); };

    mBooksLabel = AddControl<controls::TextBar>("BooksLabel");
    Place(*mBooksLabel, 0, 268, 180, 20, kLeft | kTop, 6);
    mBooksLabel->Text("Books");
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

// The window's life.

void MainWindow::Event_Open() {
    if (const auto* preferences = Preferences()) {
        preferences->RestoreWindowLocation(*this, kWindowName);
    }
    if (const auto application = mApplication.lock()) {
        application->QuitWithLastWindow();
    }
    mMainTextStyleCache = journal::StyleInfo{};
}

bool MainWindow::setupForDocument(std::shared_ptr<journal::QLDocumentController> document) {
    mDocument = std::move(document);
    const platform::Date today = platform::Clock::Current().Now();
    mCalView->ShowMonth(today.Month(), today.Year());
    mCalView->SelectedDatesAdd(today);
    mBookList->DeleteAllRows();
    for (const auto& book : mDocument->getBookList()) {
        mBookList->AddRow(book->label());
        const int row = mBookList->LastIndex();
        mBookList->CellTag(row, 0, book);
        if (book->id() == mDocument->getLastBookUsed()) {
            mBookList->ListIndex(row);
        }
    }
    if (mBookList->ListIndex() < 0) {
        selectCurrentBook();
    }
    if (mBookList->RowCount() == 0) {
        showNoBook();
    }
    MarkCalendarForMonth();
    return true;
}

void MainWindow::Event_Activate() {
    mMainToolbar->Enabled(true);
    mMainToolbar->validateItems();
}

void MainWindow::Event_Deactivate() {
    mMainToolbar->Enabled(false);
    mMainToolbar->validateItems();
}

void MainWindow::Event_EnableMenuItems() {
    if (const auto item = FileRenameBook()) {
        item->Enabled(getSelectedBook() != nullptr);
    }
}

bool MainWindow::Event_CancelClose(bool /*appQuitting*/) {
    const bool writing = mReadWriteMode == kWriteMode;
    if (writing) {
        hideWriteMode();
    }
    // Text that could not be saved is tried once more; while it cannot be, the window stays
    // open with it, so nothing typed is dropped by closing.
    if (!mDocument || mDocument->saveToFile()) {
        return false;
    }
    if (!writing) {
        platform::MessageBox::Show(
            platform::FileError::Explain(kEntryNotSaved, mDocument->failureCode()));
    }
    return true;
}

void MainWindow::Event_Close() {
    Restore();
    if (auto* preferences = Preferences()) {
        preferences->SaveWindowLocation(*this, kWindowName, false);
    }
    if (mDocument) {
        saveDocument();
    }
    // Closes the journal, so that another window or copy of the program may open it.
    mDocument.reset();
    if (const auto application = mApplication.lock()) {
        application->QuitApplication();
    }
}

// Books.

std::shared_ptr<journal::QLBook> MainWindow::BookAt(int row) const {
    if (row < 0 || row >= mBookList->RowCount()) {
        return nullptr;
    }
    const auto* book = std::any_cast<std::shared_ptr<journal::QLBook>>(&mBookList->CellTag(row, 0));
    return book != nullptr ? *book : nullptr;
}

int MainWindow::RowOfBook(const std::shared_ptr<journal::QLBook>& book) const {
    for (int row = 0; row < mBookList->RowCount(); ++row) {
        if (BookAt(row) == book) {
            return row;
        }
    }
    return -1;
}

std::shared_ptr<journal::QLBook> MainWindow::getSelectedBook() const {
    return BookAt(mBookList->ListIndex());
}

void MainWindow::selectCurrentBook() {
    if (!mDocument) {
        return;
    }
    const int64_t lastUsed = mDocument->getLastBookUsed();
    for (int row = 0; row < mBookList->RowCount(); ++row) {
        const auto book = BookAt(row);
        if (book && book->id() == lastUsed) {
            mBookList->ListIndex(row);
            return;
        }
    }
    mBookList->ListIndex(-1);
}

void MainWindow::BookList_Change() {
    // The entry being written belongs to the book it began with.
    if (mReadWriteMode == kWriteMode) {
        selectRWMode(kReadMode);
    }
    if (mBookList->ListIndex() < 0) {
        selectCurrentBook();
        if (mBookList->ListIndex() < 0) {
            if (mBookList->RowCount() == 0) {
                showNoBook();
                return;
            }
            mBookList->ListIndex(0);
        }
    }
    const auto book = getSelectedBook();
    if (!book) {
        return;
    }
    mDocument->setLastUsedBook(book);
    // Results of another book never stay listed.
    invalidateSearch();
    if (mContentMode->Value() == kReadWriteTab) {
        DoLoadCurrentEntrySelection();
    } else if (mContentMode->Value() == kBrowseTab) {
        DoLoadCurrentBrowseSelection();
    }
    enableContent();
    MarkCalendarForMonth();
}

bool MainWindow::BookList_MouseDown(int x, int y) {
    if (mEditModeBtn->Value()) {
        selectRWMode(kReadMode);
    }
    if (mBookList->isEditing()) {
        return mBookList->RowFromXY(x, y) != mBookList->ListIndex();
    }
    if (platform::InputState::ContextualClick()) {
        return false;
    }
    mBookList->SetFocus();
    const int firstVisible = mBookList->ScrollPosition();
    mBookList->ListIndex(mBookList->RowFromXY(x, y));
    if (mBookList->ListIndex() < 0 && mBookList->RowCount() > 0) {
        mBookList->ListIndex(mBookList->RowCount() - 1);
    }
    mBookList->ScrollPosition(firstVisible);
    return true;
}

bool MainWindow::BookList_KeyDown(const std::string& key) {
    if (platform::Key::Code(key) != platform::Key::Backspace) {
        return false;
    }
    DeleteBook(getSelectedBook());
    return true;
}

void MainWindow::BookList_CellAction(int row, int /*column*/) {
    const std::string text = mBookList->Cell(row, 0);
    if (const auto book = BookAt(row)) {
        book->label(text);
        saveDocument();
        return;
    }
    // An emptied label starts another new book; the emptied row stays without one.
    DoNewBook(text, row);
    if (!text.empty()) {
        newBookNamingEnded();
    }
}

bool MainWindow::BookList_CellKeyDown(int row, int /*column*/, const std::string& key) {
    if (platform::Key::Code(key) == platform::Key::Escape) {
        if (BookAt(row)) {
            return false;
        }
        mBookList->RemoveRow(row);
        mBookList->SetFocus();
        newBookNamingEnded();
        return true;
    }
    if (key == "a" && platform::InputState::CtrlKey()) {
        if (const auto editor = mBookList->ActiveCell()) {
            editor->SelectAll();
        }
        return true;
    }
    return false;
}

bool MainWindow::BookList_ConstructContextualMenu(platform::MenuItem& base, int /*x*/, int /*y*/) {
    base.Append(std::make_shared<platform::MenuItem>(kRenameBook));
    base.Append(std::make_shared<platform::MenuItem>(kDeleteBook));
    return true;
}

bool MainWindow::BookList_ContextualMenuAction(platform::MenuItem& hit) {
    if (hit.Text() == kDeleteBook) {
        DeleteBook(getSelectedBook());
    } else if (hit.Text() == kRenameBook) {
        DoRenameBook();
    }
    return false;
}

void MainWindow::DoNewBook(const std::string& label, int64_t row) {
    finishNaming();
    if (mReadWriteMode == kWriteMode) {
        selectRWMode(kReadMode);
    }
    mReadWriteSelectedBook = nullptr;
    mReadWriteSelectedEntry = nullptr;
    mMainText->Text("");
    if (label.empty()) {
        mBookList->AddRow(kUntitledBook);
        mBookList->EditCell(mBookList->LastIndex(), 0);
        if (const auto editor = mBookList->ActiveCell()) {
            editor->SelectAll();
        }
        MarkCalendarForMonth();
        return;
    }
    if (row < 0 || row >= mBookList->RowCount() || BookAt(static_cast<int>(row))) {
        return;
    }
    const auto book = mDocument->createNewBook();
    book->label(label);
    mBookList->CellTag(static_cast<int>(row), 0, book);
}

// A label being typed in place is confirmed before anything else may open an editor or change
// the mode: the end of a new book's naming shows the selected book's day again, which must not
// happen in the middle of another operation, whose focus would otherwise end it. An emptied name
// starts one more naming, whose "Untitled Book" then stands.
void MainWindow::finishNaming() {
    while (mBookList->ActiveCell()) {
        mBookList->FinishEdit();
    }
}

void MainWindow::newBookNamingEnded() {
    if (mContentMode->Value() == kReadWriteTab) {
        DoLoadCurrentEntrySelection();
    }
    MarkCalendarForMonth();
}

void MainWindow::DoRenameBook() {
    finishNaming();
    const int row = mBookList->ListIndex();
    if (!BookAt(row)) {
        return;
    }
    mBookList->EditCell(row, 0);
    if (const auto editor = mBookList->ActiveCell()) {
        editor->SelectAll();
    }
}

void MainWindow::DeleteBook(const std::shared_ptr<journal::QLBook>& book) {
    if (!book) {
        return;
    }
    platform::MessageDialog question;
    question.Message = "Are you sure you want to permanently delete this book?";
    question.Explanation =
        "If you delete book " + book->label() + ", it will delete all of it's entries too.";
    question.Icon = platform::MessageDialog::IconKind::Stop;
    question.ActionButton = {"Delete", true, true, false};
    question.CancelButton = {"Cancel", true, false, true};
    if (question.ShowModal() != platform::MessageDialog::Choice::Action) {
        return;
    }
    if (mReadWriteMode == kWriteMode) {
        selectRWMode(kReadMode);
    }
    invalidateBrowseMode();
    emptyViews();
    mDocument->deleteBook(book);
    saveDocument();
    if (const int row = RowOfBook(book); row >= 0) {
        mBookList->RemoveRow(row);
    }
    mBookList->ListIndex(-1);
}

// The views.

void MainWindow::emptyViews() {
    mReadWriteSelectedBook = nullptr;
    mReadWriteSelectedEntry = nullptr;
    mWriteBook = nullptr;
    mMainText->Text("");
    mBrowseList->DeleteAllRows();
    mBrowsePreview->Text("");
    mSearchResultList->DeleteAllRows();
    mSearchPreview->Text("");
}

void MainWindow::showNoBook() {
    emptyViews();
    mContentMode->Enabled(false);
    mCalView->Enabled(false);
    mMainToolbar->validateItems();
    MarkCalendarForMonth();
}

void MainWindow::enableContent() {
    if (mContentMode->Enabled() && mCalView->Enabled()) {
        return;
    }
    mContentMode->Enabled(true);
    mCalView->Enabled(true);
    mMainToolbar->validateItems();
}

void MainWindow::MarkCalendarForMonth() {
    mCalView->ResetMarkedDates(false);
    if (const auto book = getSelectedBook()) {
        const int64_t month = mCalView->GetMonth();
        const int64_t year = mCalView->GetYear();
        for (const auto& entry : book->getEntryList()) {
            const platform::Date date = entry->dateOfEntry();
            if (date.Month() == month && date.Year() == year) {
                mCalView->MarkDate(date, false);
            }
        }
    }
    mCalView->Draw();
}

void MainWindow::DoLoadCurrentEntrySelection() {
    selectRWMode(kReadMode);
    const platform::Date day = mCalView->GetSelectionRunDate();
    mEditDate->Text(day.LongDate());
    if (!mReadWriteSelectedBook) {
        return;
    }
    mReadWriteSelectedEntry = mReadWriteSelectedBook->findEntryByDate(day);
    if (mReadWriteSelectedEntry) {
        Render(*mReadWriteSelectedEntry, *mMainText);
    } else {
        mMainText->Text("");
    }
}

void MainWindow::DoLoadCurrentBrowseSelection() {
    mBrowseSelectedMonth = mCalView->GetMonth();
    mBrowseSelectedYear = mCalView->GetYear();
    mBrowseList->DeleteAllRows();
    const auto book = getSelectedBook();
    if (!book) {
        return;
    }
    mBrowseSelectedBook = book->id();
    const auto* preferences = Preferences();
    const bool all = preferences != nullptr && preferences->GetBoolean(prefs::kBrowseAllKey, false);
    EntryListing::AddMonth(*mBrowseList, book->getEntryList(), mBrowseSelectedMonth,
                           mBrowseSelectedYear, all);
    mBrowseList->Sort();
}

void MainWindow::DoLoadCurrentSearch() {
    const std::string phrase = mEditSearch->Text();
    mSearchPreview->Text("");
    mSearchResultList->DeleteAllRows();
    const auto book = getSelectedBook();
    int found = 0;
    if (book && !platform::Text::Trim(phrase).empty()) {
        found = EntryListing::AddMatches(*mSearchResultList, book->getEntryList(), phrase);
        mSearchResultList->Sort();
    }
    if (found == 0) {
        mSearchResultList->EmptyMessage(kNoResults);
        mSearchResultList->ShowEmptyMessage();
    } else if (found == 1) {
        mSearchResultList->ListIndex(0);
    }
}

void MainWindow::invalidateSearch() {
    mSearchResultList->DeleteAllRows();
    if (!platform::Text::Trim(mEditSearch->Text()).empty()) {
        DoLoadCurrentSearch();
    }
}

void MainWindow::invalidateBrowseMode() {
    mBrowseSelectedMonth = 0;
}

void MainWindow::ContentMode_Change() {
    switch (mContentMode->Value()) {
        case kReadWriteTab:
            DoLoadCurrentEntrySelection();
            break;
        case kSearchTab:
            mEditSearch->SetFocus();
            mEditSearch->SelectAll();
            break;
        case kBrowseTab:
            DoLoadCurrentBrowseSelection();
            break;
        default:
            break;
    }
}

bool MainWindow::ContentMode_MouseDown(int /*x*/, int /*y*/) {
    if (!mEditModeBtn->Value()) {
        return false;
    }
    platform::MessageBox::Show(kTabRefusal);
    return true;
}

void MainWindow::BrowseList_Change() {
    const auto entry = EntryListing::EntryAt(*mBrowseList, mBrowseList->ListIndex());
    if (!entry) {
        mBrowsePreview->Text("");
        return;
    }
    Render(*entry, *mBrowsePreview);
    mBrowsePreview->SelStart(0);
    mBrowsePreview->SelLength(0);
}

void MainWindow::SearchResultList_Change() {
    const auto entry = EntryListing::EntryAt(*mSearchResultList, mSearchResultList->ListIndex());
    if (!entry) {
        mSearchPreview->Text("");
        return;
    }
    Render(*entry, *mSearchPreview);
    mSearchPreview->SelStart(0);
    mSearchPreview->SelLength(0);
}

void MainWindow::BrowseList_DoubleClick(platform::ListBox& list) {
    const auto entry = EntryListing::EntryAt(list, list.ListIndex());
    if (!entry) {
        return;
    }
    showDay(entry->dateOfEntry());
    DoLoadCurrentEntrySelection();
}

void MainWindow::showToday() {
    const platform::Date today = platform::Clock::Current().Now();
    mCalView->resetHighlightTable();
    showDay(today);
    mCalView->ShowMonth(today.Month(), today.Year());
    MarkCalendarForMonth();
}

void MainWindow::showDay(const platform::Date& day) {
    mCalView->SelectedDatesRemove(mCalView->GetSelectionRunDate());
    mCalView->SelectedDatesAdd(day);
    mCalView->Draw();
}

bool MainWindow::BrowseList_CompareRows(platform::ListBox& list, int row1, int row2, int& result) {
    return EntryListing::CompareRows(list, row1, row2, result);
}

void MainWindow::SearchBtn_Action() {
    DoLoadCurrentSearch();
}

void MainWindow::SearchResultList_Open() {
    mSearchResultList->ShowEmptyMessage();
}

bool MainWindow::EditSearch_KeyDown(const std::string& key) {
    const char32_t code = platform::Key::Code(key);
    if (code == platform::Key::Escape) {
        mEditSearch->Text("");
        ClearFocus();
        return true;
    }
    if (code == platform::Key::Help || code == platform::Key::Return) {
        mSearchBtn->Push();
        mEditSearch->SelectAll();
        return true;
    }
    return false;
}

void MainWindow::EditSearch_TextChange() {
    mSearchResultList->DeleteAllRows();
}

// Calendar and toolbar.

void MainWindow::CalView_MonthChanged() {
    MarkCalendarForMonth();
    if (mContentMode->Value() == kBrowseTab) {
        DoLoadCurrentBrowseSelection();
    }
}

void MainWindow::CalView_Changed() {
    if (mContentMode->Value() == kReadWriteTab) {
        DoLoadCurrentEntrySelection();
    } else {
        mContentMode->Value(kReadWriteTab);
    }
}

void MainWindow::MainToolbar_Open() {
    struct Item {
        const char* Identifier;
        const char* Label;
        const char* HelpTag;
        std::shared_ptr<platform::Picture> (*Picture)();
    };
    const Item items[] = {
        {"newentry", "Today's Entry", "Start or add to today's entry", &shell::newEntryPic},
        {"newBook", "New Book", "Create a new book", &shell::bookPic},
        {"print", "Print", "Print the current entry", &shell::printPic},
        {"help", "Help Topics", "Show the help topics", &shell::helpPic},
    };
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
        selectRWMode(kWriteMode);
        mMainText->SelLength(0);
        mMainText->SelStart(static_cast<int>(platform::Text::CharacterCount(mMainText->Text())));
    } else if (identifier == "print") {
        DoPrintRange();
    } else if (identifier == "newBook") {
        DoNewBook("", -1);
    } else if (identifier == "help") {
        help::Help2Window::Instance()->Show();
    }
    mMainToolbar->validateItems();
}

bool MainWindow::MainToolbar_ValidateItem(controls::RVToolbarItem& item) {
    if (item.identifier() != "newentry") {
        return true;
    }
    return mReadWriteMode != kWriteMode && mContentMode->Enabled();
}

// The mode machine.

void MainWindow::selectRWMode(int64_t mode) {
    finishNaming();
    // Writing needs a book to write into.
    if (mode == kWriteMode && !getSelectedBook()) {
        mode = kReadMode;
    }
    if (mode != mReadWriteMode) {
        if (mReadWriteMode == kWriteMode) {
            hideWriteMode();
        } else if (mReadWriteMode == kReadMode || mReadWriteMode == kMenuMode) {
            hideMenuMode();
        }
    }
    if (mContentMode->Value() != kReadWriteTab) {
        mContentMode->Value(kReadWriteTab);
    }
    const bool beginsWriting = mode == kWriteMode && mReadWriteMode != kWriteMode;
    mReadWriteMode = mode;
    mReadWriteModeEnterDate = mCalView->GetSelectionRunDate();
    mReadWriteSelectedBook = getSelectedBook();
    if (beginsWriting) {
        beginWriting();
    }
    switch (mode) {
        case kReadMode:
            showReadMode();
            break;
        case kWriteMode:
            showWriteMode();
            break;
        case kMenuMode:
            showMenuMode();
            break;
        default:
            break;
    }
    mMainToolbar->validateItems();
}

void MainWindow::beginWriting() {
    mWriteBook = mReadWriteSelectedBook;
    mWriteDay = mReadWriteModeEnterDate;
    mTimedSaveFailing = false;
    if (!mWriteBook) {
        return;
    }
    // What is shown may be stale (a new book was started since): never a second entry a day.
    const auto entry = mWriteBook->findEntryByDate(mWriteDay);
    if (entry == mReadWriteSelectedEntry) {
        return;
    }
    mReadWriteSelectedEntry = entry;
    if (entry) {
        Render(*entry, *mMainText);
    } else {
        mMainText->Text("");
    }
}

void MainWindow::hideMenuMode() {
    mReadWriteMode = kNoMode;
}

void MainWindow::showReadMode() {
    mBookList->SetFocus();
    mMainText->Visible(true);
    mMainText->ReadOnly(true);
    mEditModeBtn->Value(false);
}

void MainWindow::showWriteMode() {
    mMainText->Visible(true);
    mMainText->ReadOnly(false);
    // Shown, not applied: the text keeps its formatting.
    const std::string font = ShownFont(mMainText->SelTextFont());
    mECTextFont->SelectBySearch(font, true);
    mMainTextStyleCache.Font = font;
    const int64_t size = ShownSize(mMainText->SelTextSize());
    mECTextSize->SelectBySearch(std::to_string(size), true);
    mMainTextStyleCache.Size = size;
    mEditModeBtn->Value(true);
    mMainText->SetFocus();
    if (mMainText->Text().empty()) {
        mMainText->Text("");
        mMainText->SelLength(0);
        mMainText->SelStart(0);
        if (const auto* preferences = Preferences()) {
            const std::string defaultFont =
                preferences->GetString(prefs::kDefaultTextFontKey, "System");
            if (IsKnownFont(defaultFont)) {
                mMainText->SelTextFont(defaultFont);
            }
            const int64_t defaultSize = preferences->GetNumber(prefs::kDefaultTextFontSizeKey, 0);
            if (defaultSize > 0) {
                mMainText->SelTextSize(static_cast<double>(defaultSize));
            }
        }
        mMainText->SelTextColor(platform::Color::RGB(0, 0, 0));
    } else {
        mMainText->SelLength(0);
        mMainText->SelStart(static_cast<int>(platform::Text::CharacterCount(mMainText->Text())));
    }
    showFormattingControls();
    mAutoSaveTimer.SetMode(platform::Timer::Mode::Multiple);
    mQuickSaveTimer.SetMode(platform::Timer::Mode::Multiple);
    mLastAutosaveLabel->Visible(false);
}

void MainWindow::hideWriteMode() {
    mQuickSaveTimer.SetMode(platform::Timer::Mode::Off);
    mAutoSaveTimer.SetMode(platform::Timer::Mode::Off);
    hideFormattingControls();
    saveEditedEntry(true);
    mEditModeBtn->Value(false);
    mMainText->ReadOnly(true);
    if (mFocusMemory.lock() == mMainText) {
        mFocusMemory.reset();
        ClearFocus();
    }
    mReadWriteMode = kNoMode;
    invalidateBrowseMode();
    invalidateSearch();
    mLastAutosaveLabel->Visible(false);
}

void MainWindow::showFormattingControls() {
    for (const auto& control : std::vector<std::shared_ptr<platform::Control>>{
             mECBold, mECUnderline, mECItalic, mECColorLabel, mECFontLabel, mECSizeLabel,
             mECTextColor, mECTextFont, mECTextSize}) {
        control->Visible(true);
    }
}

void MainWindow::hideFormattingControls() {
    for (const auto& control : std::vector<std::shared_ptr<platform::Control>>{
             mECBold, mECUnderline, mECItalic, mECColorLabel, mECFontLabel, mECSizeLabel,
             mECTextColor, mECTextFont, mECTextSize}) {
        control->Visible(false);
    }
}

void MainWindow::EditModeBtn_Action() {
    selectRWMode(mEditModeBtn->Value() ? kWriteMode : kReadMode);
}

bool MainWindow::MainText_KeyDown(const std::string& key) {
    if (mMainText->ReadOnly()) {
        return false;
    }
    mQuickSaveTimer.Reset();
    if (platform::Key::Code(key) == platform::Key::Enter) {
        selectRWMode(kReadMode);
        return true;
    }
    return false;
}

void MainWindow::MainText_GotFocus(const std::shared_ptr<platform::Control>& control) {
    mFocusMemory = control;
}

// Saving.

bool MainWindow::createOrSaveEditedBlock() {
    if (!mWriteBook || !mDocument) {
        return true;
    }
    const auto outcome =
        EntrySaver::Apply(*mDocument, *mWriteBook, mReadWriteSelectedEntry, mWriteDay,
                          mMainText->Text(), [this] { return mMainText->RTFText(); });
    if (outcome == EntrySaver::Outcome::Nothing) {
        return true;
    }
    const bool written = mDocument->saveToFile();
    invalidateBrowseMode();
    MarkCalendarForMonth();
    return written;
}

bool MainWindow::saveEditedEntry(bool report) {
    bool saved = false;
    try {
        saved = createOrSaveEditedBlock();
    } catch (const std::exception&) {
        saved = false;
    }
    if (!saved && report) {
        platform::MessageBox::Show(
            platform::FileError::Explain(kEntryNotSaved, mDocument ? mDocument->failureCode() : 0));
    }
    return saved;
}

void MainWindow::QuickSaveTimer_Action() {
    mAutoSaveTimer.SetMode(platform::Timer::Mode::Off);
    mQuickSaveTimer.SetMode(platform::Timer::Mode::Off);
    const bool saved = saveEditedEntry(!mTimedSaveFailing);
    mTimedSaveFailing = !saved;
    mQuickSaveTimer.SetMode(platform::Timer::Mode::Multiple);
    mAutoSaveTimer.SetMode(platform::Timer::Mode::Multiple);
    if (saved) {
        updateAutosaveTime();
    }
}

void MainWindow::updateAutosaveTime() {
    const platform::Date now = platform::Clock::Current().Now();
    mLastAutosaveLabel->Text("Last autosaved on " + now.ShortDate() + " at " + now.ShortTime());
    if (!mLastAutosaveLabel->Visible()) {
        mLastAutosaveLabel->Visible(true);
    }
}

void MainWindow::saveDocument() {
    if (!mDocument->saveToFile()) {
        platform::MessageBox::Show(
            platform::FileError::Explain(kJournalNotSaved, mDocument->failureCode()));
    }
}

// Formatting.

void MainWindow::ECBold_Action() {
    mMainText->ToggleSelectionBold();
    mMainTextStyleCache.Bold = mECBold->Value();
}

void MainWindow::ECUnderline_Action() {
    mMainText->ToggleSelectionUnderline();
    mMainTextStyleCache.Underline = mECUnderline->Value();
}

void MainWindow::ECItalic_Action() {
    mMainText->ToggleSelectionItalic();
    mMainTextStyleCache.Italic = mECItalic->Value();
}

void MainWindow::ECTextColor_ColorChange(platform::Color color) {
    mMainText->SelTextColor(color);
    mMainTextStyleCache.Color = color;
}

void MainWindow::ECTextFont_Open() {
    for (const std::string& family : platform::FontList::Current().Families()) {
        mECTextFont->AddRow(family);
    }
}

void MainWindow::ECTextFont_Change() {
    const std::string font = mECTextFont->Text();
    if (font.empty()) {
        return;
    }
    mMainText->SelTextFont(font);
    mMainTextStyleCache.Font = font;
}

void MainWindow::ECTextSize_Change() {
    const double size = platform::Text::Val(mECTextSize->Text());
    if (size <= 0) {
        return;
    }
    mMainText->SelTextSize(static_cast<float>(size));
    mMainTextStyleCache.Size = static_cast<int64_t>(size);
}

void MainWindow::MainText_SelChange() {
    SetupEditControls();
}

void MainWindow::SetupEditControls() {
    if (!mECBold->Visible()) {
        return;
    }
    const bool bold = mMainText->SelBold();
    const bool underline = mMainText->SelUnderline();
    const bool italic = mMainText->SelItalic();
    const std::string font = ShownFont(mMainText->SelTextFont());
    const int64_t size = ShownSize(mMainText->SelTextSize());
    const platform::Color color = mMainText->SelTextColor();
    if (bold != mMainTextStyleCache.Bold) {
        mECBold->Value(bold);
        mMainTextStyleCache.Bold = mECBold->Value();
    }
    if (underline != mMainTextStyleCache.Underline) {
        mECUnderline->Value(underline);
        mMainTextStyleCache.Underline = mECUnderline->Value();
    }
    if (italic != mMainTextStyleCache.Italic) {
        mECItalic->Value(italic);
        mMainTextStyleCache.Italic = mECItalic->Value();
    }
    if (font != mMainTextStyleCache.Font) {
        mECTextFont->SelectBySearch(font, true);
        mMainTextStyleCache.Font = font;
    }
    if (size != mMainTextStyleCache.Size) {
        mECTextSize->SelectBySearch(std::to_string(size), true);
        mMainTextStyleCache.Size = size;
    }
    if (color != mMainTextStyleCache.Color) {
        mECTextColor->setColor(color);
        mMainTextStyleCache.Color = mECTextColor->getColor();
    }
}

// Menu commands.

bool MainWindow::EditFind_Action() {
    if (mContentMode->Value() != kSearchTab) {
        mContentMode->Value(kSearchTab);
    }
    mEditSearch->SetFocus();
    mEditSearch->SelectAll();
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
    DoRenameBook();
    return true;
}

bool MainWindow::FileSetupPassword_Action() {
    const platform::MemoryBlockRef buffer =
        blockfile::XBNewMemoryBlock(dialogs::PasswordBuffer::kSize);
    dialogs::SetupPassword::Instance()->Password(buffer);
    dialogs::SetupPassword::Instance()->ShowModal();
    // Written by the journal's next save.
    if (buffer->Size() == 1) {
        mDocument->password("");
    } else if (const std::string password = buffer->CString(0); !password.empty()) {
        mDocument->password(password);
    }
    return true;
}

bool MainWindow::FileShowToday_Action() {
    showToday();
    DoLoadCurrentEntrySelection();
    return false;
}

void MainWindow::DoPrint() {
    platform::MessageBox::Show("This is not working yet.");
}

void MainWindow::DoPrintRange() {
    if (mDocument->getBookCount() == 0) {
        platform::MessageBox::Show("You have nothing to print!");
        return;
    }
    const auto window = platform::Window::Make<printing::PrintRangeWindow>();
    window->Document(mDocument);
    std::optional<platform::Date> day;
    const auto entryOf = [](const platform::ListBox& list) -> std::optional<platform::Date> {
        if (const auto entry = EntryListing::EntryAt(list, list.ListIndex())) {
            return entry->dateOfEntry();
        }
        return std::nullopt;
    };
    switch (mContentMode->Value()) {
        case kReadWriteTab:
            day = mCalView->GetSelectionRunDate();
            break;
        case kSearchTab:
            day = entryOf(*mSearchResultList);
            break;
        case kBrowseTab:
            day = entryOf(*mBrowseList);
            break;
        default:
            break;
    }
    window->DoPrintRange(this, day, getSelectedBook());
}

}  // namespace mainwindow
