// Saving while writing: the quick-save and autosave timers on the manual clock, the label, the
// entry's book and day, and a disk that refuses the save.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "platform/desktop/Application.h"
#include "platform/desktop/EventSimulator.h"
#include "platform/desktop/TextArea.h"
#include "support/CountingFileSystem.h"
#include "support/FaultInjectingFileSystem.h"

namespace mainwindow_testing {
namespace {

using mainwindow::MainWindow;
using mainwindow::ReadWritePane;
using platform::EventSimulator;
using Strings = std::vector<std::string>;

// On a disk that has died, naming the cause the system gave.
const char* const kEntryNotSaved =
    "Quillory could not save your entry to the disk. Your text is kept, and the next save tries "
    "again. The system reported: Input/output error.";

class AutosaveTest : public MainWindowFixture {
public:
    static constexpr int64_t kStep = 500;

    // The moments, in milliseconds from now, at which the journal file was written or synced
    // while the clock ran for duration, a key typed every keyEvery milliseconds (never when 0).
    std::vector<int64_t> SavesDuring(int64_t duration, int64_t keyEvery) {
        std::vector<int64_t> saves;
        for (int64_t t = kStep; t <= duration; t += kStep) {
            if (WritesOrSyncsBy([&] { Advance(kStep); })) {
                saves.push_back(t);
            }
            if (keyEvery > 0 && t % keyEvery == 0 && t < duration) {
                Type("k");
            }
        }
        return saves;
    }

    // Whether the journal file was written or synced while operation ran.
    bool WritesOrSyncsBy(const std::function<void()>& operation) const {
        const testing_support::CountingFileSystem disk(mFile.Path());
        operation();
        return disk.Counted().BytesWritten > 0 || disk.Counted().Syncs > 0;
    }

    // The block file adds its own message when it cannot open the file.
    int EntryMessages() const {
        int count = 0;
        for (const std::string& message : mPresenter.Messages()) {
            count += message == kEntryNotSaved ? 1 : 0;
        }
        return count;
    }

