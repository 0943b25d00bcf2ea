/*
 * Exercises SuperListBox, a multi-column list that can show a placeholder row carrying its
 * empty-list message and can paint cells in a source-list style. The fixture hosts the list in a
 * window and gives it logging Change, MouseDown, DoubleClick and KeyDown handlers, so each test
 * compares mLog with the events the list let through. The placeholder tests show that the
 * placeholder row swallows presses and hides selection changes from Change. In the look-alike
 * cases, a row with another tag, no tag, a changed message or a second row beside it is handled as
 * an ordinary row. The painting tests call the cell paint events directly on a recording context
 * or on a real picture.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "KitHostWindow.h"
#include "KitTestPictures.h"
#include "controls/SuperListBox.h"
#include "platform/desktop/EventSimulator.h"
#include "platform/desktop/Graphics.h"
#include "platform/desktop/Picture.h"
#include "platform/desktop/TextField.h"
#include "platform/values/Color.h"
#include "support/RecordingGraphics.h"

namespace {

using controls::SuperListBox;
using kit_test::KitHostWindow;
using platform::Color;
using platform::EventSimulator;
using platform::Picture;
using Log = std::vector<std::string>;

// These are the expected source-list fills: selected in an enabled list, selected in a disabled
// list, and any unselected row whether enabled or not; text is white on the first two and black
// otherwise.
const Color kSelected = Color::RGB(0x3C, 0x76, 0xC0);
const Color kSelectedDisabled = Color::RGB(0x4D, 0x87, 0xD1);
const Color kUnselected = Color::RGB(0xD6, 0xDD, 0xE4);
const Color kWhite = Color::RGB(255, 255, 255);
const Color kBlack = Color::RGB(0, 0, 0);

// A two-column results list, 20-pixel rows, whose owner logs Change, MouseDown, DoubleClick and
// KeyDown.
class SuperListBoxTest : public ::testing::Test {
protected:
    SuperListBoxTest() {
        // ShowHost builds the list in a 300 x 200 host and runs the setup lambda on it; with
        // 20-pixel rows, a click at y 10 lands in row 0 and one at y 30 in row 1.
        mWindow = kit_test::ShowHost<SuperListBox>(300, 200, [](SuperListBox& list) {
            list.ColumnCount(2);
            list.DefaultRowHeight(20);
            list.EmptyMessage("No results");
        });
        SuperListBox& list = List();
        // Change logs the index it sees when it fires, so an entry "Change 0" proves the selection
        // had already moved to row 0.
        list.Change = [this] { mLog.push_back("Change " + std::to_string(List().ListIndex())); };
        // Returning false lets the list go on with its own press handling, so an ordinary row is
        // still selected after MouseDown is logged.
        list.MouseDown = [this](int, int) {
            mLog.push_back("MouseDown");
            return false;
        };
        list.DoubleClick = [this] { mLog.push_back("DoubleClick"); };
        // Returning false leaves the key to the list, which is why the Down key can still move the
        // selection.
        list.KeyDown = [this](const std::string&) {
            mLog.push_back("KeyDown");
            return false;
        };
    }
    ~SuperListBoxTest() override { mWindow->Close(); }

    // This dereferences the window's Subject, so it relies on mWindow having been set by the
    // constructor.
    SuperListBox& List() { return *mWindow->Subject; }

    std::shared_ptr<KitHostWindow<SuperListBox>> mWindow;
    Log mLog;
};

// The list reports CellBackgroundPaint as not implemented even though a handler is assigned, while
// CellLostFocus counts as soon as one is set and the never-set CellGotFocus does not.
TEST_F(SuperListBoxTest, OnlyHandledEventsAreImplementedAndPaintingIsNotOffered) {
    List().CellBackgroundPaint = [](platform::Graphics&, int, int) { return true; };
    EXPECT_TRUE(List().IsEventImplemented("Change"));
    EXPECT_TRUE(List().IsEventImplemented("MouseDown"));
    EXPECT_FALSE(List().IsEventImplemented("CellGotFocus"));
    EXPECT_FALSE(List().IsEventImplemented("CellBackgroundPaint"));
    List().CellLostFocus = [](int, int) {};
    EXPECT_TRUE(List().IsEventImplemented("CellLostFocus"));
}

TEST_F(SuperListBoxTest, ThePlaceholderGoesOnlyIntoAnEmptyListAndOnlyOnce) {
    // Called twice on an empty list it still adds only one row; the second column stays blank, the
    // first cell carries the tag 123456789, and the row is not selected.
    List().ShowEmptyMessage();
    List().ShowEmptyMessage();
    ASSERT_EQ(List().RowCount(), 1);
    EXPECT_EQ(List().Cell(0, 0), "No results");
    EXPECT_EQ(List().Cell(0, 1), "");
    EXPECT_EQ(std::any_cast<int64_t>(List().CellTag(0, 0)), 123456789);
    EXPECT_EQ(List().ListIndex(), -1);

    // With a real row present and selected, the call must leave rows and selection untouched and
    // raise no Change.
    List().DeleteAllRows();
    List().AddRow(std::vector<std::string>{"Monday", "a day"});
    List().ListIndex(0);
    mLog.clear();
    List().ShowEmptyMessage();
    EXPECT_EQ(List().RowCount(), 1);
    EXPECT_EQ(List().Cell(0, 0), "Monday");
    EXPECT_EQ(List().ListIndex(), 0);
    EXPECT_EQ(mLog, Log{});
}

TEST_F(SuperListBoxTest, ThePlaceholderSwallowsPressesAndSelectionButNotKeys) {
    List().ShowEmptyMessage();
    // A click on the placeholder at y 10 and one below the rows at y 150 both leave nothing
    // selected, and neither reaches MouseDown.
    EventSimulator::Click(List(), 40, 10);
    EventSimulator::Click(List(), 40, 150);
    EXPECT_EQ(List().ListIndex(), -1);
    // Down still reaches KeyDown and selects row 0, yet neither that selection nor clearing it
    // again raises Change, so the log holds only KeyDown.
    EventSimulator::Key(List(), EventSimulator::SpecialKey::Down);
    EXPECT_EQ(List().ListIndex(), 0) << "the keyboard may select the placeholder";
    List().ListIndex(-1);
    EXPECT_EQ(mLog, (Log{"KeyDown"}));
}

TEST_F(SuperListBoxTest, AnEmptyMessageOfNoTextStillMarksThePlaceholder) {
    // Even with blank text the row still counts as the placeholder, so the click and the
    // programmatic selection log nothing.
    List().EmptyMessage("");
    List().ShowEmptyMessage();
    EventSimulator::Click(List(), 40, 10);
    List().ListIndex(0);
    EXPECT_EQ(mLog, Log{});
}

TEST_F(SuperListBoxTest, ARowThatOnlyLooksLikeThePlaceholderPassesEventsOn) {
    struct Case {
        std::string name;
        std::function<void(SuperListBox&)> make;
    };
    // Each case makes a row 0 that differs from the placeholder in tag, text or row count; a click
    // at y 10 must then log MouseDown followed by the change to row 0.
    const std::vector<Case> cases = {
        {"same text, another tag",
         [](SuperListBox& list) {
             list.AddRow("No results");
             list.CellTag(0, 0, std::string("a book"));
         }},
        {"same text, no tag", [](SuperListBox& list) { list.AddRow("No results"); }},
        {"message changed since",
         [](SuperListBox& list) {
             list.ShowEmptyMessage();
             list.EmptyMessage("Nothing found");
         }},
        {"a second row added",
         [](SuperListBox& list) {
             list.ShowEmptyMessage();
             list.AddRow("Tuesday");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        List().DeleteAllRows();
        // Resetting the message before each case keeps a case that changes it from carrying over
        // into the next.
        List().EmptyMessage("No results");
        c.make(List());
        mLog.clear();
        EventSimulator::Click(List(), 40, 10);
        EXPECT_EQ(mLog, (Log{"MouseDown", "Change 0"}));
    }
}

TEST_F(SuperListBoxTest, WithoutAMouseDownHandlerTheListHandlesPressesAsUsual) {
    // With no handler the press goes straight to the list; y 30 lies in the second 20-pixel row,
    // so index 1 is selected.
    List().MouseDown = nullptr;
    List().AddRow("Monday");
    List().AddRow("Tuesday");
    EventSimulator::Click(List(), 40, 30);
    EXPECT_EQ(List().ListIndex(), 1);
}

TEST_F(SuperListBoxTest, IsEditingIsTrueWhileACellEditorHasTheFocus) {
    List().AddRow("Personal");
    Log seen;
    // The focus handlers record isEditing as seen inside each event: true when the editor gains
    // focus, and already false when it loses focus after Return.
    List().CellGotFocus = [&](int row, int column) {
        seen.push_back("Got " + std::to_string(row) + "," + std::to_string(column) +
                       (List().isEditing() ? " editing" : ""));
    };
    List().CellLostFocus = [&](int row, int column) {
        seen.push_back("Lost " + std::to_string(row) + "," + std::to_string(column) +
                       (List().isEditing() ? " editing" : ""));
    };
    EXPECT_FALSE(List().isEditing());
    List().EditCell(0, 0);
    EXPECT_TRUE(List().isEditing());
    EventSimulator::Type(*List().ActiveCell(), "Work");
    EventSimulator::Key(*List().ActiveCell(), EventSimulator::SpecialKey::Return);
    EXPECT_FALSE(List().isEditing());
    EXPECT_EQ(seen, (Log{"Got 0,0 editing", "Lost 0,0"}));
    EXPECT_EQ(List().Cell(0, 0), "Work");
}

TEST_F(SuperListBoxTest, SourceListColoursFollowSelectionAndEnabledState) {
    List().AddRow(std::vector<std::string>{"Personal", "one"});
    List().AddRow(std::vector<std::string>{"Work", "two"});
    List().ListIndex(1);
    struct Case {
        bool enabled;
        int row;
        int column;
        Color background;
        Color text;
    };
    // Row 5 lies past the two rows: its background is still filled as unselected, but its text
    // paint returns false and draws nothing.
    const Case cases[] = {
        {true, 1, 0, kSelected, kWhite},    {true, 1, 1, kSelected, kWhite},
        {true, 0, 0, kUnselected, kBlack},  {false, 1, 0, kSelectedDisabled, kWhite},
        {false, 0, 1, kUnselected, kBlack}, {true, 5, 0, kUnselected, kBlack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.column) +
                     (c.enabled ? " enabled" : " disabled"));
        List().Enabled(c.enabled);
        // A fresh recording context for each case keeps that case's FillRect and DrawString calls
        // counted on their own.
        testing_support::RecordingGraphics g(180, 20);
        EXPECT_TRUE(List().Event_CellBackgroundPaint(g, c.row, c.column));
        const auto fills = g.CallsNamed("FillRect");
        ASSERT_EQ(fills.size(), 1u);
        // The fill covers the whole 180 x 20 cell context from the origin.
        EXPECT_EQ(fills[0].Numbers, (std::vector<double>{0, 0, 180, 20}));
        EXPECT_EQ(fills[0].ForeColor, c.background);
        if (c.row < List().RowCount()) {
            EXPECT_TRUE(List().Event_CellTextPaint(g, c.row, c.column, 4, 14));
            const auto strings = g.CallsNamed("DrawString");
            ASSERT_EQ(strings.size(), 1u);
            EXPECT_EQ(strings[0].Text, List().Cell(c.row, c.column));
            EXPECT_EQ(strings[0].Numbers, (std::vector<double>{4, 14, 0, 0}));
            EXPECT_EQ(strings[0].ForeColor, c.text);
        } else {
            EXPECT_FALSE(List().Event_CellTextPaint(g, c.row, c.column, 4, 14));
            EXPECT_TRUE(g.CallsNamed("DrawString").empty());
        }
    }
}

TEST_F(SuperListBoxTest, WithoutSourceListStyleTheListPaintsAsUsual) {
    List().AddRow("Personal");
    // With the style off, both paint events return false and leave the context untouched, its
    // colour included, so drawing is left to the list's usual painting.
    List().SourceListStyle(false);
    testing_support::RecordingGraphics g(180, 20);
    g.ForeColor(Color::RGB(1, 2, 3));
    EXPECT_FALSE(List().Event_CellBackgroundPaint(g, 0, 0));
    EXPECT_FALSE(List().Event_CellTextPaint(g, 0, 0, 4, 14));
    EXPECT_TRUE(g.Calls().empty());
    EXPECT_EQ(g.ForeColor(), Color::RGB(1, 2, 3));
}

TEST_F(SuperListBoxTest, ThePlaceholderRowIsDrawnLikeAnyUnselectedRow) {
    List().ShowEmptyMessage();
    // A real picture checks actual pixels: an unselected fill at two corners, dark text where the
    // message starts, and nothing dark from x 100 to the right edge, past the end of the message.
    const auto picture = Picture::Make(180, 20);
    auto g = picture->Graphics();
    EXPECT_TRUE(List().Event_CellBackgroundPaint(*g, 0, 0));
    EXPECT_TRUE(List().Event_CellTextPaint(*g, 0, 0, 4, 14));
    EXPECT_EQ(picture->Pixel(1, 1), kUnselected);
    EXPECT_EQ(picture->Pixel(170, 18), kUnselected);
    EXPECT_TRUE(kit_test::HasDarkPixel(*picture, 4, 2, 80, 14, 60));
    EXPECT_FALSE(kit_test::HasDarkPixel(*picture, 100, 0, 80, 20, 200));

    // Selected by the keyboard, it shows white on blue.
    List().ListIndex(0);
    // Painting again after the keyboard selection shows the placeholder in selected colours, while
    // the log stays empty, so no Change was raised.
    EXPECT_TRUE(List().Event_CellBackgroundPaint(*g, 0, 0));
    EXPECT_TRUE(List().Event_CellTextPaint(*g, 0, 0, 4, 14));
    EXPECT_EQ(picture->Pixel(1, 1), kSelected);
    EXPECT_TRUE(kit_test::HasPixel(*picture, 4, 2, 80, 14, kWhite));
    EXPECT_EQ(mLog, Log{});
}

}  // namespace
