/*
 * Exercises PL2TestView, a focusable view that keeps the last typed key, moves a small freckle
 * with drags and the wheel, recolours itself on pointer enter and exit, answers one message,
 * offers a one-item contextual menu, accepts drags and paints all of this. Each test starts from a
 * view resized to 101 by 51 and a RecordingSurface host writing into a shared log, and reads
 * messages and beeps back from the ScriptedPresenter. Input modifiers, the pending-redraw list and
 * the click counter are shared across tests, so the fixture's destructor resets all three.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ViewFakes.h"
#include "platform/desktop/InputState.h"
#include "platform/desktop/Key.h"
#include "platform/desktop/MenuItem.h"
#include "platform/values/Color.h"
#include "support/RecordingGraphics.h"
#include "support/ScriptedPresenter.h"
#include "support/ScriptedRandom.h"
#include "toolkit/drawing/PL2Color.h"
#include "toolkit/drawing/PL2Graphics.h"
#include "toolkit/geometry/PL2Point.h"
#include "toolkit/geometry/PL2Rect.h"
#include "toolkit/messaging/PL2Message.h"
#include "toolkit/messaging/Plinth2Utilities.h"
#include "toolkit/views/PL2DragObject.h"
#include "toolkit/views/PL2TestView.h"
#include "toolkit/views/PL2View.h"

namespace {

using platform::Color;
using platform::InputState;
using testing_support::RecordingGraphics;
using toolkit::PL2TestView;
using toolkit::PL2View;
using view_fakes::Log;
using view_fakes::RecordingSurface;

class PL2TestViewTest : public ::testing::Test {
protected:
    // mHost is built from mLog here, which works only because mLog is declared before mHost; mView
    // is declared last but already exists when the body runs.
    PL2TestViewTest() : mHost(std::make_shared<RecordingSurface>("host", mLog)) {
        mView->resize(101, 51, false);
    }
    ~PL2TestViewTest() override {
        PL2View::needsDisplay().clear();
        InputState::SetFromEvent(false, false, false, false, false);
        toolkit::Plinth2Utilities::resetClickCounter();
    }

    std::string Freckle() const { return mView->freckle()->description(); }

    std::shared_ptr<Log> mLog = std::make_shared<Log>();
    testing_support::ScriptedPresenter mPresenter;
    std::shared_ptr<RecordingSurface> mHost;
    std::shared_ptr<PL2TestView> mView = PL2View::Make<PL2TestView>();
};

TEST_F(PL2TestViewTest, MadeItIsAFocusableTestViewWithItsFreckleNearTheCorner) {
    EXPECT_EQ(mView->Name, "test_view");
    EXPECT_TRUE(mView->doesAcceptFocus());
    EXPECT_EQ(Freckle(), "3,3");
    EXPECT_EQ(mView->lastKeyPress(), "");
    // Opening centres the freckle with integer halves of the size: 101/2 = 50 and 51/2 = 25.
    mView->DoOpen();
    EXPECT_EQ(Freckle(), "50,25") << "opened, it moves to the centre";
}

TEST_F(PL2TestViewTest, KeysOtherThanTabAreKeptAndShown) {
    EXPECT_TRUE(mView->DoKeyDown("q"));
    EXPECT_EQ(mView->lastKeyPress(), "q");
    // Tab is declined and leaves lastKeyPress at "q"; after both presses a single redraw is
    // pending.
    EXPECT_FALSE(mView->DoKeyDown(platform::Key::Text(platform::Key::Tab)));
    EXPECT_EQ(mView->lastKeyPress(), "q");
    EXPECT_EQ(PL2View::needsDisplay().size(), 1u);
}

TEST_F(PL2TestViewTest, APressIsTakenAndADoubleClickSaysSo) {
    EXPECT_TRUE(mView->DoMouseDown(5, 5));
    mView->DoMouseUp(5, 5);
    // A second press at the same point after a release counts as a double-click, reported through
    // the presenter.
    EXPECT_TRUE(mView->DoMouseDown(5, 5));
    EXPECT_EQ(mPresenter.Messages(), (std::vector<std::string>{"Double-Click This View!"}));
}

TEST_F(PL2TestViewTest, ACtrlClickBeepsAndTogglesWhetherTheViewTakesTheFocus) {
    // These modifiers make each press a Ctrl-click, which beeps and flips whether the view accepts
    // focus; the press that turns focus off is itself refused.
    InputState::SetFromEvent(false, true, false, true, false);
    EXPECT_FALSE(mView->DoMouseDown(5, 5)) << "made unfocusable, the press is refused";
    EXPECT_FALSE(mView->doesAcceptFocus());
    EXPECT_TRUE(mView->DoMouseDown(5, 5));
    EXPECT_TRUE(mView->doesAcceptFocus());
    EXPECT_EQ(mPresenter.Beeps(), 2);
    EXPECT_TRUE(mPresenter.Messages().empty()) << "the refused press started no click series";
}

TEST_F(PL2TestViewTest, AReleaseInsideTakesTheFocusAndOneOutsideDoesNot) {
    mView->attach(mHost, true);
    // The view is 101 wide, so x = 120 is outside and logs nothing, while 101,51 on the far corner
    // still counts as inside and moves the host's focus to the view.
    mView->DoMouseUp(120, 10);
    EXPECT_TRUE(mLog->empty());
    mView->DoMouseUp(101, 51);
    EXPECT_EQ(*mLog, (Log{"host ChangeFocus test_view 0"}));
}

TEST_F(PL2TestViewTest, DragsMoveTheFreckleAnywhereAndTheWheelBringsItBackInside) {
    mView->DoMouseDown(5, 5);
    bool cancel = false;
    // A drag puts the freckle 2 left of and 2 above the pointer, unclamped: -10,-20 gives -12,-22.
    mView->DoMouseDrag(-10, -20, cancel);
    EXPECT_EQ(Freckle(), "-12,-22");
    // The wheel moves the freckle by its deltas, then keeps it between 3 and size minus 3: -11,-21
    // is raised to 3,3, and 503,503 is cut to 98,48 (101 - 3, 51 - 3).
    EXPECT_TRUE(mView->DoMouseWheel(0, 0, 1, 1));
    EXPECT_EQ(Freckle(), "3,3");
    mView->DoMouseWheel(0, 0, 500, 500);
    EXPECT_EQ(Freckle(), "98,48");
    // At 4 by 4 the upper bound is 4 - 3 = 1, below the lower bound 3, and the result is 3,3.
    mView->resize(4, 4, false);
    mView->DoMouseWheel(0, 0, 0, 0);
    EXPECT_EQ(Freckle(), "3,3") << "in a view narrower than 6 the lower bound wins";
}

TEST_F(PL2TestViewTest, TheWheelWithAltChangesTheOpacityWithinZeroAndOne) {
    // With this modifier the wheel changes Opacity by a tenth per unit of its last argument,
    // clamped to 0..1, and leaves the freckle alone: 0.95 + 0.1 is held at 1.0, 0.05 - 0.1 at 0.0,
    // and 0 + 0.3 gives 0.3.
    InputState::SetFromEvent(false, false, true, false, false);
    mView->Opacity = 0.95;
    mView->DoMouseWheel(0, 0, 0, 1);
    EXPECT_DOUBLE_EQ(mView->Opacity, 1.0);
    mView->Opacity = 0.05;
    mView->DoMouseWheel(0, 0, 7, -1);
    EXPECT_DOUBLE_EQ(mView->Opacity, 0.0);
    mView->DoMouseWheel(0, 0, 0, 3);
    EXPECT_NEAR(mView->Opacity, 0.3, 1e-9);
    EXPECT_EQ(Freckle(), "3,3");
}

TEST_F(PL2TestViewTest, ThePointerGivesItARandomBackgroundAndLeavingItWhite) {
    // The three draws become red, green and blue scaled by 255 and truncated: 0.5 gives 127, 0.0
    // gives 0, 0.999 gives 254.
    testing_support::ScriptedRandom random({0.5, 0.0, 0.999});
    mView->DoMouseEnter();
    EXPECT_EQ(mView->backgroundColor->colorValue(), Color::RGB(127, 0, 254));
    mView->DoMouseExit();
    EXPECT_EQ(mView->backgroundColor->colorValue(), Color::RGB(255, 255, 255));
}

TEST_F(PL2TestViewTest, OnlyTheTestMessageOneHundredIsAnswered) {
    // Only category "test" with selector 100 gets result 1; the scripted 0.2 ends as the grey
    // 51,51,51 (0.2 × 255).
    testing_support::ScriptedRandom random({0.2});
    for (const auto& [category, selector, answered] :
         std::vector<std::tuple<std::string, int64_t, bool>>{
             {"test", 99, false}, {"other", 100, false}, {"test", 100, true}}) {
        auto message = std::make_shared<toolkit::PL2Message>();
        message->category = category;
        message->selector = selector;
        mView->PL2Object_Action(nullptr, message);
        EXPECT_EQ(message->result, answered ? 1 : 0) << category << " " << selector;
    }
    EXPECT_EQ(mView->backgroundColor->colorValue(), Color::RGB(51, 51, 51));
}

TEST_F(PL2TestViewTest, ItsContextualMenuOffersSomethingAndSaysWhatWasChosen) {
    platform::MenuItem base;
    EXPECT_TRUE(mView->DoConstructContextualMenu(base, 1, 1));
    ASSERT_EQ(base.Count(), 1);
    EXPECT_EQ(base.Item(0)->Text(), "Something");
    EXPECT_TRUE(mView->DoContextualMenuAction(*base.Item(0)));
    EXPECT_EQ(mPresenter.Messages(), (std::vector<std::string>{"Menu Item: Something"}));
}

TEST_F(PL2TestViewTest, ADragItAcceptsBeepsAndIsOverItToItsEdges) {
    const auto drag = std::make_shared<toolkit::PL2DragObject>();
    EXPECT_TRUE(mView->DoDragEnter(drag, 0));
    // 101,51 on the far corner is still over the view; x = 102 is past its right edge.
    EXPECT_TRUE(mView->DoDragOver(101, 51, drag, 0));
    EXPECT_FALSE(mView->DoDragOver(102, 0, drag, 0));
    mView->DoDropObject(drag, 0);
    EXPECT_EQ(mPresenter.Beeps(), 2);
}

TEST_F(PL2TestViewTest, ItPaintsItsFocusFrameFreckleKeyAndDragFrame) {
    mView->attach(mHost, true);
    mView->DoKeyDown("k");
    const auto paint = [this] {
        auto recording = std::make_shared<RecordingGraphics>(101, 51);
        toolkit::PL2Graphics g(recording);
        mView->DoPaint(g, mView->frame());
        return recording;
    };
    auto unfocused = paint();
    std::vector<std::string> names;
    for (const auto& call : unfocused->Calls()) {
        names.push_back(call.Name);
    }
    // Unfocused, the view draws a grey frame over its whole frame, the freckle as the 6 by 6 oval
    // from 0,0 (centred on 3,3), and the last key typed.
    EXPECT_EQ(names, (std::vector<std::string>{"DrawRect", "FillOval", "DrawString"}));
    EXPECT_EQ(unfocused->Calls()[0].ForeColor, Color::RGB(0xAA, 0xAA, 0xAA));
    EXPECT_EQ(unfocused->Calls()[0].Numbers, (std::vector<double>{0, 0, 101, 51}));
    EXPECT_EQ(unfocused->Calls()[1].Numbers, (std::vector<double>{0, 0, 6, 6}));
    EXPECT_EQ(unfocused->Calls()[2].Text, "k");

    // With the host reporting this view focused and a drag over it, the frame turns red and a
    // fourth call adds a red rectangle with a pen 10 wide.
    mHost->Focus = mView;
    mView->DoDragEnter(std::make_shared<toolkit::PL2DragObject>(), 0);
    auto focused = paint();
    ASSERT_EQ(focused->Calls().size(), 4u);
    EXPECT_EQ(focused->Calls()[0].ForeColor, Color::RGB(255, 0, 0));
    EXPECT_EQ(focused->Calls()[3].Name, "DrawRect");
    EXPECT_EQ(focused->Calls()[3].PenWidth, 10);
    EXPECT_EQ(focused->Calls()[3].ForeColor, Color::RGB(255, 0, 0));

    auto withoutArea = std::make_shared<RecordingGraphics>(101, 51);
    toolkit::PL2Graphics g(withoutArea);
    mView->backgroundColor = toolkit::PL2Color::whiteColor();
    mView->DoPaint(g, nullptr);
    EXPECT_TRUE(withoutArea->Calls().empty()) << "not even its background";
}

}  // namespace