    std::string TodaysText() {
        const auto entries = EntriesOn(*Personal(), Today());
        return entries.empty() ? "(none)" : entries.at(0)->getText();
    }
};

// While nothing changes, no timer writes or syncs anything, however long the writer stays; the
// label keeps telling of the last save that wrote.
TEST_F(AutosaveTest, SavesFiveSecondsAfterTheLastKeyAndNotAgainUntilTheTextChanges) {
    AddEntry(Personal(), Today(), "Written this morning.");
    OpenWindow();
    ClickEdit();
    EXPECT_TRUE(SavesDuring(65000, 0).empty()) << "thirteen quick-saves, two autosaves";
    EXPECT_FALSE(ReadWrite().LastAutosaveLabel()->Visible()) << "no save has written";

    Type(" Dear diary");
    EXPECT_EQ(SavesDuring(65000, 0), std::vector<int64_t>{5000});
    EXPECT_EQ(TodaysText(), "Written this morning. Dear diary");
    EXPECT_EQ(EntriesOn(*Personal(), Today()).size(), 1u);
    EXPECT_TRUE(ReadWrite().LastAutosaveLabel()->Visible());
    const platform::Date saved = platform::Date(Today().TotalSeconds() + 70);
    EXPECT_EQ(ReadWrite().LastAutosaveLabel()->Text(),
              "Last autosaved on " + saved.ShortDate() + " at " + saved.ShortTime());
    EXPECT_TRUE(
        ReadWrite().LastAutosaveLabel()->Text().starts_with("Last autosaved on 5/20/2026 at 10:01"))
        << ReadWrite().LastAutosaveLabel()->Text();

    // A change taken back is no change.
    Type("x");
    EventSimulator::Key(*ReadWrite().MainText(), EventSimulator::SpecialKey::Backspace);
    EXPECT_TRUE(SavesDuring(10000, 0).empty());
    // A change of formatting alone is one.
    ReadWrite().MainText()->SelectAll();
    ReadWrite().MainText()->SelBold(true);
    EXPECT_EQ(SavesDuring(10000, 0), std::vector<int64_t>{5000});
}

// Every road out of write mode saves the entry: each writes a changed text and leaves an
// unchanged one alone.
TEST_F(AutosaveTest, EveryRoadOutOfWritingWritesOnlyAChangedEntry) {
    struct Road {
        const char* Name;
        std::function<void(AutosaveTest&)> Leave;
    };
    const std::vector<Road> roads = {
        {"the Edit button", [](AutosaveTest& test) { test.ClickEdit(); }},
        {"the Enter key",
         [](AutosaveTest& test) {
             EventSimulator::Key(*test.ReadWrite().MainText(), EventSimulator::SpecialKey::Enter);
         }},
        {"another day", [](AutosaveTest& test) { test.ClickDay(Day(5, 21)); }},
        {"another book", [](AutosaveTest& test) { test.PressBook(1); }},
        {"a new book",
         [](AutosaveTest& test) { test.Window().MainToolbar()->performSelector("newBook"); }},
        {"closing the window", [](AutosaveTest& test) { test.Window().Close(); }},
        {"quitting", [](AutosaveTest&) { platform::Application::Current()->Quit(); }},
    };
    for (const Road& road : roads) {
        for (const bool typed : {false, true}) {
            SCOPED_TRACE(std::string(road.Name) + (typed ? ", a key typed" : ", nothing typed"));
            // Closing the window quits its application: each road has one of its own.
            const testing_support::InstalledApplication<> application;
            mWindow.reset();
            AddEntry(Personal(), Today(), "The entry.");
            AddBook("Travel");
            OpenWindow();
            ClickEdit();
            Advance(12000);
            if (typed) {
                Type("!");
            }
            EXPECT_EQ(WritesOrSyncsBy([&] { road.Leave(*this); }), typed);
            // The next road starts on a journal of its own.
            if (mWindow && !mWindow->IsClosed()) {
                mWindow->Close();
            }
            mWindow.reset();
            mJournal = std::make_shared<journal::QLDocumentController>();
            mFile.Delete();
            ASSERT_TRUE(mJournal->newFile(mFile));
        }
    }
}

TEST_F(AutosaveTest, KeysEveryTwoSecondsSaveAtThirtyAndSixtySecondsThenTheQuickSaveTakesOver) {
    OpenWindow();
    ClickEdit();
    Type("k");
    EXPECT_EQ(SavesDuring(64000, 2000), (std::vector<int64_t>{30000, 60000}));
    EXPECT_EQ(SavesDuring(11000, 0), std::vector<int64_t>{3000})
        << "the last key was at 62 s: one save at 67 s, none after it";
}

TEST_F(AutosaveTest, LeavingWriteModeSavesOnceMoreAndHidesTheLabel) {
    OpenWindow();
    ClickEdit();
    Type("first");
    Advance(5000);
    ASSERT_TRUE(ReadWrite().LastAutosaveLabel()->Visible());
    const std::string label = ReadWrite().LastAutosaveLabel()->Text();
    Type(" second");
    Advance(1000);
    EXPECT_GT(BytesWrittenBy([&] { ClickEdit(); }), 0);
    EXPECT_EQ(TodaysText(), "first second");
    EXPECT_FALSE(ReadWrite().LastAutosaveLabel()->Visible());
    EXPECT_EQ(ReadWrite().LastAutosaveLabel()->Text(), label) << "the label tells of timed saves";
    EXPECT_EQ(BytesWrittenBy([&] { Advance(60000); }), 0) << "no timer runs in read mode";

    ClickEdit();
    EXPECT_FALSE(ReadWrite().LastAutosaveLabel()->Visible()) << "hidden as writing begins";
    EXPECT_FALSE(WritesOrSyncsBy([&] { ClickEdit(); }))
        << "the text on the disk is not written again";
}

TEST_F(AutosaveTest, WritingNothingOnADayWithoutAnEntryWritesNothing) {
    OpenWindow();
    EXPECT_EQ(BytesWrittenBy([&] {
                  ClickEdit();
                  Type("   ");
                  Advance(40000);
                  ClickEdit();
              }),
              0);
    EXPECT_TRUE(Personal()->getEntryList().empty());
    EXPECT_FALSE(ReadWrite().LastAutosaveLabel()->Visible())
        << "a timed save with nothing to save is no failure";
}

TEST_F(AutosaveTest, TheEntryGoesIntoTheBookAndDayWritingBeganWith) {
    AddEntry(Personal(), Day(5, 21), "tomorrow's plan");
    const auto travel = AddBook("Travel");
    OpenWindow();
    MainWindow& window = Window();
    ClickEdit();
    Type("written on the 20th");
    // The calendar's selection moves under the writing without its event, as code may move it.
    window.CalView()->SelectedDatesRemove(Today());
    window.CalView()->SelectedDatesAdd(Day(5, 21));
    Advance(5000);
    EXPECT_EQ(TodaysText(), "written on the 20th");
    EXPECT_EQ(EntriesOn(*Personal(), Day(5, 21)).at(0)->getText(), "tomorrow's plan");

    // The book changes by the keyboard, the calendar still on the 21st.
    Type(" and more");
    EventSimulator::Key(*Books().BookList(), EventSimulator::SpecialKey::Down);
    EXPECT_EQ(window.getSelectedBook(), travel);
    EXPECT_EQ(ReadWrite().ReadWriteMode(), ReadWritePane::kReadMode);
    EXPECT_EQ(TodaysText(), "written on the 20th and more");
    EXPECT_TRUE(travel->getEntryList().empty());
    EXPECT_EQ(ReadWrite().EditDate()->Text(), Day(5, 21).LongDate());
}

TEST_F(AutosaveTest, ABlankedTextDeletesTheDaysEntryAndItsUnderlineAtOnce) {
    AddEntry(Personal(), Today(), "to be forgotten");
    OpenWindow();
    ASSERT_EQ(UnderlinedDays(), Strings{"20"});
    ClickEdit();
    ReadWrite().MainText()->SelectAll();
    EventSimulator::Key(*ReadWrite().MainText(), EventSimulator::SpecialKey::Backspace);
    Type("  ");
    Advance(5000);
    EXPECT_TRUE(Personal()->getEntryList().empty());
    EXPECT_TRUE(UnderlinedDays().empty());

    Type("again");
    Advance(5000);
    ASSERT_EQ(EntriesOn(*Personal(), Today()).size(), 1u) << "a new entry for the same day";
    EXPECT_EQ(TodaysText(), "  again");
    EXPECT_EQ(UnderlinedDays(), Strings{"20"});
}

TEST_F(AutosaveTest, AFailedTimedSaveKeepsTheTextSaysSoBesideItAndIsTriedAgain) {
    OpenWindow();
    ClickEdit();
    Type("precious words");
    {
        const testing_support::FaultInjectingFileSystem deadDisk(0);
        Advance(5000);
        EXPECT_EQ(EntryMessages(), 0) << "a timed save takes no keyboard";
        EXPECT_TRUE(ReadWrite().LastAutosaveLabel()->Visible());
        EXPECT_EQ(ReadWrite().LastAutosaveLabel()->Text(), "Autosave failed: Input/output error");
        EXPECT_EQ(ReadWrite().MainText()->Text(), "precious words");
        EXPECT_EQ(ReadWrite().ReadWriteMode(), ReadWritePane::kWriteMode);
        Advance(10000);
        EXPECT_EQ(EntryMessages(), 0);
    }
    Advance(5000);
    EXPECT_TRUE(ReadWrite().LastAutosaveLabel()->Text().starts_with("Last autosaved on "));

    Type(" more");
    {
        const testing_support::FaultInjectingFileSystem deadDisk(0);
        ClickEdit();
        EXPECT_EQ(EntryMessages(), 1) << "leaving write mode always tells";
        EXPECT_FALSE(ReadWrite().LastAutosaveLabel()->Visible());
        EXPECT_EQ(ReadWrite().MainText()->Text(), "precious words more");
    }
    // Writing again, the text is as it was shown: still, what the failed save left is written.
    ClickEdit();
    EXPECT_EQ(SavesDuring(10000, 0), std::vector<int64_t>{5000});
    const auto reopened = CloseAndReopen();
    const auto entry = reopened->getBookByID(1)->findEntryByDate(Today());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->getText(), "precious words more") << "the next save wrote it";
}

TEST_F(AutosaveTest, ClosingTheWindowWhileWritingSavesTheEntryToTheFile) {
    OpenWindow();
    ClickEdit();
    Type("last thoughts");
    const auto reopened = CloseAndReopen();
    const auto entry = reopened->getBookByID(1)->findEntryByDate(Today());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->getText(), "last thoughts");
    EXPECT_TRUE(mApplication->Quitting());
}

