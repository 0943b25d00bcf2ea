/*
 * Tests PL2ScrollbarView, a bar laid out as four tagged hot spots: track, decrement arrow,
 * increment arrow and thumb. The tests drive it through its mouse and wheel handlers and read back
 * its value, the spot rectangles and the values it announces. The fixture's bar is 16 × 200 and
 * vertical. Its Action announcements go to an Announcements target, and a ManualClock moves time
 * forward for the repeat timing. The setters take a leading bool that decides whether the spots
 * are laid out again. Values change through the handlers, and each change is announced. Arrows
 * announce at release even with no change. Shared state, the needsDisplay list and the theme, is
 * cleared again after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "ContainerFakes.h"
#include "platform/desktop/Picture.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/ManualClock.h"
#include "toolkit/containers/PL2ScrollbarView.h"
#include "toolkit/drawing/PL2DefaultTheme.h"
#include "toolkit/drawing/PL2Graphics.h"
#include "toolkit/drawing/Plinth2Theme.h"
#include "toolkit/events/PL2EventCode.h"
#include "toolkit/geometry/PL2Point.h"
#include "toolkit/geometry/PL2Rect.h"
#include "toolkit/geometry/PL2TagRect.h"
#include "toolkit/messaging/PL2Message.h"
#include "toolkit/messaging/PL2Object.h"
#include "toolkit/messaging/Plinth2Engine.h"
#include "toolkit/views/PL2View.h"

namespace {

using container_fakes::SpotName;
using toolkit::PL2Point;
using toolkit::PL2Rect;
using toolkit::PL2ScrollbarView;
using toolkit::PL2View;

// A target of the bar's 'actn' that keeps the value of each announcement.
class Announcements : public platform::Object, public toolkit::PL2Object {
public:
    // Each announced value in arrival order. Tests compare the whole list to check both the values
    // and how many announcements came.
    std::vector<int64_t> Values;
    void PL2Object_Action(const std::shared_ptr<toolkit::PL2Object>& /*sender*/,
                          const std::shared_ptr<toolkit::PL2Message>& message) override {
        // The value travels in the message parameters under PL2EventDataKey::Value.
        Values.push_back(
            message->params->Lookup(toolkit::PL2EventDataKey::Value, {}).IntegerValue());
    }
};

// The spots of a bar as "tag left,top,width,height", in list order.
std::vector<std::string> Spots(const PL2ScrollbarView& bar) {
    std::vector<std::string> spots;
    for (const auto& spot : bar.hotSpots()) {
        spots.push_back(SpotName(spot) + " " + spot->description());
    }
    return spots;
}

// Returns "nil" when no spot has the tag, so a missing spot shows up as a mismatch and not as a
// crash.
std::string Spot(const PL2ScrollbarView& bar, const std::string& tag) {
    const auto spot = bar.FindHotSpotWithTag(tag);
    return spot ? spot->description() : "nil";
}

class PL2ScrollbarViewTest : public ::testing::Test {
protected:
    // Without the resize the spots would keep their no-size layout (see the defaults test). The
    // target is registered for Action events, so every announcement lands in mHeard.
    PL2ScrollbarViewTest() {
        mBar->resize(16, 200, false);
        mBar->addTarget(mHeard, toolkit::PL2EventCode::Action, "bar", 1, {});
    }
    // needsDisplay is a static list shared by all views, so entries left behind would spoil the
    // wheel test's count of one.
    ~PL2ScrollbarViewTest() override { PL2View::needsDisplay().clear(); }

