/*
 * Drives PL2View's Do... entry points through LoggingView, which logs "name Event args" for each
 * event that reaches it, so each test checks which events got through and in what order. The cases
 * cover how a disabled view filters input, the Active flag, cancelled drags, contextual clicks,
 * the drag enter, over, exit and drop sequence, the Escape and Return button hook, and focus event
 * codes. The fixture's view "A" spans 0,0 to 50,50, and its destructor resets the input modifiers
 * some tests set.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ViewFakes.h"
#include "platform/desktop/InputState.h"
#include "platform/desktop/Key.h"
#include "platform/desktop/MenuItem.h"
#include "toolkit/events/PL2EventCode.h"
#include "toolkit/geometry/PL2Rect.h"
#include "toolkit/views/PL2ButtonKeyHook.h"
#include "toolkit/views/PL2DragObject.h"
#include "toolkit/views/PL2View.h"

namespace {

using platform::Key;
using toolkit::PL2ButtonKeyHook;
using toolkit::PL2View;
using view_fakes::Log;
using view_fakes::LoggingView;

class PL2ViewDispatchTest : public ::testing::Test {
protected:
    ~PL2ViewDispatchTest() override {
        platform::InputState::SetFromEvent(false, false, false, false, false);
    }

    std::shared_ptr<Log> mLog = std::make_shared<Log>();
    std::shared_ptr<LoggingView> mView = LoggingView::Make(mLog, "A", 0, 0, 50, 50);
    std::shared_ptr<toolkit::PL2DragObject> mDrag = std::make_shared<toolkit::PL2DragObject>();
};

TEST_F(PL2ViewDispatchTest, ADisabledViewRefusesInputButStillHearsLifecycleEvents) {
    mView->Enabled = false;
    // Every flag that lets the view take an event is on, so each refusal below comes from the view
    // being disabled.
    mView->TakesPress = mView->HandlesKeys = mView->TakesWheel = true;
    mView->AcceptsDrag = mView->BuildsMenu = mView->HandlesMenuAction = true;
    platform::MenuItem menu;
    const std::vector<std::pair<std::string, std::function<bool()>>> refused = {
        {"DoMouseDown", [&] { return mView->DoMouseDown(1, 1); }},
        {"DoMouseWheel", [&] { return mView->DoMouseWheel(1, 1, 0, 1); }},
        {"DoKeyDown", [&] { return mView->DoKeyDown("a"); }},
        {"DoKeyDown Return", [&] { return mView->DoKeyDown(Key::Text(Key::Return)); }},
        {"DoKeyDown Escape", [&] { return mView->DoKeyDown(Key::Text(Key::Escape)); }},
        {"DoDragEnter", [&] { return mView->DoDragEnter(mDrag, 1); }},
        {"DoConstructContextualMenu", [&] { return mView->DoConstructContextualMenu(menu, 1, 1); }},
        {"DoContextualMenuAction", [&] { return mView->DoContextualMenuAction(menu); }},
    };
    // The hook would press a button for Return and Escape, yet the disabled view still answers
    // false for both.
    PL2ButtonKeyHook::Scope pushes([](const auto&) { return true; },
                                   [](const auto&) { return true; });
    for (const auto& [name, dispatch] : refused) {
        EXPECT_FALSE(dispatch()) << name;
    }
    bool cancel = false;
    // None of these input events, GotFocus included, reach a disabled view.
    mView->DoMouseDrag(1, 1, cancel);
    mView->DoMouseUp(1, 1);
    mView->DoMouseEnter();
    mView->DoMouseMove(1, 1);
    mView->DoMouseExit();
    mView->DoEnableMenuItems();
    mView->DoGotFocus();
    EXPECT_TRUE(mLog->empty());

    // LostFocus and the lifecycle events still reach the disabled view, in the order sent.
    mView->DoLostFocus();
    mView->DoActivate();
    mView->DoDeactivate();
    mView->DoClose();
    mView->DoCancelClose(false);
    mView->DoOpen();
    mView->DoMoved();
    mView->DoResizing(mView->frame());
    mView->DoResized(mView->frame());
    mView->DoMaximize();
    mView->DoMinimize();
    mView->DoRestore();
    EXPECT_EQ(*mLog, (Log{"A LostFocus", "A Activate", "A Deactivate", "A Close",
                          "A CancelClose closing", "A Open", "A Moved", "A Resizing 0,0,50,50",
                          "A Resized 0,0,50,50", "A Maximize", "A Minimize", "A Restore"}));
}

TEST_F(PL2ViewDispatchTest, ActivationSetsTheActiveFlagBeforeTheEvent) {
    // Activate sets the Active flag and Deactivate clears it.
    mView->DoActivate();
    EXPECT_TRUE(mView->Active());
    mView->DoDeactivate();
    EXPECT_FALSE(mView->Active());
}

TEST_F(PL2ViewDispatchTest, ACancelledDragDeliversItsReleaseAtOnceAndOnlyOnce) {
    mView->TakesPress = true;
    mView->CancelsDrag = true;
    ASSERT_TRUE(mView->DoMouseDown(5, 5));
    bool cancel = false;
    // The view cancels inside its drag handler; cancel is raised on the next drag report, and the
    // release is delivered at once at the last drag point 7,8.
    mView->DoMouseDrag(7, 8, cancel);
    EXPECT_FALSE(cancel) << "the first report after the cancel says nothing yet";
    mView->DoMouseDrag(9, 9, cancel);
    EXPECT_TRUE(cancel);
    // This later release at 20,20 adds nothing to the log.
    mView->DoMouseUp(20, 20);
    EXPECT_EQ(*mLog, (Log{"A MouseDown 5,5", "A MouseDrag 7,8", "A MouseUp 7,8"}));
    EXPECT_FALSE(mView->MouseUpCalled());
    EXPECT_TRUE(mView->CancelDragging) << "until the next press";
    mView->CancelsDrag = false;
    // The next press clears CancelDragging.
    mView->DoMouseDown(1, 1);
    EXPECT_FALSE(mView->CancelDragging);
}

TEST_F(PL2ViewDispatchTest, AContextualClickReachesOnlyAViewThatHandlesThem) {
    mView->TakesPress = true;
    mView->CancelDragging = true;
    // These modifiers make the press a contextual click, which this view does not handle, so it is
    // refused before any flag changes or logging.
    platform::InputState::SetFromEvent(false, false, false, true, true);
    EXPECT_FALSE(mView->DoMouseDown(1, 1));
    EXPECT_TRUE(mView->CancelDragging) << "a refused contextual click changes nothing";
    EXPECT_TRUE(mLog->empty());

    class Contextual : public LoggingView {
    public:
        using LoggingView::LoggingView;
        // Claiming contextual clicks lets the same kind of press through to MouseDown.
        bool doesHandleContextualClick() const override { return true; }
    };
    const auto contextual = PL2View::Make<Contextual>(mLog);
    contextual->Name = "C";
    contextual->TakesPress = true;
    EXPECT_TRUE(contextual->DoMouseDown(2, 3));
    EXPECT_EQ(*mLog, (Log{"C MouseDown 2,3"}));
}

TEST_F(PL2ViewDispatchTest, APressClearsTheGestureFlagsEvenUnanswered) {
    const auto plain = PL2View::Make<PL2View>();
    plain->CancelDragging = true;
    // A press clears CancelDragging even on a view that does not take it.
    EXPECT_FALSE(plain->DoMouseDown(1, 1));
    EXPECT_FALSE(plain->CancelDragging);
}

TEST_F(PL2ViewDispatchTest, ADragIsOverTheViewOnlyAfterItsEnterWasAccepted) {
    // A refused enter is still logged, but the over, exit and drop that follow are not delivered.
    EXPECT_FALSE(mView->DoDragEnter(mDrag, 4));
    EXPECT_FALSE(mView->DoDragOver(1, 1, mDrag, 4));
    mView->DoDragExit(mDrag, 4);
    mView->DoDropObject(mDrag, 4);
    EXPECT_EQ(*mLog, (Log{"A DragEnter 4"}));
    mLog->clear();

    mView->AcceptsDrag = true;
    EXPECT_TRUE(mView->DoDragEnter(mDrag, 4));
    EXPECT_TRUE(mView->IsDragOver());
    EXPECT_TRUE(mView->DoDragOver(2, 3, mDrag, 4));
    // Exit clears IsDragOver, so the drop after it is not delivered; a fresh enter for 5 lets the
    // next drop through, which ends the drag.
    mView->DoDragExit(mDrag, 4);
    EXPECT_FALSE(mView->IsDragOver());
    mView->DoDropObject(mDrag, 4);
    EXPECT_TRUE(mView->DoDragEnter(mDrag, 5));
    mView->DoDropObject(mDrag, 5);
    EXPECT_FALSE(mView->IsDragOver());
    EXPECT_EQ(*mLog, (Log{"A DragEnter 4", "A DragOver 2,3", "A DragExit 4", "A DragEnter 5",
                          "A DropObject 5"}));
}

TEST_F(PL2ViewDispatchTest, UnhandledEscapeAndReturnPressTheCancelAndDefaultButtons) {
    std::vector<std::string> pushed;
    // Each fake push records which button was pressed near which view and returns whether one was
    // found.
    const auto push = [&pushed](const std::string& which, bool found) {
        return [&pushed, which, found](const std::shared_ptr<PL2View>& view) {
            pushed.push_back(which + " near " + view->Name);
            return found;
        };
    };
    EXPECT_FALSE(mView->DoKeyDown(Key::Text(Key::Escape))) << "nothing installed, nothing pushed";
    // pushed is declared before the scope, so it outlives the lambdas that refer to it.
    PL2ButtonKeyHook::Scope pushes(push("cancel", true), push("default", false));
    struct Case {
        std::string key;
        bool handled;
        bool answer;
    };
    // Unhandled Escape pushes cancel and answers true because one is found; Return and Enter push
    // default and answer false because none is; Escape the view handles, and other keys, push
    // nothing.
    for (const Case& c : std::vector<Case>{{Key::Text(Key::Escape), false, true},
                                           {Key::Text(Key::Return), false, false},
                                           {Key::Text(Key::Enter), false, false},
                                           {Key::Text(Key::Escape), true, true},
                                           {"x", false, false}}) {
        mView->HandlesKeys = c.handled;
        EXPECT_EQ(mView->DoKeyDown(c.key), c.answer) << static_cast<int>(Key::Code(c.key));
    }
    EXPECT_EQ(pushed,
              (std::vector<std::string>{"cancel near A", "default near A", "default near A"}));
}

TEST_F(PL2ViewDispatchTest, FocusCodesFireBeforeTheEventsWhicheverTheBindingAnswered) {
    // Focus-code targets run before the view's own focus events.
    mView->addTarget(
        nullptr, [this](const auto&) { mLog->push_back("gfcs"); }, toolkit::PL2EventCode::GotFocus);
    mView->addTarget(
        nullptr, [this](const auto&) { mLog->push_back("lfcs"); },
        toolkit::PL2EventCode::LostFocus);
    mView->DoGotFocus();
    mView->Enabled = false;
    // A disabled view gets neither the GotFocus target nor the event, but LostFocus still fires
    // both.
    mView->DoGotFocus();
    mView->DoLostFocus();
    EXPECT_EQ(*mLog, (Log{"gfcs", "A GotFocus", "lfcs", "A LostFocus"}));
}

}  // namespace
