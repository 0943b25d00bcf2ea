// The read/write mode machine: every road into and out of write mode, and what each leaves.
#include <functional>
#include <string>

#include "MainWindowFixture.h"
#include "platform/desktop/EventSimulator.h"
#include "platform/runtime/MessageDialog.h"
#include "platform/runtime/Timer.h"

namespace mainwindow_testing {
namespace {

using mainwindow::MainWindow;
using mainwindow::ReadWritePane;
using platform::EventSimulator;
using Key = EventSimulator::SpecialKey;

// One road through the mode machine, together with what it must leave behind.
struct Transition {
    const char* Name;
    // Write mode first, with "!" typed at the end of today's entry "morning".
    bool Writing;
    // Runs after the optional write-mode setup and gets both the fixture and the window.
    std::function<void(MainWindowFixture&, MainWindow&)> Act;
    // The ReadWriteMode expected after Act, one of ReadWritePane's mode constants.
    int64_t Mode;
    // The ContentMode tab index expected after Act.
    int Tab;
    // Whether today's entry holds the typed text afterwards.
    bool Saved;
};

// Gives gtest a printable form of the parameter: its Name, since Act cannot be printed.
void PrintTo(const Transition& transition, std::ostream* out) {
    *out << transition.Name;
}

class ModeMachineTest : public MainWindowFixture, public ::testing::WithParamInterface<Transition> {
protected:
    // Each test starts with today's entry "morning" in Personal and a second book, so book ID 2
    // and book row 1 both exist.
    ModeMachineTest() {
        AddEntry(Personal(), Today(), "morning");
        AddBook("Travel");
    }