    // A bar of that size and orientation, laid out.
    static std::shared_ptr<PL2ScrollbarView> Bar(int64_t width, int64_t height,
                                                 int64_t orientation = 0) {
        auto bar = PL2View::Make<PL2ScrollbarView>();
        bar->Orientation = orientation;
        bar->resize(width, height, false);
        return bar;
    }
    // The current clock must be a ManualClock or this cast throws. Every timing test relies on
    // advancing it by hand.
    platform::ManualClock& Clock() {
        return dynamic_cast<platform::ManualClock&>(platform::Clock::Current());
    }
    void Drag(int64_t x, int64_t y) {
        bool cancel = false;
        mBar->DoMouseDrag(x, y, cancel);
    }
    // Drags at (x, y) every step microseconds until the clock has moved on by until.
    void HoldFor(int64_t x, int64_t y, int64_t stepMilliseconds, int64_t untilMilliseconds) {
        // Drags once per step, ceil(until / step) times in all, with the clock moved forward
        // before each drag. HoldFor(…, 30, 900) gives 30 drags, 30 ms apart.
        for (int64_t t = 0; t < untilMilliseconds; t += stepMilliseconds) {
            Clock().AdvanceMilliseconds(stepMilliseconds);
            Drag(x, y);
        }
    }

    std::shared_ptr<PL2ScrollbarView> mBar = PL2View::Make<PL2ScrollbarView>();
    std::shared_ptr<Announcements> mHeard = std::make_shared<Announcements>();
};

// A bar never resized is laid out at width and height 0, so the track and thumb get -32 heights
// and the increment arrow sits at -16.
TEST_F(PL2ScrollbarViewTest, ANewBarHasItsDefaultsAndFourTaggedSpots) {
    const auto bar = PL2View::Make<PL2ScrollbarView>();
    EXPECT_EQ(bar->Value(), 0);
    EXPECT_EQ(bar->Minimum(), 0);
    EXPECT_EQ(bar->Maximum(), 100);
    EXPECT_EQ(bar->LineStep(), 1);
    EXPECT_EQ(bar->PageStep(), 20);
    EXPECT_EQ(bar->Orientation, 0);
    EXPECT_TRUE(bar->SelfRefresh);
    EXPECT_FALSE(bar->AutoAnnounce);
    EXPECT_TRUE(bar->AutoRefresh);
    EXPECT_EQ(Spots(*bar), (std::vector<std::string>{"track 0,16,0,-32", "decrement 0,0,0,16",
                                                     "increment 0,-16,0,16", "thumb 0,16,0,-32"}))
        << "laid out at no size";
    // Opening the view leaves the four spots as they are.
    bar->DoOpen();
    EXPECT_EQ(bar->HotSpot.size(), 4u) << "no default spot";
}

