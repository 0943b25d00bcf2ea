/*
 * Tests PL2ButtonView through LoggingButton, whose fixture has two overlapping tagged spots:
 * "left" over x 0 to 40 and "right" over x 30 to 80. The tests cover hit testing, tag lookup, the
 * press, drag and release cycle, the announcement to an Action binding on ActionTarget, failure
 * during the action, and redraw counts. Gesture drives DoMouseDown, then DoMouseDrag for each
 * point, then DoMouseUp. Redraws reads the static needsDisplay list, which each test clears before
 * counting and the fixture clears again on teardown.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ContainerFakes.h"
#include "toolkit/containers/PL2ButtonView.h"
#include "toolkit/drawing/PL2Control.h"
#include "toolkit/events/PL2EventCode.h"
#include "toolkit/geometry/PL2Point.h"
#include "toolkit/geometry/PL2Rect.h"
#include "toolkit/geometry/PL2TagRect.h"
#include "toolkit/messaging/PL2Message.h"
#include "toolkit/messaging/PL2Object.h"
#include "toolkit/views/PL2View.h"

namespace {

using container_fakes::LoggingButton;
using container_fakes::SpotName;
using toolkit::PL2ButtonView;
using toolkit::PL2Point;
using toolkit::PL2Rect;
using toolkit::PL2View;
using toolkit::PL2Control::State;
using view_fakes::Log;

// A target that keeps the last message it received and who sent it.
class ActionTarget : public platform::Object, public toolkit::PL2Object {
public:
    std::shared_ptr<platform::Object> Sender;
    std::shared_ptr<toolkit::PL2Message> Received;
    // Throws std::runtime_error once it has kept the message.
    bool Fails = false;
    void PL2Object_Action(const std::shared_ptr<toolkit::PL2Object>& sender,
                          const std::shared_ptr<toolkit::PL2Message>& message) override {
        // Cast to platform::Object so a test can compare the sender with the button pointer.
        Sender = std::dynamic_pointer_cast<platform::Object>(sender);
        Received = message;
        // The message is stored before the throw, so a test can check it arrived even though the
        // call failed.
        if (Fails) {
            throw std::runtime_error("The target failed.");
        }
    }
};

class PL2ButtonViewTest : public ::testing::Test {
protected:
    // The two spots overlap between x 30 and 40, where the later one, "right", is the one found.
    PL2ButtonViewTest() {
        mButton->AddSpot(0, 0, 40, 20, "left");
        mButton->AddSpot(30, 0, 50, 20, "right");
        mLog->clear();
    }
    // needsDisplay is static; clearing it keeps queued redraws from carrying into the next test.
    ~PL2ButtonViewTest() override { PL2View::needsDisplay().clear(); }

    // Presses at (x, y), drags through the points, releases at the last one.
    void Gesture(int64_t x, int64_t y, const std::vector<PL2Point>& drags) {
        mButton->DoMouseDown(x, y);
        bool cancel = false;
        for (const PL2Point& p : drags) {
            mButton->DoMouseDrag(p.x, p.y, cancel);
        }
        // With no drags, the release lands at the press point.
        const PL2Point last = drags.empty() ? PL2Point(x, y) : drags.back();
        mButton->DoMouseUp(last.x, last.y);
    }
    // Binds 'actn' to a message to the target.
    void BindAction() {
        mButton->addTarget(mTarget, toolkit::PL2EventCode::Action, "clicks", 1, {});
    }
    // Counts the redraws queued in the shared list since it was last cleared.
    static size_t Redraws() { return PL2View::needsDisplay().size(); }

    std::shared_ptr<Log> mLog = std::make_shared<Log>();
    std::shared_ptr<LoggingButton> mButton = LoggingButton::Make(mLog, "B", 0, 0, 80, 20);
    std::shared_ptr<ActionTarget> mTarget = std::make_shared<ActionTarget>();
};

TEST_F(PL2ButtonViewTest, AButtonWithoutSpotsTakesItsBoundsAtOpenAndKeepsThatSpotOnResize) {
    // A plain PL2ButtonView with no spots, checked for its defaults before the fixture's button is
    // used.
    const auto button = PL2View::Make<PL2ButtonView>();
    EXPECT_FALSE(button->AutoAnnounce);
    EXPECT_TRUE(button->AutoRefresh);
    EXPECT_TRUE(button->HotSpot.empty());
    button->resize(30, 12, false);
    // With no spots yet, opening makes one from the bounds, 0,0,30,12.
    button->DoOpen();
    ASSERT_EQ(button->HotSpot.size(), 1u);
    EXPECT_EQ(button->HotSpot[0]->description(), "0,0,30,12");
    button->resize(60, 24, false);
    // The second open after the resize adds nothing and keeps the old size; only an empty spot
    // list gets a default.
    button->DoOpen();
    EXPECT_EQ(button->HotSpot.size(), 1u) << "a button with spots gets none";
    EXPECT_EQ(button->HotSpot[0]->description(), "0,0,30,12");

    // mButton already has two spots, so opening it only logs Open.
    mButton->DoOpen();
    EXPECT_EQ(*mLog, (Log{"B Open"})) << "Open is raised before the default spot would be made";
    EXPECT_EQ(mButton->HotSpot.size(), 2u);
}

TEST_F(PL2ButtonViewTest, TheLastSpotHoldingAPointWinsAndBothEdgesCount) {
    // Added last and spanning y 5 to 15 at x 60, yet (60,10) below still names "right": a spot of
    // zero width holds no point.
    mButton->AddSpot(60, 5, 0, 10, "flat");
    struct Case {
        int64_t x;
        int64_t y;
        const char* spot;
    };
    // (40,20) and (80,20) lie on right's far edges and still hit, while (81,10) and (10,21), one
    // past them, miss. (35,10) lies in both spots and names right, the later one.
    for (const Case& c :
         {Case{10, 10, "left"}, Case{35, 10, "right"}, Case{40, 20, "right"}, Case{80, 20, "right"},
          Case{0, 0, "left"}, Case{81, 10, "nil"}, Case{10, 21, "nil"}, Case{60, 10, "right"}}) {
        EXPECT_EQ(SpotName(mButton->FindHotSpotAtPoint(std::make_shared<PL2Point>(c.x, c.y))),
                  c.spot)
            << c.x << "," << c.y;
    }
}

TEST_F(PL2ButtonViewTest, TheTagLookupSkipsPlainSpotsAndTakesTheFirstOfEqualTags) {
    // Put at the front, so the plain spot comes before every tagged one and the lookup must skip
    // it. That makes HotSpot[1] the fixture's "left", which precedes the second "left" added
    // below.
    mButton->HotSpot.insert(mButton->HotSpot.begin(), std::make_shared<PL2Rect>(0, 0, 9, 9));
    mButton->AddSpot(1, 2, 3, 4, "left");
    auto numbered = std::make_shared<toolkit::PL2TagRect>(5, 5, 5, 5);
    numbered->tag = int64_t{7};
    mButton->HotSpot.push_back(numbered);

    EXPECT_EQ(mButton->FindHotSpotWithTag("left"), mButton->HotSpot[1]);
    EXPECT_EQ(mButton->FindHotSpotWithTag("Left"), nullptr) << "tags compare exactly";
    // The double 7.0 matches the integer tag 7.
    EXPECT_EQ(mButton->FindHotSpotWithTag(7.0), numbered) << "numbers by value";
    EXPECT_EQ(mButton->FindHotSpotWithTag("7"), nullptr) << "text never equals a number";
    EXPECT_EQ(mButton->FindHotSpotWithTag(platform::Variant()), nullptr);
}

TEST_F(PL2ButtonViewTest, AClickRaisesMouseDownDragsActionThenMouseUpAllWithThePressedSpot) {
    // The drag to 50,6 leaves left's x 0 to 40, so the button asks ShouldDeliverMouseDrag, which
    // answers false, instead of sending MouseDrag. Back at 14,7 drags arrive again, and the
    // release inside acts before MouseUp.
    Gesture(10, 5, {{12, 6}, {50, 6}, {14, 7}});
    EXPECT_EQ(*mLog, (Log{"B MouseDown 10,5 left", "B MouseDrag 12,6 left",
                          "B ShouldDeliverMouseDrag left", "B MouseDrag 14,7 left",
                          "B Action left at 14,7", "B MouseUp 14,7 left"}));
    EXPECT_EQ(mButton->DownFrame(), nullptr);
    EXPECT_EQ(mButton->controlState(), State::Normal);
}

TEST_F(PL2ButtonViewTest, APressOutsideEverySpotIsRefusedAndRaisesMouseDownOnlyWithoutAnnouncing) {
    // (10,30) lies below both spots, which are 20 high.
    EXPECT_FALSE(mButton->DoMouseDown(10, 30));
    EXPECT_EQ(*mLog, (Log{"B MouseDown 10,30 nil"}));
    EXPECT_EQ(Redraws(), 0u) << "no redraw without a spot";
    bool cancel = false;
    mButton->DoMouseDrag(12, 30, cancel);
    mButton->DoMouseUp(12, 30);
    EXPECT_EQ(mLog->back(), "B MouseUp 12,30 nil");

    mLog->clear();
    // With AutoAnnounce set, the refused press and the drag log nothing; only the release is
    // logged.
    mButton->AutoAnnounce = true;
    EXPECT_FALSE(mButton->DoMouseDown(10, 30));
    mButton->DoMouseDrag(12, 30, cancel);
    EXPECT_TRUE(mLog->empty());
    mButton->DoMouseUp(12, 30);
    EXPECT_EQ(*mLog, (Log{"B MouseUp 12,30 nil"})) << "a release without a pressed spot";
}

TEST_F(PL2ButtonViewTest, AnnouncingAClickRaisesActionOnlyWhenNoBindingTookIt) {
    // With no binding, announcing falls back to Action, raised once, and no mouse events are
    // logged.
    mButton->AutoAnnounce = true;
    Gesture(10, 5, {{12, 6}});
    EXPECT_EQ(*mLog, (Log{"B Action left at 12,6"})) << "no binding: Action once, no mouse events";

    mLog->clear();
    BindAction();
    Gesture(50, 5, {{52, 6}});
    EXPECT_TRUE(mLog->empty());
    EXPECT_EQ(mTarget->Received->category, "clicks");

    // After the fixture drops its reference, the expected log shows Action raised as though
    // unbound, with "right" at 50,5.
    mTarget.reset();
    Gesture(50, 5, {});
    EXPECT_EQ(*mLog, (Log{"B Action right at 50,5"})) << "a binding whose target has gone";
}

TEST_F(PL2ButtonViewTest, TheAnnouncementCarriesTheButtonAndThePressedSpotUnderValu) {
    mButton->AutoAnnounce = true;
    BindAction();
    // (70,10) lies only in "right", which is HotSpot[1]; the announcement carries it as the Value
    // parameter.
    Gesture(70, 10, {});
    ASSERT_TRUE(mTarget->Received);
    EXPECT_EQ(mTarget->Sender, mButton);
    EXPECT_EQ(mTarget->Received->params->Lookup(toolkit::PL2EventDataKey::Value, {}),
              platform::Variant(mButton->HotSpot[1]));
    EXPECT_TRUE(mLog->empty());
}

TEST_F(PL2ButtonViewTest, AClickWhoseActionFailsStillEndsThePressAndPassesTheFailureOn) {
    struct Case {
        const char* name;
        bool announce;
        bool bound;
    };
    for (const Case& c : {Case{"Action", false, false}, Case{"announced Action", true, false},
                          Case{"the 'actn' binding", true, true}}) {
        SCOPED_TRACE(c.name);
        // A fresh button per case, since each one has its action set to fail.
        const auto button = LoggingButton::Make(mLog, "F", 0, 0, 80, 20);
        button->AddSpot(0, 0, 40, 20);
        button->AutoAnnounce = c.announce;
        button->ActionFails = true;
        const auto target = std::make_shared<ActionTarget>();
        target->Fails = true;
        if (c.bound) {
            button->addTarget(target, toolkit::PL2EventCode::Action, "clicks", 1, {});
        }
        ASSERT_TRUE(button->DoMouseDown(10, 5));
        EXPECT_EQ(button->controlState(), State::Pressed);
        // Cleared after the press, so the single redraw counted is the one from the release.
        PL2View::needsDisplay().clear();
        // The failure propagates out of DoMouseUp, yet the press is cleared and the state is back
        // to Normal.
        EXPECT_THROW(button->DoMouseUp(10, 5), std::runtime_error);
        EXPECT_EQ(c.bound, target->Received != nullptr);
        EXPECT_EQ(button->DownFrame(), nullptr);
        EXPECT_EQ(button->controlState(), State::Normal);
        EXPECT_EQ(Redraws(), 1u) << "drawn unpressed";
    }
}

TEST_F(PL2ButtonViewTest, AReleaseOutsideThePressedSpotNeverActsButEndsThePress) {
    struct Case {
        const char* what;
        bool announce;
        bool refresh;
        Log log;
        size_t redraws;
    };
    // Three redraws with refresh on: the press, leaving the spot, and the release. None when
    // AutoRefresh is off.
    for (const Case& c :
         {Case{"plain", false, true,
               Log{"B MouseDown 10,5 left", "B ShouldDeliverMouseDrag left", "B MouseUp 10,40 nil"},
               3},
          Case{"announcing", true, true, Log{"B ShouldDeliverMouseDrag left"}, 3},
          Case{"no refresh", false, false,
               Log{"B MouseDown 10,5 left", "B ShouldDeliverMouseDrag left", "B MouseUp 10,40 nil"},
               0}}) {
        mLog->clear();
        PL2View::needsDisplay().clear();
        mButton->AutoAnnounce = c.announce;
        mButton->AutoRefresh = c.refresh;
        mButton->DoMouseDown(10, 5);
        bool cancel = false;
        // (10,40) lies outside "left"; DeliversOutside is false, so ShouldDeliverMouseDrag is
        // logged and no MouseDrag follows.
        mButton->DoMouseDrag(10, 40, cancel);
        EXPECT_EQ(mButton->controlState(), c.refresh ? State::Normal : State::Pressed) << c.what;
        mButton->DoMouseUp(10, 40);
        EXPECT_EQ(*mLog, c.log) << c.what;
        EXPECT_EQ(mButton->DownFrame(), nullptr) << c.what;
        EXPECT_FALSE(mButton->MouseWithin()) << c.what;
        EXPECT_EQ(mButton->controlState(), State::Normal) << c.what << ": not drawn pressed";
        EXPECT_EQ(Redraws(), c.redraws) << c.what << ": press, leaving, release";
    }
}

TEST_F(PL2ButtonViewTest, TheStateFollowsTheMouseInAndOutOfThePressedSpot) {
    bool cancel = false;
    EXPECT_EQ(mButton->controlState(), State::Normal);
    mButton->DoMouseDown(10, 5);
    EXPECT_EQ(mButton->controlState(), State::Pressed);
    EXPECT_EQ(SpotName(mButton->DownFrame()), "left");
    mButton->DoMouseDrag(10, 40, cancel);
    EXPECT_EQ(mButton->controlState(), State::Normal);
    mButton->DoMouseDrag(10, 10, cancel);
    EXPECT_EQ(mButton->controlState(), State::Pressed);
    // Three redraws: the press, moving out of the spot, and moving back in. The drag to (11,10)
    // stays inside, so it adds none.
    EXPECT_EQ(Redraws(), 3u) << "the press and each change of MouseWithin";
    mButton->DoMouseDrag(11, 10, cancel);
    EXPECT_EQ(Redraws(), 3u);

    // Disabled takes precedence over a press in progress.
    mButton->Enabled = false;
    EXPECT_EQ(mButton->controlState(), State::Disabled) << "whatever the press";
    mButton->Enabled = true;

    // A second press without a release replaces DownFrame.
    mButton->DoMouseDown(50, 5);
    EXPECT_EQ(SpotName(mButton->DownFrame()), "right") << "a new press replaces the spot";
}

TEST_F(PL2ButtonViewTest, ASpotThatTakesDragsOutsideStaysPressedAndHearsThem) {
    // With DeliversOutside true, the drag outside is delivered with the pressed spot. The release
    // outside still names no spot and raises no Action.
    mButton->DeliversOutside = true;
    Gesture(10, 5, {{10, 40}});
    EXPECT_EQ(*mLog, (Log{"B MouseDown 10,5 left", "B ShouldDeliverMouseDrag left",
                          "B MouseDrag 10,40 left", "B MouseUp 10,40 nil"}))
        << "the release outside still does not act";
}

TEST_F(PL2ButtonViewTest, WithoutRefreshNothingIsRedrawnAndThePressStaysDrawnPressedWhileHeld) {
    mButton->AutoRefresh = false;
    bool cancel = false;
    mButton->DoMouseDown(10, 5);
    mButton->DoMouseDrag(10, 40, cancel);
    // With AutoRefresh off, the state reads Pressed even while the mouse is outside the spot, and
    // neither the press nor the release queues a redraw.
    EXPECT_EQ(mButton->controlState(), State::Pressed);
    mButton->DoMouseUp(10, 5);
    EXPECT_EQ(Redraws(), 0u);
}

}  // namespace
