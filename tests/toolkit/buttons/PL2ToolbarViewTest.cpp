/*
 * Checks PL2ToolbarView::DrawItemTitle against a recording context: where the caption lands in a
 * 64 by 56 item, how a pressed caption gets a second, lower draw, and which colour stays set
 * afterward. Each case builds a fresh Context, so the recorded calls hold only that one title.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/values/Color.h"
#include "support/RecordingGraphics.h"
#include "toolkit/buttons/PL2ToolbarView.h"
#include "toolkit/drawing/PL2Graphics.h"

namespace {

using platform::Color;
using testing_support::RecordingGraphics;
using toolkit::PL2ToolbarView;

constexpr Color kTitle = Color::FromValue(0x191919);

// A context whose captions are captionWidth wide, whose line is 14 high with an ascent of 11,
// set to a font of its own before the title is drawn.
struct Context {
    explicit Context(double captionWidth) {
        recorded->Measures().Width = [=](const std::string&, const platform::Graphics&) {
            return captionWidth;
        };
        recorded->Measures().Ascent = 11;
        recorded->Measures().LineHeight = 14;
        // The font is set on the context before drawing, so the pressed-caption test can show that
        // DrawItemTitle keeps it as it is.
        g.TextFont("Helvetica");
        g.TextSize(13);
        g.Bold(true);
    }
    std::shared_ptr<RecordingGraphics> recorded = std::make_shared<RecordingGraphics>(64, 56);
    toolkit::PL2Graphics g{recorded};
};

TEST(PL2ToolbarView, TheCaptionIsCentredInTheItemTruncatingTowardZeroAndCondensedToIt) {
    struct Case {
        double captionWidth;
        double x;
    };
    // The left edge is (64 - captionWidth) / 2 truncated toward zero: 30 gives 17, 31 gives 16.5
    // so 16, 80 gives -8, and 81 gives -8.5 so -8, not -9.
    for (const Case& c : {Case{30, 17}, Case{31, 16}, Case{80, -8}, Case{81, -8}}) {
        Context context(c.captionWidth);
        PL2ToolbarView::DrawItemTitle(context.g, "Caption", kTitle, 64, 56, false);
        const auto strings = context.recorded->CallsNamed("DrawString");
        ASSERT_EQ(strings.size(), 1u) << c.captionWidth;
        EXPECT_EQ(strings[0].Numbers, (std::vector<double>{c.x, 48, 64, 1}))
            << c.captionWidth << ": baseline 56 - 14 + 11 - 5";
    }
}

TEST(PL2ToolbarView, APressedCaptionIsFirstDrawnOnePixelLowerInTheSameColour) {
    Context context(30);
    PL2ToolbarView::DrawItemTitle(context.g, "Caption", kTitle, 64, 56, true);
    const auto strings = context.recorded->CallsNamed("DrawString");
    ASSERT_EQ(strings.size(), 2u);
    // The extra draw comes first at baseline 49, one below the normal 48, so the normal caption is
    // painted over it.
    EXPECT_EQ(strings[0].Numbers[1], 49);
    EXPECT_EQ(strings[1].Numbers[1], 48);
    for (const auto& call : strings) {
        EXPECT_EQ(call.ForeColor, kTitle);
        EXPECT_EQ(call.TextFont, "Helvetica") << "the context's font is read, never set";
        EXPECT_EQ(call.TextSize, 13);
        EXPECT_TRUE(call.Bold);
    }
}

TEST(PL2ToolbarView, AnEmptyCaptionStillLeavesItsColourAsTheDrawingColour) {
    Context context(0);
    PL2ToolbarView::DrawItemTitle(context.g, "", kTitle, 64, 56, false);
    // Even with nothing to draw, the title colour is left as the context's foreground colour.
    EXPECT_EQ(context.g.foreColor(), kTitle);
}

}  // namespace
