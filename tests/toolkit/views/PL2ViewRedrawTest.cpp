/*
 * Checks the redraw path from queueing to compositing. Views queued with setNeedsDisplay are
 * flushed by displayAllIfNeeded into one UpdateRect per root surface. refresh and refreshRect turn
 * view areas into the surface's coordinates. DoPaint fills the background and raises PaintRect and
 * Paint. PL2CompositeRect clips, offsets and applies opacity to each view it paints. Fake views
 * and surfaces write into one shared Log, so most tests compare exact call sequences. The
 * needsDisplay queue and the debug bounding box are global, so the fixture resets both after every
 * test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ViewFakes.h"
#include "platform/desktop/Picture.h"
#include "platform/values/Color.h"
#include "platform/values/RuntimeException.h"
#include "support/RecordingGraphics.h"
#include "toolkit/drawing/PL2Color.h"
#include "toolkit/drawing/PL2Graphics.h"
#include "toolkit/geometry/PL2Point.h"
#include "toolkit/geometry/PL2Rect.h"
#include "toolkit/views/PL2View.h"
#include "toolkit/views/Plinth2ViewEngine.h"

namespace {

using testing_support::RecordingGraphics;
using toolkit::PL2Graphics;
using toolkit::PL2Rect;
using toolkit::PL2View;
using toolkit::Plinth2ViewEngine;
using view_fakes::Log;
using view_fakes::LoggingView;
using view_fakes::NestingView;
using view_fakes::RecordingSurface;

class PL2ViewRedrawTest : public ::testing::Test {
protected:
    // The host surface logs into the same Log as the views, so host and view entries interleave in
    // call order.
    PL2ViewRedrawTest() : mHost(std::make_shared<RecordingSurface>("host", mLog)) {}
    // Both the static redraw queue and the debug frame flag outlive a test, so they must be reset
    // here or the next test sees leftover entries or red frames.
    ~PL2ViewRedrawTest() override {
        PL2View::needsDisplay().clear();
        Plinth2ViewEngine::PL2DebugBoundingBox(false);
    }

    // Builds a logging view with the given frame and attaches it to the shared host with true. The
    // second test expects an empty log right after such an attach and flush.
    std::shared_ptr<LoggingView> Attached(const std::string& name, int64_t left, int64_t top,
                                          int64_t width, int64_t height) {
        auto view = LoggingView::Make(mLog, name, left, top, width, height);
        view->attach(mHost, true);
        return view;
    }

    std::shared_ptr<Log> mLog = std::make_shared<Log>();
    std::shared_ptr<RecordingSurface> mHost;
};

// A view queued several times is sent once. Two views on one root merge into their union:
// 0,0,10,10 and 50,50,10,10 give 0,0,60,60. A view of zero width is dropped and adds nothing to
// the union.
TEST_F(PL2ViewRedrawTest, QueuedRedrawsGoOutAsOneUpdatePerRoot) {
    struct Case {
        std::string name;
        std::vector<std::vector<int64_t>> frames;  // one queued view each
        int repeats;
        Log updates;
    };
    const std::vector<Case> cases = {
        {"one view three times", {{10, 20, 30, 40}}, 3, {"host UpdateRect 10,20,30,40"}},
        {"two views", {{0, 0, 10, 10}, {50, 50, 10, 10}}, 1, {"host UpdateRect 0,0,60,60"}},
        {"a view without width", {{5, 5, 0, 10}}, 1, {}},
        {"one with and one without width",
         {{5, 5, 0, 10}, {20, 20, 5, 5}},
         1,
         {"host UpdateRect 20,20,5,5"}},
    };
    // Each case's views live in a vector scoped to the iteration, so an earlier case's views are
    // released before the next case queues its own.
    for (const Case& c : cases) {
        std::vector<std::shared_ptr<LoggingView>> views;
        for (const auto& f : c.frames) {
            views.push_back(Attached("v", f[0], f[1], f[2], f[3]));
            for (int i = 0; i < c.repeats; ++i) {
                views.back()->setNeedsDisplay();
            }
        }
        // Attaching may have logged, so the log is cleared to compare only what the flush sent.
        mLog->clear();
        PL2View::displayAllIfNeeded();
        EXPECT_EQ(*mLog, c.updates) << c.name;
        // The flush must empty the queue even when it sent nothing, as in the zero-width case.
        EXPECT_TRUE(PL2View::needsDisplay().empty()) << c.name;
    }
}

// A view released after queueing and a view never attached send nothing, yet the queue still
// empties. Then b sits at 5,5 inside outer at 30,30, so it covers 35,35 to 45,45 on the host.
// Together with a at 0,0,10,10, that gives one host update of 0,0,45,45. c lives on a second root
// and gets its own update.
TEST_F(PL2ViewRedrawTest, GoneAndDetachedViewsAreSkippedAndEachRootGetsItsOwnUpdate) {
    auto gone = Attached("gone", 0, 0, 10, 10);
    gone->setNeedsDisplay();
    gone.reset();
    // This temporary view is queued but never attached, so it has no root to send an update to.
    LoggingView::Make(mLog, "detached", 0, 0, 10, 10)->setNeedsDisplay();
    PL2View::displayAllIfNeeded();
    EXPECT_TRUE(mLog->empty());
    EXPECT_TRUE(PL2View::needsDisplay().empty());

    const auto other = std::make_shared<RecordingSurface>("other", mLog);
    // The second root's RootLeft of 100 shifts c's left edge of 1 to 101 in its update.
    other->RootLeft = 100;
    const auto outer = NestingView::Make(mLog, "outer", 30, 30, 100, 100);
    outer->attach(mHost, true);
    const auto a = Attached("a", 0, 0, 10, 10);
    const auto b = LoggingView::Make(mLog, "b", 5, 5, 10, 10);
    outer->Host(b);
    const auto c = LoggingView::Make(mLog, "c", 1, 2, 3, 4);
    c->attach(other, true);
    a->setNeedsDisplay();
    b->setNeedsDisplay();
    c->setNeedsDisplay();
    PL2View::displayAllIfNeeded();
    EXPECT_EQ(*mLog, (Log{"host UpdateRect 0,0,45,45", "other UpdateRect 101,2,3,4"}));
}

// Queues itself again while it is painted.
class RequeuingView : public LoggingView {
public:
    using LoggingView::LoggingView;

protected:
    // Queues the view again from inside its own paint, and returns true, which the debug frame
    // test shows stops Paint from being raised.
    bool PaintRect(PL2Graphics& /*g*/, const std::shared_ptr<PL2Rect>& /*area*/) override {
        setNeedsDisplay();
        return true;
    }
};