TEST_F(PL2ScrollbarViewTest, TheSpotsFollowSizeOrientationAndValue) {
    struct Case {
        const char* what;
        int64_t width;
        int64_t height;
        int64_t orientation;
        int64_t minimum;
        int64_t maximum;
        int64_t page;
        int64_t value;
        std::vector<std::string> spots;
    };
    // Rows with empty spots check only the thumb, through kThumbs below. The thumb's length is the
    // track's length times page / (range + page), at least 16. Its start moves over (track -
    // thumb) * (value - min) / range.
    for (const Case& c : {
             // 168 × 20 / 120 gives a thumb of 28.
             Case{"16 x 200 at 0",
                  16,
                  200,
                  0,
                  0,
                  100,
                  20,
                  0,
                  {"track 0,16,16,168", "decrement 0,0,16,16", "increment 0,184,16,16",
                   "thumb 0,16,16,28"}},
             Case{"at 33", 16, 200, 0, 0, 100, 20, 33, {}},
             Case{"at 100, ending with the track", 16, 200, 0, 0, 100, 20, 100, {}},
             Case{"a short thumb", 16, 100, 0, 0, 100, 20, 50, {}},
             Case{"horizontal",
                  300,
                  16,
                  1,
                  0,
                  1000,
                  50,
                  500,
                  {"track 16,0,268,16", "decrement 0,0,16,16", "increment 284,0,16,16",
                   "thumb 142,0,16,16"}},
             Case{"a range from 20", 16, 200, 0, 20, 120, 20, 70, {}},
             Case{"a track shorter than a thumb", 16, 42, 0, 0, 100, 20, 90, {}},
             Case{"no range", 16, 200, 0, 40, 40, 20, 40, {}},
             Case{"nothing shown nor to show", 16, 200, 0, 40, 40, 0, 40, {}},
             Case{"a page that cancels the range", 16, 200, 0, 0, 10, -10, 5, {}},
         }) {
        // Value is set last and with true, so the spots are laid out from all four settings
        // together.
        const auto bar = Bar(c.width, c.height, c.orientation);
        bar->Minimum(false, c.minimum);
        bar->Maximum(false, c.maximum);
        bar->PageStep(false, c.page);
        bar->Value(true, c.value);
        if (!c.spots.empty()) {
            EXPECT_EQ(Spots(*bar), c.spots) << c.what;
        }
        const auto thumb = bar->FindHotSpotWithTag("thumb");
        const auto track = bar->FindHotSpotWithTag("track");
        // The thumb must lie inside the track, unless the track itself is shorter than the
        // 16-pixel floor.
        EXPECT_TRUE(track->containsRect(thumb) || track->height < 16) << c.what;
        // At 33 the thumb starts at 16 + 140 × 33 / 100 = 62. The horizontal row's thumb is 16
        // because 268 × 50 / 1050 falls below the floor, and it starts at 16 + 252 × 500 / 1000 =
        // 142. When the range is zero, or the page cancels it, the thumb fills the whole track.
        static const std::vector<std::pair<std::string, std::string>> kThumbs = {
            {"16 x 200 at 0", "0,16,16,28"},
            {"at 33", "0,62,16,28"},
            {"at 100, ending with the track", "0,156,16,28"},
            {"a short thumb", "0,42,16,16"},
            {"horizontal", "142,0,16,16"},
            {"a range from 20", "0,86,16,28"},
            {"a track shorter than a thumb", "0,16,16,10"},
            {"no range", "0,16,16,168"},
            {"nothing shown nor to show", "0,16,16,168"},
            {"a page that cancels the range", "0,16,16,168"},
        };
        for (const auto& [what, rect] : kThumbs) {
            if (what == c.what) {
                EXPECT_EQ(thumb->description(), rect) << c.what;
            }
        }
    }
}

// At height 20 the increment arrow is moved up to 0,4 and overlaps the decrement arrow at 0,0. A
// point at y = 10 lies in both, and increment, later in the spot list, is the one found.
TEST_F(PL2ScrollbarViewTest, ABarShorterThanItsArrowsIsAllArrowsTheLaterWinning) {
    const auto bar = Bar(16, 20);
    EXPECT_EQ(Spot(*bar, "increment"), "0,4,16,16");
    EXPECT_EQ(SpotName(bar->FindHotSpotAtPoint(std::make_shared<PL2Point>(8, 10))), "increment");
    EXPECT_EQ(SpotName(bar->FindHotSpotAtPoint(std::make_shared<PL2Point>(8, 2))), "decrement");

    const auto turned = Bar(16, 200);
    // Orientation 2 is neither vertical nor horizontal. The resize and the value change then leave
    // the earlier 16 × 200 layout untouched.
    turned->Orientation = 2;
    turned->resize(200, 16, false);
    turned->Value(true, 50);
    EXPECT_EQ(Spots(*turned), Spots(*Bar(16, 200))) << "another orientation lays nothing out";

    const auto none = Bar(0, 0);
    // A 0 × 0 bar has only empty spots, so the press is refused and the value stays 0.
    EXPECT_FALSE(none->DoMouseDown(0, 0)) << "no spot holds a point of an empty bar";
    Drag(0, 0);
    none->DoMouseUp(0, 0);
    EXPECT_EQ(none->Value(), 0);
}