TEST_F(AutosaveTest, UndoAfterOpeningAnEntryTakesBackOnlyTheTypingAndTheFileKeepsTheEntry) {
    AddEntry(Personal(), Today(), "First text of the day.");
    AddEntry(Personal(), Day(5, 19), "Yesterday\\par in two paragraphs");
    OpenWindow();
    platform::TextArea& text = *ReadWrite().MainText();
    const auto undo = [&] { EventSimulator::Key(text, "z", {.Ctrl = true}); };
    const auto redo = [&] { EventSimulator::Key(text, "z", {.Shift = true, .Ctrl = true}); };

    ClickEdit();
    undo();
    EXPECT_EQ(text.Text(), "First text of the day.") << "nothing to take back yet";
    Type(" More.");
    undo();
    EXPECT_EQ(text.Text(), "First text of the day.");
    Advance(5000);
    EXPECT_EQ(TodaysText(), "First text of the day.");
    redo();
    EXPECT_EQ(text.Text(), "First text of the day. More.");
    Advance(5000);
    EXPECT_EQ(TodaysText(), "First text of the day. More.");

    // Another day loaded while writing: its text is where Undo stops, not the day before's.
    ClickDay(Day(5, 19));
    ClickEdit();
    Type("!");
    undo();
    undo();
    EXPECT_EQ(text.Text(), "Yesterday\nin two paragraphs");

    const auto reopened = CloseAndReopen();
    EXPECT_EQ(reopened->getBookByID(1)->findEntryByDate(Today())->getText(),
              "First text of the day. More.");
    EXPECT_EQ(reopened->getBookByID(1)->findEntryByDate(Day(5, 19))->getText(),
              "Yesterday\nin two paragraphs");
}

}  // namespace
}  // namespace mainwindow_testing
