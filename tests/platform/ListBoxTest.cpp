/*
 * Exercises ListBox inside ListWindow, a 600 by 400 window with a two-column list whose first
 * column is 180 pixels wide, whose second takes the rest, and whose rows are 20 pixels high. The
 * fixture shows the window and adds three rows, each tagged in column 0. It then binds Change to
 * log the new ListIndex. Tests drive the list by code and by EventSimulator clicks, keys and
 * paints, and compare the order of events their handlers log. A last test maps points and scrolls
 * before the window is ever shown.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/EventSimulator.h"
#include "platform/desktop/Graphics.h"
#include "platform/desktop/InputState.h"
#include "platform/desktop/ListBox.h"
#include "platform/desktop/MenuItem.h"
#include "platform/desktop/TextField.h"
#include "platform/desktop/Window.h"
#include "platform/values/RuntimeException.h"
#include "support/ScriptedPresenter.h"

namespace {

using platform::EventSimulator;
using Log = std::vector<std::string>;

// A two-column list like the browse list: widths "180,1*", rows 20 pixels high, no heading.
class ListWindow : public platform::Window {
public:
    std::shared_ptr<platform::ListBox> List;

protected:
    void Layout() override { SetSize(600, 400); }
    void CreateControls() override {
        List = AddControl<platform::ListBox>("List");
        // The list is 526 wide, so after 180 for column 0 the "1*" column takes the remainder,
        // which is why column 1 is expected to exceed 300.
        List->Bounds(20, 20, 526, 227);
        List->ColumnCount(2);
        List->ColumnWidths("180,1*");
        List->DefaultRowHeight(20);
    }
};

class ListBoxTest : public ::testing::Test {
protected:
    // mList refers into the window's List, so it is valid only while mWindow holds the window;
    // mWindow is declared first and so is initialised first.
    ListBoxTest() : mWindow(platform::Window::Make<ListWindow>()), mList(*mWindow->List) {
        mWindow->Show();
        for (const char* label : {"Personal", "Work", "Dreams"}) {
            mList.AddRow({label, std::string(label) + " notes"});
            mList.CellTag(mList.LastIndex(), 0, std::any(std::string("book ") + label));
        }
        // Change is bound only after the rows are added, so setting them up logs nothing and every
        // test starts with an empty log.
        mList.Change = [this] { mLog.push_back("Change " + std::to_string(mList.ListIndex())); };
    }
    ~ListBoxTest() override { mWindow->Close(); }

    // The point in the middle of a row, in the list's coordinates.
    std::pair<int, int> RowPoint(int row, int x = 60) const {
        // Scans down from the top for the first y that maps to the row, then adds 10, half a row,
        // to land mid-row: a row starting at y = 40 gives (60, 50).
        for (int y = 0; y < mList.Height(); ++y) {
            if (mList.RowFromXY(x, y) == row) {
                return {x, y + 10};
            }
        }
        // A row that is not on screen records a failure and returns (0, 0), so the test goes on
        // with a point that is wrong but harmless.
        ADD_FAILURE() << "row " << row << " is not shown";
        return {0, 0};
    }

    std::shared_ptr<ListWindow> mWindow;
    platform::ListBox& mList;
    Log mLog;
};

TEST_F(ListBoxTest, ColumnsShareTheWidthAndPointsMapToRows) {
    EXPECT_EQ(mList.ColumnWidth(0), 180);
    EXPECT_GT(mList.ColumnWidth(1), 300);
    const auto [x, y] = RowPoint(2);
    // y is mid-row 2, the last row, so 20 pixels lower lies in the empty space beneath it, which
    // maps to -1.
    EXPECT_EQ(mList.RowFromXY(x, y + 20), -1) << "below the last row";
    EXPECT_EQ(mList.ColumnFromXY(200, y), 1);
    EXPECT_EQ(std::any_cast<std::string>(mList.CellTag(1, 0)), "book Work");
    // There are three rows, 0 to 2, so row 3 is out of range and Cell throws.
    EXPECT_THROW(mList.Cell(3, 0), platform::OutOfBoundsException);
}

TEST_F(ListBoxTest, TheSelectionChangesOnceForCodeClicksKeysAndRemovals) {
    // Setting 1 twice logs one Change. Clicking row 2 logs Change 2, and Up moves back to 1.
    // Removing row 0 shifts the selection to 0 without a Change. Removing row 0 again deletes the
    // selected row, so the selection becomes -1 and Change fires.
    mList.ListIndex(1);
    mList.ListIndex(1);
    const auto [x, y] = RowPoint(2);
    EventSimulator::Click(mList, x, y);
    EventSimulator::Key(mList, EventSimulator::SpecialKey::Up);
    mList.RemoveRow(0);
    EXPECT_EQ(mList.ListIndex(), 0) << "the selected row moved up";
    mList.RemoveRow(0);
    EXPECT_EQ(mLog, (Log{"Change 1", "Change 2", "Change 1", "Change -1"}));
}

TEST_F(ListBoxTest, MouseDownComesBeforeTheSelectionMovesAndMayKeepItWhereItIs) {
    mList.ListIndex(0);
    mLog.clear();
    bool take = false;
    // MouseDown sees the row under the pointer while the old selection still stands. Returning
    // true takes the press, so the second click leaves the selection on 2 and logs no Change.
    mList.MouseDown = [&](int x, int y) {
        mLog.push_back("MouseDown row " + std::to_string(mList.RowFromXY(x, y)) + " selected " +
                       std::to_string(mList.ListIndex()));
        return take;
    };
    const auto [x, y] = RowPoint(2);
    EventSimulator::Click(mList, x, y);
    take = true;
    EventSimulator::Click(mList, RowPoint(1).first, RowPoint(1).second);
    EXPECT_EQ(mLog, (Log{"MouseDown row 2 selected 0", "Change 2", "MouseDown row 1 selected 2"}));
}

TEST_F(ListBoxTest, ARightPressNeverSelectsAndTheContextualMenuSeesTheOldSelection) {
    // The presenter answers the pop-up menu by choosing "Rename Book". The right press raises
    // MouseDown with ContextualClick true but never moves the selection, so the chosen action
    // still sees row 0.
    testing_support::ScriptedPresenter presenter;
    presenter.AnswerPopUp("Rename Book");
    mList.ListIndex(0);
    mLog.clear();
    mList.MouseDown = [&](int, int) {
        mLog.push_back(platform::InputState::ContextualClick() ? "contextual" : "plain");
        return false;
    };
    mList.ConstructContextualMenu = [&](platform::MenuItem& base, int, int) {
        base.Append(std::make_shared<platform::MenuItem>("Rename Book"));
        return true;
    };
    mList.ContextualMenuAction = [&](platform::MenuItem& chosen) {
        mLog.push_back(chosen.Text() + " on row " + std::to_string(mList.ListIndex()));
        return false;
    };
    const auto [x, y] = RowPoint(2);
    EventSimulator::Click(mList, x, y, EventSimulator::Button::Right);
    EXPECT_EQ(mLog, (Log{"contextual", "Rename Book on row 0"}));
}

TEST_F(ListBoxTest, EveryEditEndsInCellActionEvenWithTheTextUnchanged) {
    mList.CellGotFocus = [&](int row, int) { mLog.push_back("GotFocus " + std::to_string(row)); };
    mList.CellLostFocus = [&](int row, int) { mLog.push_back("LostFocus " + std::to_string(row)); };
    mList.CellAction = [&](int row, int) { mLog.push_back("CellAction " + mList.Cell(row, 0)); };
    // EditCell opens a TextField on the cell with all of "Work", four characters, selected.
    // Return, Enter and Escape each close the editor, raising LostFocus and then CellAction. Enter
    // after no typing still raises CellAction, and Escape drops "Nightmares", so the log shows
    // "Dreams".
    mList.EditCell(1, 0);
    ASSERT_NE(mList.ActiveCell(), nullptr);
    EXPECT_EQ(mList.ActiveCell()->SelLength(), 4) << "the editor starts with its text selected";
    EventSimulator::Type(*mList.ActiveCell(), "Job");
    EventSimulator::Key(*mList.ActiveCell(), EventSimulator::SpecialKey::Return);
    EXPECT_EQ(mList.ActiveCell(), nullptr);
    mList.EditCell(0, 0);
    EventSimulator::Key(*mList.ActiveCell(), EventSimulator::SpecialKey::Enter);
    mList.EditCell(2, 0);
    EventSimulator::Type(*mList.ActiveCell(), "Nightmares");
    EventSimulator::Key(*mList.ActiveCell(), EventSimulator::SpecialKey::Escape);
    EXPECT_EQ(mLog, (Log{"GotFocus 1", "LostFocus 1", "CellAction Job", "GotFocus 0", "LostFocus 0",
                         "CellAction Personal", "GotFocus 2", "LostFocus 2", "CellAction Dreams"}));
}

TEST_F(ListBoxTest, CellKeyDownSeesEscapeAndMayRemoveTheEditedRow) {
    mList.CellAction = [&](int, int) { mLog.push_back("CellAction"); };
    mList.CellLostFocus = [&](int, int) { mLog.push_back("LostFocus"); };
    mList.CellKeyDown = [&](int row, int, const std::string& key) {
        if (key == "\x1b") {
            // Removing the edited row from CellKeyDown and returning true takes the Escape. The
            // editor still loses focus, but no CellAction follows for the vanished row, and the
            // count returns to 3.
            mList.RemoveRow(row);
            return true;
        }
        return false;
    };
    mList.AddRow("Untitled Book");
    mList.EditCell(mList.LastIndex(), 0);
    EventSimulator::Key(*mList.ActiveCell(), EventSimulator::SpecialKey::Escape);
    EXPECT_EQ(mList.RowCount(), 3);
    EXPECT_EQ(mList.ActiveCell(), nullptr);
    EXPECT_EQ(mLog, (Log{"LostFocus"})) << "no CellAction for a row that is gone";
}

TEST_F(ListBoxTest, SortingIsStableAndFollowsCompareRows) {
    mList.AddRow(std::vector<std::string>{"Work", "again"});
    mList.ListIndex(3);
    mLog.clear();
    // Order by the first letter only, so the two "Work" rows compare equal.
    mList.CompareRows = [&](int row1, int row2, int column, int& result) {
        result = mList.Cell(row1, column)[0] - mList.Cell(row2, column)[0];
        return true;
    };
    mList.Sort();
    std::vector<std::string> order;
    for (int row = 0; row < mList.RowCount(); ++row) {
        order.push_back(mList.Cell(row, 0) + " " + mList.Cell(row, 1));
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Dreams Dreams notes", "Personal Personal notes",
                                               "Work Work notes", "Work again"}));
    // The selection follows "Work again", which lands at index 3 again, and sorting raises no
    // Change.
    EXPECT_EQ(mList.ListIndex(), 3) << "the selection stays on its row";
    EXPECT_TRUE(mLog.empty());
}

TEST_F(ListBoxTest, ExpandedRowsAreFilledBeneathAndEmptiedOnCollapse) {
    mList.DeleteAllRows();
    mList.Hierarchical(true);
    mList.AddFolder("Getting started");
    mList.AddRow("Index");
    // Expanded(0, true) calls ExpandRow, whose AddRow and AddFolder insert beneath row 0 at depth
    // 1 and push "Index" to row 3. Expanding "Deeper" at row 2 adds its own children at depth 2.
    // Collapsing row 0 removes every descendant, nested ones too, leaving two rows.
    mList.ExpandRow = [&](int row) {
        mList.AddRow("Child of " + mList.Cell(row, 0));
        mList.AddFolder("Deeper");
    };
    mList.Expanded(0, true);
    ASSERT_EQ(mList.RowCount(), 4);
    EXPECT_EQ(mList.Cell(1, 0), "Child of Getting started");
    EXPECT_EQ(mList.RowDepth(2), 1);
    EXPECT_TRUE(mList.RowIsFolder(2));
    EXPECT_EQ(mList.Cell(3, 0), "Index");
    mList.Expanded(2, true);
    EXPECT_EQ(mList.RowDepth(3), 2);
    mList.Expanded(0, false);
    EXPECT_EQ(mList.RowCount(), 2);
    EXPECT_EQ(mList.Cell(1, 0), "Index");
}

TEST_F(ListBoxTest, CellPaintersGetCellContextsAlsoBelowTheLastRow) {
    int rowsPainted = 0;
    int belowLast = 0;
    double cellWidth = 0;
    // Background painting runs per cell with a Graphics sized to that cell, 180 by 20 in column 0.
    // Three rows times two columns make 6 calls for real rows, plus calls for empty rows drawn
    // below the last one.
    mList.CellBackgroundPaint = [&](platform::Graphics& g, int row, int column) {
        if (column == 0) {
            cellWidth = g.Width();
            EXPECT_EQ(g.Height(), 20);
        }
        (row < mList.RowCount() ? rowsPainted : belowLast)++;
        return true;
    };
    int textAnswers = 0;
    // Text painting gets the text's x offset, 4, and is asked for every cell the background
    // painter saw; it answers true only for real rows.
    mList.CellTextPaint = [&](platform::Graphics&, int row, int, int x, int) {
        EXPECT_EQ(x, 4);
        ++textAnswers;
        return row < mList.RowCount();
    };
    EventSimulator::Paint(mList);
    EXPECT_EQ(rowsPainted, 6);
    EXPECT_GT(belowLast, 0);
    EXPECT_EQ(cellWidth, 180);
    EXPECT_EQ(textAnswers, rowsPainted + belowLast);
}

TEST_F(ListBoxTest, KeysReachKeyDownFirstAndDoubleClicksAreReported) {
    // Backspace reaches KeyDown as code 8, and returning true takes it. The double-click on row 1
    // first selects it (Change 1) and then reports DoubleClick.
    mList.KeyDown = [&](const std::string& key) {
        mLog.push_back("KeyDown " + std::to_string(static_cast<int>(key[0])));
        return key == "\b";
    };
    mList.DoubleClick = [&] { mLog.push_back("DoubleClick"); };
    EventSimulator::Key(mList, EventSimulator::SpecialKey::Backspace);
    const auto [x, y] = RowPoint(1);
    EventSimulator::DoubleClick(mList, x, y);
    EXPECT_EQ(mLog, (Log{"KeyDown 8", "Change 1", "DoubleClick"}));
}

TEST_F(ListBoxTest, APressBelowTheLastRowKeepsARequiredSelection) {
    mList.ListIndex(1);
    mList.RequiresSelection(true);
    const auto [x, y] = RowPoint(2);
    // Sixty pixels below mid-row 2 is past the last row: with RequiresSelection on, the selection
    // stays at 1; with it off, it clears to -1.
    EventSimulator::Click(mList, x, y + 60);
    EXPECT_EQ(mList.ListIndex(), 1);
    mList.RequiresSelection(false);
    EventSimulator::Click(mList, x, y + 60);
    EXPECT_EQ(mList.ListIndex(), -1);
}

}  // namespace

namespace {

// Before Show, the list already lays out columns and rows: 30 rows overfill it, and scrolling by
// 10 makes the same point map to the row 10 further down.
TEST(HiddenListBoxTest, MapsPointsToRowsBeforeItsWindowEverShows) {
    const auto window = platform::Window::Make<ListWindow>();
    platform::ListBox& list = *window->List;
    for (int row = 0; row < 30; ++row) {
        list.AddRow(std::to_string(row));
    }
    EXPECT_EQ(list.ColumnWidth(0), 180);
    const int y = list.Height() / 2;
    const int middle = list.RowFromXY(60, y);
    EXPECT_GT(middle, 0);
    list.ScrollPosition(10);
    EXPECT_EQ(list.ScrollPosition(), 10);
    EXPECT_EQ(list.RowFromXY(60, y), middle + 10);
    window->Close();
}

}  // namespace