// Paints its views at once when asked to update, as a root may.
class PaintingSurface : public RecordingSurface {
public:
    using RecordingSurface::RecordingSurface;

    // Logs the update as RecordingSurface does, then composites its views into a throwaway
    // recording context. The view is therefore painted during the flush itself.
    void PL2Surface_UpdateRect(const std::shared_ptr<PL2Rect>& area,
                               const std::shared_ptr<platform::Picture>& picture) override {
        RecordingSurface::PL2Surface_UpdateRect(area, picture);
        PL2Graphics g(std::make_shared<RecordingGraphics>());
        Plinth2ViewEngine::PL2CompositeRect(g, Views, area, nullptr);
    }
};

// The view requeues itself while the flush paints it. Each call must send only what was queued
// before it started, or this view would loop within one call. Two calls give two updates and leave
// one entry queued each time.
TEST_F(PL2ViewRedrawTest, AViewQueuedWhileTheUpdatesAreDrawnWaitsForTheNextCall) {
    const auto host = std::make_shared<PaintingSurface>("painting", mLog);
    const auto view = PL2View::Make<RequeuingView>(mLog);
    // The first redraw test shows that a view of zero width is never sent, so the view is given a
    // size.
    view->resize(10, 10, false);
    // Attaching with false queues the view (see the attach test in PL2ViewTest), which gives the
    // first flush something to send.
    view->attach(host, false);
    mLog->clear();
    PL2View::displayAllIfNeeded();
    EXPECT_EQ(PL2View::needsDisplay().size(), 1u);
    PL2View::displayAllIfNeeded();
    EXPECT_EQ(PL2View::needsDisplay().size(), 1u);
    EXPECT_EQ(*mLog, (Log{"painting UpdateRect 0,0,10,10", "painting UpdateRect 0,0,10,10"}));
}

