#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/desktop/Graphics.h"
#include "platform/desktop/Picture.h"

namespace {

using platform::Color;
using platform::Picture;

// The columns and rows that hold a non-white pixel: (left, top, right, bottom), or all -1.
struct Inked {
    int Left = -1;
    int Top = -1;
    int Right = -1;
    int Bottom = -1;
};

Inked InkOf(const Picture& picture) {
    Inked ink;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            if (picture.Pixel(x, y) == Color::RGB(255, 255, 255)) {
                continue;
            }
            ink.Left = ink.Left < 0 ? x : std::min(ink.Left, x);
            ink.Right = std::max(ink.Right, x);
            ink.Top = ink.Top < 0 ? y : ink.Top;
            ink.Bottom = y;
        }
    }
    return ink;
}

TEST(GraphicsText, MetricsAreUnroundedAndFollowTheFont) {
    auto g = Picture::Make(1, 1)->Graphics();
    g->TextFont("System");
    g->TextSize(20);
    const double width20 = g->StringWidth("Journal");
    const double ascent20 = g->TextAscent();
    EXPECT_GT(g->TextHeight(), ascent20);
    g->TextSize(10);
    EXPECT_NEAR(g->StringWidth("Journal"), width20 / 2, 1.5);
    EXPECT_NEAR(g->TextAscent(), ascent20 / 2, 1);
    g->Bold(true);
    EXPECT_GT(g->StringWidth("Journal"), width20 / 2);
    EXPECT_EQ(g->StringWidth(""), 0);
}

TEST(GraphicsText, SmallSystemIsAboutEightyFivePercentOfSystem) {
    auto g = Picture::Make(1, 1)->Graphics();
    g->TextFont("System");
    g->TextSize(0);
    const double system = g->StringWidth("A fairly long sample line");
    g->TextFont("SmallSystem");
    EXPECT_NEAR(g->StringWidth("A fairly long sample line") / system, 0.85, 0.05);
}

TEST(GraphicsText, NamedFamiliesMapToInstalledFonts) {
    auto g = Picture::Make(1, 1)->Graphics();
    g->TextSize(14);
    for (const char* name : {"System", "Times", "Helvetica", "No Such Font Family"}) {
        g->TextFont(name);
        EXPECT_GT(g->StringWidth("Sample"), 10) << name;
        EXPECT_GT(g->TextHeight(), 10) << name;
    }
    // A serif and a sans-serif family measure differently.
    g->TextFont("Times");
    const double serif = g->StringWidth("Sample words in a line");
    g->TextFont("Helvetica");
    EXPECT_NE(serif, g->StringWidth("Sample words in a line"));
}

TEST(GraphicsText, StringHeightCountsWrappedLines) {
    auto g = Picture::Make(1, 1)->Graphics();
    g->TextSize(12);
    const double line = g->TextHeight();
    const std::string words = "one two three four five six seven eight nine ten";
    EXPECT_DOUBLE_EQ(g->StringHeight(words, 0), line);
    EXPECT_DOUBLE_EQ(g->StringHeight("first\nsecond", 0), 2 * line);
    const double wide = g->StringWidth(words);
    const double wrapped = g->StringHeight(words, wide / 3);
    EXPECT_GE(wrapped, 3 * line);
    EXPECT_LE(wrapped, 5 * line);
    EXPECT_DOUBLE_EQ(std::fmod(wrapped, line), 0);
}

TEST(GraphicsText, DrawStringPutsTheBaselineWhereAsked) {
    auto picture = Picture::Make(200, 60);
    auto g = picture->Graphics();
    g->TextSize(16);
    g->ForeColor(Color::RGB(0, 0, 0));
    g->DrawString("HHH", 10, 30);
    const Inked ink = InkOf(*picture);
    EXPECT_GE(ink.Left, 10);
    EXPECT_LE(ink.Left, 13);
    EXPECT_EQ(ink.Bottom, 29);  // capitals sit on the baseline
    EXPECT_NEAR(ink.Top, 30 - g->TextAscent(), 4);
}

