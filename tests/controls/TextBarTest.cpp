/*
 * Checks that TextBar paints a caption bar: Event_Paint fills its whole area with the system
 * window fill, then draws the caption in black, in plain System font at size 0, whatever font,
 * style or colour the context held before.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KitHostWindow.h"
#include "KitTestPictures.h"
#include "controls/TextBar.h"
#include "platform/desktop/Graphics.h"
#include "platform/desktop/Picture.h"
#include "platform/desktop/SystemColors.h"
#include "platform/values/Color.h"
#include "support/RecordingGraphics.h"

namespace {

using controls::TextBar;
using platform::Color;
using platform::Picture;

TEST(TextBarTest, TheCaptionIsDrawnPlainInTheSystemFontWhateverTheContextHeld) {
    TextBar bar;
    bar.Text("Books");
    // Setting every text attribute on the context first shows that Event_Paint resets each one
    // rather than inheriting it.
    testing_support::RecordingGraphics g(180, 20);
    g.TextFont("Times");
    g.TextSize(30);
    g.Bold(true);
    g.Italic(true);
    g.Underline(true);
    g.ForeColor(Color::RGB(200, 0, 0));
    bar.Event_Paint(g);
    EXPECT_EQ(g.Names(), (std::vector<std::string>{"FillRect", "DrawString"}));
    const auto fill = g.CallsNamed("FillRect")[0];
    EXPECT_EQ(fill.Numbers, (std::vector<double>{0, 0, 180, 20}));
    EXPECT_EQ(fill.ForeColor, platform::SystemColors::WindowFill());
    const auto text = g.CallsNamed("DrawString")[0];
    EXPECT_EQ(text.Text, "Books");
    // At x 6 on the baseline one line down, unwrapped and not condensed.
    EXPECT_EQ(text.Numbers, (std::vector<double>{6, 15, 0, 0}));
    EXPECT_EQ(text.ForeColor, Color::RGB(0, 0, 0));
    EXPECT_EQ(text.TextFont, "System");
    EXPECT_EQ(text.TextSize, 0);
    EXPECT_FALSE(text.Bold || text.Italic || text.Underline);
}

TEST(TextBarTest, DrawnIntoAPicture) {
    const Color fill = platform::SystemColors::WindowFill();
    TextBar bar;
    auto picture = Picture::Make(120, 20);
    bar.Event_Paint(*picture->Graphics());
    // An empty caption still paints, so every sampled pixel holds the window fill.
    for (int x = 0; x < 120; x += 3) {
        for (int y = 0; y < 20; y += 2) {
            ASSERT_EQ(picture->Pixel(x, y), fill) << "an empty caption shows only the fill";
        }
    }
    // A caption wider than the bar runs off its right edge on one line.
    bar.Text("Books and more books than this bar can show");
    bar.Event_Paint(*picture->Graphics());
    // No dark pixel in the 6-pixel margin, dark pixels just after it and dark pixels in the last
    // 20 columns show the caption starting at x 6 and still running at the right edge.
    EXPECT_FALSE(kit_test::HasDarkPixel(*picture, 0, 0, 6, 20, 120));
    EXPECT_TRUE(kit_test::HasDarkPixel(*picture, 6, 2, 10, 14, 80));
    EXPECT_TRUE(kit_test::HasDarkPixel(*picture, 100, 2, 20, 14, 80));
}

}  // namespace
