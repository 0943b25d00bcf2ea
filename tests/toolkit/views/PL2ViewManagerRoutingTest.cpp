/*
 * Tests how a view manager routes pointer, wheel, contextual-menu, key, focus, close, drop, paint
 * and resize events among its attached views and itself. Each test attaches logging views to a
 * recording host through the fixture and drives the manager's Do entry points. It then compares
 * the shared log, one "name Event args" entry per call, against the exact expected order.
 * RecordingManager writes its own events into that same log under a "manager" prefix and returns
 * Answer from every boolean handler. That shows both when an event falls through to the manager
 * and what the Do call then reports.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ViewFakes.h"
#include "platform/desktop/MenuItem.h"
#include "support/RecordingGraphics.h"
#include "toolkit/drawing/PL2Graphics.h"
#include "toolkit/geometry/PL2Pinning.h"
#include "toolkit/geometry/PL2Rect.h"
#include "toolkit/views/PL2DragObject.h"
#include "toolkit/views/PL2FocusChangeKind.h"
#include "toolkit/views/PL2View.h"
#include "toolkit/views/PL2ViewManager.h"
#include "toolkit/views/Plinth2ViewEngine.h"

namespace {

using toolkit::PL2Rect;
using toolkit::PL2View;
using toolkit::PL2ViewManager;
using view_fakes::Log;
using view_fakes::LoggingView;
using view_fakes::RecordingSurface;

// A manager that logs its own events as "manager Event args" and answers as told.
class RecordingManager : public PL2ViewManager {
public:
    // Shared with the views so manager and view entries interleave in one ordered list; Note
    // dereferences it, so it must be set before any handler runs, as the fixture constructor does.
    std::shared_ptr<Log> log;
    // Returned by every boolean handler below; left false, a fall-through makes the Do call report
    // the event as not handled.
    bool Answer = false;

protected:
    void Note(const std::string& entry) { log->push_back("manager " + entry); }
    // Formats a point as "x,y", so At(5, 5) gives "5,5" in the log.
    static std::string At(int64_t x, int64_t y) {
        return std::to_string(x) + "," + std::to_string(y);
    }
    void Activate() override { Note("Activate"); }
    // The quitting flag is ignored, so the manager's entry carries no argument while the views log
    // "quitting" or "closing".
    bool CancelClose(bool /*appQuitting*/) override {
        Note("CancelClose");
        return Answer;
    }
    void Close() override { Note("Close"); }
    bool ConstructContextualMenu(platform::MenuItem& /*base*/, int64_t x, int64_t y) override {
        Note("ConstructContextualMenu " + At(x, y));
        return Answer;
    }
    bool ContextualMenuAction(platform::MenuItem& item) override {
        Note("ContextualMenuAction " + item.Text());
        return Answer;
    }
    void DropObject(const std::shared_ptr<toolkit::PL2DragObject>& /*object*/,
                    int64_t /*action*/) override {
        Note("DropObject");
    }
    void GotFocus() override { Note("GotFocus"); }
    bool KeyDown(const std::string& key) override {
        Note("KeyDown " + key);
        return Answer;
    }
    void LostFocus() override { Note("LostFocus"); }
    bool MouseDown(int64_t x, int64_t y) override {
        Note("MouseDown " + At(x, y));
        return Answer;
    }
    void MouseDrag(int64_t x, int64_t y) override { Note("MouseDrag " + At(x, y)); }
    void MouseExit() override { Note("MouseExit"); }
    void MouseMove(int64_t x, int64_t y) override { Note("MouseMove " + At(x, y)); }
    void MouseUp(int64_t x, int64_t y) override { Note("MouseUp " + At(x, y)); }
    bool MouseWheel(int64_t x, int64_t y, int64_t /*deltaX*/, int64_t /*deltaY*/) override {
        Note("MouseWheel " + At(x, y));
        return Answer;
    }
    void Resized(const std::shared_ptr<PL2Rect>& oldBounds) override {
        Note("Resized " + view_fakes::Describe(oldBounds));
    }
    void Resizing(const std::shared_ptr<PL2Rect>& oldBounds) override {
        Note("Resizing " + view_fakes::Describe(oldBounds));
    }
};

