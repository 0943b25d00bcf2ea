/*
 * Checks PL2ContainerView as the surface its subviews are placed on. Covered are its defaults and
 * its list through attach, detach, swap and removal, the rectangle of each coordinate kind, and
 * redraw requests climbing to the host. Also covered are focus, cursor and mouse queries forwarded
 * to the host, point and name lookups, highlighting and release. The fixture places container "c"
 * (60 x 40 at 100, 50) on a recording host. It clears the log and the static redraw queue so each
 * test starts with nothing recorded. View makes LoggingViews that are not yet attached, and
 * Surface hands out the container as a PL2Surface.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ContainerFakes.h"
#include "platform/desktop/MenuItem.h"
#include "platform/values/Color.h"
#include "platform/values/RuntimeException.h"
#include "toolkit/containers/PL2ContainerView.h"
#include "toolkit/geometry/PL2Point.h"
#include "toolkit/geometry/PL2Rect.h"
#include "toolkit/views/PL2CoordinateKind.h"
#include "toolkit/views/PL2FocusChangeKind.h"
#include "toolkit/views/PL2View.h"

namespace {

using container_fakes::LoggingContainer;
using toolkit::PL2ContainerView;
using toolkit::PL2Point;
using toolkit::PL2Rect;
using toolkit::PL2Surface;
using toolkit::PL2View;
using view_fakes::Describe;
using view_fakes::Log;
using view_fakes::LoggingView;
using view_fakes::RecordingSurface;

// Space-separated names in list order. An empty list gives an empty string, and a repeated view
// appears each time it is listed.
std::string Names(const std::vector<std::shared_ptr<PL2View>>& views) {
    std::string names;
    for (const auto& view : views) {
        names += (names.empty() ? "" : " ") + view->Name;
    }
    return names;
}

// A container c at (100, 50), 60 x 40, on a recording host, and views to put in it.
class PL2ContainerViewTest : public ::testing::Test {
protected:
    // The attach's events and any redraws it queued are cleared before the test runs.
    PL2ContainerViewTest() {
        mContainer->attach(mHost, false);
        mLog->clear();
        PL2View::needsDisplay().clear();
    }
    ~PL2ContainerViewTest() override { PL2View::needsDisplay().clear(); }

    // Views are made unattached. Tests place them with attach or initWithContentView.
    std::shared_ptr<LoggingView> View(const std::string& name, int64_t left = 0, int64_t top = 0,
                                      int64_t width = 20, int64_t height = 10) {
        return LoggingView::Make(mLog, name, left, top, width, height);
    }
    // The container as the surface its views are placed on.
    std::shared_ptr<PL2Surface> Surface() const { return mContainer; }

    std::shared_ptr<Log> mLog = std::make_shared<Log>();
    std::shared_ptr<RecordingSurface> mHost = std::make_shared<RecordingSurface>("host", mLog);
    std::shared_ptr<LoggingContainer> mContainer =
        LoggingContainer::Make(mLog, "c", 100, 50, 60, 40);
};

// backColor is white, but hasBackColor false means it is not filled. PaintLayer 0 paints the
// container before its subviews.
TEST_F(PL2ContainerViewTest, ANewContainerIsEmptyWhiteUnfilledAndPaintsItsLayerFirst) {
    const auto c = PL2View::Make<PL2ContainerView>();
    EXPECT_TRUE(c->subviews().empty());
    EXPECT_TRUE(c->AutoArrangeLockedViews);
    EXPECT_EQ(c->backColor.Value(), 0xFFFFFFu);
    EXPECT_FALSE(c->hasBackColor);
    EXPECT_FALSE(c->OverrideMouseEvents);
    EXPECT_EQ(c->PaintLayer, 0);
    EXPECT_EQ(c->typeNameForCoder(), "PL2ContainerView");
    EXPECT_FALSE(c->doesAcceptFocus());
    EXPECT_FALSE(c->doesHandleContextualClick());
    EXPECT_EQ(c->firstResponder(), nullptr);
}

// The container is made inactive, yet both views are opened and activated. Attaching from the
// view's side and adding from the container's side give the same events, and the views are listed
// in that order.
TEST_F(PL2ContainerViewTest, AttachedViewsAreListedOnTopOpenedAndActivatedWhateverTheContainer) {
    const auto a = View("a");
    const auto b = View("b");
    mContainer->Active(false);
    a->attach(Surface(), false);
    mContainer->initWithContentView(b);
    EXPECT_EQ(Names(mContainer->subviews()), "a b");
    EXPECT_EQ(*mLog, (Log{"a Open", "a Activate", "b Open", "b Activate"}));
    EXPECT_TRUE(a->Active());
    EXPECT_EQ(a->mSurface(), Surface());
    EXPECT_EQ(PL2View::needsDisplay().size(), 2u) << "each queued for drawing";

    // Attaching a view that is already listed adds a second entry rather than moving it.
    mContainer->PL2Surface_AttachView(a);
    EXPECT_EQ(Names(mContainer->subviews()), "a b a") << "listed twice";
    a->detach(false, false);
    EXPECT_EQ(Names(mContainer->subviews()), "b a") << "one detach takes the first entry";

    // subviews() returns a copy, so changing it leaves the container's list at two.
    auto copy = mContainer->subviews();
    copy.push_back(View("z"));
    EXPECT_EQ(mContainer->subviews().size(), 2u) << "the copy is the caller's";
}

// Before detaching, a holds the focus, the hover, the press capture and a built contextual menu.
TEST_F(PL2ContainerViewTest, DetachingEndsFocusCaptureAndHoverOnTheViewButNotItsMenu) {
    const auto a = View("a");
    a->TakesPress = true;
    a->BuildsMenu = true;
    mContainer->initWithContentView(a);
    a->changeFocus(toolkit::PL2FocusChangeKind::Focus);
    mContainer->DoMouseMove(5, 5);
    EXPECT_TRUE(mContainer->DoMouseDown(5, 5));
    platform::MenuItem menu("menu");
    EXPECT_TRUE(mContainer->DoConstructContextualMenu(menu, 5, 5));
    mLog->clear();

    a->detach(false, false);
    // a closes first. The host is then asked to give up a's focus (kind 1), and a hears LostFocus
    // only after that.
    EXPECT_EQ(*mLog, (Log{"a Close", "host ChangeFocus a 1", "a LostFocus"}))
        << "no view has the focus while the view hears it lost it";
    EXPECT_FALSE(a->hasFocus()) << "detached: no surface to ask";
    EXPECT_EQ(mHost->Focus.lock(), nullptr)
        << "forgotten, not moved on, so that attached again it does not hold it unannounced";
    mLog->clear();
    bool cancel = false;
    mContainer->DoMouseDrag(6, 6, cancel);
    mContainer->DoMouseMove(7, 7);
    // a was not dropped as the menu's builder, so the action reaches it, then c, since a does not
    // handle it.
    mContainer->DoContextualMenuAction(menu);
    EXPECT_EQ(*mLog, (Log{"c MouseDrag 6,6", "c MouseMove 7,7", "a ContextualMenuAction menu",
                          "c ContextualMenuAction menu"}))
        << "no capture, no hover; the menu still goes to the view that built it";
}

TEST_F(PL2ContainerViewTest, DetachingOrSwappingAViewThatIsNotListedLeavesTheListAlone) {
    const auto a = View("a");
    const auto stranger = View("x");
    mContainer->initWithContentView(a);
    mLog->clear();
    // Detaching an unlisted view or null, and swapping out an unlisted view, change nothing and
    // raise no events.
    mContainer->PL2Surface_DetachView(stranger);
    mContainer->PL2Surface_DetachView(nullptr);
    mContainer->PL2Surface_SwapView(View("n"), stranger);
    EXPECT_EQ(Names(mContainer->subviews()), "a");
    EXPECT_TRUE(mLog->empty());
}

TEST_F(PL2ContainerViewTest, SwappingPutsTheNewViewInTheOldOnesPlaceAndClosesTheOldTwice) {
    const auto a = View("a");
    const auto o = View("o");
    const auto b = View("b");
    for (const auto& view : {a, o, b}) {
        mContainer->initWithContentView(view);
    }
    const auto n = View("n");
    mLog->clear();
    PL2View::needsDisplay().clear();
    // o is replaced in its own slot, so order is kept: "a n b".
    mContainer->PL2Surface_SwapView(n, o);
    EXPECT_EQ(Names(mContainer->subviews()), "a n b");
    // o hears Close twice. n is opened but not activated, and nothing is queued for redraw.
    EXPECT_EQ(*mLog, (Log{"o Close", "o Close", "n Open"})) << "n is not activated";
    EXPECT_EQ(o->mSurface(), nullptr);
    EXPECT_EQ(n->mSurface(), Surface());
    EXPECT_TRUE(PL2View::needsDisplay().empty());
}

TEST_F(PL2ContainerViewTest, RemovingAllSubviewsClosesEachInOrderWithoutRedraw) {
    const auto a = View("a");
    const auto b = View("b");
    mContainer->initWithContentView(a);
    mContainer->initWithContentView(b);
    mLog->clear();
    // Each subview is closed in list order, and its surface link is cleared.
    mContainer->removeAllSubviews();
    EXPECT_EQ(*mLog, (Log{"a Close", "b Close"}));
    EXPECT_TRUE(mContainer->subviews().empty());
    EXPECT_EQ(b->mSurface(), nullptr);
}

// HostLeft and HostTop shift only the kind-3 rectangle.
TEST_F(PL2ContainerViewTest, TheRectangleOfEachKindAndViewsInNestedContainers) {
    mHost->HostLeft = 7;
    mHost->HostTop = 9;
    // Kinds 0 and 2 give the frame. Kind 1 gives null. Kind 3 adds the host's 7,9, so 100,50
    // becomes 107,59. Kinds 4, -1 and 7 throw.
    EXPECT_EQ(Describe(mContainer->PL2Surface_Bounds(0)), "100,50,60,40");
    EXPECT_EQ(mContainer->PL2Surface_Bounds(1), nullptr);
    EXPECT_EQ(Describe(mContainer->PL2Surface_Bounds(2)), "100,50,60,40");
    EXPECT_EQ(Describe(mContainer->PL2Surface_Bounds(3)), "107,59,60,40");
    for (const int64_t kind : {4, -1, 7}) {
        EXPECT_THROW(mContainer->PL2Surface_Bounds(kind), platform::TypeMismatchException) << kind;
    }

    const auto p = LoggingContainer::Make(mLog, "p", 5, 5, 200, 200);
    const auto c = LoggingContainer::Make(mLog, "c2", 10, 20, 100, 100);
    const auto v = View("v", 1, 2, 3, 4);
    p->attach(mHost, false);
    c->attach(p, false);
    v->attach(c, false);
    // Root bounds add each origin on the way up: 5+10+1=16 and 5+20+2=27. Host bounds add the
    // host's 7,9 as well, giving 23,36.
    EXPECT_EQ(Describe(v->bounds(toolkit::PL2CoordinateKind::Root)), "16,27,3,4");
    EXPECT_EQ(Describe(v->bounds(toolkit::PL2CoordinateKind::Host)), "23,36,3,4");

    const auto loose = PL2View::Make<PL2ContainerView>();
    // A container on no surface has no kind-3 rectangle.
    EXPECT_EQ(loose->PL2Surface_Bounds(3), nullptr) << "placed on nothing";
}

TEST_F(PL2ContainerViewTest, ARedrawRequestIsCutToTheContainerAndClimbsInItsSurfacesTerms) {
    // At 10 x 10, the container's own area is 0..10 on both axes.
    mContainer->resize(10, 10, false);
    struct Case {
        PL2Rect area;
        Log log;
    };
    // The first two requests are clipped to the container and shifted by its origin: -5,-5,20,20
    // becomes 0,0,10,10, then 100,50,10,10, and 2,3 becomes 102,53. An area starting at x 10
    // touches only the edge and is dropped, as is one wholly outside.
    for (const Case& c : {Case{PL2Rect(-5, -5, 20, 20), Log{"host UpdateRect 100,50,10,10"}},
                          Case{PL2Rect(2, 3, 4, 5), Log{"host UpdateRect 102,53,4,5"}},
                          Case{PL2Rect(10, 0, 5, 5), Log{}}, Case{PL2Rect(30, 30, 5, 5), Log{}}}) {
        mLog->clear();
        mContainer->PL2Surface_UpdateRect(std::make_shared<PL2Rect>(c.area), nullptr);
        EXPECT_EQ(*mLog, c.log) << c.area.description();
    }
    const auto loose = PL2View::Make<PL2ContainerView>();
    loose->resize(10, 10, false);
    // With no surface, the request goes nowhere, and nothing is checked.
    loose->PL2Surface_UpdateRect(std::make_shared<PL2Rect>(0, 0, 5, 5), nullptr);

    const auto inner = LoggingContainer::Make(mLog, "inner", 2, 2, 20, 20);
    const auto v = View("v", 1, 1, 5, 5);
    mContainer->initWithContentView(inner);
    inner->initWithContentView(v);
    mLog->clear();
    // The request climbs two levels: v at 1,1 in inner at 2,2 in c at 100,50 gives 103,53.
    v->refresh();
    EXPECT_EQ(*mLog, (Log{"host UpdateRect 103,53,5,5"}));
}

TEST_F(PL2ContainerViewTest, FocusCursorMouseAndRootAreTheSurfaces) {
    const auto a = View("a");
    mContainer->initWithContentView(a);
    mLog->clear();
    // The request is passed to the host unchanged. Focus queries then answer from the host.
    mContainer->PL2Surface_ChangeFocus(a, toolkit::PL2FocusChangeKind::Focus);
    EXPECT_EQ(*mLog, (Log{"host ChangeFocus a 0"}));
    EXPECT_TRUE(mContainer->PL2Surface_isFocusView(a));
    EXPECT_EQ(mContainer->PL2Surface_focusView(), a);
    mContainer->PL2Surface_ChangeMouseCursor(platform::Canvas::Cursor::IBeam);
    EXPECT_EQ(mLog->back(), "host ChangeMouseCursor " +
                                std::to_string(static_cast<int>(platform::Canvas::Cursor::IBeam)));

    mHost->Mouse = std::make_shared<PL2Point>(100, 60);
    // Kind 0 adds the container's origin to the host's point: 100+100 and 60+50. Kinds 1 to 3 pass
    // the host's point through, and kind 5 gives null.
    EXPECT_EQ(mContainer->PL2Surface_MousePosition(0)->description(), "200,110");
    for (const int64_t kind : {1, 2, 3}) {
        EXPECT_EQ(mContainer->PL2Surface_MousePosition(kind)->description(), "100,60") << kind;
    }
    EXPECT_EQ(mContainer->PL2Surface_MousePosition(5), nullptr);

    EXPECT_EQ(mContainer->PL2Surface_RootSurface(), mHost);
    EXPECT_EQ(mContainer->PL2Surface_ParentSurface(), mHost);
    // A container counts as its own first focus view. TranslatePoint and CreateDragObject answer
    // null.
    EXPECT_EQ(mContainer->PL2Surface_FirstFocusView(), mContainer);
    EXPECT_EQ(mContainer->PL2Surface_TranslatePoint(std::make_shared<PL2Point>(), 1, 2), nullptr);
    EXPECT_EQ(mContainer->PL2Surface_CreateDragObject(std::make_shared<PL2Rect>(), 0), nullptr);
    EXPECT_TRUE(a->isDescendantOfView(mHost));

    // A container on no surface is its own root and has no parent, focus or mouse position. A
    // focus request to it does nothing observable.
    const auto loose = PL2View::Make<PL2ContainerView>();
    EXPECT_EQ(loose->PL2Surface_RootSurface(), loose);
    EXPECT_EQ(loose->PL2Surface_ParentSurface(), nullptr);
    EXPECT_EQ(loose->PL2Surface_focusView(), nullptr);
    EXPECT_FALSE(loose->PL2Surface_isFocusView(a));
    EXPECT_EQ(loose->PL2Surface_MousePosition(0), nullptr);
    loose->PL2Surface_ChangeFocus(a, toolkit::PL2FocusChangeKind::Focus);
}

TEST_F(PL2ContainerViewTest, ItHoldsPointsOfItsSubviewsEvenBeyondItsFrameUnlessOverridden) {
    // Now framed 100..150 on both axes. wide reaches to x 90, past the left edge.
    mContainer->move(100, 100, false);
    mContainer->resize(50, 50, false);
    const auto wide = View("wide", -10, 0, 20, 20);
    wide->Visible = false;
    mContainer->initWithContentView(wide);
    // containsPoint takes outer coordinates. The hidden wide still extends the held area, and both
    // frame edges count, so 150 is in and 151 is out.
    EXPECT_TRUE(mContainer->containsPoint(95, 105)) << "a hidden subview counts";
    EXPECT_TRUE(mContainer->containsPoint(150, 150)) << "both edges of the frame";
    EXPECT_FALSE(mContainer->containsPoint(151, 150));
    mContainer->OverrideMouseEvents = true;
    // With the override on, only the frame counts, so 95,105 is no longer held.
    EXPECT_FALSE(mContainer->containsPoint(95, 105));

    // 5,5 in the container's terms lies on wide. With the second argument true the hidden view is
    // not found; with false it is.
    EXPECT_EQ(
        mContainer->PL2Surface_FindViewAtPoint(std::make_shared<PL2Point>(5, 5), true, false, 0),
        nullptr);
    EXPECT_EQ(
        mContainer->PL2Surface_FindViewAtPoint(std::make_shared<PL2Point>(5, 5), false, false, 0),
        wide);
}

TEST_F(PL2ContainerViewTest, LookupsByPointDescendIntoNestedSurfacesAndByNameDepthFirst) {
    const auto inner = LoggingContainer::Make(mLog, "inner", 10, 10, 40, 20);
    const auto deep = View("deep", 5, 5, 10, 10);
    // The later "deep" covers the whole container but is hidden. The point lookup skips it, and
    // the name search reaches the nested deep first.
    const auto later = View("deep", 0, 0, 60, 40);
    mContainer->initWithContentView(inner);
    inner->initWithContentView(deep);
    mContainer->initWithContentView(later);
    later->Visible = false;
    const auto at = std::make_shared<PL2Point>(16, 16);
    // 16,16 lies in inner (10..50, 10..30). The third argument true descends into inner to deep,
    // at 6,6 in inner's terms; false stops at inner.
    EXPECT_EQ(mContainer->PL2Surface_FindViewAtPoint(at, true, true, 0), deep);
    EXPECT_EQ(mContainer->PL2Surface_FindViewAtPoint(at, true, false, 0), inner);
    EXPECT_EQ(mContainer->PL2Surface_FindViewByName("deep", true, false), deep)
        << "a view's own views are searched before the views after it";
    EXPECT_EQ(mContainer->PL2Surface_FindViewByName("nobody", true, false), nullptr);

    // The sibling lookup returns the view's next focus view. When that is a container, the
    // container itself is returned, not a view inside it.
    deep->nextFocusView(later);
    EXPECT_EQ(mContainer->PL2Surface_FindViewSibling(deep, true, false), later);
    later->nextFocusView(inner);
    EXPECT_EQ(mContainer->PL2Surface_FindViewSibling(later, true, false), inner)
        << "a container is its own first focus view";
}

TEST_F(PL2ContainerViewTest, HighlightingAContainerHighlightsEveryViewBelowIt) {
    const auto inner = LoggingContainer::Make(mLog, "inner", 0, 0, 10, 10);
    const auto deep = View("deep");
    mContainer->initWithContentView(inner);
    inner->initWithContentView(deep);
    // Setting the flag on the container sets it on every view beneath it, at any depth.
    mContainer->highlighted(true);
    EXPECT_TRUE(inner->highlighted());
    EXPECT_TRUE(deep->highlighted());
    // Clearing inner clears deep below it, but not c above it.
    inner->highlighted(false);
    EXPECT_TRUE(mContainer->highlighted()) << "the getter reads the container's own flag";
    EXPECT_FALSE(deep->highlighted());
}

TEST_F(PL2ContainerViewTest, ReleasingDetachesAndReleasesEverySubviewAfterItsOwnEvent) {
    const auto a = View("a");
    const auto b = View("b");
    mContainer->initWithContentView(a);
    mContainer->initWithContentView(b);
    mLog->clear();
    // c hears ViewWillRelease first. Each subview is then closed, told and disposed in list order,
    // and c is disposed last.
    mContainer->Release();
    EXPECT_EQ(*mLog, (Log{"c ViewWillRelease", "a Close", "a ViewWillRelease", "a Disposed",
                          "b Close", "b ViewWillRelease", "b Disposed", "c Disposed"}));
    EXPECT_TRUE(mContainer->subviews().empty());
    EXPECT_EQ(a->mSurface(), nullptr);
    EXPECT_TRUE(a->released()) << "the container owned it";
    // After release, the container has no root surface and no first focus view, not even itself.
    EXPECT_EQ(mContainer->PL2Surface_RootSurface(), nullptr);
    EXPECT_EQ(mContainer->PL2Surface_FirstFocusView(), nullptr);
}

}  // namespace
