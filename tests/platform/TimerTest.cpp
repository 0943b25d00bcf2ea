/*
 * Runs Timer against a ManualClock installed for each test, so a timer fires only when the test
 * advances the clock, and each firing can be stamped with the clock's time. The cases cover the
 * order of two repeating timers, Reset postponing a single-shot timer, an Action that throws or
 * turns its own timer off, and the clock's date moving on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/runtime/ManualClock.h"
#include "platform/runtime/Timer.h"
#include "platform/values/RuntimeException.h"
#include "support/ScriptedPresenter.h"

using platform::ManualClock;
using platform::Timer;

class TimerTest : public ::testing::Test {
protected:
    // The clock is installed before any Timer is made and replaced by null afterwards, so no test
    // sees another test's clock.
    void SetUp() override { platform::Clock::Install(mClock); }
    void TearDown() override { platform::Clock::Install(nullptr); }

    std::shared_ptr<ManualClock> mClock = std::make_shared<ManualClock>();
};

TEST_F(TimerTest, RepeatingTimersFireInOrderOfDueTime) {
    std::vector<std::pair<std::string, int64_t>> fired;
    Timer quick;
    Timer slow;
    quick.SetPeriod(5000);
    slow.SetPeriod(30000);
    slow.Action = [&] { fired.emplace_back("slow", mClock->Microseconds() / 1000); };
    quick.Action = [&] { fired.emplace_back("quick", mClock->Microseconds() / 1000); };
    slow.SetMode(Timer::Mode::Multiple);
    quick.SetMode(Timer::Mode::Multiple);
    // Periods of 5000 and 30000 ms over 30000 ms give quick six firings and slow one. At the
    // shared 30000 mark the test expects slow, which was set to Multiple first, ahead of quick.
    mClock->AdvanceMilliseconds(30000);
    const std::vector<std::pair<std::string, int64_t>> expected{
        {"quick", 5000},  {"quick", 10000}, {"quick", 15000}, {"quick", 20000},
        {"quick", 25000}, {"slow", 30000},  {"quick", 30000}};
    EXPECT_EQ(fired, expected);
}

TEST_F(TimerTest, ResetPostponesAndSingleFiresOnce) {
    int count = 0;
    Timer timer;
    timer.SetPeriod(5000);
    timer.Action = [&] { ++count; };
    timer.SetMode(Timer::Mode::Single);
    mClock->AdvanceMilliseconds(4000);
    // Reset at 4000 moves the due time from 5000 to 9000. Nothing fires by 8000, one firing comes
    // at 9000, and Single mode then turns itself Off.
    timer.Reset();
    mClock->AdvanceMilliseconds(4000);
    EXPECT_EQ(count, 0);
    mClock->AdvanceMilliseconds(1000);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(timer.GetMode(), Timer::Mode::Off);
    mClock->AdvanceMilliseconds(20000);
    EXPECT_EQ(count, 1);
}

TEST_F(TimerTest, AnActionThatStopsItselfAndOneThatThrowsAreSafe) {
    testing_support::ScriptedPresenter presenter;
    Timer timer;
    timer.SetPeriod(1000);
    int count = 0;
    timer.Action = [&] {
        if (++count == 2) {
            timer.SetMode(Timer::Mode::Off);
        }
        throw platform::NilObjectException("gone");
    };
    timer.SetMode(Timer::Mode::Multiple);
    // Ten periods pass but the Action runs only twice. Both throws reach the presenter as messages
    // and do not escape the advance.
    mClock->AdvanceMilliseconds(10000);
    EXPECT_EQ(count, 2);
    ASSERT_EQ(presenter.Messages().size(), 2u);
    EXPECT_NE(presenter.Messages()[0].find("NilObjectException"), std::string::npos);
}

TEST_F(TimerTest, NowMovesWithTheClock) {
    // One second before midnight plus 1000 ms must carry the date over to the next day's midnight.
    mClock->SetNow(platform::Date::FromFields(2026, 12, 12, 23, 59, 59));
    mClock->AdvanceMilliseconds(1000);
    EXPECT_EQ(mClock->Now().SQLDateTime(), "2026-12-13 00:00:00");
}
