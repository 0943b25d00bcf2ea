/*
 * Builds a test world around one journal file and takes it down again. The constructor installs a
 * stopped clock, redirects four special folders into a temporary home and makes a new journal
 * there; the destructor quits the application, drops the window and reverses the folders and the
 * clock. Content helpers fill the journal before OpenWindow, which saves it and shows the window.
 * After that, the click, key and menu helpers drive the window through EventSimulator and the
 * application, and ReadFileNow and CloseAndReopen read the saved file back. Helpers that use
 * mWindow need OpenWindow first.
 */
#include "MainWindowFixture.h"

#include "platform/desktop/Application.h"
#include "platform/desktop/EventSimulator.h"
#include "platform/files/SpecialFolder.h"
#include "platform/runtime/Clock.h"
#include "shell/MainMenu.h"
#include "support/CalendarGeometry.h"
#include "support/FaultInjectingFileSystem.h"
#include "support/RecordingGraphics.h"

namespace mainwindow_testing {

using platform::EventSimulator;
using platform::SpecialFolder;

// In RTF, \fs counts half-points, so \fs28 is 14 points.
const char* const MainWindowFixture::kBoldPlainRTF =
    "{\\rtf1\\ansi{\\fonttbl{\\f0 DejaVu Serif;}}\\f0\\fs28\\b bold\\b0  plain}";

namespace {

// Lists exactly the kinds the constructor redirects, so the destructor can clear each one. A new
// redirect needs its kind added here.
const SpecialFolder::Kind kRedirected[] = {
    SpecialFolder::Kind::Documents, SpecialFolder::Kind::Preferences,
    SpecialFolder::Kind::Executable, SpecialFolder::Kind::Resources};

}  // namespace

// Members are made in the order the header declares them, so mHome exists before mFile is taken
// from it.
MainWindowFixture::MainWindowFixture()
    : mFile(mHome.Child("Journal.ql")),
      mClock(std::make_shared<platform::ManualClock>(Today())),
      mFonts({"DejaVu Sans", "DejaVu Serif", "Liberation Mono", "DejaVu Sans"}) {
    // The clock is installed before the journal is made below, so anything that reads the time
    // there sees the stopped clock.
    platform::Clock::Install(mClock);
    SpecialFolder::Redirect(SpecialFolder::Kind::Documents, mHome.Child("Documents"));
    SpecialFolder::Redirect(SpecialFolder::Kind::Preferences, mHome.Child("Preferences"));
    SpecialFolder::Redirect(SpecialFolder::Kind::Executable, mHome.Child("bin"));
    SpecialFolder::Redirect(SpecialFolder::Kind::Resources,
                            platform::FolderItem(QUILLORY_RESOURCES_DIR));
    mJournal = std::make_shared<journal::QLDocumentController>();
    // A failed newFile is recorded, but construction goes on.
    EXPECT_TRUE(mJournal->newFile(mFile));
}

MainWindowFixture::~MainWindowFixture() {
    // The application quits and the window is dropped while the folders and the clock are still
    // redirected. Then the folders go back and a fresh ManualClock replaces this fixture's clock.
    mApplication->Quit();
    mWindow.reset();
    for (const auto kind : kRedirected) {
        SpecialFolder::Redirect(kind, std::nullopt);
    }
    platform::Clock::Install(std::make_shared<platform::ManualClock>());
}

std::shared_ptr<journal::QLBook> MainWindowFixture::Personal() const {
    // The book with ID 1 is the one newFile made.
    return mJournal->getBookByID(1);
}

std::shared_ptr<journal::QLBook> MainWindowFixture::AddBook(const std::string& label) {
    const auto book = mJournal->createNewBook();
    book->label(label);
    return book;
}

std::shared_ptr<journal::QLEntry> MainWindowFixture::AddEntry(
    const std::shared_ptr<journal::QLBook>& book, const platform::Date& day,
    const std::string& rtfOrText) {
    const auto entry = book->createNewEntry();
    entry->dateOfEntry(day);
    entry->contents(mJournal->createNewStyledText());
    // Plain text is wrapped in a minimal RTF header: "morning" becomes "{\rtf1\ansi morning}".
    entry->setRTFData(rtfOrText.starts_with("{\\rtf") ? rtfOrText
                                                      : "{\\rtf1\\ansi " + rtfOrText + "}");
    return entry;
}

std::vector<std::shared_ptr<journal::QLEntry>> MainWindowFixture::EntriesOn(
    journal::QLBook& book, const platform::Date& day) {
    std::vector<std::shared_ptr<journal::QLEntry>> entries;
    for (const auto& entry : book.getEntryList()) {
        // Dates are compared by ShortDate, so the time of day is ignored: an entry made with Day()
        // at 9:30 matches Today() at 10:00.
        if (entry->dateOfEntry().ShortDate() == day.ShortDate()) {
            entries.push_back(entry);
        }
    }
    return entries;
}

void MainWindowFixture::OpenWindow() {
    // The journal is saved first, so the window opens a file that already holds the test's
    // content. If saving fails, ASSERT returns before mWindow is set.
    ASSERT_TRUE(mJournal->saveToFile());
    mWindow = platform::Window::Make<mainwindow::MainWindow>(mServices);
    ASSERT_TRUE(mWindow->setupForDocument(mJournal));
    mWindow->Show();
}

std::vector<std::string> MainWindowFixture::UnderlinedDays() {
    // Records one paint of the calendar at 180 x 212, the size CalView has in the layout.
    testing_support::RecordingGraphics graphics(180, 212);
    mWindow->CalView()->Event_Paint(graphics);
    std::vector<std::string> days;
    for (const auto& call : graphics.CallsNamed("DrawString")) {
        if (call.Underline) {
            days.push_back(call.Text);
        }
    }
    return days;
}

void MainWindowFixture::ClickDay(const platform::Date& day) {
    controls::RVCalendarControl& calendar = *mWindow->CalView();
    // The calendar is painted before the cell lookup and the geometry probe below.
    EventSimulator::Paint(calendar);
    const std::string key = calendar.FindCellForDate(day);
    // An empty key means the day is not on the shown grid, and the ASSERT returns without
    // clicking.
    ASSERT_FALSE(key.empty()) << day.ShortDate() << " is not on the calendar's grid";
    const auto at = calendar_testing::CalendarGeometry::Probe(calendar);
    const int x = at.CentreX(calendar.GetColumn(key));
    const int y = at.CentreY(calendar.GetRow(key));
    // The pointer comes to the day first, which highlights it.
    EventSimulator::Move(calendar, x, y);
    EventSimulator::Click(calendar, x, y);
}

void MainWindowFixture::ClickMonthArrow(bool next) {
    controls::RVCalendarControl& calendar = *mWindow->CalView();
    EventSimulator::Paint(calendar);
    const auto at = calendar_testing::CalendarGeometry::Probe(calendar);
    // The arrows are clicked halfway down the title row, 4 pixels in from the left or the right
    // edge.
    const int y = static_cast<int>(at.TitleHeight / 2);
    EventSimulator::Click(calendar, next ? calendar.Width() - 4 : 4, y);
}

void MainWindowFixture::PressBook(int row, bool rightButton) {
    // The click takes rows to be 22 pixels tall and aims at a row's middle: row 1 is clicked at
    // (60, 33).
    EventSimulator::Click(
        *Books().BookList(), 60, row * 22 + 11,
        rightButton ? EventSimulator::Button::Right : EventSimulator::Button::Left);
}

void MainWindowFixture::ClickEdit() {
    // The button is clicked at (20, 10), inside its box.
    EventSimulator::Click(*ReadWrite().EditModeBtn(), 20, 10);
}

bool MainWindowFixture::Choose(const std::string& itemName) {
    // Find's result is dereferenced, so itemName must name an existing menu item.
    return mApplication->ChooseMenuItem(*shell::MainMenu::Instance()->Find(itemName));
}

void MainWindowFixture::Type(const std::string& text) {
    EventSimulator::Type(*ReadWrite().MainText(), text);
}

void MainWindowFixture::Advance(int64_t milliseconds) {
    // Moves only the installed ManualClock.
    mClock->AdvanceMilliseconds(milliseconds);
}

int64_t MainWindowFixture::BytesWrittenBy(const std::function<void()>& operation) {
    return testing_support::BytesWrittenBy(operation);
}

std::vector<std::string> MainWindowFixture::Rows(const platform::ListBox& list) {
    std::vector<std::string> rows;
    for (int row = 0; row < list.RowCount(); ++row) {
        std::string text;
        for (int column = 0; column < list.ColumnCount(); ++column) {
            // Cells are joined in column order, so a row with cells "a" and "b" becomes "a|b".
            text += (column > 0 ? "|" : "") + list.Cell(row, column);
        }
        rows.push_back(text);
    }
    return rows;
}

std::shared_ptr<journal::QLDocumentController> MainWindowFixture::ReadFileNow() {
    // The second controller opens a byte copy, not the file the window holds open.
    const platform::FolderItem copy = mHome.Child("Second reader");
    testing_support::TemporaryFolder::WriteBytes(
        copy, testing_support::TemporaryFolder::ReadBytes(mFile));
    auto reader = std::make_shared<journal::QLDocumentController>();
    EXPECT_TRUE(reader->openFile(copy));
    return reader;
}

std::shared_ptr<journal::QLDocumentController> MainWindowFixture::CloseAndReopen() {
    // Window and journal are both dropped before the file is read again. After this, Window() and
    // Journal() must not be used.
    mWindow->Close();
    mWindow.reset();
    mJournal.reset();
    auto reopened = std::make_shared<journal::QLDocumentController>();
    EXPECT_TRUE(reopened->openFile(mFile));
    return reopened;
}

}  // namespace mainwindow_testing
