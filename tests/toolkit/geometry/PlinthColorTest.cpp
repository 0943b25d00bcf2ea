/*
 * Checks PlinthColor's channel arithmetic and PL2Gradient's colour steps, comparing colours by
 * their packed values written in hex.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "platform/values/Color.h"
#include "toolkit/geometry/PL2Gradient.h"
#include "toolkit/geometry/PlinthColor.h"

namespace {

using platform::Color;
using toolkit::PL2Gradient;
using toolkit::PlinthColor;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

Color Hex(uint32_t value) {
    return Color::FromValue(value);
}

TEST(PlinthColor, BlendsDarkensAndLightensChannelByChannelTruncated) {
    struct Case {
        const char* what;
        Color result;
        Color expected;
    };
    for (const Case& c : {
             // Mode 0 averages each channel and truncates, so (0xFF + 0) / 2 gives 0x7F; mode 1
             // yields 0 for this pair.
             Case{"blend", PlinthColor::Blend(Hex(0xFF0000), Hex(0x0000FF), 0), Hex(0x7F007F)},
             Case{"other mode", PlinthColor::Blend(Hex(0xFF0000), Hex(0x0000FF), 1), Hex(0)},
             Case{"darken", PlinthColor::Darken(Hex(0x808080), 0.25), Hex(0x606060)},
             Case{"darken 0.3", PlinthColor::Darken(Hex(0x39B449), 0.3), Hex(0x277D33)},
             Case{"darken 0.25", PlinthColor::Darken(Hex(0xFF8040), 0.25), Hex(0xBF6030)},
             Case{"lighten", PlinthColor::Lighten(Hex(0x808080), 0.5), Hex(0xBFBFBF)},
             Case{"lighten white", PlinthColor::Lighten(Hex(0xFFFFFF), 0.25), Hex(0x7F7F7F)},
             Case{"lighten black", PlinthColor::Lighten(Hex(0x000000), 0.25), Hex(0x3F3F3F)},
             Case{"alpha dropped", PlinthColor::Darken(Hex(0x80808080), 0), Hex(0x808080)},
             Case{"beyond white", PlinthColor::Lighten(Hex(0xFFFFFF), 0.9), Hex(0xFFFFFF)},
             Case{"below black", PlinthColor::Darken(Hex(0x808080), 2), Hex(0x000000)},
             Case{"darken by no number", PlinthColor::Darken(Hex(0x808080), kNaN), Hex(0)},
             Case{"lighten by no number", PlinthColor::Lighten(Hex(0x808080), kNaN), Hex(0)},
             Case{"lighten without end", PlinthColor::Lighten(Hex(0x808080), kInf), Hex(0xFFFFFF)},
             Case{"darken without end", PlinthColor::Darken(Hex(0x808080), kInf), Hex(0)},
         }) {
        EXPECT_EQ(c.result.Value(), c.expected.Value()) << c.what;
    }
}

TEST(PL2Gradient, StepsRunFromTheStartTowardsButNeverOntoTheEnd) {
    const PL2Gradient gradient(Hex(0x000000), Hex(0xFFFFFF));
    // The steps lie i/n of the way from start to end, truncated: 255 x 1/4 = 63.75 gives 0x3F.
    // Four steps therefore stop at 0xBF and never reach the end colour.
    EXPECT_EQ(gradient.Steps(4),
              (std::vector<Color>{Hex(0x000000), Hex(0x3F3F3F), Hex(0x7F7F7F), Hex(0xBFBFBF)}));
    EXPECT_EQ(PL2Gradient(Hex(0x80123456), Hex(0)).Steps(1), (std::vector<Color>{Hex(0x123456)}))
        << "opaque, whatever the start's alpha";
    // A zero or negative count gives no steps, and a default gradient gives black steps.
    EXPECT_TRUE(gradient.Steps(0).empty());
    EXPECT_TRUE(gradient.Steps(-3).empty());
    EXPECT_EQ(PL2Gradient().Steps(2), (std::vector<Color>{Hex(0), Hex(0)}));
}

}  // namespace
