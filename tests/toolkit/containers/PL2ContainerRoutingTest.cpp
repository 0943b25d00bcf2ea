/*
 * Checks how a container routes input, lifecycle events, resizing and painting between its
 * subviews and itself. The fixture places container "c" (100 x 80 at 10, 10) on a recording host.
 * Sub adds LoggingView subviews, each later one listed on top. Each test drives the container's Do
 * methods and compares the shared log of "name Event args" lines. Points passed in are in the
 * container's coordinates, and a subview hears them relative to its own origin: a press at 25,25
 * reaches a subview at 20,20 as 5,5. Painting tests also read a RecordingGraphics or a real
 * picture to see what was drawn and in which order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ContainerFakes.h"
#include "platform/desktop/MenuItem.h"
#include "platform/desktop/Picture.h"
#include "platform/values/Color.h"
#include "support/RecordingGraphics.h"
#include "toolkit/containers/PL2ContainerView.h"
#include "toolkit/drawing/PL2Color.h"
#include "toolkit/drawing/PL2Graphics.h"
#include "toolkit/geometry/PL2Gradient.h"
#include "toolkit/geometry/PL2Pinning.h"
#include "toolkit/geometry/PL2Rect.h"
#include "toolkit/views/PL2DragObject.h"
#include "toolkit/views/PL2FocusChangeKind.h"
#include "toolkit/views/PL2View.h"

namespace {

using container_fakes::LoggingContainer;
using platform::Color;
using testing_support::RecordingGraphics;
using toolkit::PL2Rect;
using toolkit::PL2View;
using view_fakes::Log;
using view_fakes::LoggingView;
using view_fakes::RecordingSurface;

// A container c of 100 x 80 at (10, 10) on a recording host, with the subviews a test gives it.
class PL2ContainerRoutingTest : public ::testing::Test {
protected:
    // Attaching logs events of its own. The log is cleared so that each test sees only what it
    // causes.
    PL2ContainerRoutingTest() {
        mContainer->attach(mHost, false);
        mLog->clear();
    }
    // needsDisplay() is static, so views queued by one test must not be seen by the next.
    ~PL2ContainerRoutingTest() override { PL2View::needsDisplay().clear(); }

    // Subviews are 30 x 30 by default. initWithContentView appends, so a later Sub lies above an
    // earlier one, and the log is cleared of its attach events.
    std::shared_ptr<LoggingView> Sub(const std::string& name, int64_t left, int64_t top,
                                     int64_t width = 30, int64_t height = 30) {
        auto view = LoggingView::Make(mLog, name, left, top, width, height);
        mContainer->initWithContentView(view);
        mLog->clear();
        return view;
    }
    // The cancel flag is discarded. Tests that cancel a drag do it through the view's CancelsDrag.
    void Drag(int64_t x, int64_t y) {
        bool cancel = false;
        mContainer->DoMouseDrag(x, y, cancel);
    }

    std::shared_ptr<Log> mLog = std::make_shared<Log>();
    std::shared_ptr<RecordingSurface> mHost = std::make_shared<RecordingSurface>("host", mLog);
    std::shared_ptr<LoggingContainer> mContainer =
        LoggingContainer::Make(mLog, "c", 10, 10, 100, 80);
    std::shared_ptr<toolkit::PL2DragObject> mDrag = std::make_shared<toolkit::PL2DragObject>();
    platform::MenuItem mMenu{"menu"};
};

// a (0..30) and b (20..50) both hold 25,25. hidden is later still but invisible, so b, the topmost
// visible view, takes the press at 5,5. The drag to 90,-5 lies outside b but still reaches it as
// 70,-25 (90-20, -5-20). After the release, the next drag goes to c itself.
TEST_F(PL2ContainerRoutingTest, APressGoesToTheTopmostVisibleSubviewWhichCapturesTheGesture) {
    const auto a = Sub("a", 0, 0);
    const auto b = Sub("b", 20, 20);
    const auto hidden = Sub("hidden", 20, 20);
    hidden->Visible = false;
    a->TakesPress = b->TakesPress = true;
    EXPECT_TRUE(mContainer->DoMouseDown(25, 25));
    Drag(90, -5);
    mContainer->DoMouseUp(90, -5);
    Drag(25, 25);
    EXPECT_EQ(*mLog, (Log{"b MouseDown 5,5", "b MouseDrag 70,-25", "b MouseUp 70,-25",
                          "c MouseDrag 25,25"}))
        << "the later of two, hidden views passed over, drags anywhere, the release ends it";
}

// a hears the press but refuses it, so c raises its own MouseDown at the same point. DoMouseDown
// returns false because c does not take presses either. The drag and release then stay with c.
TEST_F(PL2ContainerRoutingTest, APressNoSubviewTakesRaisesTheOwnEventsForTheWholeGesture) {
    const auto a = Sub("a", 0, 0);
    EXPECT_FALSE(mContainer->DoMouseDown(5, 5));
    Drag(6, 6);
    mContainer->DoMouseUp(6, 6);
    EXPECT_EQ(*mLog,
              (Log{"a MouseDown 5,5", "c MouseDown 5,5", "c MouseDrag 6,6", "c MouseUp 6,6"}))
        << "refused: the container's own events, at its point";

    mLog->clear();
    mContainer->TakesPress = true;
    // 50,50 lies beyond a's 0..30, so only c hears the press. It returns true now that c takes
    // presses.
    EXPECT_TRUE(mContainer->DoMouseDown(50, 50));
    EXPECT_EQ(*mLog, (Log{"c MouseDown 50,50"})) << "over no subview";
}

// The drag at 6,6 sets cancel, and a is sent its release at that point. The later drag at 7,7 and
// release at 8,8 reach nobody, not even c.
TEST_F(PL2ContainerRoutingTest, ACancelledDragStopsReachingTheSubviewButItsReleaseStillDoes) {
    const auto a = Sub("a", 0, 0);
    a->TakesPress = true;
    a->CancelsDrag = true;
    mContainer->DoMouseDown(5, 5);
    Drag(6, 6);
    Drag(7, 7);
    mContainer->DoMouseUp(8, 8);
    EXPECT_EQ(*mLog, (Log{"a MouseDown 5,5", "a MouseDrag 6,6", "a MouseUp 6,6"}))
        << "the view's own dispatcher delivers the release at the cancel and absorbs the next";
    EXPECT_FALSE(a->MouseUpCalled());
}

// a captures the press at 5,5. Overriding then sends everything to c, including a release that
// does not end a's capture. Once the override is off, the release at 10,10 still goes to a.
TEST_F(PL2ContainerRoutingTest, OverridingTheMouseKeepsTheCaptureForTheFirstReleaseAfter) {
    const auto a = Sub("a", 0, 0);
    a->TakesPress = true;
    mContainer->DoMouseDown(5, 5);
    mContainer->OverrideMouseEvents = true;
    mContainer->DoMouseDown(6, 6);
    Drag(7, 7);
    mContainer->DoMouseUp(8, 8);
    mContainer->DoMouseMove(9, 9);
    mContainer->DoMouseWheel(9, 9, 0, 1);
    mContainer->OverrideMouseEvents = false;
    mContainer->DoMouseUp(10, 10);
    EXPECT_EQ(*mLog, (Log{"a MouseDown 5,5", "c MouseDown 6,6", "c MouseDrag 7,7", "c MouseUp 8,8",
                          "c MouseMove 9,9", "c MouseWheel 9,9 0,1", "a MouseUp 10,10"}));
}

// a covers 0..30 and b covers 50..80 on x. At 40,5 neither holds the point, so a exits and c logs
// its own move. At 55,5, b is entered and hears 5,5. b's press captures, so the release at 5,5
// goes to b as -45,5 without changing the hover. On exit, b exits before c.
TEST_F(PL2ContainerRoutingTest, HoverLeavesOneSubviewBeforeEnteringTheNextAndIgnoresReleases) {
    const auto a = Sub("a", 0, 0);
    const auto b = Sub("b", 50, 0);
    b->TakesPress = true;
    mContainer->DoMouseMove(5, 5);
    mContainer->DoMouseMove(40, 5);
    mContainer->DoMouseMove(55, 5);
    mContainer->DoMouseMove(56, 6);
    mContainer->DoMouseDown(56, 6);
    mContainer->DoMouseUp(5, 5);
    mContainer->DoMouseExit();
    EXPECT_EQ(*mLog, (Log{"a MouseEnter", "a MouseMove 5,5", "a MouseExit", "c MouseMove 40,5",
                          "b MouseEnter", "b MouseMove 5,5", "b MouseMove 6,6", "b MouseDown 6,6",
                          "b MouseUp -45,5", "b MouseExit", "c MouseExit"}));

    mLog->clear();
    mContainer->DoMouseMove(5, 5);
    // While overriding, only c hears exit, enter and move. a stays the remembered hovered view.
    mContainer->OverrideMouseEvents = true;
    mContainer->DoMouseExit();
    mContainer->DoMouseEnter();
    mContainer->DoMouseMove(6, 6);
    EXPECT_EQ(*mLog, (Log{"a MouseEnter", "a MouseMove 5,5", "c MouseExit", "c MouseEnter",
                          "c MouseMove 6,6"}))
        << "overridden: the hovered subview is neither told nor forgotten";
    mContainer->OverrideMouseEvents = false;
    mContainer->DoMouseExit();
    // With the override off, the exit reaches a, second to last, and then c.
    EXPECT_EQ(mLog->end()[-2], "a MouseExit");
}

// a is hovered, but each wheel goes to whatever lies under its point. b takes 55,5 as 5,5. a
// refuses 5,5, so c handles it at the same point. 40,60 is over no subview, so c handles it. Every
// call returns true because c takes the wheel.
TEST_F(PL2ContainerRoutingTest, TheWheelGoesToTheSubviewUnderThePointNotTheHoveredOne) {
    const auto a = Sub("a", 0, 0);
    const auto b = Sub("b", 50, 0);
    b->TakesWheel = true;
    mContainer->TakesWheel = true;
    mContainer->DoMouseMove(5, 5);
    mLog->clear();
    EXPECT_TRUE(mContainer->DoMouseWheel(55, 5, 1, 2));
    EXPECT_TRUE(mContainer->DoMouseWheel(5, 5, 0, 3));
    EXPECT_TRUE(mContainer->DoMouseWheel(40, 60, 0, 4));
    EXPECT_EQ(*mLog, (Log{"b MouseWheel 5,5 1,2", "a MouseWheel 5,5 0,3", "c MouseWheel 5,5 0,3",
                          "c MouseWheel 40,60 0,4"}));
}

TEST_F(PL2ContainerRoutingTest, DragAndDropGoToTheHoveredSubviewInItsCoordinates) {
    // With nothing hovered, c hears its own DragEnter and returns false, as it does not accept
    // drags. DoDragExit logs nothing.
    EXPECT_FALSE(mContainer->DoDragEnter(mDrag, 1));
    mContainer->DoDragExit(mDrag, 1);
    EXPECT_EQ(*mLog, (Log{"c DragEnter 1"})) << "no hover: the own events, DragExit needs a drag";

    const auto a = Sub("a", 10, 20);
    a->AcceptsDrag = true;
    // 15,30 lies in a (10..40, 20..50), so a becomes the hovered view.
    mContainer->DoMouseMove(15, 30);
    mContainer->OverrideMouseEvents = true;
    mContainer->AcceptsDrag = true;
    mLog->clear();
    // Drag events go to the hovered a even with the override on. The point 15,30 reaches a as
    // 5,10.
    EXPECT_TRUE(mContainer->DoDragEnter(mDrag, 2));
    EXPECT_TRUE(mContainer->DoDragOver(15, 30, mDrag, 2));
    mContainer->DoDropObject(mDrag, 2);
    EXPECT_EQ(*mLog, (Log{"a DragEnter 2", "a DragOver 5,10", "a DropObject 2"}))
        << "whatever OverrideMouseEvents says";
}

// The override is on, yet the menu is still built by a, the view under 5,6.
TEST_F(PL2ContainerRoutingTest, AContextualMenuIsBuiltAndActedOnByTheSubviewUnderThePoint) {
    const auto a = Sub("a", 0, 0);
    a->BuildsMenu = true;
    mContainer->OverrideMouseEvents = true;
    EXPECT_TRUE(mContainer->DoConstructContextualMenu(mMenu, 5, 6));
    // a does not handle the action, so c hears it too and the result is false. a is kept and hears
    // the next action as well.
    EXPECT_FALSE(mContainer->DoContextualMenuAction(mMenu));
    EXPECT_FALSE(mContainer->DoContextualMenuAction(mMenu));
    a->HandlesMenuAction = true;
    // Once a handles an action, the result is true and a is dropped. The following action reaches
    // only c.
    EXPECT_TRUE(mContainer->DoContextualMenuAction(mMenu));
    EXPECT_FALSE(mContainer->DoContextualMenuAction(mMenu));
    EXPECT_EQ(*mLog, (Log{"a ConstructContextualMenu 5,6", "a ContextualMenuAction menu",
                          "c ContextualMenuAction menu", "a ContextualMenuAction menu",
                          "c ContextualMenuAction menu", "a ContextualMenuAction menu",
                          "c ContextualMenuAction menu"}))
        << "unhandled, the menu stays the subview's; handled, it is forgotten";

    mLog->clear();
    // 70,70 is over no subview, so c builds its own menu and returns false.
    EXPECT_FALSE(mContainer->DoConstructContextualMenu(mMenu, 70, 70));
    EXPECT_EQ(*mLog, (Log{"c ConstructContextualMenu 70,70"}));
    EXPECT_FALSE(mContainer->doesHandleContextualClick());
}

// Every subview hears each broadcast in list order, then c hears its own. For CancelClose, b's
// refusal stops the round: third and c are never asked, and the call returns true.
TEST_F(PL2ContainerRoutingTest, EventsForEverySubviewGoInListOrderBeforeTheOwnOne) {
    const auto a = Sub("a", 0, 0);
    const auto b = Sub("b", 0, 40);
    const auto c = Sub("third", 40, 0);
    b->RefusesClose = true;
    mContainer->DoDeactivate();
    EXPECT_FALSE(a->Active());
    mContainer->DoActivate();
    mContainer->DoEnableMenuItems();
    // true is the quitting case and is logged as "quitting". false is logged as "closing".
    EXPECT_TRUE(mContainer->DoCancelClose(true));
    EXPECT_EQ(*mLog,
              (Log{"a Deactivate", "b Deactivate", "third Deactivate", "c Deactivate", "a Activate",
                   "b Activate", "third Activate", "c Activate", "a EnableMenuItems",
                   "b EnableMenuItems", "third EnableMenuItems", "c EnableMenuItems",
                   "a CancelClose quitting", "b CancelClose quitting"}));
    // After deactivate and activate the container is active again.
    EXPECT_TRUE(mContainer->Active());

    mLog->clear();
    b->RefusesClose = false;
    mContainer->RefusesClose = true;
    // Only c refuses now, so every subview is asked and c's own refusal decides the result.
    EXPECT_TRUE(mContainer->DoCancelClose(false));
    EXPECT_EQ(mLog->back(), "c CancelClose closing");
}

// While attached, c handles the key itself. After detaching, DoKeyDown returns false and no event
// is raised at all.
TEST_F(PL2ContainerRoutingTest, KeysAreTheContainersOwnAndOnlyWhileItIsPlacedOnASurface) {
    mContainer->HandlesKeys = true;
    EXPECT_TRUE(mContainer->DoKeyDown("k"));
    mContainer->detach(false, false);
    mLog->clear();
    EXPECT_FALSE(mContainer->DoKeyDown("k"));
    EXPECT_TRUE(mLog->empty());
}

// inner at 0,0 holds deep at 0,0, so the move to 5,5 hovers both, and deep then takes the focus.
TEST_F(PL2ContainerRoutingTest, ClosingEndsTheHoverAndTakesTheFocusOutOfTheContainer) {
    const auto inner = LoggingContainer::Make(mLog, "inner", 0, 0, 50, 50);
    mContainer->initWithContentView(inner);
    const auto deep = LoggingView::Make(mLog, "deep", 0, 0, 10, 10);
    inner->initWithContentView(deep);
    mContainer->DoMouseMove(5, 5);
    deep->changeFocus(toolkit::PL2FocusChangeKind::Focus);
    mLog->clear();
    mContainer->DoClose();
    // Closing ends the hover from the innermost view outward. It then asks the host to give up the
    // focus (logged as kind 1), and deep hears LostFocus before c's own Close.
    EXPECT_EQ(*mLog, (Log{"deep MouseExit", "inner MouseExit", "host ChangeFocus deep 1",
                          "deep LostFocus", "c Close"}))
        << "the hovered view exits (and passes it on), the focus two levels deep is given up "
           "and its view told";
    // The host is left with no focus view.
    EXPECT_EQ(mHost->Focus.lock(), nullptr);
}

// A host that keeps the focus where it is when a view gives it up.
class StubbornSurface : public RecordingSurface {
public:
    using RecordingSurface::RecordingSurface;
    // Each give-up request is turned into a focus request for the same view, so the focus never
    // leaves it.
    void PL2Surface_ChangeFocus(const std::shared_ptr<PL2View>& view, int64_t kind) override {
        RecordingSurface::PL2Surface_ChangeFocus(view, kind == toolkit::PL2FocusChangeKind::GiveUp
                                                           ? toolkit::PL2FocusChangeKind::Focus
                                                           : kind);
    }
};

// The container is attached to the stubborn root before the subview is added and focused.
TEST_F(PL2ContainerRoutingTest, ClosingStopsWhenTheRootKeepsTheFocusWhereItIs) {
    const auto stubborn = std::make_shared<StubbornSurface>("root", mLog);
    mContainer->attach(stubborn, true);
    const auto a = Sub("a", 0, 0);
    a->changeFocus(toolkit::PL2FocusChangeKind::Focus);
    mLog->clear();
    mContainer->DoClose();
    // Closing asks the root once. Logged kind 0 shows the give-up became a focus request. Close
    // then proceeds without LostFocus and without asking again.
    EXPECT_EQ(*mLog, (Log{"root ChangeFocus a 0", "c Close"})) << "asked once, not for ever";
}

// pinned sits at 60,50. Locked bottom-right, it keeps its distance to those edges: growing by 20 x
// 10 to 120 x 90 moves it to 80,60.
TEST_F(PL2ContainerRoutingTest, PinnedSubviewsFollowAResizeUnlessTheContainerSaysNo) {
    const auto pinned = Sub("pinned", 60, 50);
    pinned->Pinning->lockBottomRight();
    const auto old = mContainer->frame();
    mContainer->resize(120, 90, false);
    EXPECT_EQ(pinned->frame()->description(), "80,60,30,30");
    // A plain resize does not count as a window resize.
    EXPECT_FALSE(mContainer->windowIsResizing());
    mLog->clear();

    // DoResizing switches windowIsResizing on. The Resizing event is logged with the frame passed
    // in, here the current 10,10,120,90.
    mContainer->DoResizing(mContainer->frame());
    EXPECT_TRUE(mContainer->windowIsResizing());
    mContainer->AutoArrangeLockedViews = false;
    mContainer->width(200);
    // With AutoArrangeLockedViews off, pinned stays at 80,60 even though the width changed to 200.
    // The logged frame is the old one that was passed.
    mContainer->DoResizing(old);
    EXPECT_EQ(pinned->frame()->description(), "80,60,30,30");
    EXPECT_EQ(*mLog, (Log{"c Resizing 10,10,120,90", "c Resizing 10,10,100,80"}))
        << "an unchanged frame is not told; the own event comes after the arranging";
}

// Summarises painting: the container's background (fill, picture, gradient rows), its own
// marks with their layer order, and the subviews' marks by where they landed.
std::vector<std::string> Painted(const RecordingGraphics& g) {
    std::vector<std::string> steps;
    for (const auto& call : g.Calls()) {
        std::string step;
        // A FillRect in colour 0x010203 is treated as a view's mark, named by the origin it was
        // drawn at. Any other FillRect is the background fill.
        if (call.Name == "FillRect" && call.ForeColor.Value() == 0x010203) {
            step = "mark at " + view_fakes::Point(static_cast<int64_t>(call.OriginX),
                                                  static_cast<int64_t>(call.OriginY));
        } else if (call.Name == "FillRect") {
            step = "fill";
        } else if (call.Name == "DrawPicture") {
            step = "picture " + call.Text;
        } else if (call.Name == "DrawLine") {
            step = "gradient";
        } else {
            continue;
        }
        // Only repeated "gradient" steps are merged, so a gradient drawn row by row counts once.
        // Repeated marks and fills stay separate.
        if (steps.empty() || steps.back() != step || step != "gradient") {
            steps.push_back(step);
        }
    }
    return steps;
}

// The dirty area 10,10,10,10 in host terms is 0..10 of the container. Of the subviews only a
// (5..35) meets it, in its 5,5,5,5 part. outside, hidden and beside are never painted.
TEST_F(PL2ContainerRoutingTest, ThePaintLayerPlacesTheOwnPaintingUnderOverBothOrNeither) {
    const auto a = Sub("a", 5, 5);
    a->PaintsRect = true;
    const auto outside = Sub("outside", 120, 0);
    const auto hidden = Sub("hidden", 40, 40);
    hidden->Visible = false;
    const auto beside = Sub("beside", 50, 40);
    struct Case {
        int64_t layer;
        std::vector<std::string> painted;
        Log log;
    };
    // The dirty area comes in the host's coordinates: (10, 10) is the container's corner.
    for (const Case& c : {Case{0,
                               {"mark at 0,0", "mark at 5,5"},
                               {"c PaintRect layer 0 10,10,10,10", "a PaintRect 5,5,5,5"}},
                          Case{1,
                               {"mark at 5,5", "mark at 0,0"},
                               {"a PaintRect 5,5,5,5", "c PaintRect layer 1 10,10,10,10"}},
                          Case{-1,
                               {"mark at 0,0", "mark at 5,5", "mark at 0,0"},
                               {"c PaintRect layer 0 10,10,10,10", "a PaintRect 5,5,5,5",
                                "c PaintRect layer 1 10,10,10,10"}},
                          Case{2, {"mark at 5,5"}, {"a PaintRect 5,5,5,5"}}}) {
        // Each case gets a fresh recording context, so Painted sees only that case's calls.
        mContainer->PaintLayer = c.layer;
        mLog->clear();
        const auto context = std::make_shared<RecordingGraphics>(100, 80);
        toolkit::PL2Graphics g(context);
        EXPECT_TRUE(mContainer->DoPaint(g, std::make_shared<PL2Rect>(10, 10, 10, 10)));
        EXPECT_EQ(Painted(*context), c.painted) << c.layer;
        EXPECT_EQ(*mLog, c.log) << c.layer
                                << ": only the subviews that meet the dirty area, in its part";
    }
}

// PaintLayer 2 keeps c's own marks out, so only the background is recorded.
TEST_F(PL2ContainerRoutingTest, BackgroundsStackColourThenPictureThenGradient) {
    mContainer->PaintLayer = 2;
    const auto picture = platform::Picture::Make(4, 3);
    struct Case {
        bool fill;
        bool image;
        bool gradient;
        std::vector<std::string> painted;
    };
    // Cases: nothing drawn; fill only when hasBackColor is set; with all three, fill, then
    // picture, then gradient; and a picture without a fill.
    for (const Case& c : {Case{false, false, false, {}}, Case{true, false, false, {"fill"}},
                          Case{true, true, true, {"fill", "picture 4 x 3", "gradient"}},
                          Case{false, true, false, {"picture 4 x 3"}}}) {
        mContainer->hasBackColor = c.fill;
        // backColor is set in every case. The fill appears only where hasBackColor is true.
        mContainer->backColor = Color::FromValue(0x336699);
        mContainer->backgroundImage = c.image ? picture : nullptr;
        mContainer->backgroundGradient =
            c.gradient ? std::make_shared<toolkit::PL2Gradient>(Color::FromValue(0xFF0000),
                                                                Color::FromValue(0x0000FF))
                       : nullptr;
        const auto context = std::make_shared<RecordingGraphics>(100, 80);
        toolkit::PL2Graphics g(context);
        mContainer->DoPaint(g, std::make_shared<PL2Rect>(0, 0, 10, 10));
        EXPECT_EQ(Painted(*context), c.painted);
    }
}

// Paints into a real 40 x 30 picture so that actual pixels can be read back.
TEST_F(PL2ContainerRoutingTest,
       PaintedIntoAPictureTheGradientCoversThePictureAndSubviewsCoverBoth) {
    mContainer->PaintLayer = 2;
    mContainer->resize(40, 30, false);
    const auto tile = platform::Picture::Make(2, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 2; ++x) {
            // Every pixel of the 2 x 2 tile is green, so any point the stretched tile covers reads
            // 0x00AA00.
            tile->Pixel(x, y, Color::FromValue(0x00AA00));
        }
    }
    mContainer->backgroundImage = tile;
    // top covers 20..30 by 10..20, so pixel 25,15 lies on it.
    const auto top = LoggingView::Make(mLog, "top", 20, 10, 10, 10);
    top->backgroundColor = toolkit::PL2Color::colorWithColor(Color::FromValue(0x123456));
    mContainer->initWithContentView(top);

    const auto picture = platform::Picture::Make(40, 30);
    {
        toolkit::PL2Graphics g(picture->Graphics());
        mContainer->DoPaint(g, std::make_shared<PL2Rect>(0, 0, 40, 30));
    }
    // 5,5 lies outside top, so it shows the tile stretched over the whole container.
    EXPECT_EQ(picture->Pixel(5, 5).Value(), 0x00AA00u) << "the picture scaled to the container";
    EXPECT_EQ(picture->Pixel(25, 15).Value(), 0x123456u) << "the subview over it";

    mContainer->backgroundGradient = std::make_shared<toolkit::PL2Gradient>(
        Color::FromValue(0xFF0000), Color::FromValue(0x0000FF));
    {
        toolkit::PL2Graphics g(picture->Graphics());
        mContainer->DoPaint(g, std::make_shared<PL2Rect>(0, 0, 40, 30));
    }
    EXPECT_EQ(picture->Pixel(5, 0).Value(), 0xFF0000u) << "the start colour on the top row";
    // The gradient runs red at the top to blue at the bottom. Row 15 of 30 is half way, giving
    // 0x7F of red and 0x7F of blue.
    EXPECT_EQ(picture->Pixel(5, 15).Value(), 0x7F007Fu) << "half way down";
    // The subview is painted after the gradient, so it still covers 25,15.
    EXPECT_EQ(picture->Pixel(25, 15).Value(), 0x123456u);
}

}  // namespace