TEST_F(PL2ScrollbarViewTest, OnlyTheValueSetterClampsAndNoSetterRedraws) {
    struct Case {
        int64_t minimum;
        int64_t maximum;
        int64_t given;
        int64_t stored;
    };
    for (const Case& c : {Case{0, 100, 150, 100}, Case{0, 100, -3, 0}, Case{50, 10, 30, 50},
                          Case{50, 10, 5, 50}, Case{-10, 10, -7, -7}}) {
        mBar->Minimum(false, c.minimum);
        mBar->Maximum(false, c.maximum);
        mBar->Value(false, c.given);
        EXPECT_EQ(mBar->Value(), c.stored) << c.minimum << ".." << c.maximum << " " << c.given;
    }
    mBar->Minimum(false, 0);
    mBar->Maximum(true, 100);
    mBar->Value(true, 100);
    const std::string thumb = Spot(*mBar, "thumb");
    // Lowering Maximum below the value leaves the value above it, and with false the thumb is not
    // moved either.
    mBar->Maximum(false, 50);
    EXPECT_EQ(mBar->Value(), 100) << "not clamped again";
    EXPECT_EQ(Spot(*mBar, "thumb"), thumb) << "not laid out";
    // Any setter passed true lays out again, here with maximum 50 and value 100, so the thumb
    // moves.
    mBar->LineStep(true, 0);
    EXPECT_NE(Spot(*mBar, "thumb"), thumb);
    // No setter marked the view for redraw or announced, whatever its flag.
    EXPECT_TRUE(PL2View::needsDisplay().empty());
    EXPECT_TRUE(mHeard->Values.empty());
}

TEST_F(PL2ScrollbarViewTest, AClickOnAnArrowStepsOnceAtTheReleaseAndAlwaysAnnounces) {
    // An arrow steps only at the release, or once a hold passes 400 ms. A drag after 399 ms does
    // nothing, and the release adds one.
    mBar->DoMouseDown(8, 190);
    EXPECT_EQ(mBar->Value(), 0) << "nothing at the press";
    Clock().AdvanceMilliseconds(399);
    Drag(8, 190);
    mBar->DoMouseUp(8, 190);
    EXPECT_EQ(mBar->Value(), 1);
    // 16 + 140 × 1 / 100 = 17.4 puts the thumb at 17.
    EXPECT_EQ(Spot(*mBar, "thumb"), "0,17,16,28");

    mBar->DoMouseDown(8, 5);
    mBar->DoMouseUp(8, 5);
    mBar->DoMouseDown(8, 5);
    mBar->DoMouseUp(8, 5);
    EXPECT_EQ(mBar->Value(), 0);
    // The second decrement click left the value at 0 but was announced all the same.
    EXPECT_EQ(mHeard->Values, (std::vector<int64_t>{1, 0, 0})) << "at the limit too";

    mBar->DoMouseDown(8, 190);
    // Leaving the arrow before the release cancels the step, and nothing is announced.
    Drag(8, 100);
    mBar->DoMouseUp(8, 100);
    EXPECT_EQ(mBar->Value(), 0) << "released outside the arrow";
    EXPECT_EQ(mHeard->Values.size(), 3u);
}