// refreshRect takes an area in the view's own coordinates, offsets it by the frame origin and
// clips it to the view. 5,5,100,100 on a view at 10,20 sized 30x40 becomes 15,25 and is clipped to
// 25x35. 40,0,10,10 starts beyond the width of 30 and sends nothing.
TEST_F(PL2ViewRedrawTest, RefreshAndRefreshRectAskForTheCoveredPartInTheSurfacesCoordinates) {
    const auto view = Attached("A", 10, 20, 30, 40);
    view->refresh();
    view->refreshRect(std::make_shared<PL2Rect>(5, 5, 100, 100), nullptr);
    view->refreshRect(std::make_shared<PL2Rect>(40, 0, 10, 10), nullptr);
    // The view's BitmapForCaching is answered by its surface, which logs the request before the
    // update that carries the picture.
    view->refreshRect(std::make_shared<PL2Rect>(0, 0, 1, 1), view->BitmapForCaching(1, 1));
    EXPECT_EQ(*mLog,
              (Log{"host UpdateRect 10,20,30,40", "host UpdateRect 15,25,25,35",
                   "host BitmapForCaching 1,1", "host UpdateRect 10,20,1,1 with a picture"}));
    // A nil area throws on an attached view, but the detached view below takes one without
    // throwing.
    EXPECT_THROW(view->refreshRect(nullptr, nullptr), platform::NilObjectException);

    mLog->clear();
    // With width 0, refresh sends nothing. The only entry is the view's Resized, which shows the
    // frame from before the change.
    view->resize(0, 40, false);
    view->refresh();
    const auto detached = LoggingView::Make(mLog, "B", 0, 0, 10, 10);
    detached->refresh();
    detached->refreshRect(nullptr, nullptr);
    // A detached view has no surface to ask for a bitmap and answers nullptr.
    EXPECT_EQ(detached->BitmapForCaching(4, 4), nullptr);
    EXPECT_EQ(*mLog, (Log{"A Resized 10,20,30,40"}));
}

// Without a background colour, the one FillRect is the fake view's own mark. With a colour, the
// background is filled first over the whole view in local coordinates (0,0,30,40), even though the
// area asked for is only 12,22,5,5. PaintRect receives the area in frame coordinates, and DoPaint
// clears needsUpdate.
TEST_F(PL2ViewRedrawTest, PaintFillsAnOpaqueBackgroundThenPaintsItsArea) {
    auto recording = std::make_shared<RecordingGraphics>(30, 40);
    PL2Graphics g(recording);
    const auto view = LoggingView::Make(mLog, "A", 10, 20, 30, 40);
    EXPECT_TRUE(view->DoPaint(g, view->frame()));
    EXPECT_TRUE(recording->CallsNamed("FillRect").size() == 1) << "only the view's own mark";

    recording->Forget();
    view->backgroundColor = toolkit::PL2Color::colorWithColor(platform::Color::RGB(0, 0, 255));
    // Set by hand so the test can see that DoPaint clears it.
    view->needsUpdate = true;
    view->DoPaint(g, std::make_shared<PL2Rect>(12, 22, 5, 5));
    ASSERT_EQ(recording->Calls().size(), 2u);
    EXPECT_EQ(recording->Calls()[0].Numbers, (std::vector<double>{0, 0, 30, 40}));
    EXPECT_EQ(recording->Calls()[0].ForeColor, platform::Color::RGB(0, 0, 255));
    EXPECT_FALSE(view->needsUpdate);
    EXPECT_EQ(*mLog,
              (Log{"A PaintRect 10,20,30,40", "A Paint", "A PaintRect 12,22,5,5", "A Paint"}));
}

