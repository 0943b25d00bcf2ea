/*
 * Checks the static search and layout helpers of Plinth2ViewEngine and Plinth2Engine. These are
 * the hit test, name and path lookup, focus-sibling search, pinned layout on resize and sizing a
 * rectangle to a string. The helpers take lists of fake logging views and nesting views that host
 * child views. In these lists a later entry sits on top of an earlier one. Results are turned into
 * names, or "nil", so each case reads as one string.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ViewFakes.h"
#include "platform/values/RuntimeException.h"
#include "support/RecordingGraphics.h"
#include "toolkit/drawing/PL2Graphics.h"
#include "toolkit/geometry/PL2Pinning.h"
#include "toolkit/geometry/PL2Point.h"
#include "toolkit/geometry/PL2Rect.h"
#include "toolkit/messaging/Plinth2Engine.h"
#include "toolkit/views/PL2View.h"
#include "toolkit/views/Plinth2ViewEngine.h"

namespace {

using toolkit::PL2Pinning;
using toolkit::PL2Point;
using toolkit::PL2Rect;
using toolkit::PL2View;
using toolkit::Plinth2ViewEngine;
using view_fakes::Describe;
using view_fakes::Log;
using view_fakes::LoggingView;
using view_fakes::NestingView;
using Views = Plinth2ViewEngine::Views;

class Plinth2ViewEngineTest : public ::testing::Test {
protected:
    std::shared_ptr<LoggingView> View(const std::string& name, int64_t left, int64_t top,
                                      int64_t width, int64_t height) {
        return LoggingView::Make(mLog, name, left, top, width, height);
    }
    // Maps nullptr to "nil" so that empty results compare as strings.
    static std::string NameOf(const std::shared_ptr<PL2View>& view) {
        return view ? view->Name : "nil";
    }
    // Wraps the hit test with a fresh point and passes 0 as the last argument for every case.
    static std::string Hit(const Views& views, int64_t x, int64_t y, bool visibleOnly, bool deep) {
        return NameOf(Plinth2ViewEngine::PL2FindViewAtPoint(views, std::make_shared<PL2Point>(x, y),
                                                            visibleOnly, deep, 0));
    }

    std::shared_ptr<Log> mLog = std::make_shared<Log>();
};

// At 30,30 both below and above contain the point, and above wins because it comes later. At 5,5
// the hidden view is found only when invisible views count. A disabled view is still hit. With
// deep set, a point inside host but outside nested (150,120) gives nil rather than host. Without
// deep it gives host.
TEST_F(Plinth2ViewEngineTest, TheHitTestFindsTheTopmostViewAndDescendsWhenAsked) {
    const auto below = View("below", 0, 0, 50, 50);
    const auto above = View("above", 20, 20, 50, 50);
    const auto hidden = View("hidden", 0, 0, 10, 10);
    hidden->Visible = false;
    const auto disabled = View("disabled", 60, 60, 10, 10);
    disabled->Enabled = false;
    const auto host = NestingView::Make(mLog, "host", 100, 50, 100, 100);
    host->Host(View("nested", 10, 10, 20, 20));
    const Views views{below, above, hidden, disabled, host};
    struct Case {
        int64_t x;
        int64_t y;
        bool visibleOnly;
        bool deep;
        std::string expected;
    };
    for (const Case& c : std::vector<Case>{{30, 30, true, false, "above"},
                                           {10, 10, true, false, "below"},
                                           {5, 5, true, false, "below"},
                                           {5, 5, false, false, "hidden"},
                                           {65, 65, true, false, "disabled"},
                                           {115, 65, true, true, "nested"},
                                           {150, 120, true, true, "nil"},
                                           {150, 120, true, false, "host"},
                                           {300, 300, true, true, "nil"}}) {
        EXPECT_EQ(Hit(views, c.x, c.y, c.visibleOnly, c.deep), c.expected)
            << c.x << "," << c.y << (c.visibleOnly ? " visible" : "") << (c.deep ? " deep" : "");
    }
    EXPECT_EQ(Hit({}, 0, 0, true, true), "nil");
}

// The search is depth-first in list order, so the twin inside first is found before the top-level
// twin. A view under a hidden host is found unless the last argument is true. Names are matched
// with case.
TEST_F(Plinth2ViewEngineTest, TheNameSearchGoesDepthFirstInListOrder) {
    const auto first = NestingView::Make(mLog, "first", 0, 0, 10, 10);
    const auto deepTwin = View("twin", 0, 0, 1, 1);
    deepTwin->Opacity = 0.5;
    first->Host(deepTwin);
    const auto topTwin = View("twin", 0, 0, 1, 1);
    const auto hiddenHost = NestingView::Make(mLog, "hiddenHost", 0, 0, 10, 10);
    hiddenHost->Visible = false;
    hiddenHost->Host(View("buried", 0, 0, 1, 1));
    const Views views{first, topTwin, hiddenHost};
    EXPECT_EQ(Plinth2ViewEngine::PL2FindViewByName(views, "twin", true, false), deepTwin);
    EXPECT_EQ(NameOf(Plinth2ViewEngine::PL2FindViewByName(views, "buried", true, false)), "buried");
    EXPECT_EQ(Plinth2ViewEngine::PL2FindViewByName(views, "buried", true, true), nullptr);
    EXPECT_EQ(Plinth2ViewEngine::PL2FindViewByName(views, "Twin", true, false), nullptr);
    EXPECT_EQ(Plinth2ViewEngine::PL2FindViewByName({}, "twin", true, false), nullptr);
}

// Each dotted part names a view searched at any depth below the one matched before it. "a." ends
// in an empty part and matches the nameless view under a, while an empty path matches nothing.
// "leaf.b" fails because b is not below leaf.
TEST_F(Plinth2ViewEngineTest, APathNamesAViewAtEachLevelBelowTheHostBefore) {
    const auto root = NestingView::Make(mLog, "root", 0, 0, 100, 100);
    const auto a = NestingView::Make(mLog, "a", 0, 0, 50, 50);
    root->Host(a);
    const auto b = View("b", 0, 0, 5, 5);
    a->Host(b);
    const auto nameless = View("", 0, 0, 5, 5);
    a->Host(nameless);
    const auto leaf = View("leaf", 0, 0, 5, 5);
    root->Host(leaf);
    const auto path = [&root](const std::string& text) {
        return NameOf(std::dynamic_pointer_cast<PL2View>(
            toolkit::Plinth2Engine::PL2FindViewByPath(root, text)));
    };
    EXPECT_EQ(path("a"), "a");
    EXPECT_EQ(path("b"), "b") << "a name is searched at any depth";
    EXPECT_EQ(path("a.b"), "b");
    EXPECT_EQ(toolkit::Plinth2Engine::PL2FindViewByPath(root, "a."), nameless);
    EXPECT_EQ(path("leaf.b"), "nil");
    EXPECT_EQ(path(""), "nil");
}

// The search follows the explicit next and previous links, and an end without a link gives nil
// rather than wrapping. Reaching a hosting view gives its first child that accepts focus, so
// inside is chosen and refusing is passed over. A link to a host with no such child gives nil.
TEST_F(Plinth2ViewEngineTest, TheSiblingSearchFollowsTheLinksAndNeverWraps) {
    const auto a = View("a", 0, 0, 1, 1);
    const auto b = View("b", 0, 0, 1, 1);
    const auto group = NestingView::Make(mLog, "group", 0, 0, 10, 10);
    const auto refusing = View("refusing", 0, 0, 1, 1);
    const auto inside = View("inside", 0, 0, 1, 1);
    // Only inside accepts focus, so refusing must be skipped.
    inside->AcceptFocus(true);
    group->Host(refusing);
    group->Host(inside);
    const auto empty = NestingView::Make(mLog, "empty", 0, 0, 10, 10);
    a->nextFocusView(b);
    b->previousFocusView(a);
    b->nextFocusView(group);
    group->nextFocusView(empty);
    const auto sibling = [](const std::shared_ptr<PL2View>& view, bool forward) {
        return NameOf(Plinth2ViewEngine::PL2FindViewSibling(view, forward, true));
    };
    EXPECT_EQ(sibling(a, true), "b");
    EXPECT_EQ(sibling(b, false), "a");
    EXPECT_EQ(sibling(a, false), "nil") << "no wrap to the other end";
    EXPECT_EQ(sibling(b, true), "inside") << "a hosting neighbour gives its first focus view";
    EXPECT_EQ(sibling(group, true), "nil") << "a host without a focusable view";
    EXPECT_EQ(sibling(empty, true), "nil");
    EXPECT_EQ(sibling(nullptr, true), "nil");
}

TEST_F(Plinth2ViewEngineTest, PinnedViewsFollowTheSurfacesChangeInSize) {
    using Pin = std::vector<std::string>;
    struct Case {
        Pin pins;
        int64_t newWidth;
        int64_t newHeight;
        std::string expected;
    };
    // The old bounds are 200x100 and the new 300x150, so dx = 100 and dy = 50 for a view at
    // 10,10,50,20. Right moves the left edge to 110, Left+Right widens to 150, and Width alone or
    // with Right also gives 150. Centring gives (300-50)/2 = 125 and (150-20)/2 = 65, and a Left
    // or Top pin cancels centring on its axis. A height of 101 gives (101-20)/2 = 40. A height of
    // 10 gives -5. Shrinking Left+Right to 20 gives a width of 50-180 = -130, which is kept.
    const std::vector<Case> cases = {
        {{"Top", "Left"}, 300, 150, "10,10,50,20"},
        {{"Right"}, 300, 150, "110,10,50,20"},
        {{"Bottom"}, 300, 150, "10,60,50,20"},
        {{"Left", "Right"}, 300, 150, "10,10,150,20"},
        {{"Top", "Bottom"}, 300, 150, "10,10,50,70"},
        {{"Width"}, 300, 150, "10,10,150,20"},
        {{"Right", "Width"}, 300, 150, "10,10,150,20"},
        {{"Height", "Bottom"}, 300, 150, "10,10,50,70"},
        {{"Center_Horizontal"}, 300, 150, "125,10,50,20"},
        {{"Center_Vertical"}, 300, 150, "10,65,50,20"},
        {{"Center_Horizontal", "Left"}, 300, 150, "10,10,50,20"},
        {{"Center_Vertical", "Top"}, 300, 150, "10,10,50,20"},
        {{"Center_Vertical"}, 300, 101, "10,40,50,20"},
        {{"Center_Vertical"}, 300, 10, "10,-5,50,20"},
        {{"Left", "Right"}, 20, 100, "10,10,-130,20"},
    };
    for (const Case& c : cases) {
        const auto view = View("v", 10, 10, 50, 20);
        for (const std::string& pin : c.pins) {
            PL2Pinning& p = *view->Pinning;
            // These two arrays must stay in the same order, since the index found in names picks
            // the flag to set.
            bool* flags[] = {&p.Top,
                             &p.Bottom,
                             &p.Left,
                             &p.Right,
                             &p.Width,
                             &p.Height,
                             &p.Center_Horizontal,
                             &p.Center_Vertical};
            const char* names[] = {"Top",
                                   "Bottom",
                                   "Left",
                                   "Right",
                                   "Width",
                                   "Height",
                                   "Center_Horizontal",
                                   "Center_Vertical"};
            // 8 is the length of both arrays. A pin string that matches no name sets nothing.
            for (size_t i = 0; i < 8; ++i) {
                if (pin == names[i]) {
                    *flags[i] = true;
                }
            }
        }
        // true says the views are being arranged during the resize. The call answers true here
        // because the view has a pin.
        EXPECT_TRUE(Plinth2ViewEngine::PL2ArrangeLockedViews(
            std::make_shared<PL2Rect>(0, 0, 200, 100),
            std::make_shared<PL2Rect>(0, 0, c.newWidth, c.newHeight), true, {view}));
        // The first pin and the new height together tell the cases apart in a failure message.
        EXPECT_EQ(Describe(view->frame()), c.expected) << c.pins.front() << " " << c.newHeight;
    }
}

// (10-31)/2 = -10.5 becomes -10, toward zero, not -11.
TEST_F(Plinth2ViewEngineTest, CentringTruncatesTowardZero) {
    const auto view = View("v", 0, 0, 50, 31);
    view->Pinning->Center_Vertical = true;
    Plinth2ViewEngine::PL2ArrangeLockedViews(std::make_shared<PL2Rect>(0, 0, 50, 50),
                                             std::make_shared<PL2Rect>(0, 0, 50, 10), true, {view});
    EXPECT_EQ(view->top(), -10);
}

// During the resize, only the pinned view that moves gets Resizing, and its entry shows 10,10. At
// the end, every pinned view gets Resized in list order, with moving already at 110. The unpinned
// view gets neither.
TEST_F(Plinth2ViewEngineTest, ResizingTellsTheViewsThatMovedAndTheEndTellsEveryPinnedView) {
    const auto still = View("still", 10, 10, 50, 20);
    still->Pinning->lockTopLeft();
    const auto moving = View("moving", 10, 10, 50, 20);
    moving->Pinning->Right = true;
    const auto free = View("free", 0, 0, 5, 5);
    const auto oldBounds = std::make_shared<PL2Rect>(0, 0, 200, 100);
    const auto newBounds = std::make_shared<PL2Rect>(0, 0, 300, 150);
    Plinth2ViewEngine::PL2ArrangeLockedViews(oldBounds, newBounds, true, {still, moving, free});
    Plinth2ViewEngine::PL2ArrangeLockedViews(newBounds, newBounds, false, {still, moving, free});
    EXPECT_EQ(*mLog, (Log{"moving Resizing 10,10,50,20", "still Resized 10,10,50,20",
                          "moving Resized 110,10,50,20"}));
}

// Without a pinned view the call answers false and never reads the nil bounds. Once a view is
// pinned, the nil bounds throw, and no event reaches the view.
TEST_F(Plinth2ViewEngineTest, AListWithoutPinnedViewsIsLeftAloneWhateverTheBounds) {
    const auto view = View("v", 1, 2, 3, 4);
    EXPECT_FALSE(Plinth2ViewEngine::PL2ArrangeLockedViews(nullptr, nullptr, false, {view}));
    EXPECT_FALSE(Plinth2ViewEngine::PL2ArrangeLockedViews(nullptr, nullptr, false, {}));
    view->Pinning->Left = true;
    EXPECT_THROW(Plinth2ViewEngine::PL2ArrangeLockedViews(nullptr, nullptr, false, {view}),
                 platform::NilObjectException);
    EXPECT_TRUE(mLog->empty());
}

// The width is characters times CharacterWidth (2 × 6 = 12), and a LineHeight of 14.6 becomes 14.
// Left and top are kept, and a string with a line break still gets one line's height.
TEST_F(Plinth2ViewEngineTest, AStringsRectangleIsItsWidthByOneLine) {
    auto recording = std::make_shared<testing_support::RecordingGraphics>();
    recording->Measures().CharacterWidth = 6;
    recording->Measures().LineHeight = 14.6;
    toolkit::PL2Graphics g(recording);
    const auto rect = std::make_shared<PL2Rect>(3, 4, 0, 0);
    Plinth2ViewEngine::PL2AutoSizeRectForString("OK", rect, &g);
    EXPECT_EQ(Describe(rect), "3,4,12,14");
    Plinth2ViewEngine::PL2AutoSizeRectForString("OK\nOK", rect, &g);
    EXPECT_EQ(rect->height, 14) << "one line, whatever the string holds";

    // Measures "OK" in the System font at size 0, the size the call with no context is expected to
    // use.
    toolkit::PL2Graphics measuring;
    measuring.TextFont("System");
    measuring.TextSize(0);
    const int64_t width = measuring.StringWidth("OK");
    const int64_t height = measuring.TextHeight();
    // Enlarged afterwards so the next check shows that the call with no context measures on its
    // own instead of reusing this context.
    measuring.TextSize(40);
    Plinth2ViewEngine::PL2AutoSizeRectForString("OK", rect, nullptr);
    EXPECT_EQ(Describe(rect), "3,4," + std::to_string(width) + "," + std::to_string(height))
        << "measured afresh in the system font";
    const auto large = std::make_shared<PL2Rect>(0, 0, 0, 0);
    Plinth2ViewEngine::PL2AutoSizeRectForString("OK", large, &measuring);
    EXPECT_GT(large->width, width) << "a context keeps its size 40 whatever else measures";
    EXPECT_GT(large->height, height);
    // A nil rectangle throws even when no context is given.
    EXPECT_THROW(Plinth2ViewEngine::PL2AutoSizeRectForString("OK", nullptr, nullptr),
                 platform::NilObjectException);
}

}  // namespace