// The first repeat comes once more than 400 ms have passed since the press. Each later one comes
// after half the previous delay. Drags come every 10 ms, so each step falls at the first drag past
// the deadline: 410 + 200 gives 610, hit at 620.
TEST_F(PL2ScrollbarViewTest, AHeldArrowRepeatsAfter400000MicrosecondsAndThenEverHalfAsLong) {
    mBar->Maximum(false, 1000);
    mBar->DoMouseDown(8, 190);
    std::vector<int64_t> stepsAt;
    for (int64_t t = 10; t <= 1000; t += 10) {
        Clock().AdvanceMilliseconds(10);
        const int64_t before = mBar->Value();
        Drag(8, 190);
        if (mBar->Value() != before) {
            stepsAt.push_back(t);
        }
    }
    ASSERT_GE(stepsAt.size(), 10u);
    EXPECT_EQ(std::vector<int64_t>(stepsAt.begin(), stepsAt.begin() + 7),
              (std::vector<int64_t>{410, 620, 730, 790, 820, 840, 850}))
        << "past 400 ms, then past 200, 100, 50, 25, 12.5 and 6.25 ms after each step";
    // Past 850 the delay, 3.125 ms and shrinking, is below the 10 ms drag interval, so each drag
    // steps.
    EXPECT_EQ(stepsAt.back(), 1000) << "once the delay is below the interval, every delivery";
    const int64_t held = mBar->Value();
    mBar->DoMouseUp(8, 190);
    EXPECT_EQ(mBar->Value(), held + 1) << "the release adds one more";
    // Each step of the hold was announced, and so was the release.
    EXPECT_EQ(mHeard->Values.size(), stepsAt.size() + 1);
}

TEST_F(PL2ScrollbarViewTest, AHeldArrowAtTheLimitChangesNothingButTheReleaseStillAnnounces) {
    // At the maximum each repeat finds nothing to change, so nothing is announced until the
    // release.
    mBar->Value(true, 100);
    mBar->DoMouseDown(8, 190);
    HoldFor(8, 190, 30, 900);
    EXPECT_TRUE(mHeard->Values.empty());
    mBar->DoMouseUp(8, 190);
    EXPECT_EQ(mHeard->Values, (std::vector<int64_t>{100}));
}

TEST_F(PL2ScrollbarViewTest, ThePointerMovingOffAnArrowHoldsTheRepeatUntilItComesBack) {
    mBar->DoMouseDown(8, 190);
    Clock().AdvanceMilliseconds(300);
    // Off the arrow the drags deliver nothing, but the clock keeps running from the press.
    Drag(8, 100);
    Clock().AdvanceMilliseconds(300);
    Drag(8, 100);
    EXPECT_EQ(mBar->Value(), 0) << "outside the arrow nothing is delivered";
    // 600 ms have passed, beyond 400, so the first drag back on the arrow steps at once.
    Drag(8, 190);
    EXPECT_EQ(mBar->Value(), 1) << "back inside, the delay has run out already";
}

TEST_F(PL2ScrollbarViewTest, ThePressedTrackPagesTowardThePointerUntilTheThumbReachesIt) {
    mBar->PageStep(true, 20);
    // The press on the track below the thumb (16..44) pages once at the press and announces it.
    // Repeats follow while it is held.
    EXPECT_TRUE(mBar->DoMouseDown(8, 150)) << "the button takes every press on a spot";
    EXPECT_EQ(mBar->Value(), 20);
    EXPECT_EQ(mHeard->Values, (std::vector<int64_t>{20}));
    HoldFor(8, 150, 30, 3000);
    // At 80 the thumb starts at 16 + 140 × 80 / 100 = 128 and spans 128..156, which holds the
    // pointer at 150, so paging stops.
    EXPECT_EQ(mBar->Value(), 80) << "thumb at 128..156 covers 150: no further page";
    EXPECT_EQ(mHeard->Values, (std::vector<int64_t>{20, 40, 60, 80}));
    HoldFor(8, 30, 30, 600);
    // Paging keeps the direction the press chose. A pointer moved above the thumb does not send it
    // back.
    EXPECT_EQ(mBar->Value(), 80) << "the pointer above the thumb: paging does not turn round";
    mBar->DoMouseUp(8, 30);

    mBar->DoMouseDown(8, 20);
    // A fresh press above the thumb pages down by 20, from 80 to 60.
    EXPECT_EQ(mBar->Value(), 60);
    EXPECT_EQ(mHeard->Values, (std::vector<int64_t>{20, 40, 60, 80, 60}));
}

