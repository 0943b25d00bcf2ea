// Saving onto a full disk through the window: the text typed is never dropped, a timed save
// that fails never takes the keyboard from the text, closing and quitting wait until it is
// saved, and the journal file keeps the last save that reported success whole.
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "help/Help2Window.h"
#include "platform/desktop/EventSimulator.h"
#include "platform/desktop/Key.h"
#include "printing/PrintRangeWindow.h"
#include "support/FullDiskFileSystem.h"

namespace mainwindow_testing {
namespace {

using mainwindow::MainWindow;
using mainwindow::ReadWritePane;
using platform::EventSimulator;
using Strings = std::vector<std::string>;

const char* const kEntryNotSaved =
    "Quillory could not save your entry to the disk. Your text is kept, and the next save tries "
    "again. The system reported: No space left on device.";
const char* const kJournalNotSaved =
    "Quillory could not save the journal to the disk. The system reported: No space left on "
    "device.";
const char* const kQuitWaits =
    "Quillory waits for room on the disk to save your entry before it quits. Your text is kept: "
    "free some space on the disk, then quit again. The system reported: No space left on device.";
const char* const kCloseWaits =
    "Quillory waits for room on the disk to save your entry before it closes the journal. Your "
    "text is kept: free some space on the disk, then close the window again. The system "
    "reported: No space left on device.";
const char* const kAutosaveFailed = "Autosave failed: No space left on device";

class DiskFullTest : public MainWindowFixture {
protected:
    // What the journal file holds now, read by another copy of the program.
    std::string TodaysTextOnDisk() {
        const platform::FolderItem copy = mCopies.Child("Quillory Database");
        testing_support::TemporaryFolder::WriteBytes(
            copy, testing_support::TemporaryFolder::ReadBytes(mFile));
        return TodaysTextIn(copy);
    }

    std::string TodaysTextIn(const platform::FolderItem& file) {
        journal::QLDocumentController journal;
        EXPECT_TRUE(journal.openFile(file));
        const auto entries = EntriesOn(*journal.getBookByID(1), Today());
        return entries.empty() ? "(none)" : entries.at(0)->getText();
    }

    testing_support::TemporaryFolder mCopies;
};

TEST_F(DiskFullTest, TheLastSavedTextOutlivesSavesOntoAFullDisk) {
    OpenWindow();
    ClickEdit();
    Type("First words.");
    // The first timed save runs while the disk has room, so "First words." becomes the last save
    // that reported success, the one the journal file must keep.
    Advance(5000);
    {
        // Room for a part of what the next save appends.
        const testing_support::FullDiskFileSystem disk(40);
        // The disk stays full only while this block lives; the typed text is longer than the room
        // left, so the next save can write only part of what it appends.
        Type(" And many more words, typed while the disk was full.");
        Advance(5000);
        EXPECT_TRUE(mPresenter.Messages().empty()) << "a timed save takes no keyboard";
        // Quit is refused because the unsaved text cannot be written, so the application keeps
        // running and the window stays open.
        mApplication->Quit();
        EXPECT_FALSE(mApplication->Quitting()) << "the text could not be saved";
        EXPECT_FALSE(Window().IsClosed());
        EXPECT_EQ(mPresenter.Messages(), Strings{kQuitWaits});

        mPresenter.Clear();
        // The part-written save must not damage the file: the on-disk copy still reads exactly the
        // text of the last save that succeeded.
        EXPECT_EQ(TodaysTextOnDisk(), "First words.");
        EXPECT_TRUE(mPresenter.Messages().empty()) << "a failed save is no damage";
    }
    // With room on the disk again, closing saves what was typed.
    const auto reopened = CloseAndReopen();
    const auto entries = EntriesOn(*reopened->getBookByID(1), Today());
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries.at(0)->getText(),
              "First words. And many more words, typed while the disk was full.");
}

TEST_F(DiskFullTest, ClosingAfterAFailedSaveTriesAgainAndStaysOpenWhileItFails) {
    OpenWindow();
    ClickEdit();
    Type("Precious words.");
    {
        // Clicking Edit ends editing, which is an explicit save, so it fails at once and shows its
        // box rather than failing quietly.
        const testing_support::FullDiskFileSystem disk(0);
        ClickEdit();
        EXPECT_EQ(mPresenter.Messages(), Strings{kEntryNotSaved});
        mPresenter.Clear();
        // Close returns false while the save keeps failing, and the window says how to get it to
        // close.
        EXPECT_FALSE(Window().Close());
        EXPECT_FALSE(Window().IsClosed());
        EXPECT_EQ(mPresenter.Messages(), Strings{kCloseWaits});
        mPresenter.Clear();
        mApplication->Quit();
        EXPECT_FALSE(mApplication->Quitting());
        EXPECT_FALSE(Window().IsClosed());
        EXPECT_EQ(mPresenter.Messages(), Strings{kQuitWaits});
        // Neither the refused close nor the refused quit touches the text being edited.
        EXPECT_EQ(ReadWrite().MainText()->Text(), "Precious words.");
    }
    const auto reopened = CloseAndReopen();
    // The quit asked for inside the block is expected to go ahead once the close succeeds with
    // room on the disk.
    EXPECT_TRUE(mApplication->Quitting());
    const auto entries = EntriesOn(*reopened->getBookByID(1), Today());
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries.at(0)->getText(), "Precious words.");
}

