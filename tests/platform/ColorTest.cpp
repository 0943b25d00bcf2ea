/*
 * Checks Color's conversion to and from HSV, where hue, saturation and value are all fractions
 * from 0 to 1. It covers textbook primaries and greys, a round trip over sampled channel levels,
 * and how FromHSV rounds and clamps.
 */
#include <gtest/gtest.h>

#include "platform/values/Color.h"

namespace {

using platform::Color;

TEST(ColorHSVTest, PrimaryAndGreyColoursHaveTheirTextbookComponents) {
    struct Case {
        Color color;
        double hue;
        double saturation;
        double value;
    };
    // In the last case blue 192 is the maximum and red 60 the minimum, so the spread is 132. Hue
    // is then (4 + (60 - 118) / 132) / 6, saturation is 132 / 192 and value is 192 / 255.
    const Case cases[] = {
        {Color::RGB(255, 0, 0), 0, 1, 1},
        {Color::RGB(0, 255, 0), 1.0 / 3, 1, 1},
        {Color::RGB(0, 0, 255), 2.0 / 3, 1, 1},
        {Color::RGB(255, 0, 255), 5.0 / 6, 1, 1},
        {Color::RGB(0, 0, 0), 0, 0, 0},
        {Color::RGB(128, 128, 128), 0, 0, 128 / 255.0},
        {Color::RGB(60, 118, 192), (4 - 58 / 132.0) / 6, 132 / 192.0, 192 / 255.0},
    };
    for (const Case& c : cases) {
        const Color::HSV hsv = c.color.ToHSV();
        EXPECT_NEAR(hsv.Hue, c.hue, 1e-9) << c.color.Value();
        EXPECT_NEAR(hsv.Saturation, c.saturation, 1e-9) << c.color.Value();
        EXPECT_NEAR(hsv.Value, c.value, 1e-9) << c.color.Value();
    }
}

TEST(ColorHSVTest, EveryChannelLevelSurvivesTheRoundTrip) {
    // Levels 0, 5, ... 255 are sampled. The last colour carries Alpha 77, which FromHSV receives
    // separately from the three HSV components.
    for (int level = 0; level < 256; level += 5) {
        const auto v = static_cast<uint8_t>(level);
        for (const Color color : {Color::RGB(v, 0, 255), Color::RGB(255, v, 17),
                                  Color::RGB(3, 200, v), Color::RGB(v, v, v, 77)}) {
            const Color::HSV hsv = color.ToHSV();
            EXPECT_EQ(Color::FromHSV(hsv.Hue, hsv.Saturation, hsv.Value, color.Alpha), color)
                << color.Value();
        }
    }
}

TEST(ColorHSVTest, GreysRoundToTheNearestLevelAndOutOfRangeComponentsAreClamped) {
    // 0.87 * 255 = 221.85 rounds to 222, and 0.4 * 255 = 102. Saturation 2 and value 1.5 clamp to
    // 1. Hue 1 lands on red like hue 0, and hue -1/3 lands on blue like 2/3.
    EXPECT_EQ(Color::FromHSV(0, 0, 0.87), Color::RGB(222, 222, 222));
    EXPECT_EQ(Color::FromHSV(0, 0, 0.4), Color::RGB(102, 102, 102));
    EXPECT_EQ(Color::FromHSV(0, 0, -0.2), Color::RGB(0, 0, 0));
    EXPECT_EQ(Color::FromHSV(0, 2, 1.5), Color::RGB(255, 0, 0));
    EXPECT_EQ(Color::FromHSV(1, 1, 1), Color::RGB(255, 0, 0));
    EXPECT_EQ(Color::FromHSV(-1.0 / 3, 1, 1), Color::RGB(0, 0, 255));
}

}  // namespace