TEST_F(PL2ScrollbarViewTest, TheThumbFollowsThePointerInWholeStepsWithoutDelay) {
    // The thumb spans 16..44, so the grab is 5 pixels into it. Every drag places the thumb's top 5
    // above the pointer, and no repeat delay applies.
    EXPECT_TRUE(mBar->DoMouseDown(8, 21)) << "5 pixels below the thumb's top";
    struct Case {
        int64_t y;
        int64_t value;
    };
    for (const Case& c :
         {Case{22, 1}, Case{91, 50}, Case{90, 49}, Case{400, 100}, Case{-50, 0}, Case{56, 25}}) {
        Drag(30, c.y);
        EXPECT_EQ(mBar->Value(), c.value) << c.y;
    }
    EXPECT_EQ(Spot(*mBar, "thumb"), "0,51,16,28") << "placed at its value";
    // The release does not move the value, wherever it lands. Each drag that changed the value was
    // announced.
    mBar->DoMouseUp(300, 56);
    EXPECT_EQ(mBar->Value(), 25);
    EXPECT_EQ(mHeard->Values, (std::vector<int64_t>{1, 50, 49, 100, 0, 25}));
}

TEST_F(PL2ScrollbarViewTest, AThumbWithNowhereToGoGivesMinimum) {
    struct Case {
        const char* what;
        int64_t height;
        int64_t minimum;
        int64_t maximum;
        const char* thumb;
    };
    // When the thumb fills its track there are no free pixels to map. Each drag then gives
    // Minimum, and the thumb stays at the track's start.
    for (const Case& c : {Case{"no range", 200, 30, 30, "0,16,16,168"},
                          Case{"a thumb as long as its track", 42, 0, 100, "0,16,16,10"}}) {
        const auto bar = Bar(16, c.height);
        bar->Minimum(false, c.minimum);
        bar->Maximum(false, c.maximum);
        bar->Value(true, c.minimum);
        EXPECT_EQ(Spot(*bar, "thumb"), c.thumb) << c.what;
        EXPECT_TRUE(bar->DoMouseDown(8, 20)) << c.what;
        bool cancel = false;
        bar->DoMouseDrag(8, 150, cancel);
        EXPECT_EQ(bar->Value(), c.minimum) << c.what;
        EXPECT_EQ(Spot(*bar, "thumb"), c.thumb) << c.what << ": back at the track's start";
    }
}

TEST_F(PL2ScrollbarViewTest, TheWheelMovesLineStepsAndAlwaysTakesTheTurn) {
    // With SelfRefresh false the wheel still marks the view once, as the count below shows.
    mBar->SelfRefresh = false;
    mBar->LineStep(false, 3);
    // A vertical bar reads the fourth argument: 2 × LineStep 3 gives 6. A horizontal one reads the
    // third, as the last lines show.
    EXPECT_TRUE(mBar->DoMouseWheel(0, 0, 50, 2));
    EXPECT_EQ(mBar->Value(), 6);
    EXPECT_EQ(PL2View::needsDisplay().size(), 1u) << "redrawn, whatever SelfRefresh says";
    EXPECT_TRUE(mBar->DoMouseWheel(0, 0, 0, -5));
    // The first -5 clamps to 0 and is announced. The second finds 0 already, so it changes nothing
    // and announces nothing, yet still returns true.
    EXPECT_TRUE(mBar->DoMouseWheel(0, 0, 0, -5));
    EXPECT_EQ(mBar->Value(), 0);
    EXPECT_EQ(mHeard->Values, (std::vector<int64_t>{6, 0})) << "nothing at the limit";

    const auto horizontal = Bar(200, 16, 1);
    EXPECT_TRUE(horizontal->DoMouseWheel(0, 0, 4, 9));
    EXPECT_EQ(horizontal->Value(), 4);
}

