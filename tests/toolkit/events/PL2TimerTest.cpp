/*
 * Tests a timer that, each time it fires, calls its selector on its target if the target answers
 * that name, then delivers its single message instance, then requests one redraw. The fixture
 * installs a manual clock and a 350 ms period, and Fire switches the timer to repeat, advances the
 * clock, and switches it off again. Further tests cover a caller that acts as sender only while it
 * lives, a dead target or missing message, a target whose call fails, and the timer refusing
 * messages itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EventFakes.h"
#include "platform/runtime/ManualClock.h"
#include "platform/values/FourCharCode.h"
#include "platform/values/RuntimeException.h"
#include "support/ScriptedPresenter.h"
#include "toolkit/events/PL2DisplayHook.h"
#include "toolkit/events/PL2Timer.h"
#include "toolkit/messaging/PL2Message.h"

namespace {

using event_fakes::MessageSink;
using messaging_fakes::FakeObject;
using platform::Timer;
using toolkit::PL2Timer;

using Lines = std::vector<std::string>;

// A repeating 350 ms timer on the manual clock with the caret's message, a receiver, and a count
// of redraws.
class PL2TimerTest : public ::testing::Test {
protected:
    PL2TimerTest() {
        // The manual clock is installed before the timer is configured, and it is removed in the
        // destructor only after the timer has been switched off.
        platform::Clock::Install(mClock);
        mTimer->message = std::make_shared<toolkit::PL2Message>();
        mTimer->message->category = "slte_timer";
        mTimer->message->selector = platform::FourCharCode("actn");
        mTimer->target(mTarget);
        mTimer->SetPeriod(350);
    }
    ~PL2TimerTest() override {
        mTimer->SetMode(Timer::Mode::Off);
        platform::Clock::Install(nullptr);
    }

    // Lets count firings pass.
    void Fire(int count) {
        // Advancing by 350 ms per firing at a 350 ms period gives count firings; Fire(2), for
        // example, advances 700 ms. Switching the timer off afterwards stops any further firing.
        mTimer->SetMode(Timer::Mode::Multiple);
        mClock->AdvanceMilliseconds(350 * count);
        mTimer->SetMode(Timer::Mode::Off);
    }

    std::shared_ptr<platform::ManualClock> mClock = std::make_shared<platform::ManualClock>();
    std::shared_ptr<PL2Timer> mTimer = std::make_shared<PL2Timer>();
    std::shared_ptr<MessageSink> mTarget = std::make_shared<MessageSink>("field");
    int mRedraws = 0;
    toolkit::PL2DisplayHook::Scope mRedraw{[this] { ++mRedraws; }};
    testing_support::ScriptedPresenter mPresenter;
};

TEST_F(PL2TimerTest, EachFiringCallsByNameThenDeliversTheSameMessageThenRedraws) {
    mTarget->Answers = {"blink"};
    mTimer->selector = "blink";
    Fire(2);
    // At each firing the call comes before the message, and the two rounds repeat in that order.
    EXPECT_EQ(mTarget->Log, (Lines{"call blink(0 params)", "slte_timer 'actn' from ?",
                                   "call blink(0 params)", "slte_timer 'actn' from ?"}));
    ASSERT_EQ(mTarget->Messages.size(), 2u);
    EXPECT_EQ(mTarget->Messages[0], mTimer->message);
    EXPECT_EQ(mTarget->Messages[1], mTimer->message) << "the same instance every time";
    // The object that delivers the message is the timer itself.
    EXPECT_EQ(mTarget->Senders[0], std::static_pointer_cast<toolkit::PL2Object>(mTimer));
    EXPECT_EQ(mRedraws, 2);
}

TEST_F(PL2TimerTest, ANameTheTargetDoesNotAnswerIsNotCalled) {
    // Both an empty name and a name the target does not answer skip the call, but the message is
    // still delivered.
    for (const std::string selector : {"", "blink"}) {
        mTarget->Log.clear();
        mTimer->selector = selector;
        Fire(1);
        EXPECT_EQ(mTarget->Log, (Lines{"slte_timer 'actn' from ?"})) << "'" << selector << "'";
    }
}

TEST_F(PL2TimerTest, TheCallerIsTheSenderWhileItLives) {
    // The caller is held weakly. Once it is reset, the log shows "?" in its place.
    auto caller = std::make_shared<FakeObject>("caller");
    mTimer->caller(caller);
    Fire(1);
    mTarget->Senders.clear();
    caller.reset();
    Fire(1);
    EXPECT_EQ(mTarget->Log, (Lines{"slte_timer 'actn' from caller", "slte_timer 'actn' from ?"}));
}

TEST_F(PL2TimerTest, WithoutALiveTargetAFiringDoesNothingAndWithoutAMessageOnlyCalls) {
    // With no live target, a firing sends nothing, requests no redraw and reports no error.
    mTarget.reset();
    Fire(2);
    mTimer->target(nullptr);
    Fire(1);
    EXPECT_EQ(mRedraws, 0);
    EXPECT_TRUE(mPresenter.Messages().empty()) << "nothing raised into the event loop";

    const auto receiver = std::make_shared<MessageSink>("receiver");
    receiver->Answers = {"blink"};
    mTimer->target(receiver);
    mTimer->selector = "blink";
    // With no message, a firing only makes the call, but it still requests its redraw.
    mTimer->message = nullptr;
    Fire(1);
    EXPECT_EQ(receiver->Log, (Lines{"call blink(0 params)"}));
    EXPECT_EQ(mRedraws, 1);
}

TEST_F(PL2TimerTest, ATargetThatFailsEndsThatFiringAndTheTimerGoesOn) {
    // Claims every name but has a method of none.
    struct Claimer : FakeObject {
        bool respondsToMethod(const std::string& /*name*/) const override { return true; }
    };
    // The claimer says it answers blink but has no such method. Each firing therefore reports a
    // failure through the presenter, skips the message and the redraw, and the timer keeps
    // running, as the two reports show.
    const auto claimer = std::make_shared<Claimer>();
    mTimer->target(claimer);
    mTimer->selector = "blink";
    Fire(2);
    EXPECT_EQ(mPresenter.Messages().size(), 2u) << "reported at each firing";
    EXPECT_TRUE(claimer->Log.empty()) << "no message after the failed call";
    EXPECT_EQ(mRedraws, 0);
}

TEST(PL2Timer, TakesNoMessagesAndAnswersNoName) {
    PL2Timer timer;
    EXPECT_FALSE(timer.respondsToMethod("blink"));
    // Unlike the menu item, which leaves a message NotHandled, the timer throws
    // OutOfBoundsException when it is sent a message.
    EXPECT_THROW(timer.PL2Object_Action(nullptr, std::make_shared<toolkit::PL2Message>()),
                 platform::OutOfBoundsException);
}

}  // namespace
