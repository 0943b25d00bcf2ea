/*
 * Checks the progress bar's fill arithmetic, its painting and its message properties.
 * fillsForWidth splits a bar width into a value part and an over-maximum part, read here as a
 * "value+over" string. Painting goes through DoPaint into a 100 x 20 recording whose horizontal
 * lines are read back as "end column colour" rows. Properties travel through DoPropertyCheck,
 * DoPropertyGet and DoPropertySet under keys such as "int" and "max". Every test starts from a
 * fresh fixture bar, and the shared needsDisplay list is cleared after each one.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/values/Color.h"
#include "platform/values/Dictionary.h"
#include "support/RecordingGraphics.h"
#include "toolkit/controls/PL2ProgressBarView.h"
#include "toolkit/drawing/PL2Graphics.h"
#include "toolkit/geometry/PL2Rect.h"
#include "toolkit/messaging/Plinth2Utilities.h"

namespace {

using platform::Color;
using platform::Variant;
using testing_support::RecordingGraphics;
using toolkit::PL2ProgressBarView;
using toolkit::PL2View;
using toolkit::Plinth2Utilities;

// The largest int64_t, used so that value, maximum and width reach sizes where a product such as
// value times width would not fit in 64 bits.
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();

// "value+over" widths along the bar, or "none".
std::string FillsOf(const PL2ProgressBarView& bar, int64_t width) {
    // An empty result prints "none", which the cases give for a value of zero or less; a width of
    // zero or less gives "0+0" instead.
    const auto fills = bar.fillsForWidth(width);
    return fills ? std::to_string(fills->valueWidth) + "+" + std::to_string(fills->overWidth)
                 : "none";
}

class PL2ProgressBarViewTest : public ::testing::Test {
protected:
    // needsDisplay is shared across views and tests, so clearing it here keeps the property test's
    // count of one redraw request from including requests made by earlier tests.
    ~PL2ProgressBarViewTest() override { PL2View::needsDisplay().clear(); }

    std::shared_ptr<RecordingGraphics> Painted() {
        auto recording = std::make_shared<RecordingGraphics>(100, 20);
        toolkit::PL2Graphics g(recording);
        EXPECT_TRUE(mBar->DoPaint(g, mBar->frame()));
        return recording;
    }
    // The horizontal lines of the recording that start at column x: "first..last colour".
    static std::vector<std::string> RowsFrom(const RecordingGraphics& recording, double x) {
        std::vector<std::string> rows;
        for (const auto& line : recording.CallsNamed("DrawLine")) {
            // Only lines that start at column x and have equal start and end y pass; a line from
            // (0, 5) to (99, 5) in 0x313131 becomes "99 3223857".
            if (line.Numbers[0] == x && line.Numbers[1] == line.Numbers[3]) {
                rows.push_back(std::to_string(static_cast<int>(line.Numbers[2])) + " " +
                               std::to_string(line.ForeColor.Value()));
            }
        }
        return rows;
    }

    std::shared_ptr<PL2ProgressBarView> mBar = [] {
        auto bar = PL2View::Make<PL2ProgressBarView>();
        bar->resize(100, 20, false);
        return bar;
    }();
};

TEST_F(PL2ProgressBarViewTest, TheFillsFollowTheValueAgainstTheMaximumAndAreNeverRoundedUp) {
    struct Case {
        int64_t width;
        int64_t maximum;
        int64_t value;
        bool overMax;
        const char* fills;
    };
    // Widths are truncated: 1 of 3 on 100 is 33.3, kept as 33, and 2 of 3 is 66.7, kept as 66.
    // Without allowOverMax a value of 150 fills the whole 100; with it the value part is 100 * 100
    // / 150 = 66 and the over part takes the other 34. A value below the maximum leaves no over
    // part.
    for (const Case& c : {
             Case{200, 100, 50, false, "100+0"},
             Case{100, 3, 1, false, "33+0"},
             Case{100, 3, 2, false, "66+0"},
             Case{100, 100, 150, false, "100+0"},
             Case{100, 100, 150, true, "66+34"},
             Case{100, 100, 40, true, "40+0"},
             Case{100, 100, 0, true, "none"},
             Case{100, 100, -7, false, "none"},
             Case{100, 0, 5, true, "0+100"},
             // A maximum of 0 or less is reached by any positive value.
             Case{100, 0, 5, false, "100+0"},
             Case{100, -10, 5, false, "100+0"},
             Case{100, -10, 5, true, "0+100"},
             Case{100, 3, kMax, false, "100+0"},
             Case{100, kMax, 1, false, "0+0"},
             Case{100, 3, kMax, true, "0+100"},
         }) {
        // One bar serves every case, so each case sets all three fields before the fills are read.
        mBar->maximum = c.maximum;
        mBar->value = c.value;
        mBar->allowOverMax = c.overMax;
        EXPECT_EQ(FillsOf(*mBar, c.width), c.fills)
            << c.value << " of " << c.maximum << (c.overMax ? " over" : "") << " on " << c.width;
    }
}

TEST_F(PL2ProgressBarViewTest, ExtremeValuesAndMaximumsFillNoMoreThanTheBar) {
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    struct Case {
        int64_t width;
        int64_t maximum;
        int64_t value;
        bool overMax;
        std::string fills;
    };
    // At the extremes the parts still sum to no more than the width: a width of kMax takes a full
    // value part of kMax, kMax of kMax on 100 gives a full 100, and a width of zero or less gives
    // 0+0 even when the value passes the maximum.
    for (const Case& c : {
             Case{100, kMin, 1, true, "0+100"},
             Case{100, kMin, kMax, true, "0+100"},
             Case{100, -1, kMax, true, "0+100"},
             Case{100, kMin, 1, false, "100+0"},
             Case{100, kMax, kMax, true, "100+0"},
             Case{kMax, kMax, kMax, false, std::to_string(kMax) + "+0"},
             Case{kMin, 100, 150, true, "0+0"},
             Case{-5, 100, 150, true, "0+0"},
             Case{0, kMin, kMax, true, "0+0"},
         }) {
        mBar->maximum = c.maximum;
        mBar->value = c.value;
        mBar->allowOverMax = c.overMax;
        EXPECT_EQ(FillsOf(*mBar, c.width), c.fills)
            << c.value << " of " << c.maximum << (c.overMax ? " over" : "") << " on " << c.width;
    }
}

TEST_F(PL2ProgressBarViewTest, ANewBarDrawsTheTrackLighteningDownwardAndTheBlackFrame) {
    // createInstance must give a bar with maximum 100, value 0, no over-maximum and the three
    // colours below; the fixture bar painted next is expected to draw with these same defaults.
    const auto made =
        std::dynamic_pointer_cast<PL2ProgressBarView>(PL2ProgressBarView::createInstance());
    ASSERT_TRUE(made);
    EXPECT_FALSE(made->allowOverMax);
    EXPECT_EQ(made->maximum, 100);
    EXPECT_EQ(made->value, 0);
    EXPECT_EQ(made->emptyColor, Color::FromValue(0x313131));
    EXPECT_EQ(made->overColor, Color::FromValue(0xFF0000));
    EXPECT_EQ(made->valueColor, Color::FromValue(0x39B449));

    const auto fresh = Painted();
    const auto track = RowsFrom(*fresh, 0);
    ASSERT_EQ(track.size(), 20u);
    // The top row of the track is the empty colour itself, drawn across to column 99.
    EXPECT_EQ(track.front(), "99 " + std::to_string(0x313131u));
    EXPECT_EQ(fresh->Calls().back().Name, "DrawRect");
    EXPECT_EQ(fresh->Calls().back().ForeColor, Color::FromValue(0x000000));
    EXPECT_EQ(fresh->Calls().back().Numbers, (std::vector<double>{0, 0, 100, 20}));
    mBar->value = -3;
    EXPECT_EQ(Painted()->Names(), fresh->Names()) << "a negative value fills nothing";
}

TEST_F(PL2ProgressBarViewTest, OverTheMaximumTheOverColourTakesTheRestOfTheBar) {
    // With 150 of 100 and over allowed the fills are 66+34: the value covers columns 0 to 65 and
    // the over part starts at column 66.
    mBar->value = 150;
    mBar->allowOverMax = true;
    const auto recording = Painted();
    const auto track = RowsFrom(*recording, 0);
    // The track's 20 rows, then the value's 20 rows to column 65.
    ASSERT_EQ(track.size(), 40u);
    EXPECT_EQ(track[20], "65 " + std::to_string(0x39B449u));
    const auto over = RowsFrom(*recording, 66);
    ASSERT_EQ(over.size(), 20u);
    EXPECT_EQ(over.front(), "99 " + std::to_string(0xFF0000u));
    // Row 19 of 20 toward FF0000 darkened by 0.3 (B20000): 255 - (255 - 178) * 19 / 20.
    EXPECT_EQ(over.back(), "99 " + std::to_string(0xB50000u));
}

TEST_F(PL2ProgressBarViewTest, ItsSixPropertiesUseTheirMessageKeys) {
    struct Check {
        platform::VariantArray keys;
        bool answer;
    };
    // The check answers false for "value", which is not one of the keys because the value travels
    // under "int", but true for the integer key 5 and for lists of known keys.
    for (const Check& c :
         {Check{{"value"}, false}, Check{{"max", "value_color"}, true}, Check{{int64_t{5}}, true},
          Check{{"int", "over_max", "empty_color", "over_color"}, true}}) {
        EXPECT_EQ(mBar->DoPropertyCheck(c.keys), c.answer);
    }
    mBar->value = 42;
    auto result = platform::Dictionary::Make();
    EXPECT_TRUE(mBar->DoPropertyGet(
        {"int", "over_max", "max", "empty_color", "over_color", "value_color"}, result));
    EXPECT_EQ(result->Value("int"), Variant(int64_t{42}));
    EXPECT_EQ(result->Value("over_max"), Variant(false));
    EXPECT_EQ(result->Value("max"), Variant(int64_t{100}));
    EXPECT_EQ(result->Value("value_color"), Variant(Color::FromValue(0x39B449)));
    result = platform::Dictionary::Make();
    EXPECT_FALSE(mBar->DoPropertyGet({"max", "value", "int"}, result));
    EXPECT_EQ(result->Count(), 1) << "the get stops at the unknown key";
    // An integer key fails the get, although it passed the check above.
    EXPECT_FALSE(mBar->DoPropertyGet({int64_t{5}}, result));

    // The unknown key "value" makes the set answer false, yet every known key in the dictionary is
    // applied, including "over_max" listed after it, and the value keeps 42.
    EXPECT_FALSE(mBar->DoPropertySet(Plinth2Utilities::PL2DictionaryMake(
        {"max", 200, "value", 9, "over_color", Color::FromValue(0x0000FF), "over_max", true})));
    EXPECT_EQ(mBar->maximum, 200);
    EXPECT_EQ(mBar->value, 42);
    EXPECT_EQ(mBar->overColor, Color::FromValue(0x0000FF));
    EXPECT_TRUE(mBar->allowOverMax);
    EXPECT_EQ(PL2View::needsDisplay().size(), 1u) << "redrawn whatever the answer";
    EXPECT_FALSE(mBar->DoPropertySet(Plinth2Utilities::PL2DictionaryMake({int64_t{5}, 1})));
    // Only a set made of known keys answers true; "int" writes the value.
    EXPECT_TRUE(mBar->DoPropertySet(Plinth2Utilities::PL2DictionaryMake({"int", 7})));
    EXPECT_EQ(mBar->value, 7);
}

}  // namespace