TEST_F(PL2ScrollbarViewTest, EveryInteractionKeepsTheValueInItsRangeWhateverTheSteps) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    struct Case {
        int64_t minimum;
        int64_t maximum;
        int64_t lineStep;
        int64_t pageStep;
    };
    // A move toward Maximum, and toward Minimum, by each road, at 16 x 200.
    struct Move {
        const char* what;
        int64_t towardMaximum;
        std::function<void(PL2ScrollbarView&)> run;
    };
    // Each move is a closure, so every move can run against a fresh bar with each step setting.
    const auto click = [](int64_t y) {
        return [y](PL2ScrollbarView& bar) {
            bar.DoMouseDown(8, y);
            bar.DoMouseUp(8, y);
        };
    };
    const auto hold = [this](int64_t y) {
        return [this, y](PL2ScrollbarView& bar) {
            bar.DoMouseDown(8, y);
            bool cancel = false;
            for (int i = 0; i < 3; ++i) {
                Clock().AdvanceMilliseconds(500);
                bar.DoMouseDrag(8, y, cancel);
            }
            // Released at y = 100, on the track below the arrows, so the release adds no step.
            bar.DoMouseUp(8, 100);
        };
    };
    const auto wheel = [](int64_t delta) {
        return [delta](PL2ScrollbarView& bar) { bar.DoMouseWheel(0, 0, 0, delta); };
    };
    const std::vector<Move> moves = {
        {"a click on the increment arrow", 1, click(190)},
        {"a click on the decrement arrow", -1, click(5)},
        {"the increment arrow held", 1, hold(190)},
        {"the decrement arrow held", -1, hold(5)},
        {"the wheel turned down", 1, wheel(2)},
        {"the wheel turned up", -1, wheel(-2)},
        {"the wheel turned far down", 1, wheel(kMax)},
        {"the wheel turned far up", -1, wheel(kMin)},
        {"a press on the track below the thumb", 1, click(183)},
        {"a press on the track above the thumb", -1, click(17)},
    };
    // Steps at the int64_t ends check that stepping clamps into the range and never wraps. The
    // last row checks a Minimum above Maximum.
    for (const Case& c :
         {Case{0, 100, kMax, kMax}, Case{0, 100, kMin, kMin}, Case{0, 100, -5, -30},
          Case{kMin, kMax, 1, 20}, Case{kMin, kMax, kMax, kMax}, Case{kMin, kMax, kMin, kMin},
          Case{-100, 0, kMax, kMax}, Case{kMin, kMin, kMax, kMax}, Case{kMax, kMax, kMax, kMin},
          Case{50, 10, 1, 20}}) {
        const std::string range = std::to_string(c.minimum) + ".." + std::to_string(c.maximum) +
                                  " steps " + std::to_string(c.lineStep) + ", " +
                                  std::to_string(c.pageStep);
        // In the range, as the setter leaves it: with Minimum above Maximum that is Minimum.
        const auto inRange = [&](int64_t v) {
            return std::max(std::min(v, c.maximum), c.minimum) == v;
        };
        for (const Move& move : moves) {
            const auto bar = Bar(16, 200);
            bar->Minimum(false, c.minimum);
            bar->Maximum(false, c.maximum);
            bar->LineStep(false, c.lineStep);
            bar->PageStep(false, c.pageStep);
            // Halfway, or as near as the range has.
            bar->Value(true, c.minimum / 2 + c.maximum / 2 + 1);
            const int64_t before = bar->Value();
            move.run(*bar);
            const int64_t after = bar->Value();
            EXPECT_TRUE(inRange(after)) << range << ", " << move.what << ": " << after;
            // Against the step's sign where a step decides the way.
            const int64_t step =
                std::string(move.what).find("track") != std::string::npos ? c.pageStep : c.lineStep;
            // A negative step sends a move the other way. The check is skipped when the step is 0
            // or when the range is reversed, where the setter leaves only Minimum.
            const int64_t way = step < 0 ? -move.towardMaximum : move.towardMaximum;
            if (c.minimum <= c.maximum && step != 0) {
                EXPECT_TRUE(way > 0 ? after >= before : after <= before)
                    << range << ", " << move.what << ": " << before << " to " << after;
            }
            const auto track = bar->FindHotSpotWithTag("track");
            const auto thumb = bar->FindHotSpotWithTag("thumb");
            EXPECT_GE(thumb->top, track->top) << range << ", " << move.what;
            EXPECT_LE(thumb->bottom(), track->bottom()) << range << ", " << move.what;
        }
        // The thumb dragged beyond either end of its track.
        const auto bar = Bar(16, 200);
        bar->Minimum(false, c.minimum);
        bar->Maximum(false, c.maximum);
        bar->Value(true, c.minimum);
        const auto thumb = bar->FindHotSpotWithTag("thumb");
        ASSERT_TRUE(bar->DoMouseDown(8, thumb->top + 1)) << range;
        bool cancel = false;
        bar->DoMouseDrag(8, 1000, cancel);
        EXPECT_EQ(bar->Value(), c.minimum < c.maximum ? c.maximum : c.minimum)
            << range << ": past the end";
        bar->DoMouseDrag(8, -1000, cancel);
        EXPECT_EQ(bar->Value(), c.minimum) << range << ": before the start";
        bar->DoMouseUp(8, -1000);
    }
}

