/*
 * Exercises the toolbar cell that hosts one embedded view, through a logging subclass attached at
 * (200, 0) with size 80 x 56 to a recording host surface. The tests cover sizing around the view
 * and the caption, and the forwarding of presses, pointer moves, contextual menus and close
 * queries to the view before the cell, in the view's coordinates. They also cover stretching the
 * view on resize, painting the caption under the view, and validation through the view's bindings.
 * Further tests cover the cell's role as the view's surface: hit tests, name and sibling lookup,
 * coordinate conversion, redraw forwarding, swapping and release. The helpers attach views and
 * then clear the log, so each check sees only the calls under test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ButtonFakes.h"
#include "platform/desktop/MenuItem.h"
#include "platform/desktop/Picture.h"
#include "platform/values/RuntimeException.h"
#include "support/RecordingGraphics.h"
#include "toolkit/buttons/PL2ToolbarHostCell.h"
#include "toolkit/containers/PL2ContainerView.h"
#include "toolkit/drawing/PL2Color.h"
#include "toolkit/drawing/PL2DefaultTheme.h"
#include "toolkit/drawing/PL2Graphics.h"
#include "toolkit/drawing/Plinth2Theme.h"
#include "toolkit/events/PL2EventCode.h"
#include "toolkit/geometry/PL2Point.h"
#include "toolkit/geometry/PL2Rect.h"
#include "toolkit/views/PL2CoordinateKind.h"
#include "toolkit/views/PL2View.h"
#include "toolkit/views/Plinth2ViewEngine.h"

namespace {

using button_fakes::MessageTarget;
using toolkit::PL2Point;
using toolkit::PL2Rect;
using toolkit::PL2ToolbarHostCell;
using toolkit::PL2View;
using view_fakes::Log;
using view_fakes::LoggingView;

using LoggingCell = view_fakes::Logging<PL2ToolbarHostCell>;

// Turns a missing view into "nil", so lookups can be compared as plain strings.
std::string NameOf(const std::shared_ptr<PL2View>& view) {
    return view ? view->Name : "nil";
}

// Measures with the font and size a new cell starts with, so expected widths match what the cell
// measures for itself.
int64_t CaptionWidth(const std::string& caption) {
    toolkit::PL2Graphics measure;
    measure.TextFont("System");
    measure.TextSize(0);
    return measure.StringWidth(caption);
}

class PL2ToolbarHostCellTest : public ::testing::Test {
protected:
    // mCell is already built by its member initializer, which hands it the log so that its entries
    // read "cell <event>".
    PL2ToolbarHostCellTest() {
        toolkit::Plinth2Theme::PL2Theme_ChangeTheme(std::make_shared<toolkit::PL2DefaultTheme>());
        mCell->Name = "cell";
        mCell->move(200, 0, false);
        mCell->resize(80, 56, false);
        mCell->attach(mHost, false);
        mLog->clear();
    }
    ~PL2ToolbarHostCellTest() override {
        toolkit::Plinth2Theme::reset();
        PL2View::needsDisplay().clear();
    }

    // A logging view embedded in the cell at the frame.
    std::shared_ptr<LoggingView> Embed(const std::string& name, int64_t left, int64_t top,
                                       int64_t width, int64_t height) {
        // The arguments after the log and the name are left, top, width and height in the cell's
        // coordinates.
        auto view = LoggingView::Make(mLog, name, left, top, width, height);
        view->attach(mCell, false);
        mLog->clear();
        return view;
    }
    // A container "box" of 40 x 20 embedded at (10, 12), holding the logging view "inner" of
    // 20 x 20 at its corner.
    std::shared_ptr<toolkit::PL2ContainerView> EmbedBox() {
        const auto box = PL2View::Make<toolkit::PL2ContainerView>();
        box->Name = "box";
        box->move(10, 12, false);
        box->resize(40, 20, false);
        box->attach(mCell, false);
        LoggingView::Make(mLog, "inner", 0, 0, 20, 20)->attach(box, false);
        mLog->clear();
        return box;
    }
    void Move(int64_t x, int64_t y) { mCell->DoMouseMove(x, y); }

    std::shared_ptr<Log> mLog = std::make_shared<Log>();
    std::shared_ptr<view_fakes::RecordingSurface> mHost =
        std::make_shared<view_fakes::RecordingSurface>("host", mLog);
    std::shared_ptr<LoggingCell> mCell = PL2View::Make<LoggingCell>(mLog);
};

// The width is the larger of the view and the caption. The left edge centres the view: (wide - 20)
// / 2 in the second case and 0 when the view is as wide as the cell. The expected tops fit (46 -
// height) / 2 rounded down: 22 gives 12, 20 gives 13 and 21 gives 12.
TEST_F(PL2ToolbarHostCellTest, AutoSizeFitsTheWiderOfViewAndCaptionAndCentresTheView) {
    struct Case {
        int64_t viewWidth;
        int64_t viewHeight;
        std::string caption;
        int64_t x;
        int64_t y;
    };
    const std::string wide = "A caption wider than the view";
    const int64_t wideWidth = CaptionWidth(wide);
    for (const Case& c : {Case{80, 22, "Find", 0, 12},
                          Case{20, 20, wide, static_cast<int64_t>(wideWidth / 2.0 - 10), 13},
                          Case{80, 21, "Find", 0, 12}}) {
        const auto view = Embed("view", 3, 4, c.viewWidth, c.viewHeight);
        mCell->Caption = c.caption;
        mCell->AutoSizeForEmbeddedView();
        EXPECT_EQ(mCell->frame()->description(),
                  "200,0," + std::to_string(std::max(c.viewWidth, CaptionWidth(c.caption))) + ",56")
            << c.caption;
        EXPECT_EQ(view->position()->description(), std::to_string(c.x) + "," + std::to_string(c.y))
            << c.viewWidth << "x" << c.viewHeight;
        EXPECT_TRUE(mLog->empty()) << "no Resized, nobody told";
    }
}

// The view sits at (10, 12), so the cell's (40, 50) becomes (30, 38). The press lies below the
// view's 22-high frame, yet it is still offered to the view first.
TEST_F(PL2ToolbarHostCellTest, PressesAreOfferedToTheEmbeddedViewFirstInItsCoordinates) {
    const auto view = Embed("view", 10, 12, 60, 22);
    mCell->DoMouseDown(40, 50);
    EXPECT_EQ(*mLog, (Log{"view MouseDown 30,38", "cell MouseDown 40,50"}))
        << "a press on the caption reaches the view below its frame, then the cell";

    mLog->clear();
    view->TakesPress = true;
    view->CancelsDrag = true;
    // Once the view takes the press and cancels on its first drag, the second drag never reaches
    // it. Its release arrives at the cancelled drag's point (15, 10) rather than at (17, 12).
    EXPECT_TRUE(mCell->DoMouseDown(20, 20));
    bool cancel = false;
    mCell->DoMouseDrag(25, 22, cancel);
    mCell->DoMouseDrag(26, 23, cancel);
    mCell->DoMouseUp(27, 24);
    EXPECT_EQ(*mLog, (Log{"view MouseDown 10,8", "view MouseDrag 15,10", "view MouseUp 15,10"}))
        << "the drags stop at the view's cancel; its release came with it; the cell raises none";

    mLog->clear();
    view->CancelsDrag = false;
    mCell->DoMouseDown(20, 20);
    mCell->DoMouseDrag(25, 22, cancel);
    mCell->DoMouseUp(27, 24);
    EXPECT_EQ(*mLog, (Log{"view MouseDown 10,8", "view MouseDrag 15,10", "view MouseUp 17,12"}));

    mLog->clear();
    view->TakesPress = false;
    mCell->TakesPress = true;
    // The view still sees the press first, even at (-5, -7) outside its frame. Because it
    // declines, the cell takes the press and then gets the drags and the release in its own
    // coordinates.
    mCell->DoMouseDown(5, 5);
    mCell->DoMouseDrag(6, 6, cancel);
    mCell->DoMouseUp(7, 7);
    EXPECT_EQ(*mLog, (Log{"view MouseDown -5,-7", "cell MouseDown 5,5", "cell MouseDrag 6,6",
                          "cell MouseUp 7,7"}));
}

// With no view, a taken press is logged and returns true, but the drag and the release are not.
TEST_F(PL2ToolbarHostCellTest, ACellWithoutAViewRaisesItsPressAndNothingOfItsDragOrRelease) {
    mCell->TakesPress = true;
    EXPECT_TRUE(mCell->DoMouseDown(5, 5));
    bool cancel = false;
    mCell->DoMouseDrag(6, 6, cancel);
    mCell->DoMouseUp(7, 7);
    EXPECT_EQ(*mLog, (Log{"cell MouseDown 5,5"}));
}

// The view covers x 10 to 50 and y 12 to 32. Points inside it reach only the view, offset by (10,
// 12). Crossing in sends one MouseEnter and crossing out sends one MouseExit. Points outside go to
// the cell, so the cell never sees a move that the view takes.
TEST_F(PL2ToolbarHostCellTest, ThePointerGivesTheViewOneEnterAndOneExitAVisit) {
    Embed("view", 10, 12, 40, 20);
    for (const auto& p : {PL2Point(2, 2), PL2Point(15, 15), PL2Point(16, 16), PL2Point(60, 40),
                          PL2Point(61, 41), PL2Point(20, 20)}) {
        Move(p.x, p.y);
    }
    EXPECT_EQ(*mLog, (Log{"cell MouseMove 2,2", "view MouseEnter", "view MouseMove 5,3",
                          "view MouseMove 6,4", "view MouseExit", "cell MouseMove 60,40",
                          "cell MouseMove 61,41", "view MouseEnter", "view MouseMove 10,8"}));
}

// In box coordinates (15, 17) is (5, 5), inside inner, while (45, 25) is (35, 13), past inner's
// 20-pixel width. The box itself never logs anything.
TEST_F(PL2ToolbarHostCellTest, AnEmbeddedSurfaceCountsAsEnteredOnlyWhereItFindsAView) {
    EmbedBox();
    Move(15, 17);
    Move(45, 25);
    EXPECT_EQ(*mLog, (Log{"inner MouseEnter", "inner MouseMove 5,5", "inner MouseExit",
                          "cell MouseMove 45,25"}))
        << "the container took the pointer to its view and lost it over its empty part";
}

// At (20, 20) the view is asked at (10, 8) and declines, and the call returns false without asking
// the cell. At (70, 50), outside the view, the cell is asked.
TEST_F(PL2ToolbarHostCellTest, MenusAndClosingQueriesGoToTheViewFirst) {
    const auto view = Embed("view", 10, 12, 40, 20);
    platform::MenuItem base;
    EXPECT_FALSE(mCell->DoConstructContextualMenu(base, 20, 20));
    mCell->DoConstructContextualMenu(base, 70, 50);
    EXPECT_EQ(*mLog,
              (Log{"view ConstructContextualMenu 10,8", "cell ConstructContextualMenu 70,50"}))
        << "inside the view only the view is asked, even when it declines";

    mLog->clear();
    platform::MenuItem item("Copy");
    view->HandlesMenuAction = true;
    // Menu actions and close queries go to the view first. They reach the cell only when the view
    // neither handles the action nor refuses to close. The boolean argument appears in the log as
    // "closing" or "quitting".
    EXPECT_TRUE(mCell->DoContextualMenuAction(item));
    view->HandlesMenuAction = false;
    mCell->DoContextualMenuAction(item);
    view->RefusesClose = true;
    EXPECT_TRUE(mCell->DoCancelClose(false));
    view->RefusesClose = false;
    EXPECT_FALSE(mCell->DoCancelClose(true));
    EXPECT_EQ(*mLog, (Log{"view ContextualMenuAction Copy", "view ContextualMenuAction Copy",
                          "cell ContextualMenuAction Copy", "view CancelClose closing",
                          "view CancelClose quitting", "cell CancelClose quitting"}));
}

// Growing the cell from 80 to 120 sets the view's width to 120 and keeps its place at (20, 13).
// Both Resized entries carry the old frames, the view's first.
TEST_F(PL2ToolbarHostCellTest, AResizedCellStretchesItsViewToItsWidthThenRaisesResized) {
    const auto view = Embed("view", 20, 13, 40, 20);
    mCell->resize(120, 56, false);
    EXPECT_EQ(view->frame()->description(), "20,13,120,20");
    EXPECT_EQ(*mLog, (Log{"view Resized 20,13,40,20", "cell Resized 200,0,80,56"}));

    view->removeFromSuperview();
    mLog->clear();
    mCell->resize(100, 56, false);
    EXPECT_EQ(*mLog, (Log{"cell Resized 200,0,120,56"})) << "without a view, its own event alone";
}

// The view's PaintRect comes in the cell's coordinates, and the caption sits on the baseline 56 -
// 14 + 11 - 5 = 48.
TEST_F(PL2ToolbarHostCellTest, TheCaptionIsDrawnAndTheViewPaintedOverItWhenShown) {
    const auto view = Embed("view", 10, 12, 40, 20);
    view->PaintsRect = true;
    mCell->Caption = "Find";
    auto context = std::make_shared<testing_support::RecordingGraphics>(80, 56);
    context->Measures().Ascent = 11;
    context->Measures().LineHeight = 14;
    toolkit::PL2Graphics g(context);
    EXPECT_TRUE(mCell->DoPaint(g, mCell->frame()));
    const auto strings = context->CallsNamed("DrawString");
    ASSERT_EQ(strings.size(), 1u) << "one pass: a host cell is never pressed";
    EXPECT_EQ(strings[0].Numbers[1], 56 - 14 + 11 - 5);
    EXPECT_EQ(*mLog, (Log{"view PaintRect 10,12,40,20"}));

    // The redrawn area comes in the toolbar's coordinates, where the cell's corner is (200, 0).
    mLog->clear();
    // In the cell's coordinates this area covers y 40 to 56, which lies below the view's 12 to 32,
    // so the view is not painted. The next area becomes (20, 20, 10, 5), inside the view.
    mCell->DoPaint(g, std::make_shared<toolkit::PL2Rect>(200, 40, 80, 16));
    mCell->DoPaint(g, std::make_shared<toolkit::PL2Rect>(220, 20, 10, 5));
    EXPECT_EQ(*mLog, (Log{"view PaintRect 20,20,10,5"}))
        << "the view only where the redrawn area meets it";

    mLog->clear();
    // A hidden view is skipped. After removal the only entry is the view's Close from
    // removeFromSuperview.
    view->Visible = false;
    mCell->DoPaint(g, mCell->frame());
    view->removeFromSuperview();
    EXPECT_TRUE(mCell->DoPaint(g, mCell->frame())) << "the caption alone";
    EXPECT_EQ(*mLog, (Log{"view Close"}));
}

// The cell sits at x 200 of the picture, so pixel (230, 20) falls in the view's 210 to 250 by 12
// to 32. The view's alpha is 0.9 x 0.2 = 0.18, and 255 x (1 - 0.18) is about 209.
TEST_F(PL2ToolbarHostCellTest, TheViewIsPaintedAtItsOpacityTimesTheCells) {
    const auto view = Embed("view", 10, 12, 40, 20);
    view->backgroundColor = toolkit::PL2Color::blackColor();
    view->Opacity = 0.9;
    mCell->Opacity = 0.2;
    const auto picture = platform::Picture::Make(280, 56);
    {
        toolkit::PL2Graphics g(picture->Graphics());
        toolkit::Plinth2ViewEngine::PL2CompositeRect(g, {mCell}, mCell->frame(), nullptr);
    }
    const platform::Color grey = picture->Pixel(230, 20);
    EXPECT_NEAR(grey.Red, 209, 2) << "black at 18 percent on white";
    EXPECT_EQ(grey.Red, grey.Green);
}

TEST_F(PL2ToolbarHostCellTest, ValidationAsksWhoeverReceivesTheViewsAction) {
    struct Case {
        const char* what;
        // 0 no view, 1 no binding, 2 'actn' to the target, 3 another code to the target
        int binding;
        bool answersValidate;
        bool reply;
        bool enabled;
    };
    // Each case makes a fresh, unattached cell. A view's binding of any code is consulted, not
    // only Action. The question carries the cell itself, and the cell's Opacity stays 1 whatever
    // the answer.
    for (const Case& c :
         {Case{"no view", 0, false, true, false}, Case{"no binding", 1, false, true, false},
          Case{"a target that does not validate", 2, false, true, true},
          Case{"a target that says no", 2, true, false, false},
          Case{"any target of the view's bindings", 3, true, true, true}}) {
        auto cell = PL2View::Make<PL2ToolbarHostCell>();
        auto target = std::make_shared<button_fakes::Validator>();
        target->AnswersValidate = c.answersValidate;
        target->Reply = c.reply;
        if (c.binding > 0) {
            auto view = LoggingView::Make(mLog, "view", 0, 0, 10, 10);
            view->attach(cell, false);
            if (c.binding == 2) {
                view->addTarget(target, toolkit::PL2EventCode::Action, "doThing", 1, {});
            } else if (c.binding == 3) {
                view->addTarget(target, toolkit::PL2EventCode::GotFocus, "doThing", 1, {});
            }
        }
        cell->Enabled = !c.enabled;
        cell->validate();
        EXPECT_EQ(cell->Enabled, c.enabled) << c.what;
        EXPECT_EQ(cell->Opacity, 1.0) << c.what << ": no look of its own";
        if (c.answersValidate) {
            EXPECT_EQ(target->Asked, platform::VariantArray{platform::Variant(cell)}) << c.what;
        }
    }
}

// The view's edges are inclusive: both (10, 12) and (50, 32) hit, while (9, 12) and (51, 20) miss.
TEST_F(PL2ToolbarHostCellTest, TheHitTestFindsTheViewOrWhatItsSurfaceFindsAndNothingElse) {
    const auto plain = Embed("plain", 10, 12, 40, 20);
    plain->Visible = false;
    struct Case {
        int64_t x;
        int64_t y;
        const char* found;
    };
    for (const Case& c :
         {Case{10, 12, "plain"}, Case{50, 32, "plain"}, Case{9, 12, "nil"}, Case{51, 20, "nil"}}) {
        EXPECT_EQ(NameOf(mCell->PL2Surface_FindViewAtPoint(std::make_shared<PL2Point>(c.x, c.y),
                                                           true, false, 0)),
                  c.found)
            << c.x << "," << c.y << " (a hidden view is hit all the same)";
    }

    // Embedding the box replaces plain, as the final view list shows. Over the box's empty part
    // the search finds nothing rather than the box.
    const auto box = EmbedBox();
    EXPECT_EQ(NameOf(mCell->PL2Surface_FindViewAtPoint(std::make_shared<PL2Point>(15, 17), true,
                                                       false, 0)),
              "inner");
    EXPECT_EQ(NameOf(mCell->PL2Surface_FindViewAtPoint(std::make_shared<PL2Point>(45, 25), true,
                                                       false, 0)),
              "nil");

    // Name lookup sees only the embedded view unless the second argument is true.
    EXPECT_EQ(NameOf(mCell->PL2Surface_FindViewByName("box", false, false)), "box");
    EXPECT_EQ(NameOf(mCell->PL2Surface_FindViewByName("inner", false, false)), "nil");
    EXPECT_EQ(NameOf(mCell->PL2Surface_FindViewByName("inner", true, false)), "inner");
    EXPECT_EQ(NameOf(mCell->PL2Surface_FindViewSibling(plain, true, true)), "box");
    EXPECT_EQ(NameOf(mCell->PL2Surface_FindViewSibling(box, true, true)), "nil");
    EXPECT_EQ(mCell->PL2Surface_FirstFocusView(), mCell);
    EXPECT_EQ(mCell->firstResponder(), nullptr);
    EXPECT_EQ(mCell->PL2Surface_TranslatePoint(std::make_shared<PL2Point>(1, 1), 2, 3), nullptr);
    EXPECT_EQ(mCell->PL2Surface_getViewList(), (std::vector<std::shared_ptr<PL2View>>{box}));
}

TEST_F(PL2ToolbarHostCellTest, RedrawsAndTheMouseAreConvertedToTheCellsOwnSurface) {
    const auto view = Embed("view", 12, 13, 40, 20);
    // The first area is clipped to the cell, giving (0, 10, 15, 20), and is then shifted by the
    // cell's left of 200. The second starts at x 90, past the cell's 80 width, and is dropped.
    mCell->PL2Surface_UpdateRect(std::make_shared<PL2Rect>(-5, 10, 20, 20), nullptr);
    mCell->PL2Surface_UpdateRect(std::make_shared<PL2Rect>(90, 10, 20, 20), nullptr);
    EXPECT_EQ(*mLog, (Log{"host UpdateRect 200,10,15,20"})) << "wholly outside: nothing";

    // For every kind tried, the host's mouse point is shifted by the view's (12, 13): 100 + 12 =
    // 112 and 40 + 13 = 53.
    mHost->Mouse = std::make_shared<PL2Point>(100, 40);
    for (const int64_t kind : {0, 2, 3}) {
        EXPECT_EQ(mCell->PL2Surface_MousePosition(kind)->description(), "112,53") << kind;
    }
    mHost->RootLeft = 5;
    mHost->HostLeft = 30;
    mHost->HostTop = 40;
    // Root: 5 + 200 + 12 = 217 and 0 + 13 = 13. Host: 30 + 200 + 12 = 242 and 40 + 0 + 13 = 53.
    EXPECT_EQ(view->bounds(toolkit::PL2CoordinateKind::Root)->description(), "217,13,40,20");
    EXPECT_EQ(view->bounds(toolkit::PL2CoordinateKind::Host)->description(), "242,53,40,20")
        << "the cell's window place, moved by the view's own";
    view->removeFromSuperview();
    EXPECT_EQ(mCell->PL2Surface_MousePosition(0), nullptr) << "no view";

    // Kind 0 gives the cell's frame, kind 1 gives nothing, and kind 4 throws
    // TypeMismatchException.
    EXPECT_EQ(mCell->PL2Surface_Bounds(0)->description(), "200,0,80,56");
    EXPECT_EQ(mCell->PL2Surface_Bounds(1), nullptr);
    EXPECT_THROW(mCell->PL2Surface_Bounds(4), platform::TypeMismatchException);
    EXPECT_EQ(mCell->PL2Surface_RootSurface(), mHost);
    const auto alone = PL2View::Make<PL2ToolbarHostCell>();
    EXPECT_EQ(alone->PL2Surface_RootSurface(), nullptr);
    EXPECT_EQ(alone->PL2Surface_MousePosition(0), nullptr);
}

TEST_F(PL2ToolbarHostCellTest, AViewThatChangesItsFrameResizesTheCellWhichTellsItsSurface) {
    // The view is 20 wider than the caption, so after the auto-size the view alone sets the cell's
    // width. Auto-sizing centred the view at top 13.
    mCell->Caption = std::string(3, 'x');
    const int64_t caption = CaptionWidth(mCell->Caption);
    const auto view = Embed("view", 0, 0, caption + 20, 20);
    mCell->AutoSizeForEmbeddedView();
    const std::string before = mCell->frame()->description();
    // Resizing with notify set makes the cell follow the view's new width. The host is told with
    // the cell's frame from before the change.
    view->resize(caption + 60, 20, true);
    EXPECT_EQ(mCell->width(), caption + 60);
    EXPECT_EQ(*mLog, (Log{"view Resized 0,13," + std::to_string(caption + 20) + ",20",
                          "host SubviewDidChangeBounds cell " + before + " resized"}));

    mLog->clear();
    view->move(30, 30, true);
    EXPECT_TRUE(mLog->empty()) << "placed again at the same spot: the cell's frame is unchanged";
}

TEST_F(PL2ToolbarHostCellTest, SwappingClosesTheOldViewTwiceAndOpensTheNewOneInItsPlace) {
    mCell->Active(true);
    const auto old = Embed("old", 0, 0, 10, 10);
    const auto fresh = LoggingView::Make(mLog, "fresh", 0, 0, 10, 10);
    // Swapping out a view that is not the embedded one does nothing.
    mCell->PL2Surface_SwapView(fresh, fresh);
    EXPECT_TRUE(mLog->empty()) << "only the embedded view can be swapped out";
    mCell->PL2Surface_SwapView(fresh, old);
    // The old view gets Close twice and its surface is cleared. The fresh view is opened but does
    // not inherit the cell's active flag.
    EXPECT_EQ(*mLog, (Log{"old Close", "old Close", "fresh Open"}));
    EXPECT_EQ(old->mSurface(), nullptr);
    EXPECT_FALSE(fresh->Active()) << "not given the cell's active flag";
    EXPECT_EQ(mCell->PL2Surface_getViewList(), (std::vector<std::shared_ptr<PL2View>>{fresh}));

    mLog->clear();
    const auto third = LoggingView::Make(mLog, "third", 0, 0, 10, 10);
    // Attaching a view replaces the embedded one. The replaced view keeps the cell as its surface
    // and is not told, and its later detach leaves the new view in place.
    third->attach(mCell, false);
    EXPECT_EQ(*mLog, (Log{"third Open"}));
    EXPECT_TRUE(third->Active()) << "attached: given the cell's active flag";
    EXPECT_EQ(fresh->mSurface(), mCell) << "the view replaced is not told";
    EXPECT_EQ(mCell->embeddedView(), third);
    fresh->removeFromSuperview();
    EXPECT_EQ(mCell->embeddedView(), third) << "another view's detach changes nothing";
}

TEST_F(PL2ToolbarHostCellTest, ReleasingTheCellLetsItsViewGoForGood) {
    const auto view = Embed("view", 0, 0, 10, 10);
    // Release closes the view, announces its release and disposes it before the cell is disposed,
    // and it clears the view's surface.
    mCell->Release();
    EXPECT_EQ(*mLog, (Log{"view Close", "view ViewWillRelease", "view Disposed", "cell Disposed"}));
    EXPECT_EQ(view->mSurface(), nullptr);
    EXPECT_TRUE(mCell->PL2Surface_getViewList().empty());
}

}  // namespace