// Wires a RecordingManager to a recording host both ways, with UseFocusView on so key and focus
// tests go through the manager's own focus view.
class ManagerRoutingTest : public ::testing::Test {
protected:
    // mHost's initializer reads mLog, which works only because mLog is declared before mHost; the
    // body runs after mManager exists, so its log can be set before anything is attached.
    ManagerRoutingTest() : mHost(std::make_shared<RecordingSurface>("host", mLog)) {
        mManager->log = mLog;
        mManager->UseFocusView = true;
        mHost->Manager = mManager;
        mManager->setSurface(mHost);
    }
    // Clears the class-wide redraw queue so requests made here do not carry into the next test.
    ~ManagerRoutingTest() override { PL2View::needsDisplay().clear(); }

    // Clears the log after attaching, so the attach and Open entries never appear in a test's
    // expectations.
    std::shared_ptr<LoggingView> Attached(const std::string& name, int64_t left, int64_t top,
                                          int64_t width, int64_t height) {
        auto view = LoggingView::Make(mLog, name, left, top, width, height);
        view->attach(mHost, false);
        mLog->clear();
        return view;
    }

    std::shared_ptr<Log> mLog = std::make_shared<Log>();
    std::shared_ptr<RecordingSurface> mHost;
    std::shared_ptr<RecordingManager> mManager = PL2ViewManager::Make<RecordingManager>();
};

// A takes the press, so the drag to 120,-5, outside every view, and the release over B still go to
// A. After the release, hover tracking resumes: B at left 100 gets MouseEnter and MouseMove 10,10,
// since 110 - 100 = 10.
TEST_F(ManagerRoutingTest, APressTakenByOneViewKeepsItsDragsAndReleaseWhereverThePointerGoes) {
    const auto a = Attached("A", 0, 0, 50, 50);
    const auto b = Attached("B", 100, 0, 50, 50);
    a->TakesPress = true;
    // True because the view under the press took it, not because of the manager's Answer.
    EXPECT_TRUE(mManager->DoMouseDown(10, 10));
    mManager->DoMouseDrag(60, 20);
    mManager->DoMouseDrag(120, -5);
    mManager->DoMouseUp(110, 10);
    EXPECT_EQ(*mLog, (Log{"A MouseDown 10,10", "A MouseDrag 60,20", "A MouseDrag 120,-5",
                          "A MouseUp 110,10", "B MouseEnter", "B MouseMove 10,10"}));
    mLog->clear();
    mManager->DoMouseUp(5, 5);
    EXPECT_EQ(*mLog, (Log{"manager MouseUp 5,5"})) << "no capture: no hover tracking either";
}

// "top" was attached after "below" and so lies above it; "hidden" is above both but invisible and
// is passed over. The disabled top view still takes the hit, which hides "below" from the press.
// The press and its drag then go to the manager, whose false Answer is returned.
TEST_F(ManagerRoutingTest, ADisabledTopViewTakesTheHitAndThePressGoesToTheManager) {
    const auto below = Attached("below", 0, 0, 50, 50);
    below->TakesPress = true;
    const auto top = Attached("top", 0, 0, 50, 50);
    top->TakesPress = true;
    top->Enabled = false;
    const auto hidden = Attached("hidden", 0, 0, 50, 50);
    hidden->TakesPress = true;
    hidden->Visible = false;
    EXPECT_FALSE(mManager->DoMouseDown(5, 5));
    mManager->DoMouseDrag(6, 6);
    EXPECT_EQ(*mLog, (Log{"manager MouseDown 5,5", "manager MouseDrag 6,6"}));
}

// A cancels the drag on the first one, and the release reaches A at once at 2,2. Later drags reach
// neither A nor the manager. The final release at 4,4 then only starts hover tracking on A.
TEST_F(ManagerRoutingTest, ACancelledDragStopsReachingTheCapturedViewAndTheManager) {
    const auto a = Attached("A", 0, 0, 50, 50);
    a->TakesPress = true;
    a->CancelsDrag = true;
    mManager->DoMouseDown(1, 1);
    mManager->DoMouseDrag(2, 2);
    mManager->DoMouseDrag(3, 3);
    mManager->DoMouseDrag(4, 4);
    mManager->DoMouseUp(4, 4);
    EXPECT_EQ(*mLog, (Log{"A MouseDown 1,1", "A MouseDrag 2,2", "A MouseUp 2,2", "A MouseEnter",
                          "A MouseMove 4,4"}))
        << "the release reaches the view once, early";
}

