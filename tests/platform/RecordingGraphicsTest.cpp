/*
 * Checks RecordingGraphics, a Graphics implementation for tests that draws nothing and records
 * each drawing call with its arguments and the state set before it. Clips share their parent's
 * record and add their offsets to the recorded origin. Text is measured from metrics the test can
 * set, and pixels set through a clip are remembered in the parent's coordinates.
 */
#include <gtest/gtest.h>

#include "platform/desktop/Picture.h"
#include "support/RecordingGraphics.h"

namespace {

using platform::Color;
using testing_support::RecordingGraphics;

TEST(RecordingGraphics, RecordsCallsWithTheStateTheyWereMadeIn) {
    RecordingGraphics g(60, 20);
    g.ForeColor(Color::RGB(1, 2, 3));
    g.TextFont("Helvetica");
    g.TextSize(11);
    g.Bold(true);
    g.FillRect(5, 5, 50, 10);
    g.DrawString("Print", 3, 17.5, 0, false);
    g.DrawPicture(*platform::Picture::Make(32, 16), 1, 2, 16, 8, 0, 0, 32, 16);

    // State setters such as ForeColor and Bold are not recorded as calls; they appear as state on
    // the calls made after them.
    EXPECT_EQ(g.Names(), (std::vector<std::string>{"FillRect", "DrawString", "DrawPicture"}));
    const RecordingGraphics::Call& fill = g.Calls()[0];
    EXPECT_EQ(fill.Numbers, (std::vector<double>{5, 5, 50, 10}));
    EXPECT_EQ(fill.ForeColor, Color::RGB(1, 2, 3));
    const RecordingGraphics::Call& text = g.Calls()[1];
    EXPECT_EQ(text.Text, "Print");
    EXPECT_EQ(text.Numbers[1], 17.5);
    EXPECT_EQ(text.TextFont, "Helvetica");
    EXPECT_EQ(text.TextSize, 11);
    EXPECT_TRUE(text.Bold);
    // A DrawPicture call records the source picture's size as its text.
    EXPECT_EQ(g.Calls()[2].Text, "32 x 16");
}

TEST(RecordingGraphics, ClipsShareTheRecordAndKnowTheirOrigin) {
    RecordingGraphics g;
    g.ForeColor(Color::RGB(9, 9, 9));
    auto cell = g.Clip(10, 20, 30, 40);
    auto inner = cell->Clip(1, 2, 3, 4);
    inner->DrawLine(0, 0, 2, 0);
    EXPECT_EQ(cell->Width(), 30);
    ASSERT_EQ(g.CallsNamed("DrawLine").size(), 1u);
    const RecordingGraphics::Call line = g.CallsNamed("DrawLine")[0];
    // The origin adds up across nested clips: 10 + 1 and 20 + 2. Each Clip call is recorded too,
    // so there are two.
    EXPECT_EQ(line.OriginX, 11);
    EXPECT_EQ(line.OriginY, 22);
    EXPECT_EQ(line.ForeColor, Color::RGB(9, 9, 9));
    EXPECT_EQ(g.CallsNamed("Clip").size(), 2u);
}

TEST(RecordingGraphics, MeasuresWithInjectedMetrics) {
    RecordingGraphics g;
    g.Measures().CharacterWidth = 6;
    g.Measures().LineHeight = 14;
    // Widths count characters, not bytes: the four characters of "abcü" at 6 each give 24, though
    // ü takes two bytes in UTF-8.
    EXPECT_EQ(g.StringWidth("abcü"), 24);
    EXPECT_EQ(g.TextHeight(), 14);
    EXPECT_EQ(g.TextAscent(), 10.8);
    // "aaa bbb ccc" wraps at 8 characters into two lines; a line break adds one.
    EXPECT_EQ(g.StringHeight("aaa bbb ccc", 48), 28);
    // A width of 0 turns wrapping off, so only the line break splits the text: two lines of 14.
    EXPECT_EQ(g.StringHeight("aaa bbb ccc\nd", 0), 28);
    // A Width function replaces the per-character rule entirely.
    g.Measures().Width = [](const std::string&, const platform::Graphics&) { return 10.2; };
    EXPECT_EQ(g.StringWidth("anything"), 10.2);
}

TEST(RecordingGraphics, RemembersPixelsItWasGiven) {
    RecordingGraphics g;
    g.Clip(5, 5, 10, 10)->Pixel(1, 1, Color::RGB(7, 7, 7, 150));
    // A pixel set at (1, 1) in a clip at (5, 5) is stored at (6, 6); pixels never set read as
    // opaque white.
    EXPECT_EQ(g.Pixel(6, 6), Color::RGB(7, 7, 7, 150));
    EXPECT_EQ(g.Pixel(0, 0), Color::RGB(255, 255, 255));
}

}  // namespace
