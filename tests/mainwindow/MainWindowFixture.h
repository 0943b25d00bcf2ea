#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "journal/QLBook.h"
#include "journal/QLDocumentController.h"
#include "journal/QLEntry.h"
#include "mainwindow/MainWindow.h"
#include "platform/files/FolderItem.h"
#include "platform/runtime/ManualClock.h"
#include "platform/values/Date.h"
#include "support/FakeApplicationServices.h"
#include "support/FakeFontList.h"
#include "support/InstalledApplication.h"
#include "support/ScriptedPresenter.h"
#include "support/TemporaryFolder.h"

namespace mainwindow_testing {

// A journal made by the test and a main window on it, made as the application makes it but
// without the application object, with the user's folders in a temporary home, the clock stopped at
// Wednesday 20 May 2026, 10:00, and everything modal answered from the test's script.
class MainWindowFixture : public ::testing::Test {
public:
    static platform::Date Today() { return platform::Date::FromFields(2026, 5, 20, 10, 0, 0); }
    static platform::Date Day(int month, int day, int year = 2026) {
        return platform::Date::FromFields(year, month, day, 9, 30, 0);
    }
    // RTF of "bold plain" with "bold" in bold, in DejaVu Serif at 14 points.
    static const char* const kBoldPlainRTF;

    MainWindowFixture();
    ~MainWindowFixture() override;

    // The journal: made at once with its book "Personal"; the test adds to it before
    // OpenWindow.
    journal::QLDocumentController& Journal() { return *mJournal; }
    std::shared_ptr<journal::QLBook> Personal() const;
    std::shared_ptr<journal::QLBook> AddBook(const std::string& label);
    std::shared_ptr<journal::QLEntry> AddEntry(const std::shared_ptr<journal::QLBook>& book,
                                               const platform::Date& day,
                                               const std::string& rtfOrText);
    // The book's entries of that day.
    static std::vector<std::shared_ptr<journal::QLEntry>> EntriesOn(journal::QLBook& book,
                                                                    const platform::Date& day);

    // Saves the journal and shows a new main window on it.
    void OpenWindow();
    mainwindow::MainWindow& Window() { return *mWindow; }
    // The window's panes.
    mainwindow::ReadWritePane& ReadWrite() { return mWindow->ReadWrite(); }
    mainwindow::FormattingRow& Formatting() { return mWindow->ReadWrite().Formatting(); }
    mainwindow::SearchPane& Search() { return mWindow->Search(); }
    mainwindow::BrowsePane& Browse() { return mWindow->Browse(); }
    mainwindow::BookListPane& Books() { return mWindow->Books(); }

    // The day numbers the calendar draws underlined.
    std::vector<std::string> UnderlinedDays();
    // A click on the calendar's cell of day, which must be on the shown grid.
    void ClickDay(const platform::Date& day);
    // A click on the calendar's arrow to the month before or after.
    void ClickMonthArrow(bool next);
    // A click on the book list's row.
    void PressBook(int row, bool rightButton = false);
    void ClickEdit();
    // The menu item of that name, chosen as the user chooses it; true when it was handled.
    bool Choose(const std::string& itemName);
    void Type(const std::string& text);
    void Advance(int64_t milliseconds);
    // The bytes the journal file receives while operation runs.
    static int64_t BytesWrittenBy(const std::function<void()>& operation);
    // The texts of the list's rows, column by column, "|" between them.
    static std::vector<std::string> Rows(const platform::ListBox& list);
    // What the journal file holds now, read by a second copy of the program from a copy of the
    // file, while the window keeps it open.
    std::shared_ptr<journal::QLDocumentController> ReadFileNow();
    // Closes the window (which quits), then reads the journal back from its file.
    std::shared_ptr<journal::QLDocumentController> CloseAndReopen();

    testing_support::TemporaryFolder mHome;
    platform::FolderItem mFile;
    std::shared_ptr<platform::ManualClock> mClock;
    testing_support::ScriptedPresenter mPresenter;
    testing_support::FakeFontList mFonts;
    testing_support::InstalledApplication<> mApplication;
    std::shared_ptr<testing_support::FakeApplicationServices> mServices =
        std::make_shared<testing_support::FakeApplicationServices>();
    std::shared_ptr<journal::QLDocumentController> mJournal;
    std::shared_ptr<mainwindow::MainWindow> mWindow;
};

}  // namespace mainwindow_testing