TEST(GraphicsText, WrapAndCondenseStayWithinTheWrapWidth) {
    const std::string text = "wrapped words keep to the width they are given here";
    for (bool condense : {false, true}) {
        auto picture = Picture::Make(300, 200);
        auto g = picture->Graphics();
        g->TextSize(12);
        g->ForeColor(Color::RGB(0, 0, 0));
        g->DrawString(text, 5, 20, 80, condense);
        const Inked ink = InkOf(*picture);
        EXPECT_LE(ink.Right, 5 + 80) << condense;
        const double lines = (ink.Bottom - 20) / g->TextHeight();
        if (condense) {
            EXPECT_LT(lines, 1) << "condensed text is one line";
        } else {
            EXPECT_GE(lines, 2) << "wrapped text takes several lines";
        }
    }
}

// Text of one direction is drawn from its left edge, right to left where asked: its signs read
// that way too, so a full stop closing Hebrew stands at its left, and a bracket is turned to face
// the way it reads; left to right, every letter stands in its written order. Each row draws the
// same picture two ways, or (Same false) two pictures.
TEST(GraphicsText, TextReadRightToLeftTurnsItsSignsAndStartsAtItsLeftEdge) {
    const std::string shalom = "\u05E9\u05DC\u05D5\u05DD";
    // Its letters as drawn, from the left.
    const std::string shalomDrawn = "\u05DD\u05D5\u05DC\u05E9";
    const struct {
        std::string Text;
        bool RightToLeft;
        std::string Other;
        bool OtherRightToLeft;
        bool Same;
    } cases[] = {
        {")", true, "(", false, true},
        {shalom + ".", true, "." + shalomDrawn, false, true},
        {shalom + ".", true, shalom + ".", false, false},
        {"Samsung.", false, "Samsung.", true, false},
        // A piece of one direction cut from a line takes that direction whole: the marks that
        // set directions were judged with the line, and are not judged again inside the piece.
        {"\u202A" + shalom + "#!", true, shalom + "#!", true, true},
        {"\u2066" + shalom + "!\u2069", true, "!" + shalomDrawn, false, true},
        {"\u202Eab.\u202C", false, "ab.", false, true},
        {"abc 12", true, "21 cba", false, true},
    };
    const auto draw = [](const std::string& text, bool rightToLeft) {
        auto picture = Picture::Make(200, 40);
        auto g = picture->Graphics();
        g->TextSize(16);
        g->ForeColor(Color::RGB(0, 0, 0));
        g->DrawStringInDirection(text, 10, 25, rightToLeft);
        return picture;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text + " / " + c.Other);
        const auto drawn = draw(c.Text, c.RightToLeft);
        const auto other = draw(c.Other, c.OtherRightToLeft);
        bool same = true;
        for (int y = 0; y < drawn->Height(); ++y) {
            for (int x = 0; x < drawn->Width(); ++x) {
                same = same && drawn->Pixel(x, y) == other->Pixel(x, y);
            }
        }
        EXPECT_EQ(same, c.Same);
        EXPECT_GE(InkOf(*drawn).Left, 10);
        EXPECT_LE(InkOf(*drawn).Left, 13) << "from its left edge";
    }
}

TEST(GraphicsText, StringInAClipIsCutAtItsEdge) {
    auto picture = Picture::Make(100, 40);
    auto g = picture->Graphics()->Clip(10, 5, 20, 30);
    g->TextSize(16);
    g->ForeColor(Color::RGB(0, 0, 0));
    g->DrawString("HHHHHHHHHH", 0, 20);
    const Inked ink = InkOf(*picture);
    EXPECT_GE(ink.Left, 10);
    EXPECT_EQ(ink.Right, 29);
    EXPECT_EQ(ink.Bottom, 24);
}

}  // namespace