// With a nil area, no background is filled even though a colour is set, and PaintRect is skipped.
// Only Paint is raised, and DoPaint still returns true.
TEST_F(PL2ViewRedrawTest, APaintWithoutAnAreaRaisesPaintAlone) {
    auto recording = std::make_shared<RecordingGraphics>(30, 40);
    PL2Graphics g(recording);
    const auto view = LoggingView::Make(mLog, "A", 0, 0, 30, 40);
    view->backgroundColor = toolkit::PL2Color::whiteColor();
    EXPECT_TRUE(view->DoPaint(g, nullptr));
    EXPECT_TRUE(recording->Calls().empty());
    EXPECT_EQ(*mLog, (Log{"A Paint"}));
}

// When PaintRect reports that it painted the area, Paint is not raised. A red frame of the view's
// local bounds is drawn only while the global debug flag is on.
TEST_F(PL2ViewRedrawTest, AViewThatPaintedItsAreaGetsNoPaintAndTheDebugFrameWhenAskedFor) {
    auto recording = std::make_shared<RecordingGraphics>(30, 40);
    PL2Graphics g(recording);
    const auto view = LoggingView::Make(mLog, "A", 0, 0, 30, 40);
    view->PaintsRect = true;
    view->DoPaint(g, view->frame());
    EXPECT_TRUE(recording->CallsNamed("DrawRect").empty());
    Plinth2ViewEngine::PL2DebugBoundingBox(true);
    view->DoPaint(g, view->frame());
    const auto frames = recording->CallsNamed("DrawRect");
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].Numbers, (std::vector<double>{0, 0, 30, 40}));
    EXPECT_EQ(frames[0].ForeColor, platform::Color::RGB(255, 0, 0));
    EXPECT_EQ(*mLog, (Log{"A PaintRect 0,0,30,40", "A PaintRect 0,0,30,40"}));
}

// Views are painted in list order. The hidden view, the view at 200,0 outside the area and the
// zero-width view are all skipped. corner at 90,90 sized 20 receives the area cut to 90,90,10,10
// in PaintRect, but its clip is its whole frame. So there is one clip per painted view, and each
// mark is drawn with the context's origin at the view's left edge.
TEST_F(PL2ViewRedrawTest, CompositingPaintsVisibleViewsThatMeetTheAreaInOrderEachInItsFrame) {
    auto recording = std::make_shared<RecordingGraphics>(100, 100);
    PL2Graphics g(recording);
    const auto a = LoggingView::Make(mLog, "A", 0, 0, 50, 50);
    const auto b = LoggingView::Make(mLog, "B", 10, 10, 50, 50);
    const auto hidden = LoggingView::Make(mLog, "hidden", 0, 0, 50, 50);
    hidden->Visible = false;
    const auto outside = LoggingView::Make(mLog, "outside", 200, 0, 10, 10);
    const auto empty = LoggingView::Make(mLog, "empty", 0, 0, 0, 10);
    const auto corner = LoggingView::Make(mLog, "corner", 90, 90, 20, 20);
    corner->Opacity = 0.25;
    Plinth2ViewEngine::PL2CompositeRect(g, {a, hidden, b, outside, empty, corner},
                                        std::make_shared<PL2Rect>(0, 0, 100, 100), nullptr);
    EXPECT_EQ(*mLog, (Log{"A PaintRect 0,0,50,50", "A Paint", "B PaintRect 10,10,50,50", "B Paint",
                          "corner PaintRect 90,90,10,10", "corner Paint"}));
    const auto clips = recording->CallsNamed("Clip");
    ASSERT_EQ(clips.size(), 3u);
    EXPECT_EQ(clips[2].Numbers, (std::vector<double>{90, 90, 20, 20}));
    const auto marks = recording->CallsNamed("FillRect");
    ASSERT_EQ(marks.size(), 3u);
    EXPECT_EQ(marks[1].OriginX, 10);
    EXPECT_EQ(marks[1].Transparency, 100);
    EXPECT_EQ(marks[2].OriginX, 90);
    // An Opacity of 0.25 becomes a transparency of 25 for that view only.
    EXPECT_EQ(marks[2].Transparency, 25);
    EXPECT_EQ(recording->Transparency(), 100) << "the outer context is never changed";
}