// While the engine holds a current drag object, drags call its ContinueDragTracking instead of
// reaching the captured view.
TEST_F(ManagerRoutingTest, ATrackedDragObjectTakesTheDragsInstead) {
    struct Tracked : toolkit::PL2DragObject {
        int Continued = 0;
        void ContinueDragTracking() override { ++Continued; }
    };
    const auto drag = std::make_shared<Tracked>();
    const auto a = Attached("A", 0, 0, 50, 50);
    a->TakesPress = true;
    mManager->DoMouseDown(1, 1);
    toolkit::Plinth2ViewEngine::PL2CurrentDragObject(drag);
    mManager->DoMouseDrag(2, 2);
    // Cleared before the assertions so a failure cannot leave an engine-wide drag object set for
    // later tests.
    toolkit::Plinth2ViewEngine::PL2CurrentDragObject(nullptr);
    EXPECT_EQ(drag->Continued, 1);
    EXPECT_EQ(*mLog, (Log{"A MouseDown 1,1"}));
}

// A spans 0 to 50 and B 40 to 90, so at 45 both contain the point and B, attached later, wins. The
// move is given in B's coordinates, 45 - 40 = 5. At 200,10 no view is hit, so the move goes to the
// manager after B exits.
TEST_F(ManagerRoutingTest, TheHoverExitsTheOldViewBeforeEnteringTheNew) {
    Attached("A", 0, 0, 50, 50);
    Attached("B", 40, 0, 50, 50);
    mManager->DoMouseMove(10, 10);
    mManager->DoMouseMove(20, 10);
    mManager->DoMouseMove(45, 10);
    mManager->DoMouseMove(200, 10);
    mManager->DoMouseMove(30, 30);
    mManager->DoMouseExit();
    EXPECT_EQ(*mLog,
              (Log{"A MouseEnter", "A MouseMove 10,10", "A MouseMove 20,10", "A MouseExit",
                   "B MouseEnter", "B MouseMove 5,10", "B MouseExit", "manager MouseMove 200,10",
                   "A MouseEnter", "A MouseMove 30,30", "A MouseExit", "manager MouseExit"}));
}

// The wheel at 45,5 hits B, which takes it, so the call is true. At 5,5 A declines, and the
// manager hears it and answers false. The menu built at 45,5 is offered to B, and B is remembered
// for actions. Each action goes to B and then the manager while B refuses. Once B handles one, B
// is forgotten and later actions reach only the manager.
TEST_F(ManagerRoutingTest, TheWheelAndContextualMenusGoToTheViewUnderThePointer) {
    const auto a = Attached("A", 0, 0, 50, 50);
    const auto b = Attached("B", 40, 0, 50, 50);
    b->TakesWheel = true;
    platform::MenuItem base;
    platform::MenuItem chosen("Open");
    EXPECT_TRUE(mManager->DoMouseWheel(45, 5, 0, 1));
    EXPECT_FALSE(mManager->DoMouseWheel(5, 5, 0, 1));
    EXPECT_FALSE(mManager->DoConstructContextualMenu(base, 45, 5));
    EXPECT_FALSE(mManager->DoContextualMenuAction(chosen));
    EXPECT_FALSE(mManager->DoContextualMenuAction(chosen)) << "a refusing view stays remembered";
    b->HandlesMenuAction = true;
    EXPECT_TRUE(mManager->DoContextualMenuAction(chosen));
    EXPECT_FALSE(mManager->DoContextualMenuAction(chosen)) << "forgotten once it handled one";
    mManager->DoConstructContextualMenu(base, 300, 5);
    mManager->DoContextualMenuAction(chosen);
    EXPECT_EQ(*mLog,
              (Log{"B MouseWheel 5,5 0,1", "A MouseWheel 5,5 0,1", "manager MouseWheel 5,5",
                   "B ConstructContextualMenu 5,5", "B ContextualMenuAction Open",
                   "manager ContextualMenuAction Open", "B ContextualMenuAction Open",
                   "manager ContextualMenuAction Open", "B ContextualMenuAction Open",
                   "manager ContextualMenuAction Open", "manager ConstructContextualMenu 300,5",
                   "manager ContextualMenuAction Open"}));
}

