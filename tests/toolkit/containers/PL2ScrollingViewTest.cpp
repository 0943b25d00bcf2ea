/*
 * Checks a scrolling view's geometry and bookkeeping: when its two bars show and what ranges they
 * take from the document size, and how the scroll offset enters bounds, updates and hit tests. It
 * also covers how automatic sizing, fitting and scroll-to-rectangle move the offset, and what
 * remains after Release. The fixture attaches a 300 x 200 LoggingScroller at (40, 20) to a
 * RecordingSurface, and Content attaches fakes directly to that view. Results are compared as
 * strings built by Describe, description and the helpers BarState, BarRange and Size. Setting the
 * document size lays out the bars at once, while storing an offset leaves them untouched.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ContainerFakes.h"
#include "platform/values/RuntimeException.h"
#include "toolkit/containers/PL2ContainerView.h"
#include "toolkit/containers/PL2ScrollbarView.h"
#include "toolkit/containers/PL2ScrollingView.h"
#include "toolkit/geometry/PL2Area.h"
#include "toolkit/geometry/PL2Pinning.h"
#include "toolkit/geometry/PL2Point.h"
#include "toolkit/geometry/PL2Rect.h"
#include "toolkit/views/PL2CoordinateKind.h"
#include "toolkit/views/PL2FocusChangeKind.h"
#include "toolkit/views/PL2View.h"
#include "toolkit/views/PL2ViewManager.h"

namespace {

using container_fakes::LoggingScroller;
using toolkit::PL2Area;
using toolkit::PL2Point;
using toolkit::PL2Rect;
using toolkit::PL2ScrollbarView;
using toolkit::PL2ScrollingView;
using toolkit::PL2View;
using view_fakes::Describe;
using view_fakes::Log;
using view_fakes::LoggingView;
using view_fakes::RecordingSurface;

// "left,top,width,height" of a bar, with "hidden" when it is.
std::string BarState(const std::shared_ptr<PL2ScrollbarView>& bar) {
    // The frame is described in the view's terms, and " hidden" is appended for an invisible bar.
    return Describe(bar->frame()) + (bar->Visible ? "" : " hidden");
}

// "Minimum..Maximum page PageStep value Value" of a bar.
std::string BarRange(const std::shared_ptr<PL2ScrollbarView>& bar) {
    return std::to_string(bar->Minimum()) + ".." + std::to_string(bar->Maximum()) + " page " +
           std::to_string(bar->PageStep()) + " value " + std::to_string(bar->Value());
}

// The document's size, "width x height".
std::string Size(const PL2ScrollingView& view) {
    const auto size = view.documentSize();
    return std::to_string(size->width()) + " x " + std::to_string(size->height());
}

// A scrolling view s of 300 x 200 at (40, 20) on a recording host.
class PL2ScrollingViewTest : public ::testing::Test {
protected:
    PL2ScrollingViewTest() {
        mView->attach(mHost, false);
        mLog->clear();
        PL2View::needsDisplay().clear();
    }
    ~PL2ScrollingViewTest() override { PL2View::needsDisplay().clear(); }

    void Document(int64_t width, int64_t height) {
        mView->setDocumentSize(std::make_shared<PL2Area>(width, height));
    }
    void Origin(int64_t left, int64_t top) {
        mView->scrollOffset(std::make_shared<PL2Point>(left, top));
    }
    std::string Offset() const { return mView->scrollOffset()->description(); }
    std::shared_ptr<LoggingView> Content(const std::string& name, int64_t left, int64_t top,
                                         int64_t width, int64_t height) {
        auto view = LoggingView::Make(mLog, name, left, top, width, height);
        view->attach(mView, false);
        return view;
    }

    std::shared_ptr<Log> mLog = std::make_shared<Log>();
    std::shared_ptr<RecordingSurface> mHost = std::make_shared<RecordingSurface>("host", mLog);
    std::shared_ptr<LoggingScroller> mView = LoggingScroller::Make(mLog, "s", 40, 20, 300, 200);
};

// A fresh view's bars have zero length but keep their 16-pixel thickness. They sit on no surface,
// and the horizontal bar has Orientation 1.
TEST_F(PL2ScrollingViewTest, ANewScrollingViewHasHiddenBarsAtZeroFlushWithItsEdges) {
    const auto view = PL2View::Make<PL2ScrollingView>();
    EXPECT_EQ(BarState(view->horizontalScrollbar()), "0,0,0,16 hidden");
    EXPECT_EQ(BarState(view->verticalScrollbar()), "0,0,16,0 hidden");
    for (const auto& bar : {view->horizontalScrollbar(), view->verticalScrollbar()}) {
        EXPECT_EQ(bar->Value(), 0);
        EXPECT_EQ(bar->LineStep(), 1);
        EXPECT_FALSE(bar->SelfRefresh);
        EXPECT_EQ(bar->mSurface(), nullptr) << "driven by the view, placed on nothing";
    }
    EXPECT_EQ(view->horizontalScrollbar()->Orientation, 1);
    EXPECT_EQ(view->verticalScrollbar()->Orientation, 0);
    EXPECT_EQ(view->contentManager()->mSurface(), view);
    EXPECT_EQ(view->scrollOffset()->description(), "0,0");
    EXPECT_EQ(Size(*view), "0 x 0");
    EXPECT_EQ(view->backColor.Value(), 0xFFFFFFu);
    EXPECT_FALSE(view->autoDragScroll || view->border || view->customBackground ||
                 view->customOverlay || view->documentAutoSize || view->hasBackColor ||
                 view->useGrowBox);
    EXPECT_EQ(view->minDocumentSize, nullptr);
    EXPECT_EQ(view->maxDocumentSize, nullptr);
}

// For 500 x 150, only the width overflows, so the horizontal bar spans 300 with range 500 - 300 =
// 200. For 290 x 250, the height overflows, and the vertical bar takes 16 columns, leaving 284 <
// 290. That brings the horizontal bar too, with ranges 290 - 284 = 6 and 250 - 184 = 66. A
// document of 290 x 195 fits, so neither bar shows. A grow box shortens the horizontal bar to 284
// but keeps its range.
TEST_F(PL2ScrollingViewTest, TheBarsShowWhereTheDocumentDoesNotFitAndMakeRoomForEachOther) {
    struct Case {
        int64_t width;
        int64_t height;
        bool growBox;
        std::string across;
        std::string acrossRange;
        std::string down;
        std::string downRange;
    };
    for (const Case& c : {
             Case{500, 150, false, "0,184,300,16", "0..200 page 300 value 0", "284,0,16,184 hidden",
                  ""},
             Case{290, 250, false, "0,184,284,16", "0..6 page 284 value 0", "284,0,16,184",
                  "0..66 page 184 value 0"},
             Case{290, 195, false, "0,184,300,16 hidden", "", "284,0,16,200 hidden", ""},
             Case{300, 200, false, "0,184,300,16 hidden", "", "284,0,16,200 hidden", ""},
             Case{500, 150, true, "0,184,284,16", "0..200 page 300 value 0", "284,0,16,184 hidden",
                  ""},
         }) {
        mView->useGrowBox = c.growBox;
        Document(c.width, c.height);
        const std::string what = std::to_string(c.width) + " x " + std::to_string(c.height);
        EXPECT_EQ(BarState(mView->horizontalScrollbar()), c.across) << what;
        EXPECT_EQ(BarState(mView->verticalScrollbar()), c.down) << what;
        if (!c.acrossRange.empty()) {
            EXPECT_EQ(BarRange(mView->horizontalScrollbar()), c.acrossRange) << what;
        }
        if (!c.downRange.empty()) {
            EXPECT_EQ(BarRange(mView->verticalScrollbar()), c.downRange) << what;
        }
    }
    // Laying out the bars queues no redraw.
    EXPECT_TRUE(PL2View::needsDisplay().empty());
}

TEST_F(PL2ScrollingViewTest, TheBarsMirrorTheOriginWithinTheirRange) {
    Document(600, 500);
    Origin(-50, -30);
    mView->SetupScrollbars();
    EXPECT_EQ(mView->horizontalScrollbar()->Value(), 50);
    EXPECT_EQ(mView->verticalScrollbar()->Value(), 30);
    // SetupScrollbars clamps each value to its bar's range: -5000 becomes 600 - 284 = 316, and +40
    // becomes 0.
    Origin(-5000, 40);
    mView->SetupScrollbars();
    EXPECT_EQ(mView->horizontalScrollbar()->Value(), 316) << "600 - 300 + 16";
    EXPECT_EQ(mView->verticalScrollbar()->Value(), 0);
    EXPECT_EQ(Offset(), "-5000,40") << "the origin itself is not moved";
}

// Kind 0 is the frame at the offset. Kind 2 adds the frame place and RootLeft/RootTop: -50 + 40 +
// 3, -30 + 20 + 4. Kind 3 adds HostLeft/HostTop instead: -50 + 40 + 10 = 0. Kind 1 yields null,
// and kinds 4 and 7 throw.
TEST_F(PL2ScrollingViewTest, ContentRectanglesIncludeTheOriginInEveryKind) {
    mHost->RootLeft = 3;
    mHost->RootTop = 4;
    mHost->HostLeft = 10;
    mHost->HostTop = 11;
    Origin(-50, -30);
    EXPECT_EQ(Describe(mView->PL2Surface_Bounds(0)), "-50,-30,300,200");
    EXPECT_EQ(Describe(mView->PL2Surface_Bounds(2)), "-7,-6,300,200");
    EXPECT_EQ(Describe(mView->PL2Surface_Bounds(3)), "0,1,300,200");
    EXPECT_EQ(mView->PL2Surface_Bounds(1), nullptr);
    EXPECT_THROW(mView->PL2Surface_Bounds(7), platform::TypeMismatchException);
    EXPECT_THROW(mView->PL2Surface_Bounds(4), platform::TypeMismatchException);

    const auto container = container_fakes::LoggingContainer::Make(mLog, "c", 100, 200, 50, 50);
    container->attach(mView, false);
    const auto deep = LoggingView::Make(mLog, "deep", 1, 2, 3, 4);
    deep->attach(container, false);
    // For the nested view's root bounds: 1 + 100 - 50 + 40 + 3 = 94, and 2 + 200 - 30 + 20 + 4 =
    // 196.
    EXPECT_EQ(Describe(deep->bounds(toolkit::PL2CoordinateKind::Root)), "94,196,3,4")
        << "its frame, the container's place, the origin and the scrolling view's place";
}

// At offset (0, -100), document rows 100..300 are shown. Rect (10, 120) becomes view point (10,
// 20), which is host point (50, 40). Rows 20..40 and 80..100 end at or above row 100, so nothing
// is sent. Rect (250, 280, 100, 100) becomes (250, 180) and is cut to the 300 x 200 frame, leaving
// 50 x 20.
TEST_F(PL2ScrollingViewTest, AnUpdateIsCutToTheVisibleDocumentAndMovedIntoTheHostsTerms) {
    Document(300, 600);
    Origin(0, -100);
    struct Case {
        PL2Rect area;
        Log log;
    };
    for (const Case& c :
         {Case{PL2Rect(10, 120, 50, 20), Log{"host UpdateRect 50,40,50,20"}},
          Case{PL2Rect(10, 20, 50, 20), Log{}}, Case{PL2Rect(10, 80, 50, 20), Log{}},
          Case{PL2Rect(250, 280, 100, 100), Log{"host UpdateRect 290,200,50,20"}}}) {
        mLog->clear();
        mView->PL2Surface_UpdateRect(std::make_shared<PL2Rect>(c.area), nullptr);
        EXPECT_EQ(*mLog, c.log) << c.area.description();
    }
}

// With the host mouse at (100, 60), kind 0 answers (140, 80), which adds the frame place but not
// the offset. Kind 2 returns the host point unchanged, and kind 5 returns null.
TEST_F(PL2ScrollingViewTest, TheMousePositionAndTheHitTestDoNotApplyTheOrigin) {
    Document(300, 600);
    Origin(0, -100);
    mHost->Mouse = std::make_shared<PL2Point>(100, 60);
    EXPECT_EQ(mView->PL2Surface_MousePosition(0)->description(), "140,80");
    EXPECT_EQ(mView->PL2Surface_MousePosition(2)->description(), "100,60");
    EXPECT_EQ(mView->PL2Surface_MousePosition(5), nullptr);

    const auto scrolledAway = Content("away", 0, 0, 20, 20);
    Content("shown", 0, 100, 20, 20);
    EXPECT_EQ(mView->PL2Surface_FindViewAtPoint(std::make_shared<PL2Point>(10, 10), true, false, 0),
              scrolledAway)
        << "asked about (10, 10), not the document point (10, 110)";
}

// The frame spans 40..340 by 20..220, and both far edges are inside.
TEST_F(PL2ScrollingViewTest, ItHoldsEveryPointOfItsFrameAndItsVisibleBars) {
    EXPECT_TRUE(mView->containsPoint(340, 220)) << "both edges";
    EXPECT_FALSE(mView->containsPoint(341, 100));
    EXPECT_TRUE(mView->containsPoint(100, 100)) << "no content there";
    // With the width at 0 and a 100 x 500 document, the vertical bar lies at -16..0 in the view,
    // which is 24..40 on the host, so x = 30 still hits.
    mView->resize(0, 200, false);
    Document(100, 500);
    EXPECT_TRUE(mView->containsPoint(30, 100)) << "on the vertical bar, outside an empty frame";
}

// Lookups and focus go to the attached content, while the root surface and first responder come
// from the host.
TEST_F(PL2ScrollingViewTest, LookupsFocusAndTheRootGoThroughTheContentAndTheHost) {
    const auto a = Content("a", 0, 0, 20, 20);
    const auto b = Content("b", 0, 30, 20, 20);
    a->nextFocusView(b);
    EXPECT_EQ(mView->PL2Surface_getViewList(), (std::vector<std::shared_ptr<PL2View>>{a, b}));
    EXPECT_EQ(mView->contentManager()->PL2Surface_getViewList().size(), 2u);
    EXPECT_EQ(mView->PL2Surface_FindViewByName("b", true, false), b);
    EXPECT_EQ(mView->PL2Surface_FindViewSibling(a, true, false), b);
    EXPECT_EQ(mView->PL2Surface_FirstFocusView(), mView);
    b->changeFocus(toolkit::PL2FocusChangeKind::Focus);
    EXPECT_EQ(mView->PL2Surface_focusView(), b);
    EXPECT_TRUE(b->hasFocus());
    EXPECT_EQ(mView->PL2Surface_RootSurface(), mHost);
    EXPECT_EQ(mView->firstResponder(), nullptr) << "the host's";
    EXPECT_EQ(mView->PL2Surface_CreateDragObject(nullptr, 0), nullptr);
    EXPECT_EQ(mView->PL2Surface_TranslatePoint(nullptr, 0, 0), nullptr);

    const auto n = LoggingView::Make(mLog, "n", 0, 0, 5, 5);
    mLog->clear();
    // Swapping logs a's Close twice before n opens, and n takes a's place in the list.
    mView->PL2Surface_SwapView(n, a);
    EXPECT_EQ(mView->PL2Surface_getViewList(), (std::vector<std::shared_ptr<PL2View>>{n, b}));
    EXPECT_EQ(*mLog, (Log{"a Close", "a Close", "n Open"}));
    EXPECT_EQ(n->mSurface(), mView);
    b->detach(false, false);
    EXPECT_EQ(mView->PL2Surface_getViewList().size(), 1u);
}

// The content view is added after the existing child, and the document takes its size. Since 640 x
// 480 overflows both ways, both bars show.
TEST_F(PL2ScrollingViewTest, AContentViewMakesTheDocumentItsSize) {
    const auto first = Content("first", 0, 0, 10, 10);
    const auto page = LoggingView::Make(mLog, "page", 0, 0, 640, 480);
    mView->initWithContentView(page);
    EXPECT_EQ(mView->PL2Surface_getViewList().back(), page);
    EXPECT_EQ(Size(*mView), "640 x 480");
    EXPECT_TRUE(mView->horizontalScrollbar()->Visible && mView->verticalScrollbar()->Visible);
    EXPECT_EQ(PL2View::needsDisplay().back().lock(), page) << "queued for drawing";
}

// Each case clamps the top against the full view height of 200: a 180-tall document fits, so the
// top goes to 0, and +20 also goes to 0. For a 500-tall document, the lowest top is -(500 - 200) =
// -300, so -450 becomes -300, even though a 600-wide document brings a horizontal bar. The left
// offset of -40 is kept.
TEST_F(PL2ScrollingViewTest, ANewDocumentSizeHoldsTheTopInRangeAgainstTheFullHeight) {
    struct Case {
        int64_t top;
        int64_t width;
        int64_t height;
        const char* origin;
    };
    for (const Case& c : {Case{-300, 300, 180, "-40,0"}, Case{20, 300, 500, "-40,0"},
                          Case{-100, 300, 500, "-40,-100"}, Case{-450, 600, 500, "-40,-300"}}) {
        Origin(-40, c.top);
        Document(c.width, c.height);
        EXPECT_EQ(Offset(), c.origin) << c.top << " " << c.width << " x " << c.height;
    }
    EXPECT_TRUE(mView->horizontalScrollbar()->Visible)
        << "the last one ended with 300 - 500 although a horizontal bar shows";
}

// Fitting clamps against the visible area left after the bars. For 600 x 500, both bars show,
// giving 284 x 184 and ends of -316 both ways. A document of 100 x 100 fits and returns to 0,0,
// and positive offsets also snap to 0.
TEST_F(PL2ScrollingViewTest, FittingPullsTheOriginBackToTheDocumentsEnd) {
    struct Case {
        int64_t width;
        int64_t height;
        int64_t left;
        int64_t top;
        const char* origin;
    };
    for (const Case& c : {Case{100, 100, -30, -30, "0,0"}, Case{300, 500, 0, -300, "0,-300"},
                          Case{600, 500, -100, -400, "-100,-316"},
                          Case{600, 500, -400, -100, "-316,-100"}, Case{600, 500, 20, 30, "0,0"}}) {
        Document(c.width, c.height);
        Origin(c.left, c.top);
        mView->AdjustDocumentLocationToFit();
        EXPECT_EQ(Offset(), c.origin) << c.width << " x " << c.height;
    }
    Document(284, 500);
    Origin(0, -300);
    // Growing to 250 rows, with no horizontal bar for a 284-wide document, makes the end 500 - 250
    // = 250.
    mView->resize(300, 250, false);
    EXPECT_EQ(Offset(), "0,-250") << "growing 50 taller without a horizontal bar";
}

TEST_F(PL2ScrollingViewTest, AnOffsetIsStoredAsGivenAndNothingFollowsIt) {
    Document(600, 500);
    mView->scrollOffset(std::make_shared<PL2Point>(-40, -70));
    EXPECT_EQ(Offset(), "-40,-70");
    EXPECT_EQ(mView->verticalScrollbar()->Value(), 0);
    mView->scrollOffset(std::make_shared<PL2Point>(-4000, -7000));
    EXPECT_EQ(Offset(), "-4000,-7000") << "beyond the end";
    // A null offset reads back as 0,0.
    mView->scrollOffset(nullptr);
    EXPECT_EQ(Offset(), "0,0");
    EXPECT_TRUE(PL2View::needsDisplay().empty());
}

// Without limits, the document takes the view size and gives up 16 on each side that the content
// overflows. A 301-wide content yields 300 x 184, and a 201-tall content yields 284 x 200. A
// minimum larger than the view wins, as with 350, but the height stays 200. A minimum height of
// 190 beats 184, while a 250 width loses to 284. A maximum caps the result, as do 250 x 150 when
// both limits are given.
TEST_F(PL2ScrollingViewTest, AutomaticSizingFollowsTheViewWithinItsLimitsAndLeavesRoomForBars) {
    mView->resize(300, 200, false);
    struct Case {
        const char* what;
        std::shared_ptr<PL2Area> minimum;
        std::shared_ptr<PL2Area> maximum;
        PL2Rect content;
        const char* size;
    };
    const auto area = [](int64_t w, int64_t h) { return std::make_shared<PL2Area>(w, h); };
    for (const Case& c : {
             Case{"content that fits", nullptr, nullptr, PL2Rect(0, 0, 300, 200), "300 x 200"},
             Case{"wider content", nullptr, nullptr, PL2Rect(0, 0, 301, 10), "300 x 184"},
             Case{"taller content", nullptr, nullptr, PL2Rect(0, 0, 10, 201), "284 x 200"},
             Case{"larger content", nullptr, nullptr, PL2Rect(0, 0, 400, 400), "284 x 184"},
             Case{"a minimum", area(350, 100), nullptr, PL2Rect(0, 0, 10, 10), "350 x 200"},
             Case{"a minimum the bar room stops at", area(250, 190), nullptr,
                  PL2Rect(0, 0, 400, 400), "284 x 190"},
             Case{"a maximum without a minimum", nullptr, area(250, 500), PL2Rect(0, 0, 10, 10),
                  "250 x 200"},
             Case{"both", area(100, 100), area(250, 150), PL2Rect(0, 0, 10, 10), "250 x 150"},
         }) {
        const auto view = LoggingScroller::Make(mLog, "auto", 0, 0, 300, 200);
        view->documentAutoSize = true;
        view->minDocumentSize = c.minimum;
        view->maxDocumentSize = c.maximum;
        LoggingView::Make(mLog, "content", c.content.left, c.content.top, c.content.width,
                          c.content.height)
            ->attach(view, false);
        view->AutoResizeDocument();
        EXPECT_EQ(Size(*view), std::string(c.size)) << c.what;
    }

    // With documentAutoSize off, AutoResizeDocument keeps the set size.
    Document(123, 45);
    mView->AutoResizeDocument();
    EXPECT_EQ(Size(*mView), "123 x 45") << "documentAutoSize off";
}

// A 500-tall child forces the vertical bar, so the document becomes 284 wide, and the width-pinned
// child shrinks with it.
TEST_F(PL2ScrollingViewTest, PinnedContentFollowsTheAutomaticSize) {
    Document(300, 200);
    mView->documentAutoSize = true;
    const auto stretched = Content("stretched", 0, 0, 300, 20);
    stretched->Pinning->lockTopWidth();
    Content("tall", 0, 0, 10, 500);
    mView->AutoResizeDocument();
    EXPECT_EQ(Size(*mView), "284 x 200");
    EXPECT_EQ(Describe(stretched->frame()), "0,0,284,20") << "room left for the vertical bar";
}

// The offset is reset to 0,0. The size spans from 0 to the farthest visible edges: b ends at 210 +
// 100 and 320 + 100. The hidden view is ignored.
TEST_F(PL2ScrollingViewTest, SizingForTheContentSpansItsVisibleViewsFromTheOrigin) {
    Origin(-20, -20);
    Content("a", 10, 20, 100, 100);
    Content("b", 210, 320, 100, 100);
    Content("hidden", 900, 900, 10, 10)->Visible = false;
    mView->autoSizeDocumentForContent();
    EXPECT_EQ(Describe(mView->PL2Surface_Bounds(0)), "0,0,300,200");
    EXPECT_EQ(Size(*mView), "310 x 420");
    EXPECT_EQ(mView->minDocumentSize, nullptr);
    EXPECT_TRUE(mView->verticalScrollbar()->Visible) << "the bars are set up";

    // With automatic sizing on, the same span is also stored as the minimum document size.
    mView->documentAutoSize = true;
    mView->autoSizeDocumentForContent();
    EXPECT_EQ(mView->minDocumentSize->width(), 310);
    EXPECT_EQ(mView->minDocumentSize->height(), 420);

    // Content lying wholly at negative coordinates leaves the document at 0 x 0.
    const auto empty = LoggingScroller::Make(mLog, "empty", 0, 0, 300, 200);
    LoggingView::Make(mLog, "before the document", -50, -50, 20, 20)->attach(empty, false);
    empty->autoSizeDocumentForContent();
    EXPECT_EQ(Describe(empty->PL2Surface_Bounds(0)), "0,0,300,200");
    EXPECT_EQ(Size(*empty), "0 x 0") << "content that cannot be scrolled to adds nothing";
}

TEST_F(PL2ScrollingViewTest, ScrollingToARectangleMovesJustFarEnoughDownOrUp) {
    mView->resize(300, 200, false);
    Document(284, 1000);
    struct Case {
        int64_t top;
        int64_t bottom;
        const char* origin;
    };
    for (const Case& c : {Case{500, 520, "0,-320"}, Case{40, 60, "0,-40"}, Case{250, 350, "0,-150"},
                          Case{150, 250, "0,-100"}}) {
        Origin(0, -100);
        mLog->clear();
        mView->scrollRectToVisible(std::make_shared<PL2Rect>(0, c.top, 10, c.bottom - c.top), 0,
                                   false);
        EXPECT_EQ(Offset(), c.origin) << c.top << ".." << c.bottom;
        if (std::string(c.origin) == "0,-100") {
            EXPECT_TRUE(mLog->empty()) << "in view already";
        } else {
            EXPECT_EQ(*mLog, Log{"s viewDidScroll"});
            // After a move, the vertical bar's value mirrors the offset.
            EXPECT_EQ(mView->verticalScrollbar()->Value(), -mView->scrollOffset()->y);
        }
    }
    Origin(0, -100);
    mView->scrollRectToVisible(std::make_shared<PL2Rect>(500, 150, 10, 10), 0, false);
    EXPECT_EQ(Offset(), "0,-100") << "beside the visible columns, within its rows: no move";
}

// scrollToTop queues exactly one redraw, and a second call at the top logs nothing. scrollToBottom
// reaches 900 - 200 = 700.
TEST_F(PL2ScrollingViewTest, ToTheTopAndToTheBottom) {
    Document(284, 900);
    Origin(0, -300);
    mView->scrollToTop(false);
    EXPECT_EQ(Offset(), "0,0");
    EXPECT_EQ(PL2View::needsDisplay().size(), 1u);
    mLog->clear();
    mView->scrollToTop(false);
    EXPECT_TRUE(mLog->empty()) << "already there";

    mView->scrollToBottom(true);
    EXPECT_EQ(Offset(), "0,-700");
    EXPECT_EQ(*mLog, (Log{"s viewDidScroll"}));

    mLog->clear();
    // An empty document height leaves no bottom to go to.
    Document(300, 0);
    mView->scrollToBottom(false);
    EXPECT_EQ(Offset(), "0,0") << "a document without rows stays put";
    EXPECT_TRUE(mLog->empty());
}

// Release logs s's ViewWillRelease first, then closes, releases and disposes each child, and
// disposes s last. Afterwards the content manager and bars are gone, and lookups answer empty or
// null.
TEST_F(PL2ScrollingViewTest, ReleasedItClosesAndReleasesItsContentAndAnswersNothingAfter) {
    const auto a = Content("a", 0, 0, 20, 20);
    Document(600, 600);
    mLog->clear();
    mView->Release();
    EXPECT_EQ(*mLog, (Log{"s ViewWillRelease", "a Close", "a ViewWillRelease", "a Disposed",
                          "s Disposed"}));
    EXPECT_EQ(a->mSurface(), nullptr);
    EXPECT_TRUE(a->released());
    EXPECT_EQ(mView->contentManager(), nullptr);
    EXPECT_EQ(mView->horizontalScrollbar(), nullptr);
    EXPECT_TRUE(mView->PL2Surface_getViewList().empty());
    EXPECT_EQ(mView->PL2Surface_Bounds(0), nullptr);
    EXPECT_EQ(mView->PL2Surface_focusView(), nullptr);
    EXPECT_EQ(mView->PL2Surface_FindViewByName("a", true, false), nullptr);
    EXPECT_EQ(mView->PL2Surface_RootSurface(), nullptr);
    mLog->clear();
    // Calls after Release neither log nor throw, and the document keeps its 600 x 600 size.
    mView->PL2Surface_AttachView(a);
    mView->SetupScrollbars();
    Document(10, 10);
    mView->scrollToBottom(false);
    mView->autoSizeDocumentForContent();
    mView->PL2Surface_UpdateRect(std::make_shared<PL2Rect>(0, 0, 5, 5), nullptr);
    EXPECT_FALSE(mView->DoMouseDown(5, 5));
    EXPECT_TRUE(mLog->empty());
    EXPECT_EQ(Size(*mView), "600 x 600");
}

}  // namespace
