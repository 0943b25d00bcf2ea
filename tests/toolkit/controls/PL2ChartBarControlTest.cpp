/*
 * Checks the bar chart control through its public surface: how cellsForWidth divides a width among
 * the coloured cells, what DoPaint draws on a RecordingGraphics double, how its messages add and
 * reset runs, and how its emptyCount property is checked, read and set. Each test starts from the
 * fixture's own chart, and table-driven tests call Reset before each case. Entries in
 * PL2View::needsDisplay count as redraw requests, so that queue is emptied when each fixture ends.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "ViewFakes.h"
#include "platform/values/Color.h"
#include "platform/values/Dictionary.h"
#include "platform/values/FourCharCode.h"
#include "support/RecordingGraphics.h"
#include "toolkit/controls/PL2ChartBarControl.h"
#include "toolkit/drawing/PL2Graphics.h"
#include "toolkit/geometry/PL2Rect.h"
#include "toolkit/messaging/PL2Message.h"
#include "toolkit/messaging/Plinth2Utilities.h"

namespace {

using platform::Color;
using testing_support::RecordingGraphics;
using toolkit::PL2ChartBarControl;
using toolkit::PL2View;
using toolkit::Plinth2Utilities;
using toolkit::PL2MessageResult::Handled;
using toolkit::PL2MessageResult::NotHandled;
using toolkit::PL2MessageResult::Refused;

const Color kRed = Color::FromValue(0xFF0000);
const Color kGreen = Color::FromValue(0x00FF00);
const Color kBlack = Color::FromValue(0x000000);

// "x+width" of each cell.
std::vector<std::string> Layout(const PL2ChartBarControl& chart, int64_t width) {
    std::vector<std::string> cells;
    for (const auto& cell : chart.cellsForWidth(width)) {
        cells.push_back(std::to_string(cell.x) + "+" + std::to_string(cell.width));
    }
    return cells;
}

class PL2ChartBarControlTest : public ::testing::Test {
protected:
    // needsDisplay is a queue shared by every view, so it is cleared here; otherwise the redraw
    // counts asserted in the next test would include this test's requests.
    ~PL2ChartBarControlTest() override { PL2View::needsDisplay().clear(); }

    // The chart of that size painted on a recording double of the same size.
    std::shared_ptr<RecordingGraphics> Painted(int64_t width, int64_t height) {
        // The chart is resized first because DoPaint is handed the chart's own frame, so the frame
        // and the recording's size agree.
        mChart->resize(width, height, false);
        auto recording = std::make_shared<RecordingGraphics>(static_cast<double>(width),
                                                             static_cast<double>(height));
        toolkit::PL2Graphics g(recording);
        EXPECT_TRUE(mChart->DoPaint(g, mChart->frame()));
        return recording;
    }
    std::shared_ptr<toolkit::PL2Message> Send(const std::string& category, int64_t selector,
                                              const platform::VariantArray& params) {
        auto message = Plinth2Utilities::PL2MakeMessage(
            category, selector, Plinth2Utilities::PL2DictionaryMake(params));
        // The sender is null; the result is read back from the returned message.
        mChart->PL2Object_Action(nullptr, message);
        return message;
    }

    std::shared_ptr<PL2ChartBarControl> mChart = PL2View::Make<PL2ChartBarControl>();
};

TEST_F(PL2ChartBarControlTest, ACellessChartDrawsTheBackgroundAndFrameOnly) {
    const auto made =
        std::dynamic_pointer_cast<PL2ChartBarControl>(PL2ChartBarControl::createInstance());
    ASSERT_TRUE(made);
    EXPECT_EQ(made->emptyCount, 0);
    const auto fresh = Painted(40, 10);
    // With no cells the test expects one gradient line per row, 10 for a height of 10, the first
    // along the top row from x 0 to 39, and a black frame rectangle as the last call.
    const auto lines = fresh->CallsNamed("DrawLine");
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines.front().ForeColor, Color::FromValue(0x313131));
    EXPECT_EQ(lines.front().Numbers, (std::vector<double>{0, 0, 39, 0}));
    EXPECT_EQ(fresh->Names().back(), "DrawRect");
    EXPECT_EQ(fresh->Calls().back().ForeColor, kBlack);
    EXPECT_EQ(fresh->Calls().back().Numbers, (std::vector<double>{0, 0, 40, 10}));

    mChart->AddColor(kRed, 2);
    mChart->emptyCount = 3;
    // Reset must drop the red run and zero emptyCount, so the names of the painted calls match the
    // fresh chart; a later emptyCount on its own adds no drawn cells either.
    mChart->Reset();
    EXPECT_EQ(Painted(40, 10)->Names(), fresh->Names()) << "after Reset";
    mChart->emptyCount = 7;
    EXPECT_EQ(Painted(40, 10)->Names(), fresh->Names()) << "empty cells only";
}

TEST_F(PL2ChartBarControlTest, CellsShareTheWidthAndTheFirstCellsTakeThePixelsLeftOver) {
    struct Run {
        Color colour;
        int64_t count;
    };
    struct Case {
        const char* what;
        std::vector<Run> runs;
        int64_t empty;
        int64_t width;
        std::vector<std::string> cells;
    };
    // Half of the largest int64_t, so two such counts add up without overflow; huge * 2 is one
    // below the maximum, so the last case's two counts together exceed int64_t.
    const int64_t huge = std::numeric_limits<int64_t>::max() / 2;
    // The expected cells imply an inner width of width minus one, starting at x 1, split over the
    // total of every count plus emptyCount, with only coloured cells listed. In the uneven case 23
    // pixels over 7 cells gives 3 each with 2 left over, so the first two cells are 4 wide. A
    // negative run draws nothing but lowers the total, and cells narrower than a pixel become one
    // pixel wide until the edge.
    const std::vector<Case> cases = {
        {"even", {{kRed, 3}, {kGreen, 2}}, 5, 101, {"1+10", "11+10", "21+10", "31+10", "41+10"}},
        {"uneven",
         {{kRed, 3}, {kGreen, 4}},
         0,
         24,
         {"1+4", "5+4", "9+3", "12+3", "15+3", "18+3", "21+3"}},
        {"a run of none", {{kRed, 0}, {kGreen, 2}}, 0, 21, {"1+10", "11+10"}},
        {"a negative run widens the rest", {{kRed, -1}, {kGreen, 2}}, 1, 21, {"1+10", "11+10"}},
        {"more cells than pixels", {{kRed, 10}}, 0, 5, {"1+1", "2+1", "3+1", "4+1"}},
        {"a huge count stops at the edge",
         {{kRed, huge}, {kGreen, huge}},
         0,
         4,
         {"1+1", "2+1", "3+1"}},
        {"no cells for a total of 0", {{kRed, 3}}, -3, 50, {}},
        {"no cells for a negative total", {{kRed, 3}}, -5, 50, {}},
        {"a total beyond the Integers fills the bar with one-pixel cells",
         {{kRed, huge * 2}, {kGreen, huge * 2}},
         3,
         5,
         {"1+1", "2+1", "3+1", "4+1"}},
    };
    for (const Case& c : cases) {
        // Reset before each case so runs and emptyCount from the previous case do not carry over.
        mChart->Reset();
        for (const Run& run : c.runs) {
            mChart->AddColor(run.colour, run.count);
        }
        mChart->emptyCount = c.empty;
        EXPECT_EQ(Layout(*mChart, c.width), c.cells) << c.what;
    }
}

TEST_F(PL2ChartBarControlTest, NegativeAndExtremeCountsLayOutNoCellBeyondTheBar) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    struct Run {
        Color colour;
        int64_t count;
    };
    struct Case {
        const char* what;
        std::vector<Run> runs;
        int64_t empty;
        int64_t width;
        std::vector<std::string> cells;
    };
    // In the first case the counts add up to a total of 1, so a single cell takes all 49 inner
    // pixels of a 50-wide bar even though two million red cells are requested. With width kMax the
    // one cell is kMax - 1 wide, and no cells are expected for a width of 0 or below or for counts
    // that sum to 0.
    const std::vector<Case> cases = {
        {"two million cells in a total of 1",
         {{kRed, 2'000'000}, {kGreen, -1'999'999}},
         0,
         50,
         {"1+49"}},
        {"a negative empty count", {{kRed, 3}}, -1, 21, {"1+10", "11+10"}},
        {"a run after the bar is full", {{kRed, 1}, {kGreen, 5}}, -4, 21, {"1+10", "11+10"}},
        {"the widest bar", {{kRed, 2}}, -1, kMax, {"1+" + std::to_string(kMax - 1)}},
        {"the narrowest bar", {{kRed, 3}}, 0, kMin, {}},
        {"a bar of no width", {{kRed, 3}}, 0, 0, {}},
        {"counts that cancel out", {{kRed, kMax}, {kGreen, kMin}}, 1, 50, {}},
        {"a total of the lowest Integer", {{kRed, 3}, {kGreen, kMin}}, kMin, 50, {}},
    };
    for (const Case& c : cases) {
        mChart->Reset();
        for (const Run& run : c.runs) {
            mChart->AddColor(run.colour, run.count);
        }
        mChart->emptyCount = c.empty;
        EXPECT_EQ(Layout(*mChart, c.width), c.cells) << c.what;
    }
}

TEST_F(PL2ChartBarControlTest, APaintLaysOutNoMoreCellsThanItsContextShows) {
    // The chart is 100,000 pixels wide with one cell per pixel, but the context is only 50 wide;
    // the bound of 500 calls shows the paint covers only what the context can show, not every
    // cell.
    mChart->AddColor(kRed, 100'000);
    mChart->resize(100'000, 4, false);
    const auto recording = std::make_shared<RecordingGraphics>(50, 4);
    toolkit::PL2Graphics g(recording);
    EXPECT_TRUE(mChart->DoPaint(g, mChart->frame()));
    EXPECT_LT(recording->Calls().size(), 500u);
}

TEST_F(PL2ChartBarControlTest, EachCellIsAGradientTowardItsDarkerColourWithASeparatorAtItsEnd) {
    mChart->AddColor(kRed, 3);
    mChart->AddColor(kGreen, 2);
    mChart->emptyCount = 5;
    // Ten cells across 100 inner pixels are 10 wide each, so the five coloured cells end at x 10,
    // 20, 30, 40 and 50, and each gets a black vertical separator from y 1 to 11.
    const auto recording = Painted(101, 12);
    std::vector<double> separators;
    int redRows = 0;
    for (const auto& line : recording->CallsNamed("DrawLine")) {
        const auto& n = line.Numbers;
        // A vertical line has the same x at both ends and different y values.
        if (n[0] == n[2] && n[1] != n[3]) {
            EXPECT_EQ(line.ForeColor, kBlack);
            EXPECT_EQ(n[1], 1);
            EXPECT_EQ(n[3], 11);
            separators.push_back(n[0]);
        } else if (n[0] == 1 && n[2] == 10) {
            // The first red cell's rows 1 to 10, from red toward red darkened by a quarter.
            EXPECT_EQ(n[1], 1 + redRows);
            if (redRows == 0) {
                EXPECT_EQ(line.ForeColor, kRed);
            }
            ++redRows;
        }
    }
    EXPECT_EQ(separators, (std::vector<double>{10, 20, 30, 40, 50}));
    EXPECT_EQ(redRows, 10);
    EXPECT_EQ(recording->CallsNamed("DrawRect").size(), 1u);
}

TEST_F(PL2ChartBarControlTest, CellsOnePixelWideHaveNoSeparator) {
    mChart->AddColor(kRed, 10);
    // Ten cells over 4 inner pixels each become one pixel wide, and no vertical line may appear
    // among them.
    const auto recording = Painted(5, 6);
    for (const auto& line : recording->CallsNamed("DrawLine")) {
        EXPECT_FALSE(line.Numbers[0] == line.Numbers[2] && line.Numbers[1] != line.Numbers[3])
            << "a separator at " << line.Numbers[0];
    }
}

TEST_F(PL2ChartBarControlTest, ItsMessagesAddAndResetRunsAndRefuseAnIncompleteAdd) {
    const auto host =
        std::make_shared<view_fakes::RecordingSurface>("host", std::make_shared<view_fakes::Log>());
    mChart->attach(host, true);
    struct Case {
        const char* what;
        const char* category;
        int64_t selector;
        platform::VariantArray params;
        int64_t result;
        size_t cells;
    };
    // Only the adcl selector with both color and count is handled; extra keys are ignored and key
    // order does not matter. With emptyCount 1, the first add makes a total of 3 and lays out its
    // 2 red cells in a width of 100, the second add puts one green cell after them, and rset drops
    // every run and zeroes emptyCount.
    const std::vector<Case> cases = {
        {"add",
         "pl2chartbarcontrol",
         platform::FourCharCode("adcl"),
         {"color", kRed, "count", 2, "extra", 1},
         Handled,
         2},
        {"add without a count",
         "pl2chartbarcontrol",
         platform::FourCharCode("adcl"),
         {"color", kRed},
         Refused,
         2},
        {"add without a colour",
         "pl2chartbarcontrol",
         platform::FourCharCode("adcl"),
         {"count", 4},
         Refused,
         2},
        {"another selector",
         "pl2chartbarcontrol",
         platform::FourCharCode("zzzz"),
         {"color", kRed, "count", 1},
         NotHandled,
         2},
        {"another category",
         "other",
         platform::FourCharCode("adcl"),
         {"color", kRed, "count", 1},
         NotHandled,
         2},
        {"add again",
         "pl2chartbarcontrol",
         platform::FourCharCode("adcl"),
         {"count", 1, "color", kGreen},
         Handled,
         3},
        {"reset", "pl2chartbarcontrol", platform::FourCharCode("rset"), {}, Handled, 0},
    };
    // Set before the messages so the final check shows that rset zeroes it.
    mChart->emptyCount = 1;
    for (const Case& c : cases) {
        const auto message = Send(c.category, c.selector, c.params);
        EXPECT_EQ(message->result, c.result) << c.what;
        EXPECT_EQ(mChart->cellsForWidth(100).size(), c.cells) << c.what;
    }
    EXPECT_EQ(mChart->emptyCount, 0);
    // Refused and unhandled messages queue no redraw.
    EXPECT_EQ(PL2View::needsDisplay().size(), 3u) << "two adds and the reset";
}

TEST_F(PL2ChartBarControlTest, ItsPropertyIsTheEmptyCount) {
    // The test expects a non-string key to be passed over, while a string that is not exactly
    // emptyCount, even one differing only in case, makes the check false.
    mChart->emptyCount = 6;
    EXPECT_TRUE(mChart->DoPropertyCheck({"emptyCount", int64_t{5}}));
    EXPECT_FALSE(mChart->DoPropertyCheck({"emptyCount", "emptycount"}));
    EXPECT_TRUE(mChart->DoPropertyCheck({int64_t{5}}));

    auto result = platform::Dictionary::Make();
    // A list holding an unknown key returns false, yet the known key is still written, and the
    // repeated key leaves a single entry.
    EXPECT_FALSE(mChart->DoPropertyGet({"emptyCount", "other", "emptyCount"}, result));
    EXPECT_EQ(result->Count(), 1);
    EXPECT_EQ(result->Value("emptyCount"), platform::Variant(int64_t{6}));
    EXPECT_FALSE(mChart->DoPropertyGet({int64_t{5}}, platform::Dictionary::Make()));

    // Set applies the known key even while the unknown one makes it return false, and each of the
    // three calls, including the last with only a non-string key, is expected to queue a redraw.
    EXPECT_FALSE(
        mChart->DoPropertySet(Plinth2Utilities::PL2DictionaryMake({"emptyCount", 4, "other", 1})));
    EXPECT_EQ(mChart->emptyCount, 4);
    EXPECT_EQ(PL2View::needsDisplay().size(), 1u);
    EXPECT_TRUE(mChart->DoPropertySet(Plinth2Utilities::PL2DictionaryMake({"emptyCount", 9})));
    EXPECT_EQ(mChart->emptyCount, 9);
    EXPECT_FALSE(mChart->DoPropertySet(Plinth2Utilities::PL2DictionaryMake({int64_t{5}, 1})));
    EXPECT_EQ(PL2View::needsDisplay().size(), 3u) << "every set redraws";
}

}  // namespace
