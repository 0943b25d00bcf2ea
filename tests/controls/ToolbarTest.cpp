/*
 * Exercises RVToolbar hosted in a test window by kit_test::ShowHost: layout, hit testing, mouse
 * tracking, item validation, events and painting. The fixture gives the toolbar its handlers
 * before it opens. Its Open appends the three items from mItems, its ValidateItem enables every
 * item but "b", and both ValidateItem and Action write to mLog. The constructor clears mLog once
 * the window is shown, so each test's log holds only what that test caused. Tests that need a
 * different owner show their own host and close it themselves.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KitHostWindow.h"
#include "KitTestPictures.h"
#include "controls/RVToolbar.h"
#include "controls/RVToolbarItem.h"
#include "platform/desktop/EventSimulator.h"
#include "platform/desktop/Graphics.h"
#include "platform/desktop/Picture.h"
#include "platform/desktop/SystemColors.h"
#include "platform/values/Color.h"

namespace {

using controls::RVToolbar;
using controls::RVToolbarItem;
using kit_test::KitHostWindow;
using platform::Color;
using platform::EventSimulator;
using platform::Picture;
using Log = std::vector<std::string>;

// Builds an item with a pictureWidth by 32 icon, cleared and then filled with color inset 2 pixels
// on each side. The tests below rely on the icon width setting the item's width in mode 1, and on
// the help tag being "Tag of " plus the identifier.
std::shared_ptr<RVToolbarItem> MakeItem(const std::string& identifier, int pictureWidth,
                                        Color color = Color::RGB(0, 0, 200)) {
    auto item = std::make_shared<RVToolbarItem>();
    item->identifier(identifier);
    item->HelpTag("Tag of " + identifier);
    auto picture = Picture::Make(pictureWidth, 32);
    picture->Graphics()->ClearRect(0, 0, pictureWidth, 32);
    picture->Graphics()->ForeColor(color);
    picture->Graphics()->FillRect(2, 2, pictureWidth - 4, 28);
    item->setIcon(picture);
    return item;
}

// A toolbar 400 x 50 whose owner, like the main window, fills it in its Open: items "a", "b"
// and "c", 32, 50 and 40 wide in mode 1, with "b" disabled.
class ToolbarTest : public ::testing::Test {
protected:
    ToolbarTest() {
        // The setup lambda assigns the handlers before the toolbar opens, so they are in place
        // when Open fires. mItems is already filled here because member initialisers run before
        // the constructor body.
        mWindow = kit_test::ShowHost<RVToolbar>(400, 50, [this](RVToolbar& toolbar) {
            toolbar.Open = [this, &toolbar] {
                mLog.push_back("Open");
                for (const auto& item : mItems) {
                    toolbar.AppendItem(item);
                }
                toolbar.SetupBorders("b");
                toolbar.setDisplayMode(1);
            };
            // The returned bool becomes the item's enabled state, so here only "b" is disabled.
            toolbar.ValidateItem = [this](RVToolbarItem& item) {
                mLog.push_back("Validate " + item.identifier());
                return item.identifier() != "b";
            };
            toolbar.Action = [this](RVToolbarItem& item) {
                mLog.push_back("Action " + item.identifier());
            };
        });
        // Drops the Open and Validate entries logged while the window was being shown.
        mLog.clear();
    }
    // Closes the fixture's host window at the end of each test.
    ~ToolbarTest() override { mWindow->Close(); }

    RVToolbar& Toolbar() { return *mWindow->Subject; }

    std::vector<std::shared_ptr<RVToolbarItem>> mItems = {MakeItem("a", 32), MakeItem("b", 50),
                                                          MakeItem("c", 40)};
    Log mLog;
    std::shared_ptr<KitHostWindow<RVToolbar>> mWindow;
};

TEST_F(ToolbarTest, OpeningRaisesOpenThenValidatesEveryItemInOrder) {
    Log opened;
    const auto window = kit_test::ShowHost<RVToolbar>(100, 50, [&](RVToolbar& toolbar) {
        toolbar.Open = [&] {
            opened.push_back("Open");
            toolbar.AppendItem(MakeItem("x", 32));
            toolbar.AppendItem(MakeItem("y", 32));
        };
        toolbar.ValidateItem = [&](RVToolbarItem& item) {
            opened.push_back("Validate " + item.identifier());
            return true;
        };
    });
    // Validation runs after Open returns, one item at a time in append order, so every item
    // appended inside Open gets validated.
    EXPECT_EQ(opened, (Log{"Open", "Validate x", "Validate y"}));
    window->Close();
}

// In mode 1 each item is as wide as its icon, with 13 pixels before the first item and between
// items: 13 + 32 + 13 = 58, and 58 + 50 + 13 = 121.
TEST_F(ToolbarTest, ItemsAreLaidOutThirteenPixelsApart) {
    EXPECT_EQ(mItems[0]->Left(), 13);
    EXPECT_EQ(mItems[1]->Left(), 58);
    EXPECT_EQ(mItems[2]->Left(), 121);
    // Mode 2 makes every item 32 wide at once, without a repaint.
    Toolbar().setDisplayMode(2);
    // With every item 32 wide, c moves to 58 + 32 + 13 = 103, while b keeps its left.
    EXPECT_EQ(mItems[1]->Left(), 58);
    EXPECT_EQ(mItems[2]->Left(), 103);
}

// A point hits an item only when it lies strictly inside it. Item 0 spans 13 to 45, so x 13 and x
// 45 miss while 14 and 44 hit. On the 50-high toolbar, y 0 and y 50 miss while 1 and 49 hit. x 57
// lies in the gap, x 58 is on b's left edge, and x 390 is beyond c.
TEST_F(ToolbarTest, TheHitTestIsStrictOnEverySide) {
    struct Case {
        int x;
        int y;
        int tool;
    };
    const Case cases[] = {{13, 10, -1}, {14, 10, 0},  {44, 10, 0},  {45, 10, -1}, {20, 0, -1},
                          {20, 50, -1}, {20, 1, 0},   {20, 49, 0},  {57, 25, -1}, {58, 25, -1},
                          {59, 25, 1},  {107, 25, 1}, {122, 25, 2}, {390, 25, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(Toolbar().FindToolAtPoint(c.x, c.y), c.tool) << c.x << "," << c.y;
    }
}

TEST_F(ToolbarTest, AClickReleasedOverThePressedItemRaisesActionOnce) {
    EventSimulator::Click(Toolbar(), 20, 20);
    EXPECT_EQ(mLog, (Log{"Action a"}));

    // Dragged off and back again before the release.
    mLog.clear();
    // The press lands in c, which spans 121 to 161. Leaving c and coming back before the release
    // still counts as a click on c.
    EventSimulator::Press(Toolbar(), 130, 20);
    EventSimulator::Drag(Toolbar(), 300, 20);
    EventSimulator::Drag(Toolbar(), 131, 21);
    EventSimulator::Release(Toolbar(), 131, 21);
    EXPECT_EQ(mLog, (Log{"Action c"}));
}

TEST_F(ToolbarTest, AReleaseAnywhereButOverThePressedItemRaisesNothing) {
    const struct {
        int x;
        int y;
    } releases[] = {{130, 20}, {50, 20}, {20, 60}, {-5, 20}, {20, 0}};
    // Each release misses a: it lands over c, in the gap at 50, below the toolbar, left of it, or
    // on its top edge, which the strict hit test excludes.
    for (const auto& release : releases) {
        EventSimulator::Press(Toolbar(), 20, 20);
        EventSimulator::Drag(Toolbar(), release.x, release.y);
        EventSimulator::Release(Toolbar(), release.x, release.y);
    }
    EXPECT_EQ(mLog, Log{});
    // Nothing of those presses lingers.
    EventSimulator::Click(Toolbar(), 20, 20);
    EXPECT_EQ(mLog, (Log{"Action a"}));
}

TEST_F(ToolbarTest, ADisabledItemTakesNoPressAndRaisesNothing) {
    // x 80 is inside the disabled b. The click raises nothing, and a press there followed by a
    // release over the enabled a raises no Action for a either.
    EventSimulator::Click(Toolbar(), 80, 20);
    EventSimulator::Press(Toolbar(), 80, 20);
    EventSimulator::Drag(Toolbar(), 20, 20);
    EventSimulator::Release(Toolbar(), 20, 20);
    EXPECT_EQ(mLog, Log{});
}

TEST_F(ToolbarTest, WithoutAValidateItemHandlerEveryItemIsDisabled) {
    Log actions;
    const auto window = kit_test::ShowHost<RVToolbar>(100, 50, [&](RVToolbar& toolbar) {
        toolbar.Open = [&] {
            toolbar.AppendItem(MakeItem("x", 32));
            toolbar.setDisplayMode(2);
        };
        toolbar.Action = [&](RVToolbarItem& item) { actions.push_back(item.identifier()); };
    });
    // With no ValidateItem handler, x is never enabled, so the click raises no Action.
    EventSimulator::Click(*window->Subject, 20, 20);
    EXPECT_EQ(actions, Log{});
    window->Close();
}

TEST_F(ToolbarTest, AContextualClickGoesToContextualMenuClickAlone) {
    bool taken = false;
    Toolbar().ContextualMenuClick = [&] {
        mLog.push_back("Contextual");
        return taken;
    };
    EventSimulator::Click(Toolbar(), 20, 20, EventSimulator::Button::Right);
    taken = true;
    EventSimulator::Click(Toolbar(), 20, 20, EventSimulator::Button::Right);
    // Neither right click raises Action a, whether the handler returns false or true.
    EXPECT_EQ(mLog, (Log{"Contextual", "Contextual"}));
}

TEST_F(ToolbarTest, PerformSelectorRaisesActionForTheFirstMatchEnabledOrNot) {
    // A second "a" is appended after Open. The log shows one Action for the first "a", one for the
    // disabled "b", none for an unknown identifier, and no Validate entry for the late item.
    Toolbar().AppendItem(MakeItem("a", 20));
    Toolbar().performSelector("b");
    Toolbar().performSelector("a");
    Toolbar().performSelector("nothing");
    ASSERT_EQ(mLog, (Log{"Action b", "Action a"}));
}

TEST_F(ToolbarTest, TheHelpTagFollowsThePointer) {
    EventSimulator::Move(Toolbar(), 30, 20);
    EXPECT_EQ(Toolbar().HelpTag(), "Tag of a");
    EventSimulator::Move(Toolbar(), 70, 20);
    // The disabled b still gives its tag. At x 50, in the gap, the tag is empty.
    EXPECT_EQ(Toolbar().HelpTag(), "Tag of b");
    EventSimulator::Move(Toolbar(), 50, 20);
    EXPECT_EQ(Toolbar().HelpTag(), "");
}

TEST_F(ToolbarTest, ValidateItemsAsksAgain) {
    Toolbar().ValidateItem = [](RVToolbarItem& item) { return item.identifier() == "b"; };
    // The new handler does not log. validateItems asks it again for each item, which swaps which
    // of a and b is enabled.
    Toolbar().validateItems();
    EXPECT_FALSE(mItems[0]->Enabled());
    EXPECT_TRUE(mItems[1]->Enabled());
    EventSimulator::Click(Toolbar(), 20, 20);
    EventSimulator::Click(Toolbar(), 80, 20);
    EXPECT_EQ(mLog, (Log{"Action b"}));
}

TEST_F(ToolbarTest, OnlyHandledEventsAreImplemented) {
    // An event counts as implemented only once its handler is assigned. The fixture assigns
    // Action, ValidateItem and Open, but not ContextualMenuClick or Paint.
    EXPECT_TRUE(Toolbar().IsEventImplemented("Action"));
    EXPECT_TRUE(Toolbar().IsEventImplemented("ValidateItem"));
    EXPECT_TRUE(Toolbar().IsEventImplemented("Open"));
    EXPECT_FALSE(Toolbar().IsEventImplemented("ContextualMenuClick"));
    EXPECT_FALSE(Toolbar().IsEventImplemented("Paint"));
    Toolbar().ContextualMenuClick = [] { return false; };
    EXPECT_TRUE(Toolbar().IsEventImplemented("ContextualMenuClick"));
}

// With no items nothing is hit. Painting leaves the system window fill over the body, checked on a
// grid of every seventh column and every third row above the last. The bottom row, y 39, takes the
// border colour across its full width.
TEST(ToolbarEmptyTest, AnEmptyToolbarPaintsItsBackgroundAndBorderOnly) {
    const auto window = kit_test::ShowHost<RVToolbar>(
        120, 40, [](RVToolbar& toolbar) { toolbar.SetupBorders("b"); });
    RVToolbar& toolbar = *window->Subject;
    EXPECT_EQ(toolbar.FindToolAtPoint(20, 20), -1);
    auto picture = Picture::Make(120, 40);
    toolbar.Event_Paint(*picture->Graphics());
    const Color fill = platform::SystemColors::WindowFill();
    for (int y = 0; y < 39; y += 3) {
        for (int x = 0; x < 120; x += 7) {
            ASSERT_EQ(picture->Pixel(x, y), fill) << x << "," << y;
        }
    }
    for (int x = 0; x < 120; ++x) {
        ASSERT_EQ(picture->Pixel(x, 39), Color::RGB(85, 85, 85)) << x;
    }
    window->Close();
}

}  // namespace