TEST_F(PL2ScrollbarViewTest, AnotherOrientationKeepsTheArrowsButMovesNoThumbOrPage) {
    // Set after the layout, so the spots stay vertical. Thumb drags, track paging and the wheel
    // leave the value alone under orientation 2, while the arrows still step.
    mBar->Orientation = 2;
    EXPECT_TRUE(mBar->DoMouseDown(8, 30)) << "the thumb is still pressed";
    Drag(8, 120);
    mBar->DoMouseUp(8, 120);
    mBar->DoMouseDown(8, 150);
    mBar->DoMouseUp(8, 150);
    EXPECT_TRUE(mBar->DoMouseWheel(0, 0, 5, 5));
    EXPECT_EQ(mBar->Value(), 0);
    mBar->DoMouseDown(8, 190);
    mBar->DoMouseUp(8, 190);
    EXPECT_EQ(mBar->Value(), 1);
    // The track press announced 0 with no change. The thumb drag and the wheel announced nothing.
    EXPECT_EQ(mHeard->Values, (std::vector<int64_t>{0, 1})) << "the track press, the arrow";
}

TEST_F(PL2ScrollbarViewTest, ItDrawsItsSpotsThroughTheCurrentTheme) {
    // The default theme is installed first, so the pixel colours below are the ones that theme
    // draws.
    toolkit::Plinth2Theme::PL2Theme_ChangeTheme(std::make_shared<toolkit::PL2DefaultTheme>());
    mBar->Value(true, 33);
    const auto picture = platform::Picture::Make(16, 200);
    {
        toolkit::PL2Graphics g(picture->Graphics());
        // The update rect covers a single pixel, yet the thumb and track are painted well outside
        // it at y = 62..120.
        EXPECT_TRUE(mBar->DoPaint(g, std::make_shared<PL2Rect>(0, 0, 1, 1)));
    }
    // Value 33 puts the thumb at 62..90, as traced above, so y = 75 is inside it and y = 62 is on
    // its edge.
    EXPECT_EQ(picture->Pixel(8, 75).Value(), 0xEBEBF0u) << "the thumb at 62..90";
    EXPECT_EQ(picture->Pixel(8, 120).Value(), 0xF0F0F0u) << "the track";
    EXPECT_EQ(picture->Pixel(8, 62).Value(), 0x7F7F7Fu) << "the thumb's frame";
    EXPECT_EQ(mBar->orientation(), 0);
    // The theme and the notification centre are global, so they are reset here to keep this test's
    // theme and target from reaching later tests.
    toolkit::Plinth2Theme::reset();
    toolkit::Plinth2Engine::resetDefaultNotificationCenter();
}

}  // namespace
