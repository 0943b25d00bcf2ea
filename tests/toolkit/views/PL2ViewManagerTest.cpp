/*
 * Tests the view manager as a surface for its views. It covers attach order and active state, a
 * frame and position taken from the host, and the occupied region. It also covers detaching or
 * swapping listed and unlisted views, clipping and offsetting redraw requests, nil answers without
 * a host, host answers that pass through, and Tab focus traversal. A plain PL2ViewManager is wired
 * both ways to a RecordingSurface whose log the views share. Placed builds a second manager on a
 * host with an offset, and ManagerTabTest adds a linked focus order over four views.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ViewFakes.h"
#include "platform/desktop/InputState.h"
#include "platform/desktop/Key.h"
#include "toolkit/geometry/PL2Point.h"
#include "toolkit/geometry/PL2Rect.h"
#include "toolkit/geometry/PL2Region.h"
#include "toolkit/views/PL2FocusChangeKind.h"
#include "toolkit/views/PL2View.h"
#include "toolkit/views/PL2ViewManager.h"

namespace {

using toolkit::PL2Point;
using toolkit::PL2Rect;
using toolkit::PL2View;
using toolkit::PL2ViewManager;
using view_fakes::Describe;
using view_fakes::Log;
using view_fakes::LoggingView;
using view_fakes::RecordingSurface;

// A manager on a recording host that forwards the list operations to it, as a root does.
class PL2ViewManagerTest : public ::testing::Test {
protected:
    // The manager's surface is set before UseFocusView is turned on, so nothing attached yet
    // depends on the flag.
    PL2ViewManagerTest() : mHost(std::make_shared<RecordingSurface>("host", mLog)) {
        mHost->Manager = mManager;
        mManager->setSurface(mHost);
        mManager->UseFocusView = true;
    }
    // Also resets the modifier state, since Tab sets shift through InputState and it would
    // otherwise leak into later tests.
    ~PL2ViewManagerTest() override {
        PL2View::needsDisplay().clear();
        platform::InputState::SetFromEvent(false, false, false, false, false);
    }

    // Unlike the routing fixture this keeps the log, so the attach test can see the AttachView and
    // Open entries.
    std::shared_ptr<LoggingView> Attached(const std::string& name, int64_t left, int64_t top,
                                          int64_t width, int64_t height) {
        auto view = LoggingView::Make(mLog, name, left, top, width, height);
        view->attach(mHost, false);
        return view;
    }
    // The focus view's name, or "nil" when no view has the focus.
    std::string Focus() const {
        const auto focus = mManager->FocusView();
        return focus ? focus->Name : "nil";
    }

    std::shared_ptr<Log> mLog = std::make_shared<Log>();
    std::shared_ptr<RecordingSurface> mHost;
    std::shared_ptr<PL2ViewManager> mManager = PL2ViewManager::Make();
};

// Views attached while the manager is active open active. Deactivating reaches each view, and C,
// attached afterwards, opens inactive. All three overlap, and the point lookup returns C, the last
// attached, as the top view.
TEST_F(PL2ViewManagerTest, AttachedViewsTakeTheActiveStateAndOpenInOrderTheLastOnTop) {
    mManager->DoActivate();
    const auto a = Attached("A", 0, 0, 50, 50);
    const auto b = Attached("B", 0, 0, 50, 50);
    EXPECT_TRUE(a->Active());
    EXPECT_TRUE(b->Active());
    mManager->DoDeactivate();
    const auto c = Attached("C", 0, 0, 50, 50);
    EXPECT_FALSE(c->Active());
    EXPECT_EQ(*mLog, (Log{"host AttachView A", "A Open", "host AttachView B", "B Open",
                          "A Deactivate", "B Deactivate", "host AttachView C", "C Open"}));
    EXPECT_EQ(
        mManager->PL2Surface_FindViewAtPoint(std::make_shared<PL2Point>(5, 5), true, false, 0), c);
}

// A manager whose views' space lies at (left, top) in its host's coordinates.
std::shared_ptr<PL2ViewManager> Placed(const std::shared_ptr<RecordingSurface>& host, int64_t left,
                                       int64_t top) {
    // The host's left and top become the manager's position, while its bounds start at 0,0 with
    // the host's 100x100 size.
    host->Left = left;
    host->Top = top;
    host->Width = 100;
    host->Height = 100;
    auto manager = PL2ViewManager::Make();
    host->Manager = manager;
    manager->setSurface(host);
    return manager;
}

// containsPoint takes host coordinates: 12,22 minus the offset 10,20 is 2,2, inside the invisible
// 5x5 view; 2,2 becomes -8,-18, outside it. Mouse position 7,8 comes back as 17,28 for 0, with the
// offset added, and unchanged for 2.
TEST_F(PL2ViewManagerTest, TheFrameComesFromTheHostAndPlacesTheViewsSpace) {
    const auto host = std::make_shared<RecordingSurface>("placed", mLog);
    const auto placed = Placed(host, 10, 20);
    EXPECT_EQ(Describe(placed->bounds()), "0,0,100,100");
    EXPECT_EQ(placed->position()->description(), "10,20");
    const auto hidden = LoggingView::Make(mLog, "hidden", 0, 0, 5, 5);
    hidden->Visible = false;
    hidden->attach(host, false);
    EXPECT_TRUE(placed->containsPoint(12, 22)) << "a hidden view counts";
    EXPECT_FALSE(placed->containsPoint(2, 2));
    placed->resize(300, 50);
    EXPECT_EQ(Describe(placed->bounds()), "0,0,300,50");

    host->Mouse = std::make_shared<PL2Point>(7, 8);
    EXPECT_EQ(placed->PL2Surface_MousePosition(0)->description(), "17,28");
    EXPECT_EQ(placed->PL2Surface_MousePosition(2)->description(), "7,8");
}

// With no views the region is empty. Passing true leaves out the invisible B, so its rect is just
// A. With false it spans A at 0 to 10 and B at 20 to 30, giving 0,0,30,30.
TEST_F(PL2ViewManagerTest, TheOccupiedRegionHoldsEachFrameInListOrder) {
    EXPECT_TRUE(mManager->getOccupiedRegion(true)->empty());
    Attached("A", 0, 0, 10, 10);
    const auto hidden = Attached("B", 20, 20, 10, 10);
    hidden->Visible = false;
    EXPECT_EQ(Describe(mManager->getOccupiedRegion(true)->getRect()), "0,0,10,10");
    EXPECT_EQ(Describe(mManager->getOccupiedRegion(false)->getRect()), "0,0,30,30");
}

// A view not in the list is neither detached nor replaced, and nothing reaches the host or any
// view.
TEST_F(PL2ViewManagerTest, DetachingOrSwappingAViewThatIsNotListedChangesNothing) {
    const auto a = Attached("A", 0, 0, 10, 10);
    const auto b = Attached("B", 0, 0, 10, 10);
    const auto stranger = LoggingView::Make(mLog, "stranger", 0, 0, 10, 10);
    mLog->clear();
    mManager->PL2Surface_DetachView(stranger);
    mManager->PL2Surface_SwapView(LoggingView::Make(mLog, "new", 0, 0, 1, 1), stranger);
    EXPECT_EQ(mManager->PL2Surface_getViewList(), (std::vector<std::shared_ptr<PL2View>>{a, b}));
    EXPECT_TRUE(mLog->empty());
}

// The fresh view takes A's index, so B stays on top; A logs Close twice and loses its surface,
// while the fresh view opens on the host.
TEST_F(PL2ViewManagerTest, ASwapPutsTheNewViewInTheOldOnesPlace) {
    const auto a = Attached("A", 0, 0, 10, 10);
    const auto b = Attached("B", 0, 0, 10, 10);
    const auto fresh = LoggingView::Make(mLog, "fresh", 0, 0, 10, 10);
    mLog->clear();
    mManager->PL2Surface_SwapView(fresh, a);
    EXPECT_EQ(mManager->PL2Surface_getViewList(),
              (std::vector<std::shared_ptr<PL2View>>{fresh, b}));
    EXPECT_EQ(a->mSurface(), nullptr);
    EXPECT_EQ(fresh->mSurface(), mHost);
    EXPECT_EQ(*mLog, (Log{"A Close", "A Close", "fresh Open"}));
}

// Requests are clipped to the manager's 100x100 area and then offset by its position 30,40. For
// example 90,90,20,20 clips to 90,90,10,10 and becomes 120,130,10,10. An area wholly above-left,
// or starting at x = 100 on the right edge, clips to nothing and is dropped.
TEST_F(PL2ViewManagerTest, RedrawRequestsAreCutToTheManagedAreaAndMovedIntoTheHost) {
    const auto host = std::make_shared<RecordingSurface>("placed", mLog);
    const auto placed = Placed(host, 30, 40);
    struct Case {
        std::shared_ptr<PL2Rect> area;
        Log expected;
    };
    for (const Case& c : std::vector<Case>{
             {std::make_shared<PL2Rect>(-10, -10, 5, 5), {}},
             {std::make_shared<PL2Rect>(90, 90, 20, 20), {"placed UpdateRect 120,130,10,10"}},
             {std::make_shared<PL2Rect>(100, 0, 10, 10), {}},
             {std::make_shared<PL2Rect>(0, 0, 100, 100), {"placed UpdateRect 30,40,100,100"}}}) {
        mLog->clear();
        placed->PL2Surface_UpdateRect(c.area, nullptr);
        EXPECT_EQ(*mLog, c.expected) << Describe(c.area);
    }
}

// Every query answers nil or false and every command is a no-op when the manager has no host.
TEST_F(PL2ViewManagerTest, WithoutAHostTheManagerAnswersNilAndDoesNothing) {
    const auto alone = PL2ViewManager::Make();
    EXPECT_EQ(alone->PL2Surface_Bounds(0), nullptr);
    EXPECT_EQ(alone->PL2Surface_MousePosition(0), nullptr);
    EXPECT_EQ(alone->PL2Surface_RootSurface(), nullptr);
    EXPECT_EQ(alone->PL2Surface_focusView(), nullptr);
    EXPECT_FALSE(alone->PL2Surface_isFocusView(nullptr));
    alone->PL2Surface_ChangeMouseCursor(platform::Canvas::Cursor::IBeam);
    alone->PL2Surface_ChangeFocus(nullptr, 0);
    alone->PL2Surface_UpdateRect(std::make_shared<PL2Rect>(0, 0, 1, 1), nullptr);
    EXPECT_EQ(alone->PL2Surface_CreateDragObject(nullptr, 0), nullptr);
    EXPECT_EQ(alone->PL2Surface_TranslatePoint(nullptr, 0, 0), nullptr);
}

// Kind 3 passes the host's mouse through unchanged, kind 4 gives nil, and bounds come from the
// host's default 200x100 size.
TEST_F(PL2ViewManagerTest, TheHostsAnswersPassThrough) {
    mHost->Mouse = std::make_shared<PL2Point>(7, 8);
    mManager->PL2Surface_ChangeMouseCursor(platform::Canvas::Cursor::IBeam);
    EXPECT_EQ(mManager->PL2Surface_MousePosition(3)->description(), "7,8");
    EXPECT_EQ(mManager->PL2Surface_MousePosition(4), nullptr);
    EXPECT_EQ(mManager->PL2Surface_RootSurface(), mHost);
    EXPECT_EQ(Describe(mManager->PL2Surface_Bounds(0)), "0,0,200,100");
    EXPECT_EQ(*mLog, (Log{"host ChangeMouseCursor 2"}));
}

// With UseFocusView off, focusView reports the host's focus only when it is one of the manager's
// own views. isFocusView still asks the host, so it is true even for a view from elsewhere.
TEST_F(PL2ViewManagerTest, WithoutUseFocusViewOnlyItsOwnViewsCount) {
    mManager->UseFocusView = false;
    const auto a = Attached("A", 0, 0, 10, 10);
    const auto elsewhere = LoggingView::Make(mLog, "elsewhere", 0, 0, 1, 1);
    mHost->Focus = elsewhere;
    EXPECT_EQ(mManager->PL2Surface_focusView(), nullptr);
    EXPECT_TRUE(mManager->PL2Surface_isFocusView(elsewhere)) << "the host is asked";
    mHost->Focus = a;
    EXPECT_EQ(mManager->PL2Surface_focusView(), a);
}

// Tab and Shift+Tab over A -> B -> C -> D, where B refuses the focus.
class ManagerTabTest : public PL2ViewManagerTest {
protected:
    // Links A, B, C and D both ways in list order, with only B refusing the focus, then clears the
    // attach entries from the log.
    ManagerTabTest() {
        for (const char* name : {"A", "B", "C", "D"}) {
            mViews.push_back(Attached(name, 0, 0, 10, 10));
            mViews.back()->AcceptFocus(std::string(name) != "B");
        }
        for (size_t i = 0; i + 1 < mViews.size(); ++i) {
            mViews[i]->nextFocusView(mViews[i + 1]);
            mViews[i + 1]->previousFocusView(mViews[i]);
        }
        mLog->clear();
    }
    // Sets shift as the only modifier, sends a Tab key through the manager, and returns the name
    // of the view that ends up focused.
    std::string Tab(bool shift) {
        platform::InputState::SetFromEvent(shift, false, false, false, false);
        mManager->DoKeyDown(platform::Key::Text(platform::Key::Tab));
        return Focus();
    }

    std::vector<std::shared_ptr<LoggingView>> mViews;
};

// From A, Tab skips B to C, then goes to D; shift-Tab goes back to C and then to A, skipping B.
// Shift-Tab from A, which has no previous view, leaves nothing focused, and Tab with no focus view
// moves nothing.
TEST_F(ManagerTabTest, TabSkipsAViewThatRefusesTheFocusAndShiftTabGoesBack) {
    mManager->changeFocus(mViews[0], toolkit::PL2FocusChangeKind::Focus);
    EXPECT_EQ(Tab(false), "C");
    EXPECT_EQ(Tab(false), "D");
    EXPECT_EQ(Tab(true), "C");
    EXPECT_EQ(Tab(true), "A");
    EXPECT_EQ(Tab(true), "nil") << "past the start of the order no view has the focus";
    EXPECT_EQ(Tab(false), "nil") << "without a focus view Tab moves nothing";
}

// The repeated Focus and the GiveUp on the view that already has the focus add no host entries.
// The Tab first offers the key to A, then moves the focus in two host calls: nil first, then C.
TEST_F(ManagerTabTest, EachMoveRecordsNoViewFirstAndKindZeroForTheCurrentViewIsNothing) {
    mManager->changeFocus(mViews[0], toolkit::PL2FocusChangeKind::Focus);
    mManager->changeFocus(mViews[0], toolkit::PL2FocusChangeKind::Focus);
    mManager->changeFocus(mViews[0], toolkit::PL2FocusChangeKind::GiveUp);
    Tab(false);
    EXPECT_EQ(*mLog, (Log{"host ChangeFocus A 0", "A KeyDown \t", "host ChangeFocus nil 0",
                          "host ChangeFocus C 0"}));
}

// In the loop A → B → C → D → A only A accepts, so the search comes back to A and focuses it
// again, again recording nil first.
TEST_F(ManagerTabTest, AnOrderThatComesBackToTheFocusViewGivesItTheFocusAgain) {
    mViews[3]->nextFocusView(mViews[0]);
    mViews[2]->AcceptFocus(false);
    mViews[3]->AcceptFocus(false);
    mManager->changeFocus(mViews[0], toolkit::PL2FocusChangeKind::Focus);
    mLog->clear();
    EXPECT_EQ(Tab(false), "A");
    EXPECT_EQ(*mLog, (Log{"A KeyDown \t", "host ChangeFocus nil 0", "host ChangeFocus A 0"}));
}

// The search must stop even though the order cycles forever among views that all refuse.
TEST_F(ManagerTabTest, AnOrderThatCyclesWithoutTheFocusViewEndsWithoutFocus) {
    // A -> B -> C -> D -> B: none of B, C and D accepts the focus.
    mViews[3]->nextFocusView(mViews[1]);
    mViews[2]->AcceptFocus(false);
    mViews[3]->AcceptFocus(false);
    mManager->changeFocus(mViews[0], toolkit::PL2FocusChangeKind::Focus);
    EXPECT_EQ(Tab(false), "nil");
}

// The stray view belongs to no surface, so the search ends there without focus, even though C
// after it would accept.
TEST_F(ManagerTabTest, AViewOnNoSurfaceInTheOrderEndsTheSearchWithoutFocus) {
    const auto stray = LoggingView::Make(mLog, "stray", 0, 0, 1, 1);
    mViews[0]->nextFocusView(stray);
    stray->nextFocusView(mViews[2]);
    mManager->changeFocus(mViews[0], toolkit::PL2FocusChangeKind::Focus);
    EXPECT_EQ(Tab(false), "nil");
}

// A handles the Tab itself, so the focus stays on A and the manager never sees either key.
TEST_F(ManagerTabTest, AKeyTheFocusViewTakesNeverReachesTheManager) {
    mManager->changeFocus(mViews[0], toolkit::PL2FocusChangeKind::Focus);
    mViews[0]->HandlesKeys = true;
    mLog->clear();
    EXPECT_TRUE(mManager->DoKeyDown(platform::Key::Text(platform::Key::Tab)));
    EXPECT_TRUE(mManager->DoKeyDown("q"));
    EXPECT_EQ(Focus(), "A");
    EXPECT_EQ(*mLog, (Log{"A KeyDown \t", "A KeyDown q"}));
}

}  // namespace