// Opacity maps to transparency times 100. An opacity of 0 still paints, since at(0) would throw if
// no FillRect were made.
TEST_F(PL2ViewRedrawTest, AViewsOpacityIsTheTransparencyItIsPaintedAt) {
    for (const double opacity : {0.9, 0.5, 0.0}) {
        auto recording = std::make_shared<RecordingGraphics>(100, 100);
        PL2Graphics g(recording);
        const auto view = LoggingView::Make(mLog, "A", 0, 0, 10, 10);
        view->Opacity = opacity;
        Plinth2ViewEngine::PL2CompositeRect(g, {view}, view->frame(), nullptr);
        EXPECT_EQ(recording->CallsNamed("FillRect").at(0).Transparency, opacity * 100);
    }
}

// The view's opacity is clamped to 0..1 and multiplied into the context's transparency: 0.9 at 20
// gives 18, -1 gives 0, and 2.5 is held at 1 and gives 20.
TEST_F(PL2ViewRedrawTest, AViewsOpacityMultipliesThatOfTheContextItIsPaintedInto) {
    struct Case {
        double opacity;
        double painted;  // in a context painted at 20 percent
    };
    for (const Case& c :
         {Case{0.9, 18}, Case{1, 20}, Case{0.5, 10}, Case{0, 0}, Case{-1, 0}, Case{2.5, 20}}) {
        auto recording = std::make_shared<RecordingGraphics>(100, 100);
        PL2Graphics g(recording);
        // Stands for a host that is itself painting at 20 percent.
        g.pushTransparency(20);
        const auto view = LoggingView::Make(mLog, "A", 0, 0, 10, 10);
        view->Opacity = c.opacity;
        Plinth2ViewEngine::PL2CompositeRect(g, {view}, view->frame(), nullptr);
        EXPECT_DOUBLE_EQ(recording->CallsNamed("FillRect").at(0).Transparency, c.painted)
            << c.opacity;
        // The view's transparency must be popped after it is painted, leaving the host's 20 in
        // place.
        EXPECT_EQ(recording->Transparency(), 20) << "the host's context is never changed";
    }

    // A black view at 0.9 in a context at 20 percent, on white: a light grey.
    const auto picture = platform::Picture::Make(10, 10);
    // A real picture checks the blend in pixels, not just in recorded numbers.
    PL2Graphics g(picture->Graphics());
    g.pushTransparency(20);
    const auto view = LoggingView::Make(mLog, "A", 0, 0, 10, 10);
    view->backgroundColor = toolkit::PL2Color::blackColor();
    view->Opacity = 0.9;
    Plinth2ViewEngine::PL2CompositeRect(g, {view}, view->frame(), nullptr);
    // The effective coverage is 0.9 × 20% = 18% black, so the red channel is 255 × 0.82 ≈ 209. The
    // tolerance of 2 allows for rounding.
    EXPECT_NEAR(picture->Pixel(5, 5).Red, 209, 2);
}

// The offset of 5,6 moves the clip from 10,10 to 15,16, while PaintRect still gets the area in
// un-offset frame coordinates.
TEST_F(PL2ViewRedrawTest, AnOffsetMovesTheContextButNotTheAreaHandedOn) {
    auto recording = std::make_shared<RecordingGraphics>(100, 100);
    PL2Graphics g(recording);
    const auto view = LoggingView::Make(mLog, "A", 10, 10, 20, 20);
    Plinth2ViewEngine::PL2CompositeRect(g, {view}, std::make_shared<PL2Rect>(0, 0, 100, 100),
                                        std::make_shared<toolkit::PL2Point>(5, 6));
    EXPECT_EQ(recording->CallsNamed("Clip").at(0).Numbers, (std::vector<double>{15, 16, 20, 20}));
    EXPECT_EQ(mLog->front(), "A PaintRect 10,10,20,20");
}

}  // namespace