TEST_F(DiskFullTest, AFailedTimedSaveLeavesTheKeyboardToTheTextAndSaysSoBesideIt) {
    OpenWindow();
    ClickEdit();
    Type("First words.");
    Advance(5000);
    // A reference to the label is kept so the same label can be checked before, during and after
    // the full disk.
    const platform::Label& label = *ReadWrite().LastAutosaveLabel();
    const std::string firstSave = label.Text();
    ASSERT_TRUE(firstSave.starts_with("Last autosaved on ")) << firstSave;
    std::string typed = "First words. Typed as the disk filled.";
    {
        const testing_support::FullDiskFileSystem disk(0);
        Type(" Typed as the disk filled.");
        Advance(5000);
        // The presenter's log must stay empty, so no box interrupts the typing.
        EXPECT_TRUE(mPresenter.Log().empty()) << "nothing modal while the person writes";
        EXPECT_TRUE(label.Visible());
        EXPECT_EQ(label.Text(), kAutosaveFailed);
        // The keyboard must stay in the main text after the failed save.
        EXPECT_EQ(Window().FocusedControl(), ReadWrite().MainText());

        // A key every two seconds for a minute, so the autosave fails too, then idle
        // quick-saves: each fails as quietly.
        for (int word = 0; word < 30; ++word) {
            Type(" word");
            typed += " word";
            Advance(2000);
        }
        Advance(20000);
        EXPECT_TRUE(mPresenter.Log().empty());
        EXPECT_EQ(label.Text(), kAutosaveFailed) << "kept until a save succeeds";
        EXPECT_EQ(ReadWrite().ReadWriteMode(), ReadWritePane::kWriteMode);
        EXPECT_EQ(ReadWrite().MainText()->Text(), typed) << "every key reached the text";
        // Because of the failed saves, the file still holds only the first save.
        EXPECT_EQ(TodaysTextOnDisk(), "First words.");
    }
    // Room again: the next timed save writes everything typed, and says when.
    Advance(5000);
    EXPECT_TRUE(label.Text().starts_with("Last autosaved on ")) << label.Text();
    // A different label than after the first save shows that a new save ran, not the old label
    // left in place.
    EXPECT_NE(label.Text(), firstSave);
    EXPECT_EQ(TodaysTextOnDisk(), typed);
    // Find is an explicit action; the failure was already mended by a later save, so it must show
    // no box.
    EXPECT_TRUE(Choose("EditFind"));
    EXPECT_TRUE(mPresenter.Messages().empty()) << "a failure a later save mended is not told";
}

// After a timed save failed quietly, the person's next explicit action shows the failure in a
// box, once; an action that saves and fails again shows its own failure instead; leaving shows
// what to do to leave.
struct ExplicitAction {
    // Name names the generated test and is what PrintTo prints, so it must be a valid test name of
    // letters, digits and underscores.
    const char* Name;
    // Runs the person's explicit action on the fixture while the disk is full.
    std::function<void(DiskFullTest&)> Act;
    // The exact messages the presenter should have shown after the action and the Help command, in
    // order.
    Strings Shown;
};

// GoogleTest calls this to print a parameter, so failures name the action instead of dumping the
// struct's bytes.
void PrintTo(const ExplicitAction& action, std::ostream* out) {
    *out << action.Name;
}

class ExplicitActionTest : public DiskFullTest,
                           public ::testing::WithParamInterface<ExplicitAction> {};

