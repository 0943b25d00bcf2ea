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
using platform::EventSimulator;
using Key = EventSimulator::SpecialKey;

struct Transition {
    const char* Name;
    // Write mode first, with "!" typed at the end of today's entry "morning".
    bool Writing;
    std::function<void(MainWindowFixture&, MainWindow&)> Act;
    int64_t Mode;
    int Tab;
    // Whether today's entry holds the typed text afterwards.
    bool Saved;
};

void PrintTo(const Transition& transition, std::ostream* out) {
    *out << transition.Name;
}

class ModeMachineTest : public MainWindowFixture, public ::testing::WithParamInterface<Transition> {
protected:
    ModeMachineTest() {
        AddEntry(Personal(), Today(), "morning");
        AddBook("Travel");
    }

    std::string TodaysText() {
        const auto entries = EntriesOn(*Personal(), Today());
        return entries.empty() ? "(none)" : entries.at(0)->getText();
    }
};

// The read-mode look or the write-mode look, whichever the mode is.
void ExpectLookOfMode(MainWindow& window, int64_t mode) {
    const bool writing = mode == MainWindow::kWriteMode;
    EXPECT_EQ(window.EditModeBtn()->Value(), writing);
    EXPECT_EQ(window.MainText()->ReadOnly(), !writing);
    EXPECT_TRUE(window.MainText()->Visible());
    for (const auto& control : std::vector<std::shared_ptr<platform::Control>>{
             window.ECBold(), window.ECUnderline(), window.ECItalic(), window.ECColorLabel(),
             window.ECTextColor(), window.ECFontLabel(), window.ECTextFont(), window.ECSizeLabel(),
             window.ECTextSize()}) {
        EXPECT_EQ(control->Visible(), writing) << control->Name();
    }
    const auto timerMode = writing ? platform::Timer::Mode::Multiple : platform::Timer::Mode::Off;
    EXPECT_EQ(window.QuickSaveTimer().GetMode(), timerMode);
    EXPECT_EQ(window.AutoSaveTimer().GetMode(), timerMode);
    EXPECT_FALSE(window.LastAutosaveLabel()->Visible());
}

TEST_P(ModeMachineTest, LeavesTheWindowInTheModeWithItsLookAndSavesOnEveryRoadOutOfWriting) {
    const Transition& transition = GetParam();
    OpenWindow();
    MainWindow& window = Window();
    ASSERT_EQ(window.ReadWriteMode(), MainWindow::kReadMode);
    if (transition.Writing) {
        ClickEdit();
        ASSERT_EQ(window.ReadWriteMode(), MainWindow::kWriteMode);
        Type("!");
        ASSERT_EQ(window.MainText()->Text(), "morning!");
    }
    transition.Act(*this, window);
    EXPECT_EQ(window.ReadWriteMode(), transition.Mode);
    EXPECT_EQ(window.ContentMode()->Value(), transition.Tab);
    EXPECT_EQ(TodaysText(), transition.Saved ? "morning!" : "morning");
    if (transition.Mode != MainWindow::kNoMode) {
        ExpectLookOfMode(window, transition.Mode);
    }
}

const Transition kTransitions[] = {
    {"EditPressedWhileReading", false, [](auto& t, auto&) { t.ClickEdit(); },
     MainWindow::kWriteMode, 0, false},
    {"EditReleased", true, [](auto& t, auto&) { t.ClickEdit(); }, MainWindow::kReadMode, 0, true},
    {"EnterKey", true,
     [](auto&, auto& w) {
         EventSimulator::Key(*w.MainText(), Key::Enter);
         EXPECT_EQ(w.MainText()->Text(), "morning!") << "Enter types nothing";
     },
     MainWindow::kReadMode, 0, true},
    {"ReturnKey", true,
     [](auto&, auto& w) {
         EventSimulator::Key(*w.MainText(), Key::Return);
         EXPECT_EQ(w.MainText()->Text(), "morning!\n");
     },
     MainWindow::kWriteMode, 0, false},
    {"CtrlCIsNoEnter", true,
     [](auto&, auto& w) { EventSimulator::Key(*w.MainText(), "c", {.Ctrl = true}); },
     MainWindow::kWriteMode, 0, false},
    {"AnotherDayClicked", true, [](auto& t, auto&) { t.ClickDay(t.Day(5, 21)); },
     MainWindow::kReadMode, 0, true},
    {"AnotherBookPressed", true, [](auto& t, auto&) { t.PressBook(1); }, MainWindow::kReadMode, 0,
     true},
    {"AnotherBookByArrowKeyAfterFind", true,
     [](auto& t, auto& w) {
         t.Choose("EditFind");
         EventSimulator::Key(*w.BookList(), Key::Down);
     },
     MainWindow::kReadMode, 0, true},
    {"TodaysEntryFromTheSearchTab", false,
     [](auto&, auto& w) {
         EventSimulator::ClickTab(*w.ContentMode(), MainWindow::kSearchTab);
         w.MainToolbar()->performSelector("newentry");
     },
     MainWindow::kWriteMode, 0, false},
    {"NewBookStarted", true, [](auto&, auto& w) { w.MainToolbar()->performSelector("newBook"); },
     MainWindow::kReadMode, 0, true},
    {"ShowToday", true, [](auto& t, auto&) { EXPECT_FALSE(t.Choose("FileShowToday")); },
     MainWindow::kReadMode, 0, true},
    {"ShowTodayWhileReading", false,
     [](auto& t, auto&) { EXPECT_FALSE(t.Choose("FileShowToday")); }, MainWindow::kReadMode, 0,
     false},
    {"FindKeepsWriting", true, [](auto& t, auto&) { EXPECT_TRUE(t.Choose("EditFind")); },
     MainWindow::kWriteMode, 1, false},
    {"BookDeleted", true,
     [](auto& t, auto& w) {
         t.mPresenter.Answer(platform::MessageDialog::Choice::Action);
         w.DeleteBook(t.Journal().getBookByID(2));
     },
     MainWindow::kReadMode, 0, true},
    {"DeletionCancelled", true,
     [](auto& t, auto& w) {
         t.mPresenter.Answer(platform::MessageDialog::Choice::Cancel);
         w.DeleteBook(w.getSelectedBook());
     },
     MainWindow::kWriteMode, 0, false},
    {"WindowClosed", true, [](auto&, auto& w) { w.Close(); }, MainWindow::kNoMode, 0, true},
};

INSTANTIATE_TEST_SUITE_P(Roads, ModeMachineTest, ::testing::ValuesIn(kTransitions),
                         [](const auto& param) { return std::string(param.param.Name); });

}  // namespace
}  // namespace mainwindow_testing