    std::string TodaysText() {
        const auto entries = EntriesOn(*Personal(), Today());
        // "(none)" makes a missing entry show up as a plain mismatch in the comparison.
        return entries.empty() ? "(none)" : entries.at(0)->getText();
    }
};

// The read-mode look or the write-mode look, whichever the mode is.
void ExpectLookOfMode(ReadWritePane& page, int64_t mode) {
    const bool writing = mode == ReadWritePane::kWriteMode;
    EXPECT_EQ(page.EditModeBtn()->Value(), writing);
    EXPECT_EQ(page.MainText()->ReadOnly(), !writing);
    EXPECT_TRUE(page.MainText()->Visible());
    const mainwindow::FormattingRow& row = page.Formatting();
    for (const auto& control : std::vector<std::shared_ptr<platform::Control>>{
             row.ECBold(), row.ECUnderline(), row.ECItalic(), row.ECColorLabel(), row.ECTextColor(),
             row.ECFontLabel(), row.ECTextFont(), row.ECSizeLabel(), row.ECTextSize()}) {
        EXPECT_EQ(control->Visible(), writing) << control->Name();
    }
    // Both save timers run repeatedly while writing and are off while reading.
    const auto timerMode = writing ? platform::Timer::Mode::Multiple : platform::Timer::Mode::Off;
    EXPECT_EQ(page.QuickSaveTimer().GetMode(), timerMode);
    EXPECT_EQ(page.AutoSaveTimer().GetMode(), timerMode);
    // The autosave label must be hidden in either mode right after a transition.
    EXPECT_FALSE(page.LastAutosaveLabel()->Visible());
}

TEST_P(ModeMachineTest, LeavesTheWindowInTheModeWithItsLookAndSavesOnEveryRoadOutOfWriting) {
    const Transition& transition = GetParam();
    OpenWindow();
    MainWindow& window = Window();
    ASSERT_EQ(ReadWrite().ReadWriteMode(), ReadWritePane::kReadMode);
    if (transition.Writing) {
        ClickEdit();
        ASSERT_EQ(ReadWrite().ReadWriteMode(), ReadWritePane::kWriteMode);
        Type("!");
        // The typed "!" is what the Saved check looks for afterwards.
        ASSERT_EQ(ReadWrite().MainText()->Text(), "morning!");
    }
    transition.Act(*this, window);
    EXPECT_EQ(ReadWrite().ReadWriteMode(), transition.Mode);
    EXPECT_EQ(window.ContentMode()->Value(), transition.Tab);
    EXPECT_EQ(TodaysText(), transition.Saved ? "morning!" : "morning");
    // The look is checked only when a mode remains; kNoMode follows the window being closed.
    if (transition.Mode != ReadWritePane::kNoMode) {
        ExpectLookOfMode(ReadWrite(), transition.Mode);
    }
}

// Enter leaves writing and saves. Return types a newline and stays in write mode, so nothing is
// saved. Ctrl+C does not count as Enter.
const Transition kTransitions[] = {
    {"EditPressedWhileReading", false, [](auto& t, auto&) { t.ClickEdit(); },
     ReadWritePane::kWriteMode, 0, false},
    {"EditReleased", true, [](auto& t, auto&) { t.ClickEdit(); }, ReadWritePane::kReadMode, 0,
     true},
    {"EnterKey", true,
     [](auto&, auto& w) {
         EventSimulator::Key(*w.ReadWrite().MainText(), Key::Enter);
         // Enter must end writing without adding to the text.
         EXPECT_EQ(w.ReadWrite().MainText()->Text(), "morning!") << "Enter types nothing";
     },
     ReadWritePane::kReadMode, 0, true},
    {"ReturnKey", true,
     [](auto&, auto& w) {
         EventSimulator::Key(*w.ReadWrite().MainText(), Key::Return);
         // Return goes into the text as a newline.
         EXPECT_EQ(w.ReadWrite().MainText()->Text(), "morning!\n");
     },
     ReadWritePane::kWriteMode, 0, false},
    {"CtrlCIsNoEnter", true,
     [](auto&, auto& w) { EventSimulator::Key(*w.ReadWrite().MainText(), "c", {.Ctrl = true}); },
     ReadWritePane::kWriteMode, 0, false},
    {"AnotherDayClicked", true, [](auto& t, auto&) { t.ClickDay(t.Day(5, 21)); },
     ReadWritePane::kReadMode, 0, true},
    {"AnotherBookPressed", true, [](auto& t, auto&) { t.PressBook(1); }, ReadWritePane::kReadMode,
     0, true},
    {"AnotherBookByArrowKey", true,
     [](auto&, auto& w) { EventSimulator::Key(*w.Books().BookList(), Key::Down); },
     ReadWritePane::kReadMode, 0, true},
    {"TodaysEntryFromTheSearchTab", false,
     [](auto&, auto& w) {
         EventSimulator::ClickTab(*w.ContentMode(), MainWindow::kSearchTab);
         // The new-entry toolbar action run from the Search tab must bring back tab 0 in write
         // mode.
         w.MainToolbar()->performSelector("newentry");
     },
     ReadWritePane::kWriteMode, 0, false},
    {"NewBookStarted", true, [](auto&, auto& w) { w.MainToolbar()->performSelector("newBook"); },
     ReadWritePane::kReadMode, 0, true},
    {"ShowToday", true, [](auto& t, auto&) { EXPECT_FALSE(t.Choose("FileShowToday")); },
     ReadWritePane::kReadMode, 0, true},
    {"ShowTodayWhileReading", false,
     [](auto& t, auto&) { EXPECT_FALSE(t.Choose("FileShowToday")); }, ReadWritePane::kReadMode, 0,
     false},
    {"FindEndsWriting", true, [](auto& t, auto&) { EXPECT_TRUE(t.Choose("EditFind")); },
     ReadWritePane::kReadMode, 1, true},
    {"BookDeleted", true,
     [](auto& t, auto& w) {
         // The dialog's answer is queued before DeleteBook asks, so the confirmation is answered
         // with Action.
         t.mPresenter.Answer(platform::MessageDialog::Choice::Action);
         w.DeleteBook(t.Journal().getBookByID(2));
     },
     ReadWritePane::kReadMode, 0, true},
    {"DeletionCancelled", true,
     [](auto& t, auto& w) {
         // Cancel leaves the book and write mode as they were, and the typed text is not saved.
         t.mPresenter.Answer(platform::MessageDialog::Choice::Cancel);
         w.DeleteBook(w.getSelectedBook());
     },
     ReadWritePane::kWriteMode, 0, false},
    {"WindowClosed", true, [](auto&, auto& w) { w.Close(); }, ReadWritePane::kNoMode, 0, true},
};

// Names each instance by its Name field, so a failing road shows up under that name.
INSTANTIATE_TEST_SUITE_P(Roads, ModeMachineTest, ::testing::ValuesIn(kTransitions),
                         [](const auto& param) { return std::string(param.param.Name); });

}  // namespace
}  // namespace mainwindow_testing