TEST_P(ExplicitActionTest, ShowsTheFailureOfTheTimedSaveOnce) {
    // A second book lets the BookChange case press book 1.
    AddBook("Travel");
    OpenWindow();
    ClickEdit();
    Type("First words.");
    {
        const testing_support::FullDiskFileSystem disk(0);
        Advance(5000);
        Type(" More.");
        // The timed save after 5000 ms and the later ones over 40000 ms all fail quietly, so
        // before the action there is a quiet failure waiting to be shown.
        Advance(40000);
        ASSERT_TRUE(mPresenter.Log().empty());
        GetParam().Act(*this);
        // A command that saves nothing: no second box for the same failure.
        Window().MainToolbar()->performSelector("help");
        help::Help2Window::Instance()->Close();
        EXPECT_EQ(mPresenter.Messages(), GetParam().Shown);
        // Even though the disk write failed, the entry held in memory keeps both parts of the
        // text.
        ASSERT_EQ(EntriesOn(*Personal(), Today()).size(), 1u);
        EXPECT_EQ(EntriesOn(*Personal(), Today()).at(0)->getText(), "First words. More.")
            << "the journal keeps the text";
    }
    const auto reopened = CloseAndReopen();
    const auto entries = EntriesOn(*reopened->getBookByID(1), Today());
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries.at(0)->getText(), "First words. More.");
}

// Each ExplicitAction becomes its own test, named by its Name field.
INSTANTIATE_TEST_SUITE_P(
    DiskFull, ExplicitActionTest,
    ::testing::Values(
        ExplicitAction{
            "EditButton", [](DiskFullTest& fixture) { fixture.ClickEdit(); }, {kEntryNotSaved}},
        ExplicitAction{"EnterInTheText",
                       [](DiskFullTest& fixture) {
                           EventSimulator::Key(*fixture.ReadWrite().MainText(),
                                               EventSimulator::SpecialKey::Enter);
                       },
                       {kEntryNotSaved}},
        ExplicitAction{"DayClick",
                       [](DiskFullTest& fixture) { fixture.ClickDay(fixture.Day(5, 19)); },
                       {kEntryNotSaved}},
        ExplicitAction{
            "BookChange", [](DiskFullTest& fixture) { fixture.PressBook(1); }, {kEntryNotSaved}},
        ExplicitAction{"ShowToday",
                       [](DiskFullTest& fixture) { fixture.Choose("FileShowToday"); },
                       {kEntryNotSaved}},
        // The book is written as it is named, which fails too.
        ExplicitAction{"NewBookNamed",
                       [](DiskFullTest& fixture) {
                           // Return in the active cell of the book list commits the new name,
                           // which writes the book and fails a second time with the journal
                           // message.
                           fixture.Choose("FileNewBook");
                           EventSimulator::Key(*fixture.Books().BookList()->ActiveCell(),
                                               EventSimulator::SpecialKey::Return);
                       },
                       {kEntryNotSaved, kJournalNotSaved}},
        ExplicitAction{
            "Find", [](DiskFullTest& fixture) { fixture.Choose("EditFind"); }, {kEntryNotSaved}},
        ExplicitAction{"PrintEntry",
                       [](DiskFullTest& fixture) { fixture.Choose("FilePrint"); },
                       {kEntryNotSaved, "This is not working yet."}},
        ExplicitAction{"PrintRange",
                       [](DiskFullTest& fixture) {
                           // The answer is registered before the menu item is chosen, so when the
                           // print range dialog opens it is closed with its Close button.
                           fixture.mPresenter.AnswerWindow([](platform::Window& dialog) {
                               dynamic_cast<printing::PrintRangeWindow&>(dialog).CloseBtn()->Push();
                           });
                           fixture.Choose("FilePrintRange");
                       },
                       {kEntryNotSaved}},
        ExplicitAction{"SearchTab",
                       [](DiskFullTest& fixture) {
                           // Switching to the search tab is refused while an entry is being
                           // edited, so that refusal is shown after the save failure.
                           EventSimulator::ClickTab(*fixture.Window().ContentMode(),
                                                    MainWindow::kSearchTab);
                       },
                       {kEntryNotSaved,
                        "You cannot change view modes while you're editing an entry.  To end "
                        "editing, click on the Edit button below the entry field."}},
        ExplicitAction{
            "Quit", [](DiskFullTest& fixture) { fixture.mApplication->Quit(); }, {kQuitWaits}},
        ExplicitAction{
            "CloseBox",
            [](DiskFullTest& fixture) { EventSimulator::ClickCloseBox(fixture.Window()); },
            {kCloseWaits}}),
    [](const ::testing::TestParamInfo<ExplicitAction>& action) { return action.param.Name; });

}  // namespace
}  // namespace mainwindow_testing