// Without a focus view only the manager hears a key. With A focused but declining, the manager is
// asked next and its Answer, true, is returned. Once A handles the key, the manager is not asked.
TEST_F(ManagerRoutingTest, KeysGoToTheFocusViewThenTheManager) {
    const auto a = Attached("A", 0, 0, 50, 50);
    EXPECT_FALSE(mManager->DoKeyDown("x")) << "without a focus view only the manager hears it";
    // Focusing A logs a host ChangeFocus entry, cleared next so only key entries remain.
    mManager->changeFocus(a, toolkit::PL2FocusChangeKind::Focus);
    mLog->clear();
    mManager->Answer = true;
    EXPECT_TRUE(mManager->DoKeyDown("y"));
    a->HandlesKeys = true;
    EXPECT_TRUE(mManager->DoKeyDown("z"));
    EXPECT_EQ(*mLog, (Log{"A KeyDown y", "manager KeyDown y", "A KeyDown z"}));
}

// Views are asked in list order and the first refusal ends the walk: C and the manager are never
// asked, and the call returns true. When every view agrees, the manager is asked last and its
// Answer decides the result.
TEST_F(ManagerRoutingTest, TheFirstViewThatRefusesToCloseEndsTheQuestion) {
    const auto a = Attached("A", 0, 0, 1, 1);
    const auto b = Attached("B", 0, 0, 1, 1);
    Attached("C", 0, 0, 1, 1);
    b->RefusesClose = true;
    EXPECT_TRUE(mManager->DoCancelClose(true));
    b->RefusesClose = false;
    mManager->Answer = true;
    EXPECT_TRUE(mManager->DoCancelClose(false));
    EXPECT_EQ(*mLog,
              (Log{"A CancelClose quitting", "B CancelClose quitting", "A CancelClose closing",
                   "B CancelClose closing", "C CancelClose closing", "manager CancelClose"}));
    (void)a;
}

// Removes another view of its manager's list when it is closed.
class MeddlingView : public LoggingView {
public:
    using LoggingView::LoggingView;
    std::shared_ptr<PL2View> Victim;

protected:
    // Logs the close first, then removes its victim; std::exchange empties Victim first, so only
    // the first Close removes anything.
    void Close() override {
        LoggingView::Close();
        if (Victim) {
            std::exchange(Victim, nullptr)->removeFromSuperview();
        }
    }
};

// M is hovered and holds the press, and B has the focus. Close ends the hover, then the focus,
// then closes the views in list order. M's Close removes C, so C closes and is detached through
// the host before B is closed. C is not closed a second time, and the manager closes last.
// Afterwards the list is empty and no view or the manager has a surface. The capture still holds:
// a later release goes to M, and the move that follows goes to the manager, since no view is left
// to hover.
TEST_F(ManagerRoutingTest, CloseEndsHoverAndFocusAndDetachesEveryViewButKeepsTheCapture) {
    const auto meddler = PL2View::Make<MeddlingView>(mLog);
    meddler->Name = "M";
    meddler->resize(50, 50, false);
    meddler->TakesPress = true;
    meddler->attach(mHost, false);
    const auto b = Attached("B", 60, 0, 10, 10);
    const auto c = Attached("C", 80, 0, 10, 10);
    meddler->Victim = c;
    mManager->DoMouseMove(5, 5);
    mManager->DoMouseDown(5, 5);
    mManager->changeFocus(b, toolkit::PL2FocusChangeKind::Focus);
    mLog->clear();
    mManager->DoClose();
    EXPECT_TRUE(mManager->PL2Surface_getViewList().empty());
    EXPECT_EQ(mManager->mSurface(), nullptr);
    for (const auto& view : std::vector<std::shared_ptr<PL2View>>{meddler, b, c}) {
        EXPECT_EQ(view->mSurface(), nullptr) << view->Name;
    }
    EXPECT_EQ(*mLog, (Log{"M MouseExit", "host ChangeFocus nil 0", "M Close", "C Close",
                          "host DetachView C", "B Close", "manager Close"}));
    mLog->clear();
    mManager->DoMouseUp(7, 7);
    EXPECT_EQ(*mLog, (Log{"M MouseUp 7,7", "manager MouseMove 7,7"}));
}

