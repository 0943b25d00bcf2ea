/*
 * Exercises how a scrolling view routes presses, drags, wheel turns, hover, activation, menus and
 * painting between its two scrollbars and its document. Each fake writes the calls it receives
 * into a shared Log, and the tests compare that log with the expected calls. The fixtures attach a
 * LoggingScroller to a RecordingSurface host, or to the root surface of a real window during
 * AttachViews, and give it content through initWithContentView. The scroll offset is read back as
 * a point that is the negative of the bars' values. Tests that swap the theme restore it and the
 * default notification center at their end, and the fixtures clear the global needsDisplay queue.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ContainerFakes.h"
#include "platform/desktop/Canvas.h"
#include "platform/desktop/EventSimulator.h"
#include "platform/desktop/MenuItem.h"
#include "platform/desktop/Picture.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/ManualClock.h"
#include "support/RecordingGraphics.h"
#include "toolkit/containers/PL2ContainerView.h"
#include "toolkit/containers/PL2ScrollbarView.h"
#include "toolkit/containers/PL2ScrollingView.h"
#include "toolkit/drawing/PL2Color.h"
#include "toolkit/drawing/PL2DefaultTheme.h"
#include "toolkit/drawing/PL2Graphics.h"
#include "toolkit/drawing/Plinth2Theme.h"
#include "toolkit/geometry/PL2Area.h"
#include "toolkit/geometry/PL2Gradient.h"
#include "toolkit/geometry/PL2Point.h"
#include "toolkit/geometry/PL2Rect.h"
#include "toolkit/messaging/Plinth2Engine.h"
#include "toolkit/views/PL2FocusChangeKind.h"
#include "toolkit/views/PL2RootSurface.h"
#include "toolkit/views/PL2RootWindow.h"
#include "toolkit/views/PL2View.h"
#include "toolkit/views/Plinth2ViewEngine.h"

namespace {

using container_fakes::LoggingContainer;
using container_fakes::LoggingScroller;
using platform::EventSimulator;
using testing_support::RecordingGraphics;
using toolkit::PL2Area;
using toolkit::PL2Point;
using toolkit::PL2Rect;
using toolkit::PL2View;
using view_fakes::Log;
using view_fakes::LoggingView;
using view_fakes::RecordingSurface;

// A scrolling view s of 300 x 200 at the host's corner holding one content view d that covers
// a document of 600 x 600.
class PL2ScrollingRoutingTest : public ::testing::Test {
protected:
    // Attaching comes before the content is set, and the log and redraw queue are cleared last, so
    // each test's expectations exclude setup calls.
    PL2ScrollingRoutingTest() {
        mView->attach(mHost, false);
        mView->initWithContentView(mDocument);
        mLog->clear();
        PL2View::needsDisplay().clear();
    }
    ~PL2ScrollingRoutingTest() override { PL2View::needsDisplay().clear(); }

    // The cancel flag is passed by reference and its result is ignored here.
    void Drag(int64_t x, int64_t y) {
        bool cancel = false;
        mView->DoMouseDrag(x, y, cancel);
    }
    // SetupScrollbars follows because storing an offset alone does not move the bars' values,
    // which the routing reads.
    void Origin(int64_t left, int64_t top) {
        mView->scrollOffset(std::make_shared<PL2Point>(left, top));
        mView->SetupScrollbars();
    }
    std::string Offset() const { return mView->scrollOffset()->description(); }

    std::shared_ptr<Log> mLog = std::make_shared<Log>();
    std::shared_ptr<RecordingSurface> mHost = std::make_shared<RecordingSurface>("host", mLog);
    // At 300 x 200, a 600 x 600 document needs both bars, which leaves 284 x 184 visible: the
    // vertical Maximum is 600 - 184 = 416 and the horizontal one 600 - 284 = 316.
    std::shared_ptr<LoggingScroller> mView = LoggingScroller::Make(mLog, "s", 0, 0, 300, 200);
    std::shared_ptr<LoggingView> mDocument = LoggingView::Make(mLog, "d", 0, 0, 600, 600);
    platform::MenuItem mMenu{"menu"};
};

// (292, 180) lies in the vertical bar (x 284..300, y 0..184) near its lower end. The drag inside
// the arrow moves nothing, and the release steps one line of the default step 1, giving "0,-1"
// with only viewDidScroll logged and the view queued for redraw. The document never gets the press
// even though it would take one.
TEST_F(PL2ScrollingRoutingTest, AClickOnAnArrowScrollsAndTheDocumentHearsNothing) {
    mDocument->TakesPress = true;
    EXPECT_TRUE(mView->DoMouseDown(292, 180)) << "the vertical bar's increment arrow";
    Drag(292, 181);
    EXPECT_EQ(Offset(), "0,0");
    mView->DoMouseUp(292, 181);
    EXPECT_EQ(Offset(), "0,-1");
    EXPECT_EQ(*mLog, (Log{"s viewDidScroll"}));
    EXPECT_EQ(PL2View::needsDisplay().back().lock(), mView);

    // A press and release on the thumb at the top leaves the bar's value at 0, so nothing is
    // logged.
    mLog->clear();
    EXPECT_TRUE(mView->DoMouseDown(292, 30)) << "the thumb";
    mView->DoMouseUp(292, 30);
    EXPECT_TRUE(mLog->empty()) << "the value stayed: no scroll";
}

// (200, 192) is on the horizontal track right of the thumb, so one page of 284 is taken.
TEST_F(PL2ScrollingRoutingTest, DraggingTheThumbOrPressingTheTrackMovesTheDocument) {
    mView->DoMouseDown(200, 192);
    EXPECT_EQ(Offset(), "-284,0") << "a page of the horizontal track: the view less a bar";
    mView->DoMouseUp(200, 192);
    mView->DoMouseDown(292, 20);
    Drag(292, 60);
    // 40 pixels of the thumb's 106 pixels of travel map to 40 x 416 / 106 = 156.98, which gives
    // 157.
    EXPECT_EQ(Offset(), "-284,-157") << "40 of the thumb's 106 pixels of travel: 157 of 416";
    // A drag far beyond the bar pins the value at Maximum, and the offset follows it.
    Drag(500, 900);
    EXPECT_EQ(Offset(), "-284,-416") << "the thumb dragged past the end";
    mView->DoMouseUp(500, 900);
    EXPECT_EQ(mView->verticalScrollbar()->Value(), 416);
}

// While the scroller itself takes the press, the whole gesture stays with s. Once it declines, s
// logs the press and passes it on, and the document keeps the drag and release. Only after the
// release does the document get MouseEnter and MouseMove at the release point.
TEST_F(PL2ScrollingRoutingTest, TheViewsOwnPressAbsorbsTheGestureUntilTheNextPress) {
    mView->TakesPress = true;
    mDocument->TakesPress = true;
    EXPECT_TRUE(mView->DoMouseDown(50, 60));
    Drag(60, 70);
    mView->DoMouseUp(60, 70);
    mView->TakesPress = false;
    EXPECT_TRUE(mView->DoMouseDown(50, 60));
    Drag(60, 70);
    mView->DoMouseUp(60, 70);
    EXPECT_EQ(*mLog, (Log{"s MouseDown 50,60", "s MouseDrag 60,70", "s MouseUp 60,70",
                          "s MouseDown 50,60", "d MouseDown 50,60", "d MouseDrag 60,70",
                          "d MouseUp 60,70", "d MouseEnter", "d MouseMove 60,70"}))
        << "after the document's release its hover follows the pointer";
}

// A content view that fits leaves both bars hidden. x = -1 is outside, but x = 300, the far edge,
// still counts as inside and reaches the page.
TEST_F(PL2ScrollingRoutingTest, ThePressGoesToBarsFirstAndCountsBothEdgesOfTheView) {
    const auto fits = LoggingScroller::Make(mLog, "fits", 0, 0, 300, 200);
    const auto page = LoggingView::Make(mLog, "page", 0, 0, 300, 200);
    fits->initWithContentView(page);
    page->TakesPress = true;
    mLog->clear();
    EXPECT_FALSE(fits->DoMouseDown(-1, 5));
    EXPECT_TRUE(fits->DoMouseDown(300, 5));
    EXPECT_EQ(*mLog, (Log{"fits MouseDown 300,5", "page MouseDown 300,5"}));

    mLog->clear();
    mDocument->TakesPress = true;
    // A disabled bar lets a press on it fall through to the document, with s logging first.
    mView->verticalScrollbar()->Enabled = false;
    EXPECT_TRUE(mView->DoMouseDown(284, 5)) << "a disabled bar declines";
    EXPECT_EQ(*mLog, (Log{"s MouseDown 284,5", "d MouseDown 284,5"}));
    mView->verticalScrollbar()->Enabled = true;
    // x = 284 is the enabled bar's left edge: the bar takes the press and nothing logs.
    mLog->clear();
    EXPECT_TRUE(mView->DoMouseDown(284, 5)) << "the bar's left edge";
    EXPECT_TRUE(mLog->empty());
}

// Start offset (-50, -50) with line step 10. Right of the 284 visible columns at x = 320, the view
// scrolls one line to -60, and the document hears 320 + 60, 100 + 50. Above the top at y = -5, it
// scrolls up to -40, giving 150 + 50, -5 + 40. Inside, or at left 0 where no further scroll is
// possible, or with autoDragScroll off, the offset stays and the point is shifted by the start
// offset alone.
TEST_F(PL2ScrollingRoutingTest, DraggingPastTheVisiblePartScrollsALineADragWhenAsked) {
    mView->setLineStep(10, 10);
    mDocument->TakesPress = true;
    struct Case {
        bool autoScroll;
        int64_t left;
        int64_t x;
        int64_t y;
        const char* origin;
        const char* documentDrag;
    };
    for (const Case& c : {Case{true, -50, 320, 100, "-60,-50", "d MouseDrag 380,150"},
                          Case{true, -50, 150, -5, "-50,-40", "d MouseDrag 200,35"},
                          Case{true, -50, 150, 100, "-50,-50", "d MouseDrag 200,150"},
                          Case{true, 0, -5, 100, "0,-50", "d MouseDrag -5,150"},
                          Case{false, -50, 320, 100, "-50,-50", "d MouseDrag 370,150"}}) {
        mView->autoDragScroll = c.autoScroll;
        Origin(c.left, -50);
        mView->DoMouseDown(100, 100);
        mLog->clear();
        Drag(c.x, c.y);
        // A scroll counts as having happened only when the expected origin differs from the start,
        // and that decides whether viewDidScroll precedes the drag in the log.
        const bool scrolled = std::string(c.origin) != view_fakes::Point(c.left, -50);
        EXPECT_EQ(Offset(), c.origin) << c.x << "," << c.y;
        const Log expected =
            scrolled ? Log{"s viewDidScroll", c.documentDrag} : Log{c.documentDrag};
        EXPECT_EQ(*mLog, expected) << c.x << "," << c.y;
        mView->DoMouseUp(c.x, c.y);
    }
}

// Line steps at the int64 extremes must neither wrap nor overshoot. A step of kMax with any
// positive turn ends at the 416 Maximum. Any negative product, such as kMin x 1 or kMax x kMin,
// ends at 0. kMin x -1 ends at the bottom.
TEST_F(PL2ScrollingRoutingTest, HugeLineStepsScrollTheirWayAndStopAtTheDocumentsEnds) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    mDocument->TakesPress = true;
    mView->autoDragScroll = true;
    struct Case {
        int64_t step;
        // A wheel turn down, or with dragTo a drag there after a press in the middle.
        int64_t turn;
        std::optional<std::pair<int64_t, int64_t>> dragTo;
        const char* origin;
    };
    for (const Case& c : {
             Case{kMax, 2, std::nullopt, "-50,-416"},
             Case{kMax, 3, std::nullopt, "-50,-416"},
             Case{kMax, -3, std::nullopt, "-50,0"},
             Case{kMax, kMax, std::nullopt, "-50,-416"},
             Case{kMax, kMin, std::nullopt, "-50,0"},
             Case{kMin, 1, std::nullopt, "-50,0"},
             Case{kMin, -1, std::nullopt, "-50,-416"},
             Case{kMax, 0, std::pair<int64_t, int64_t>{320, 100}, "-316,-100"},
             Case{kMax, 0, std::pair<int64_t, int64_t>{150, -5}, "-50,0"},
             Case{kMin, 0, std::pair<int64_t, int64_t>{320, 100}, "0,-100"},
         }) {
        mView->setLineStep(c.step, c.step);
        Origin(-50, -100);
        if (c.dragTo) {
            mView->DoMouseDown(100, 100);
            Drag(c.dragTo->first, c.dragTo->second);
            mView->DoMouseUp(c.dragTo->first, c.dragTo->second);
        } else {
            mView->DoMouseWheel(50, 50, 0, c.turn);
        }
        const std::string where = "step " + std::to_string(c.step) + ", turn " +
                                  std::to_string(c.turn) + (c.dragTo ? ", drag" : "");
        EXPECT_EQ(Offset(), c.origin) << where;
    }
}

// With step 10, three lines down give -30. The document is offered the wheel first; after the
// scroll the pointer sits over document point (50, 80), so hover is re-sent.
TEST_F(PL2ScrollingRoutingTest, TheWheelGoesToTheDocumentThenScrollsByLineSteps) {
    mView->setLineStep(10, 10);
    EXPECT_TRUE(mView->DoMouseWheel(50, 50, 0, 3));
    EXPECT_EQ(Offset(), "0,-30");
    EXPECT_EQ(*mLog, (Log{"d MouseWheel 50,50 0,3", "d MouseEnter", "d MouseMove 50,80",
                          "s viewDidScroll"}));
    // A turn of 100 lines (1000 pixels) is held at 416.
    EXPECT_TRUE(mView->DoMouseWheel(50, 50, 0, 100));
    EXPECT_EQ(Offset(), "0,-416") << "held at the vertical bar's Maximum";
    Origin(0, 0);
    mLog->clear();
    EXPECT_TRUE(mView->DoMouseWheel(50, 50, 0, -3));
    EXPECT_EQ(Offset(), "0,0");
    // Scrolling up at the top still raises viewDidScroll.
    EXPECT_EQ(mLog->back(), "s viewDidScroll") << "raised although nothing moved";

    // A document that takes the wheel consumes it, and nothing scrolls.
    mDocument->TakesWheel = true;
    mLog->clear();
    EXPECT_TRUE(mView->DoMouseWheel(50, 50, 0, 3));
    EXPECT_EQ(Offset(), "0,0");
    EXPECT_EQ(*mLog, (Log{"d MouseWheel 50,50 0,3"}));
    EXPECT_FALSE(mView->DoMouseWheel(301, 50, 0, 3)) << "outside the view";
}

// x = 290 is on the vertical bar, so the document's hover ends there. (290, 190) is in the corner
// square below that bar (x >= 284, y >= 184), which neither bar covers, so the document's hover
// restarts. Leaving the view exits the document before s.
TEST_F(PL2ScrollingRoutingTest, MovingOntoABarEndsTheDocumentsHoverAndBackRestartsIt) {
    mView->DoMouseMove(50, 50);
    mView->DoMouseMove(290, 50);
    mView->DoMouseMove(290, 190);
    mView->DoMouseMove(50, 60);
    mView->DoMouseExit();
    EXPECT_EQ(*mLog,
              (Log{"d MouseEnter", "d MouseMove 50,50", "d MouseExit", "d MouseEnter",
                   "d MouseMove 290,190", "d MouseMove 50,60", "d MouseExit", "s MouseExit"}))
        << "the corner square belongs to neither bar: the document hears it";
}

// Deactivation and activation reach the document before s. The menu point (5, 5) reaches the
// document as (15, 25), shifted by the offset (-10, -20).
TEST_F(PL2ScrollingRoutingTest, ActivationAndMenusReachTheDocumentAtItsPoint) {
    Origin(-10, -20);
    mView->DoDeactivate();
    mView->DoActivate();
    mDocument->BuildsMenu = true;
    EXPECT_TRUE(mView->DoConstructContextualMenu(mMenu, 5, 5));
    // The action call answers false although both views are offered it.
    EXPECT_FALSE(mView->DoContextualMenuAction(mMenu));
    EXPECT_EQ(*mLog, (Log{"d Deactivate", "s Deactivate", "d Activate", "s Activate",
                          "s ConstructContextualMenu 5,5", "d ConstructContextualMenu 15,25",
                          "s ContextualMenuAction menu", "d ContextualMenuAction menu"}));
    // When s builds the menu itself, the document is never asked.
    mView->BuildsMenu = true;
    mLog->clear();
    EXPECT_TRUE(mView->DoConstructContextualMenu(mMenu, 5, 5));
    EXPECT_EQ(*mLog, (Log{"s ConstructContextualMenu 5,5"}));
}

// The view is moved to (40, 20) and scrolled by (-10, -20). The document is told to paint its
// visible 284 x 184 part, starting at document point (10, 20). The view's own Paint is never
// called; PaintBackground and PaintOverlay bracket the document.
TEST_F(PL2ScrollingRoutingTest, ItPaintsBackColourBackgroundDocumentBorderBarsThenOverlay) {
    toolkit::Plinth2Theme::PL2Theme_ChangeTheme(std::make_shared<toolkit::PL2DefaultTheme>());
    mView->hasBackColor = mView->customBackground = mView->border = mView->customOverlay = true;
    mView->backColor = platform::Color::FromValue(0x224466);
    mView->move(40, 20, false);
    Origin(-10, -20);
    const auto context = std::make_shared<RecordingGraphics>(300, 200);
    toolkit::PL2Graphics g(context);
    EXPECT_TRUE(mView->DoPaint(g, std::make_shared<PL2Rect>(40, 20, 300, 200)));
    EXPECT_EQ(*mLog, (Log{"s PaintBackground 0,0,300,200", "d PaintRect 10,20,284,184", "d Paint",
                          "s PaintOverlay 0,0,300,200"}))
        << "the document's visible part in its coordinates; never the view's own Paint";
    std::vector<std::string> steps;
    // Each recorded drawing call is classed by colour or call name. Calls in 0x010203 are labelled
    // marks at their origin. Other calls are skipped.
    for (const auto& call : context->Calls()) {
        std::string step;
        if (call.ForeColor.Value() == 0x224466) {
            step = "back colour";
        } else if (call.ForeColor.Value() == 0x010203) {
            step = "mark at " + view_fakes::Point(static_cast<int64_t>(call.OriginX),
                                                  static_cast<int64_t>(call.OriginY));
        } else if (call.Name == "DrawRect" && call.ForeColor.Value() == 0xCCCCCC) {
            step = "border";
        } else if (call.Name == "FillArrow" || call.Name == "FillPolygon") {
            step = "bar arrow at " + view_fakes::Point(static_cast<int64_t>(call.OriginX),
                                                       static_cast<int64_t>(call.OriginY));
        } else {
            continue;
        }
        // Consecutive calls of the same step are merged, so a step drawn with several calls counts
        // once.
        if (steps.empty() || steps.back() != step) {
            steps.push_back(step);
        }
    }
    // The document's mark is drawn at (-10, -20), the offset, inside the frame. The arrows of the
    // vertical and horizontal bars start at (284, 0) and (0, 184).
    EXPECT_EQ(steps, (std::vector<std::string>{"back colour", "mark at 0,0", "mark at -10,-20",
                                               "border", "bar arrow at 284,0", "bar arrow at 0,184",
                                               "mark at 0,0"}));
    toolkit::Plinth2Theme::reset();
    toolkit::Plinth2Engine::resetDefaultNotificationCenter();
}

// Widening to 320 keeps both bars, and viewDidScroll is still raised before Resized, though
// nothing moved.
TEST_F(PL2ScrollingRoutingTest, AResizeFitsTheDocumentAndAnnouncesAScrollEvenWhenNothingMoved) {
    mView->resize(320, 200, false);
    EXPECT_EQ(*mLog, (Log{"s viewDidScroll", "s Resized 0,0,300,200"}));
    mLog->clear();
    // From the bottom (-416), growing to 320 x 300 leaves 284 rows visible. The Maximum becomes
    // 600 - 284 = 316, and the offset is pulled back to -316.
    Origin(0, -416);
    mView->DoResizing(mView->frame());
    mView->resize(320, 300, false);
    EXPECT_EQ(Offset(), "0,-316");
    EXPECT_EQ(*mLog, (Log{"s viewDidScroll", "s Resizing 0,0,320,200", "s viewDidScroll",
                          "s Resized 0,0,320,200"}));

    // With automatic sizing, a 700 x 700 view makes the document 700 wide, and no vertical bar is
    // needed.
    mView->documentAutoSize = true;
    mView->resize(700, 700, false);
    EXPECT_EQ(mView->documentSize()->width(), 700) << "sized from the view";
    EXPECT_FALSE(mView->verticalScrollbar()->Visible);
}

// The view at (10, 10) is scrolled by (-80, -90). Picture pixel (15, 15) is view point (5, 5),
// which is document point (85, 95) on the page. Pixel (40, 20) becomes (110, 100), the top row of
// the inner container's gradient. Pixel (55, 45) becomes (125, 125), which is (25, 25) in the
// inner container and inside deep at 20..50.
TEST(PL2ScrollingPaintTest, AScrolledPageOfNestedContainersLandsWhereTheOriginPutsIt) {
    toolkit::Plinth2Theme::PL2Theme_ChangeTheme(std::make_shared<toolkit::PL2DefaultTheme>());
    const auto log = std::make_shared<Log>();
    const auto view = LoggingScroller::Make(log, "s", 10, 10, 200, 150);
    const auto page = LoggingContainer::Make(log, "page", 0, 0, 500, 400);
    page->hasBackColor = true;
    page->backColor = platform::Color::FromValue(0xDDEEFF);
    const auto inner = LoggingContainer::Make(log, "inner", 100, 100, 200, 150);
    inner->backgroundGradient = std::make_shared<toolkit::PL2Gradient>(
        platform::Color::FromValue(0xFF0000), platform::Color::FromValue(0x0000FF));
    const auto deep = LoggingView::Make(log, "deep", 20, 20, 30, 30);
    deep->backgroundColor = toolkit::PL2Color::colorWithColor(platform::Color::FromValue(0x123456));
    inner->initWithContentView(deep);
    page->initWithContentView(inner);
    view->initWithContentView(page);
    view->scrollOffset(std::make_shared<PL2Point>(-80, -90));
    view->SetupScrollbars();

    const auto picture = platform::Picture::Make(220, 170);
    {
        toolkit::PL2Graphics g(picture->Graphics());
        // Compositing from the top view down is what applies the origin at each nested level.
        toolkit::Plinth2ViewEngine::PL2CompositeRect(
            g, {view}, std::make_shared<PL2Rect>(0, 0, 220, 170), nullptr);
    }
    struct Expected {
        int x;
        int y;
        uint32_t rgb;
        const char* what;
    };
    for (const Expected& e : {Expected{5, 5, 0xFFFFFF, "outside the view"},
                              Expected{15, 15, 0xDDEEFF, "the page at (85, 95)"},
                              Expected{40, 20, 0xFF0000, "the inner container's top row at 100"},
                              Expected{55, 45, 0x123456, "the view in it at (120, 120)"},
                              Expected{202, 60, 0xEBEBF0, "the vertical thumb at 39..73"},
                              Expected{202, 100, 0xF0F0F0, "the vertical track below it"},
                              Expected{80, 152, 0xEBEBF0, "the horizontal thumb at 40..95"},
                              Expected{150, 152, 0xF0F0F0, "the horizontal track"}}) {
        EXPECT_EQ(picture->Pixel(e.x, e.y).Value(), e.rgb) << e.what;
    }
    toolkit::Plinth2Theme::reset();
    toolkit::Plinth2Engine::resetDefaultNotificationCenter();
}

// Opacity at each level multiplies. With products of 0.18, 0.125, 0.9 and 0.25, black on white
// gives 255 x 0.82 = 209, 223, 25.5 (checked as 26 within 2), and 191.
TEST(PL2ScrollingPaintTest, AViewsOpacityMultipliesThatOfEveryHostAboveIt) {
    toolkit::Plinth2Theme::PL2Theme_ChangeTheme(std::make_shared<toolkit::PL2DefaultTheme>());
    struct Case {
        double scroller;
        double container;
        double view;
        int grey;  // of a black view on white: 255 x (1 - the product)
    };
    for (const Case& c : {Case{1, 0.2, 0.9, 209}, Case{0.2, 1, 0.9, 209}, Case{0.5, 0.5, 0.5, 223},
                          Case{1, 1, 0.9, 26}, Case{0.5, 0.5, 1, 191}}) {
        const auto log = std::make_shared<Log>();
        const auto scroller = LoggingScroller::Make(log, "s", 0, 0, 100, 100);
        const auto page = LoggingContainer::Make(log, "page", 0, 0, 80, 80);
        const auto view = LoggingView::Make(log, "view", 10, 10, 40, 40);
        view->backgroundColor = toolkit::PL2Color::blackColor();
        page->initWithContentView(view);
        scroller->initWithContentView(page);
        scroller->Opacity = c.scroller;
        page->Opacity = c.container;
        view->Opacity = c.view;

        const auto picture = platform::Picture::Make(100, 100);
        {
            toolkit::PL2Graphics g(picture->Graphics());
            toolkit::Plinth2ViewEngine::PL2CompositeRect(
                g, {scroller}, std::make_shared<PL2Rect>(0, 0, 100, 100), nullptr);
        }
        const platform::Color grey = picture->Pixel(30, 30);
        EXPECT_NEAR(grey.Red, c.grey, 2) << c.scroller << " " << c.container << " " << c.view;
        // Equal red and blue show that the blend stays a neutral grey.
        EXPECT_EQ(grey.Red, grey.Blue);
    }
    toolkit::Plinth2Theme::reset();
    toolkit::Plinth2Engine::resetDefaultNotificationCenter();
}

// A 300 x 200 window whose views the test attaches.
class ScrollingWindow : public toolkit::PL2RootWindow {
public:
    // The callback receives the root surface when the window attaches its views, so the test
    // decides what the window holds.
    explicit ScrollingWindow(std::function<void(toolkit::PL2RootSurface&)> attach)
        : mAttach(std::move(attach)) {}

protected:
    // The window is fixed at 300 x 200 so that the scroller below fills it.
    void Layout() override { SetSize(300, 200); }
    void AttachViews(toolkit::PL2RootSurface& root) override { mAttach(root); }

private:
    std::function<void(toolkit::PL2RootSurface&)> mAttach;
};

// A scrolling view filling a real window, its document a container holding a view deep down.
class PL2ScrollingWindowTest : public ::testing::Test {
protected:
    // The page is 284 wide, which fits beside the vertical bar, so only that bar shows: its
    // Maximum is 900 - 200 = 700. The deep view sits at document point (20 + 30, 400 + 150) = (50,
    // 550).
    PL2ScrollingWindowTest() {
        mDeep->TakesPress = true;
        mInner->initWithContentView(mDeep);
        mPage->initWithContentView(mInner);
        // The scroller is attached inside the window's callback, the only place the root surface
        // is handed over. Show runs it.
        mWindow = platform::Window::Make<ScrollingWindow>([this](toolkit::PL2RootSurface& root) {
            mView->attach(std::dynamic_pointer_cast<toolkit::PL2Surface>(root.shared_from_this()),
                          false);
            mView->initWithContentView(mPage);
        });
        mWindow->Show();
        mLog->clear();
    }
    // The window is closed before the redraw queue is cleared.
    ~PL2ScrollingWindowTest() override {
        mWindow->Close();
        PL2View::needsDisplay().clear();
    }
    platform::Canvas& Canvas() const { return *mWindow->root()->canvas(); }
    platform::ManualClock& Clock() {
        // A reference dynamic_cast throws std::bad_cast when the current clock is not a
        // ManualClock.
        return dynamic_cast<platform::ManualClock&>(platform::Clock::Current());
    }
    int64_t Top() const { return mView->scrollOffset()->y; }

    std::shared_ptr<Log> mLog = std::make_shared<Log>();
    std::shared_ptr<LoggingScroller> mView = LoggingScroller::Make(mLog, "s", 0, 0, 300, 200);
    std::shared_ptr<LoggingContainer> mPage = LoggingContainer::Make(mLog, "page", 0, 0, 284, 900);
    std::shared_ptr<LoggingContainer> mInner =
        LoggingContainer::Make(mLog, "inner", 20, 400, 200, 200);
    std::shared_ptr<LoggingView> mDeep = LoggingView::Make(mLog, "deep", 30, 150, 50, 20);
    std::shared_ptr<ScrollingWindow> mWindow;
};

// (292, 190) is on the lower arrow of the full-height vertical bar. The mouse is held still while
// the clock advances one repeat interval per pass, and each pass records the time at which the
// offset changed.
TEST_F(PL2ScrollingWindowTest, AnArrowHeldWithTheMouseStillRepeatsOnTheHostsRepeatedDrags) {
    EventSimulator::Press(Canvas(), 292, 190);
    std::vector<int64_t> stepsAt;
    for (int64_t t = 30; t <= 1200; t += platform::Canvas::kDragRepeatMilliseconds) {
        const int64_t before = Top();
        Clock().AdvanceMilliseconds(platform::Canvas::kDragRepeatMilliseconds);
        if (Top() != before) {
            stepsAt.push_back(t);
        }
    }
    EventSimulator::Release(Canvas(), 292, 190);
    // At least eight steps are needed before the first eight repeat times are compared.
    ASSERT_GE(stepsAt.size(), 8u);
    EXPECT_EQ(std::vector<int64_t>(stepsAt.begin(), stepsAt.begin() + 8),
              (std::vector<int64_t>{420, 630, 750, 810, 840, 870, 900, 930}))
        << "past 400 ms, then past 200, 100, 50, 25 ms ... after each step, then every drag";
    // Each recorded step moved one line, and the release adds one more, so the final offset is
    // minus (steps + 1).
    EXPECT_EQ(Top(), -static_cast<int64_t>(stepsAt.size()) - 1) << "the release adds a line";
}

// Dragging the thumb 90 of its 131 pixels of travel gives 700 x 90 / 131 = 480.9, which rounds to
// 481.
TEST_F(PL2ScrollingWindowTest, TheThumbTheWheelAndAClickDeepInTheDocumentActWhereTheyShould) {
    EventSimulator::Press(Canvas(), 292, 20);
    EventSimulator::Drag(Canvas(), 292, 110);
    EventSimulator::Release(Canvas(), 292, 110);
    EXPECT_EQ(Top(), -481) << "the thumb moved 90 of its 131 pixels of travel: 481 of 700";

    // Eighty-one lines up at step 1 take the offset from -481 to -400.
    EventSimulator::Wheel(Canvas(), 100, 100, 0, -81);
    EXPECT_EQ(Top(), -400) << "81 lines of 1 pixel back";
    mLog->clear();
    // At offset -400, the click (60, 160) is document point (60, 560). That is (40, 160) in the
    // inner container, and (10, 10) in the deep view.
    EventSimulator::Click(Canvas(), 60, 160);
    Log deep;
    // Only deep's press and release are kept: hover entries and other views' entries are dropped.
    for (const auto& entry : *mLog) {
        if (entry.rfind("deep Mouse", 0) == 0 && entry.find("Move") == std::string::npos &&
            entry.find("Enter") == std::string::npos) {
            deep.push_back(entry);
        }
    }
    EXPECT_EQ(deep, (Log{"deep MouseDown 10,10", "deep MouseUp 10,10"}))
        << "the document point (60, 560) is (10, 10) of the view deep inside";
}

}  // namespace
