/*
 * Checks PL2View's own state and bookkeeping. This covers what creation sets up, bounds in each
 * coordinate kind and the frame's hit test. It also covers move and resize notices, attach and
 * detach, the parent and responder chains, theme lookup, user data, focus, event targets and
 * behaviour after Release. The fakes write into a shared Log that tests compare with exact
 * sequences. Attaching can queue a view for redraw, so the fixture empties the global needsDisplay
 * queue after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ViewFakes.h"
#include "platform/desktop/Application.h"
#include "platform/values/FourCharCode.h"
#include "support/InstalledApplication.h"
#include "toolkit/drawing/PL2Color.h"
#include "toolkit/drawing/PL2Theme.h"
#include "toolkit/drawing/PL2ThemeHolder.h"
#include "toolkit/events/PL2EventCode.h"
#include "toolkit/events/PL2EventHandlerTable.h"
#include "toolkit/geometry/PL2Pinning.h"
#include "toolkit/geometry/PL2Point.h"
#include "toolkit/geometry/PL2Rect.h"
#include "toolkit/messaging/PL2Message.h"
#include "toolkit/views/PL2CoordinateKind.h"
#include "toolkit/views/PL2FocusChangeKind.h"
#include "toolkit/views/PL2View.h"

namespace {

using toolkit::PL2Rect;
using toolkit::PL2View;
using view_fakes::Describe;
using view_fakes::Log;
using view_fakes::LoggingView;
using view_fakes::NestingView;
using view_fakes::RecordingSurface;

class PL2ViewTest : public ::testing::Test {
protected:
    PL2ViewTest() : mHost(std::make_shared<RecordingSurface>("host", mLog)) {}
    ~PL2ViewTest() override { PL2View::needsDisplay().clear(); }

    // Every view made here starts at 10,20 sized 30x40, which the expected strings below rely on.
    std::shared_ptr<LoggingView> View(const std::string& name = "A") {
        return LoggingView::Make(mLog, name, 10, 20, 30, 40);
    }

    std::shared_ptr<Log> mLog = std::make_shared<Log>();
    std::shared_ptr<RecordingSurface> mHost;
};

// Notes, when Created runs, what the constructor had put in place.
class CreationProbe : public PL2View {
public:
    // One entry per run of Created, so its size also shows how many times Created ran.
    std::vector<std::string> Seen;

protected:
    // Records the frame and each default that is set at the moment Created runs. The test can then
    // tell whether the constructor finished its set-up before calling Created.
    void Created() override {
        Seen.push_back(
            Describe(frame()) + (Visible ? " visible" : "") + (Enabled ? " enabled" : "") +
            (Pinning && !Pinning->isLocked() ? " free" : "") + (EventHandlerTable ? " table" : "") +
            (backgroundColor && backgroundColor->alpha == 0 ? " clear" : ""));
    }
};

// Created must run exactly once, and it must already see a zero frame, visibility, enabling,
// unlocked pinning, an event table and a fully transparent background.
TEST_F(PL2ViewTest, ANewViewIsCreatedOnceWithEverythingInPlace) {
    const auto view = PL2View::Make<CreationProbe>();
    EXPECT_EQ(view->Seen, (std::vector<std::string>{"0,0,0,0 visible enabled free table clear"}));
    EXPECT_FALSE(view->doesAcceptFocus());
    EXPECT_DOUBLE_EQ(view->Opacity, 1.0);
    EXPECT_EQ(view->Name, "");
    EXPECT_FALSE(view->Active());
    EXPECT_EQ(view->mSurface(), nullptr);
}

// Detached, kinds 0 and 2 give the frame, 4 gives the local size at 0,0, and 1, 3 and 5 give nil.
// Attached, kind 2 adds the root offset (100,200 → 110,220) and kind 3 adds the host offset (5,7 →
// 15,27).
TEST_F(PL2ViewTest, BoundsAnswersEachCoordinateKindWithANewRectangle) {
    mHost->RootLeft = 100;
    mHost->RootTop = 200;
    mHost->HostLeft = 5;
    mHost->HostTop = 7;
    const auto detached = View();
    const auto attached = View();
    attached->attach(mHost, true);
    struct Case {
        std::shared_ptr<LoggingView> view;
        int64_t kind;
        std::string expected;
    };
    for (const Case& c : std::vector<Case>{{detached, 0, "10,20,30,40"},
                                           {detached, 1, "nil"},
                                           {detached, 2, "10,20,30,40"},
                                           {detached, 3, "nil"},
                                           {detached, 4, "0,0,30,40"},
                                           {detached, 5, "nil"},
                                           {attached, 0, "10,20,30,40"},
                                           {attached, 2, "110,220,30,40"},
                                           {attached, 3, "15,27,30,40"}}) {
        EXPECT_EQ(Describe(c.view->bounds(c.kind)), c.expected) << "kind " << c.kind;
    }
    // Editing a returned rectangle or point must leave the view where it was, so each call must
    // hand out its own object.
    attached->frame()->left = 99;
    attached->bounds(toolkit::PL2CoordinateKind::Frame)->top = 99;
    attached->position()->x = 99;
    EXPECT_EQ(Describe(attached->frame()), "10,20,30,40");
}

// inner at 10,20 sits in outer at 100,50, which sits on a host with RootLeft 1000. Root gives
// 1000+100+10 = 1110 and 50+20 = 70. Host uses HostLeft 3 instead, giving 113.
TEST_F(PL2ViewTest, KindsTwoAndThreeClimbThroughNestedSurfaces) {
    mHost->RootLeft = 1000;
    mHost->HostLeft = 3;
    const auto outer = NestingView::Make(mLog, "outer", 100, 50, 200, 200);
    outer->attach(mHost, true);
    const auto inner = View();
    outer->Host(inner);
    EXPECT_EQ(Describe(inner->bounds(toolkit::PL2CoordinateKind::Root)), "1110,70,30,40");
    EXPECT_EQ(Describe(inner->bounds(toolkit::PL2CoordinateKind::Host)), "113,70,30,40");
}

// Both edges count. The view spans 10..40 by 20..60, so 40,60 is inside and 41 is not. A zero
// width holds no point, even its own corner.
TEST_F(PL2ViewTest, AFrameHoldsBothEdgesAndAnEmptyOneHoldsNothing) {
    const auto view = View();
    EXPECT_TRUE(view->containsPoint(10, 20));
    EXPECT_TRUE(view->containsPoint(40, 60));
    EXPECT_FALSE(view->containsPoint(41, 60));
    EXPECT_FALSE(view->containsPoint(9, 20));
    view->resize(0, 40, false);
    EXPECT_FALSE(view->containsPoint(10, 20));
}

// resize to the same size logs nothing. resize with false raises only the view's Resized. resize
// with true also tells the host "resized". move with true tells the host "moved" even at the same
// position. move with false and the single-edge setters add nothing. The final frame is 1,2,3,4.
TEST_F(PL2ViewTest, MoveAndResizeTellTheSurfaceOnlyWhenAskedAndResizeOnlyWhenTheSizeChanged) {
    const auto view = View();
    view->attach(mHost, true);
    view->resize(30, 40, true);
    view->resize(31, 40, false);
    view->resize(32, 41, true);
    view->move(10, 20, true);
    view->move(5, 6, false);
    view->left(1);
    view->top(2);
    view->width(3);
    view->height(4);
    EXPECT_EQ(*mLog, (Log{"A Resized 10,20,30,40", "A Resized 10,20,31,40",
                          "host SubviewDidChangeBounds A 10,20,31,40 resized",
                          "host SubviewDidChangeBounds A 10,20,32,41 moved"}));
    EXPECT_EQ(Describe(view->frame()), "1,2,3,4");
}

// The whole log is compared, so any change to which call notifies the host or the view shows up
// here. Attaching with false queues exactly one redraw, and both detach and attaching to nullptr
// leave the view without a surface.
TEST_F(PL2ViewTest, AttachAndDetachKeepBothSidesOfTheMembership) {
    const auto view = View();
    view->attach(mHost, false);
    EXPECT_EQ(PL2View::needsDisplay().size(), 1u);
    view->detach(true, false);
    EXPECT_EQ(view->mSurface(), nullptr);
    view->attach(mHost, true);
    view->detach(true, true);
    view->detach(true, false);
    view->attach(mHost, true);
    view->removeFromSuperview();
    view->attach(mHost, true);
    view->attach(nullptr, false);
    EXPECT_EQ(view->mSurface(), nullptr);
    EXPECT_EQ(*mLog, (Log{"host AttachView A", "A Close", "host DetachView A",
                          "host UpdateRect 10,20,30,40", "A Close", "host UpdateRect 10,20,30,40",
                          "A Close", "A Close", "host DetachView A"}));
}

// The view must not keep its surface alive. Once the only owner lets go, the view reports no
// surface, no parent and no focus.
TEST_F(PL2ViewTest, ASurfaceThatGoesLeavesItsViewsDetached) {
    const auto view = View();
    auto host = std::make_shared<RecordingSurface>("gone", mLog);
    view->attach(host, true);
    host.reset();
    EXPECT_EQ(view->mSurface(), nullptr);
    EXPECT_EQ(view->parent(true), nullptr);
    EXPECT_FALSE(view->hasFocus());
}

// parent(false) is the surface directly around the view, and parent(true) is the root at the end
// of the chain. A view counts as a descendant of itself, but a detached view is a descendant of
// nothing.
TEST_F(PL2ViewTest, ParentAndDescentFollowTheChainOfSurfaces) {
    const auto outer = NestingView::Make(mLog, "outer", 0, 0, 100, 100);
    outer->attach(mHost, true);
    const auto inner = View();
    outer->Host(inner);
    const auto unrelated = NestingView::Make(mLog, "unrelated", 0, 0, 10, 10);
    EXPECT_EQ(inner->parent(false), std::dynamic_pointer_cast<toolkit::PL2Surface>(outer));
    EXPECT_EQ(inner->parent(true), mHost);
    EXPECT_TRUE(inner->isDescendantOfView(outer));
    EXPECT_TRUE(inner->isDescendantOfView(mHost));
    EXPECT_FALSE(inner->isDescendantOfView(unrelated));
    EXPECT_TRUE(outer->isDescendantOfView(outer));
    EXPECT_FALSE(View()->isDescendantOfView(mHost));
}

// The explicit next responder is held without ownership. When it is released, the answer falls
// back to the surface. The temporary View("again") dies at the end of its statement, so the
// fallback is immediate.
TEST_F(PL2ViewTest, TheNextResponderFallsBackToTheSurfaceOnceTheExplicitOneHasGone) {
    const auto view = View();
    EXPECT_EQ(view->nextResponder(), nullptr);
    view->attach(mHost, true);
    EXPECT_EQ(view->nextResponder(), mHost);
    auto next = View("next");
    view->nextResponder(next);
    EXPECT_EQ(view->nextResponder(), next);
    next.reset();
    EXPECT_EQ(view->nextResponder(), mHost);
    view->nextResponder(View("again"));
    EXPECT_EQ(view->nextResponder(), mHost);
}

// An application that keeps a theme, as the toolkit's application does.
class ThemeHoldingApplication : public platform::Application, public toolkit::PL2ThemeHolder {
public:
    // Answers the stored Theme field.
    std::shared_ptr<toolkit::PL2Theme> theme() const override { return Theme; }
    void theme(std::shared_ptr<toolkit::PL2Theme> value) override { Theme = std::move(value); }
    std::shared_ptr<toolkit::PL2Theme> Theme = std::make_shared<toolkit::PL2Theme>();
};

// The lookup order is the view's own theme, then the surface's, then the application's. A surface
// without a theme still blocks the application's. Setting the view's theme to nullptr returns to
// the surface's.
TEST_F(PL2ViewTest, TheThemeIsTheViewsOwnElseItsSurfacesElseTheApplications) {
    testing_support::InstalledApplication<ThemeHoldingApplication> application;
    const auto view = View();
    EXPECT_EQ(view->theme(), application->Theme);
    view->attach(mHost, true);
    EXPECT_EQ(view->theme(), nullptr) << "a surface without a theme leaves its views without one";
    mHost->Theme = std::make_shared<toolkit::PL2Theme>();
    EXPECT_EQ(view->theme(), mHost->Theme);
    const auto own = std::make_shared<toolkit::PL2Theme>();
    view->theme(own);
    EXPECT_EQ(view->theme(), own);
    view->theme(nullptr);
    EXPECT_EQ(view->theme(), mHost->Theme);
}

// Each key answers the default passed in until a value is stored. A later store replaces the
// earlier value, even with a value of another type.
TEST_F(PL2ViewTest, UserDataAnswersItsDefaultUntilAValueIsStored) {
    const auto view = View();
    EXPECT_EQ(view->UserData("colour", "none"), platform::Variant("none"));
    view->SetUserData("colour", int64_t{7});
    EXPECT_EQ(view->UserData("colour", "none"), platform::Variant(int64_t{7}));
    EXPECT_EQ(view->UserData("size", 0), platform::Variant(0));
    view->SetUserData("colour", "red");
    EXPECT_EQ(view->UserData("colour", "none"), platform::Variant("red"));
}

// A detached view ignores focus requests. An attached one passes them to its surface, which logs
// the view and the kind's code: 0 for Focus and 2 for Next.
TEST_F(PL2ViewTest, FocusRequestsGoToTheSurfaceAndADetachedViewHasNoFocus) {
    const auto view = View();
    view->changeFocus(toolkit::PL2FocusChangeKind::Focus);
    EXPECT_FALSE(view->hasFocus());
    view->attach(mHost, true);
    view->changeFocus(toolkit::PL2FocusChangeKind::Focus);
    EXPECT_TRUE(view->hasFocus());
    view->changeFocus(toolkit::PL2FocusChangeKind::Next);
    EXPECT_EQ(*mLog, (Log{"host ChangeFocus A 0", "host ChangeFocus A 2"}));
}

// The handler is bound in the view's Table and fires with the view as sender. After removeTarget
// it no longer fires, and the table holds no handler for the code.
TEST_F(PL2ViewTest, TargetsAreBoundOnTheViewsTableAndFireFromItsDispatchers) {
    const auto view = View();
    std::vector<std::string> fired;
    view->addTarget(
        mHost, [&fired](const auto& sender) { fired.push_back(sender ? "view" : "nil"); },
        toolkit::PL2EventCode::GotFocus);
    view->DoGotFocus();
    view->removeTarget(mHost, toolkit::PL2EventCode::GotFocus);
    view->DoGotFocus();
    EXPECT_EQ(fired, (std::vector<std::string>{"view"}));
    EXPECT_EQ(view->Table()->findEventHandler(toolkit::PL2EventCode::GotFocus), nullptr);
}

// Release runs once: a second call adds no ViewWillRelease or Disposed. Afterwards the view has no
// surface, and none of the calls below logs, queues, fires or changes state, even with TakesPress
// set and a bound target.
TEST_F(PL2ViewTest, AReleasedViewAnswersNilAndDoesNothing) {
    const auto view = View();
    view->attach(mHost, true);
    view->TakesPress = true;
    bool fired = false;
    view->addTarget(
        mHost, [&fired](const auto&) { fired = true; }, toolkit::PL2EventCode::LostFocus);
    view->Release();
    view->Release();
    EXPECT_EQ(*mLog, (Log{"A ViewWillRelease", "A Disposed"}));
    mLog->clear();

    EXPECT_EQ(view->mSurface(), nullptr);
    EXPECT_FALSE(view->DoMouseDown(1, 1));
    view->DoLostFocus();
    view->DoOpen();
    view->setNeedsDisplay();
    view->refresh();
    view->attach(mHost, false);
    view->detach(true, false);
    view->changeFocus(toolkit::PL2FocusChangeKind::Focus);
    // An action message for the pl2view category. After release it must leave Enabled and the
    // result untouched.
    auto message = std::make_shared<toolkit::PL2Message>();
    message->category = "pl2view";
    message->selector = platform::FourCharCode("disb");
    view->PL2Object_Action(nullptr, message);
    EXPECT_TRUE(view->Enabled);
    EXPECT_EQ(message->result, 0);
    EXPECT_EQ(view->BitmapForCaching(4, 4), nullptr);
    EXPECT_FALSE(fired) << "the bindings went with the release";
    EXPECT_TRUE(mLog->empty());
    EXPECT_TRUE(PL2View::needsDisplay().empty());
}

}  // namespace