// With nothing hovered the first drop goes to the manager. Once A is hovered and has seen
// DragEnter, the next drop goes to A. The drop after that reaches neither A nor the manager.
TEST_F(ManagerRoutingTest, ADropGoesToTheHoveredViewElseToTheManager) {
    const auto a = Attached("A", 0, 0, 50, 50);
    a->AcceptsDrag = true;
    const auto drag = std::make_shared<toolkit::PL2DragObject>();
    mManager->DoDropObject(drag, 1);
    mManager->DoMouseMove(5, 5);
    a->DoDragEnter(drag, 1);
    mManager->DoDropObject(drag, 2);
    mManager->DoDropObject(drag, 3);
    EXPECT_EQ(*mLog, (Log{"manager DropObject", "A MouseEnter", "A MouseMove 5,5", "A DragEnter 1",
                          "A DropObject 2"}));
}

// GotFocus with no focus view hands the focus to the first view in the list, A. After focus moves
// to B, losing and regaining the manager's focus changes no view's focus, so B keeps it.
TEST_F(ManagerRoutingTest, FocusInGivesTheFirstViewTheFocusOnlyWhenNoViewHasIt) {
    const auto a = Attached("A", 0, 0, 1, 1);
    const auto b = Attached("B", 0, 0, 1, 1);
    mManager->DoGotFocus();
    EXPECT_EQ(mManager->FocusView(), a) << "whether or not it accepts the focus";
    mManager->changeFocus(b, toolkit::PL2FocusChangeKind::Focus);
    mManager->DoLostFocus();
    mManager->DoGotFocus();
    EXPECT_EQ(mManager->FocusView(), b) << "coming back keeps the user's place";
    EXPECT_EQ(*mLog, (Log{"manager GotFocus", "host ChangeFocus A 0", "host ChangeFocus B 0",
                          "manager LostFocus", "manager GotFocus"}));
}

// With no views the walks reach only the manager, and doesAcceptFocus is false. With views,
// EnableMenuItems and Deactivate reach each view in list order and log no manager entry.
// doesAcceptFocus becomes true once one view, B, accepts the focus.
TEST_F(ManagerRoutingTest, WalksReachEveryViewAndAnEmptyListOnlyTheManager) {
    mManager->DoActivate();
    EXPECT_FALSE(mManager->doesAcceptFocus());
    mManager->DoGotFocus();
    EXPECT_EQ(*mLog, (Log{"manager Activate", "manager GotFocus"}));
    mLog->clear();
    const auto a = Attached("A", 0, 0, 1, 1);
    const auto b = Attached("B", 0, 0, 1, 1);
    b->AcceptFocus(true);
    EXPECT_TRUE(mManager->doesAcceptFocus());
    mManager->DoEnableMenuItems();
    mManager->DoDeactivate();
    EXPECT_EQ(*mLog,
              (Log{"A EnableMenuItems", "B EnableMenuItems", "A Deactivate", "B Deactivate"}));
    (void)a;
}

// The area 40,40 to 70,70 meets B (50 to 60) but not A (0 to 10), so only B paints, given its own
// frame. The area 20,20 to 25,25 meets no view, yet the call still returns true.
TEST_F(ManagerRoutingTest, PaintingCompositesTheViewsThatMeetTheArea) {
    Attached("A", 0, 0, 10, 10);
    Attached("B", 50, 50, 10, 10);
    toolkit::PL2Graphics g(std::make_shared<testing_support::RecordingGraphics>());
    EXPECT_TRUE(mManager->DoPaintRect(g, std::make_shared<PL2Rect>(40, 40, 30, 30)));
    EXPECT_TRUE(mManager->DoPaintRect(g, std::make_shared<PL2Rect>(20, 20, 5, 5)));
    EXPECT_EQ(*mLog, (Log{"B PaintRect 50,50,10,10", "B Paint"}));
}

// The manager grows from 200x100 to 300x150, a width change of 100, and P is pinned on the right,
// so its left moves 10 → 110. P is still at 10 when Resizing reaches it and at 110 by Resized, and
// in each walk the views are told before the manager.
TEST_F(ManagerRoutingTest, AResizeMovesThePinnedViewsByTheChangeOfTheManagersFrame) {
    const auto pinned = Attached("P", 10, 10, 50, 20);
    pinned->Pinning->Right = true;
    const auto before = mManager->bounds();
    mManager->resize(300, 150);
    mManager->DoResizing(before);
    mManager->DoResized(mManager->bounds());
    EXPECT_EQ(view_fakes::Describe(pinned->frame()), "110,10,50,20");
    EXPECT_EQ(*mLog, (Log{"P Resizing 10,10,50,20", "manager Resizing 0,0,200,100",
                          "P Resized 110,10,50,20", "manager Resized 0,0,300,150"}));
}

}  // namespace
