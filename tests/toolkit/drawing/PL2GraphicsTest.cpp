/*
 * Tests the toolkit drawing context against a recording double of the platform graphics. The
 * checks cover what each call passes down once the context's offset is applied, and how clips,
 * copies and resets treat offsets, backgrounds and the pen and transparency stacks. They also
 * trace how arrows, arcs, gradients and aligned strings derive their numbers. Measuring contexts,
 * built without a platform context, are checked to keep their own fonts.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/Graphics.h"
#include "platform/desktop/Picture.h"
#include "platform/values/Color.h"
#include "platform/values/RuntimeException.h"
#include "support/RecordingGraphics.h"
#include "toolkit/drawing/PL2Alignment.h"
#include "toolkit/drawing/PL2Font.h"
#include "toolkit/drawing/PL2Graphics.h"
#include "toolkit/geometry/PL2Gradient.h"
#include "toolkit/geometry/PL2Point.h"
#include "toolkit/geometry/PL2Rect.h"

namespace {

using platform::Color;
using testing_support::RecordingGraphics;
using toolkit::PL2Graphics;
using toolkit::PL2Rect;

using Numbers = std::vector<double>;

// A context over a recording double of 200 x 100, and what it recorded.
class PL2GraphicsTest : public ::testing::Test {
protected:
    // Every call's name and numbers, then forgotten.
    std::vector<std::pair<std::string, Numbers>> Recorded() {
        // Copies each name and its numbers out before Forget clears the record, so every check
        // sees only the calls made since the previous one.
        std::vector<std::pair<std::string, Numbers>> calls;
        for (const auto& call : mPlatform->Calls()) {
            calls.emplace_back(call.Name, call.Numbers);
        }
        mPlatform->Forget();
        return calls;
    }
    // Expects exactly one call, of the given name; on an empty record it returns no numbers, so
    // the caller's comparison fails rather than indexing past the end.
    Numbers Only(const std::string& name) {
        const auto calls = Recorded();
        EXPECT_EQ(calls.size(), 1u) << name;
        EXPECT_EQ(calls.empty() ? "" : calls[0].first, name);
        return calls.empty() ? Numbers{} : calls[0].second;
    }

    std::shared_ptr<RecordingGraphics> mPlatform = std::make_shared<RecordingGraphics>(200, 100);
    PL2Graphics mG{mPlatform};
};

TEST_F(PL2GraphicsTest, EveryDrawingPositionIsOffsetAndNoSize) {
    EXPECT_EQ(mG.Width, 200);
    EXPECT_EQ(mG.Height, 100);
    const auto picture = platform::Picture::Make(4, 3);
    // Each case names the one platform call expected and its numbers under an offset of 5, 7.
    // Positions gain the offset; sizes, radii, source rectangles and colours do not. So
    // FillRect(0,0,10,10) becomes 5,7,10,10, and DrawLine's second end 3,4 becomes 8,11.
    struct Case {
        const char* name;
        std::function<void(PL2Graphics&)> draw;
        Numbers numbers;
    };
    for (const Case& c : std::vector<Case>{
             {"FillRect", [](auto& g) { g.FillRect(0, 0, 10, 10); }, {5, 7, 10, 10}},
             {"FillRect",
              [](auto& g) { g.FillRect(std::make_shared<PL2Rect>(1, 2, 3, 4)); },
              {6, 9, 3, 4}},
             {"DrawRect",
              [](auto& g) { g.DrawRect(std::make_shared<PL2Rect>(1, 2, 3, 4)); },
              {6, 9, 3, 4}},
             {"ClearRect", [](auto& g) { g.ClearRect(1, 1, 2, 2); }, {6, 8, 2, 2}},
             {"DrawRoundRect",
              [](auto& g) { g.DrawRoundRect(1, 1, 20, 10, 6, 4); },
              {6, 8, 20, 10, 6, 4}},
             {"FillRoundRect",
              [](auto& g) { g.FillRoundRect(1, 1, 20, 10, 6, 4); },
              {6, 8, 20, 10, 6, 4}},
             {"DrawOval", [](auto& g) { g.DrawOval(0, 0, 8, 8); }, {5, 7, 8, 8}},
             {"FillOval", [](auto& g) { g.FillOval(0, 0, 8, 8); }, {5, 7, 8, 8}},
             {"DrawLine", [](auto& g) { g.DrawLine(1, 2, 3, 4); }, {6, 9, 8, 11}},
             {"DrawStopIcon", [](auto& g) { g.DrawStopIcon(1, 1); }, {6, 8}},
             {"DrawCautionIcon", [](auto& g) { g.DrawCautionIcon(1, 1); }, {6, 8}},
             {"DrawNoteIcon", [](auto& g) { g.DrawNoteIcon(1, 1); }, {6, 8}},
             {"Pixel",
              [](auto& g) { g.Pixel(1, 1, Color::FromValue(0xFF0000)); },
              {6, 8, double(0xFF0000)}},
             {"DrawPicture", [&](auto& g) { g.DrawPicture(picture, 1, 1); }, {6, 8}},
             {"DrawPicture", [&](auto& g) { g.DrawPicture(picture, 1, 1, 8, 6); }, {6, 8, 8, 6}},
             {"DrawPicture",
              [&](auto& g) { g.DrawPicture(picture, 1, 1, 8, 6, 1, 1, 2, 2); },
              {6, 8, 8, 6, 1, 1, 2, 2}},
             {"DrawString", [](auto& g) { g.DrawString("x", 1, 12, 50, true); }, {6, 19, 50, 1}},
         }) {
        // Offsets add up, so the Offset by -5, -7 below, in its point form, must bring both back
        // to zero before the next case.
        mG.Offset(5, 7);
        c.draw(mG);
        EXPECT_EQ(Only(c.name), c.numbers) << c.name;
        mG.Offset(std::make_shared<toolkit::PL2Point>(-5, -7));
        EXPECT_EQ(mG.xoffset, 0);
        EXPECT_EQ(mG.yoffset, 0);
    }
    // A null rectangle, picture or point throws before reaching the platform, as the empty record
    // afterwards confirms.
    EXPECT_THROW(mG.FillRect(nullptr), platform::NilObjectException);
    EXPECT_THROW(mG.DrawPicture(nullptr, 0, 0), platform::NilObjectException);
    EXPECT_THROW(mG.Offset(nullptr), platform::NilObjectException);
    EXPECT_TRUE(Recorded().empty());
}

TEST_F(PL2GraphicsTest, ClipTakesItsRectangleWithoutTheOffset) {
    mG.Offset(100, 100);
    mG.Background = platform::Picture::Make(1, 1);
    // The clip goes down as 10,20,30,40 despite the offset of 100,100. The clipped context starts
    // with no offset and no background and takes the rectangle's size as its own.
    PL2Graphics clipped = mG.Clip(10, 20, 30, 40);
    EXPECT_EQ(Only("Clip"), (Numbers{10, 20, 30, 40}));
    EXPECT_EQ(clipped.xoffset, 0);
    EXPECT_EQ(clipped.yoffset, 0);
    EXPECT_EQ(clipped.Background, nullptr);
    EXPECT_EQ(clipped.Width, 30);
    EXPECT_EQ(clipped.Height, 40);
    clipped.FillRect(0, 0, 1, 1);
    EXPECT_EQ(mPlatform->Calls().at(0).OriginX, 10) << "its origin at the rectangle's corner";
}

TEST_F(PL2GraphicsTest, ACopySharesThePlatformContextButNotTheStacks) {
    mG.Offset(3, 4);
    mG.Background = platform::Picture::Make(2, 2);
    mG.PushPenSize(5, 5);
    mG.pushTransparency(50);
    // The copy keeps the offset, background and platform context, so a colour set through it shows
    // on the original. Its pen stack holds one entry, taken from the pen height 5 at copy time,
    // and its transparency stack holds none.
    PL2Graphics copy = mG.Copy();
    EXPECT_EQ(copy.xoffset, 3);
    EXPECT_EQ(copy.yoffset, 4);
    EXPECT_EQ(copy.Background, mG.Background);
    EXPECT_EQ(copy.context(), mG.context());
    copy.foreColor(Color::FromValue(0x123456));
    EXPECT_EQ(mG.foreColor(), Color::FromValue(0x123456));
    EXPECT_THROW(copy.popTransparency(), platform::OutOfBoundsException);
    copy.PopPenSize();
    EXPECT_EQ(mPlatform->PenWidth(), 5) << "seeded from the pen height when copied";
    EXPECT_THROW(copy.PopPenSize(), platform::OutOfBoundsException);
}

TEST_F(PL2GraphicsTest, PolygonsAndArrowsFollowTheListConventionWithElementZeroUnused) {
    mG.Offset(10, 20);
    const std::vector<int64_t> points{0, 1, 2, 3, 4};
    // Element 0 goes down as 0 whatever it held. Odd indices are x and gain 10; even ones are y
    // and gain 20. So 0,1,2,3,4 becomes 0,11,22,13,24.
    mG.DrawPolygon(points);
    EXPECT_EQ(Only("DrawPolygon"), (Numbers{0, 11, 22, 13, 24}));
    EXPECT_EQ(points, (std::vector<int64_t>{0, 1, 2, 3, 4})) << "the caller's list stays";
    mG.FillPolygon({9, 1, 2, 3});
    EXPECT_EQ(Only("FillPolygon"), (Numbers{0, 11, 22, 13})) << "an unpaired x is offset too";

    mG.Offset(-10, -20);
    struct Case {
        int64_t direction;
        Numbers triangle;
    };
    // Each triangle is element 0 followed by three points for a 9 by 5 box at 0,0. Directions 0
    // and 1 put the base on the top or bottom edge and the apex at x 9/2 = 4 on the opposite one.
    // Directions 2 and 3 put the base on the right or left edge and the apex at y 5/2 = 2 on the
    // other.
    for (const Case& c : {Case{0, {0, 0, 0, 9, 0, 4, 5}}, Case{1, {0, 0, 5, 9, 5, 4, 0}},
                          Case{2, {0, 9, 0, 9, 5, 0, 2}}, Case{3, {0, 0, 0, 0, 5, 9, 2}}}) {
        mG.DrawArrow(0, 0, 9, 5, c.direction);
        EXPECT_EQ(Only("DrawPolygon"), c.triangle) << c.direction;
        mG.FillArrow(0, 0, 9, 5, c.direction);
        EXPECT_EQ(Only("FillPolygon"), c.triangle) << c.direction;
    }
    mG.DrawArrow(0, 0, 9, 5, 4);
    mG.FillArrow(0, 0, 9, 5, -1);
    EXPECT_TRUE(Recorded().empty()) << "an unknown direction draws nothing";
    mG.Offset(1, 2);
    // The width -9 puts the apex at x -9/2 = -4, not -5. The offset 1,2 then moves 0,0 to 1,2,
    // -9,0 to -8,2, and -4,5 to -3,7.
    mG.FillArrow(0, 0, -9, 5, 0);
    EXPECT_EQ(Only("FillPolygon"), (Numbers{0, 1, 2, -8, 2, -3, 7})) << "halves toward zero";
}

TEST_F(PL2GraphicsTest, ArcsAreCentredOnTheirPositionOrOnTheMiddleOfTheirBox) {
    const Color ink = Color::FromValue(0x336699);
    mG.foreColor(ink);
    const double colour = ink.Value();
    // The outline arc is centred on 10,10 as given, while the filled one is centred on its box's
    // middle, 10 + 20/2 = 20. The seventh number is 0 for the outline and 100 for the fill.
    mG.DrawArc(10, 10, 20, 20, 0.5, 1.5);
    EXPECT_EQ(Only("DrawObject"), (Numbers{10, 10, 20, 20, 0.5, 1.5, 0, colour, 100, colour}));
    mG.FillArc(10, 10, 20, 20, 0.5, 1.5);
    EXPECT_EQ(Only("DrawObject"), (Numbers{20, 20, 20, 20, 0.5, 1.5, 100, colour, 100, colour}));
    mG.Offset(1, 1);
    // This halving keeps the fraction: 10 + offset 1 + 5/2 gives 13.5 on both axes.
    mG.FillArc(10, 10, 5, 5, 0, 3);
    EXPECT_EQ(Only("DrawObject"), (Numbers{13.5, 13.5, 5, 5, 0, 3, 100, colour, 100, colour}));
}

TEST_F(PL2GraphicsTest, StringsWithoutAWrapWidthAreNeitherWrappedNorCondensed) {
    // A negative wrap width goes down as 0 with the last number 0, while a width of 0 keeps the
    // last number 1, so only the negative width drops the passed flag.
    mG.DrawString("plain", 0, 10, -1, true);
    EXPECT_EQ(Only("DrawString"), (Numbers{0, 10, 0, 0}));
    mG.DrawString("wrapped", 0, 10, 0, true);
    EXPECT_EQ(Only("DrawString"), (Numbers{0, 10, 0, 1}));
}

TEST_F(PL2GraphicsTest, AnAlignedStringIsPlacedInItsRectangleAndCentredVertically) {
    mPlatform->Measures().CharacterWidth = 10;
    mPlatform->Measures().LineHeight = 15;
    const auto rect = std::make_shared<PL2Rect>(10, 30, 100, 20);
    // Baseline: top 30 + half the height 10 - half the line height 7.5 + the ascent 10.
    struct Case {
        std::string text;
        int64_t alignment;
        double x;
    };
    // At 10 pixels a character, four letters are 40 wide. Centred gives 10 + (100 - 40)/2 = 40,
    // right gives 10 + 100 - 40 = 70, and left or the unknown 7 gives the left edge, 10. Twelve
    // characters, 120 wide, also start at 10 rather than at 10 + 100 - 120 = -10.
    for (const Case& c : {Case{"four", toolkit::PL2Alignment::Center, 40},
                          Case{"four", toolkit::PL2Alignment::Right, 70},
                          Case{"four", toolkit::PL2Alignment::Left, 10}, Case{"four", 7, 10},
                          Case{"ten chars.", toolkit::PL2Alignment::Center, 10},
                          Case{"twelve chars", toolkit::PL2Alignment::Right, 10}}) {
        mG.DrawString(c.text, rect, c.alignment, true);
        // The baseline sum 42.5 goes down as 42, and the rectangle's width of 100 becomes the wrap
        // width.
        EXPECT_EQ(Only("DrawString"), (Numbers{c.x, 42, 100, 1})) << c.text << " " << c.alignment;
    }
    EXPECT_THROW(mG.DrawString("x", nullptr, 0, false), platform::NilObjectException);
}

TEST_F(PL2GraphicsTest, AGradientIsOneLinePerPixelFromTheStartColourOnward) {
    mG.Offset(1, 2);
    // Three columns give three vertical lines, at x 1, 2 and 3, spanning y 2 to 2 + 10 - 1 = 11.
    // Their channels are 0, 85 and 170, stepping by 255/3, so the end colour itself is never
    // drawn.
    mG.FillGradientRect(0, 0, 3, 10, Color::FromValue(0x000000), Color::FromValue(0xFFFFFF), true);
    const auto lines = mPlatform->CallsNamed("DrawLine");
    ASSERT_EQ(lines.size(), 3u);
    for (size_t i = 0; i < lines.size(); ++i) {
        const double x = 1 + static_cast<double>(i);
        EXPECT_EQ(lines[i].Numbers, (Numbers{x, 2, x, 11}));
        const auto channel = static_cast<uint8_t>(85 * i);
        EXPECT_EQ(lines[i].ForeColor, Color::RGB(channel, channel, channel)) << i;
    }
    EXPECT_EQ(mG.foreColor(), Color::RGB(170, 170, 170)) << "left at the last line's";
    mPlatform->Forget();

    // Vertical this time, so one horizontal line per row. The second row, at y 3 from x 1 to 4, is
    // halfway from red to blue, and 127.5 on each channel is recorded as 127.
    mG.FillGradientRect(0, 0, 4, 2, Color::FromValue(0xFF0000), Color::FromValue(0x0000FF), false);
    const auto rows = mPlatform->CallsNamed("DrawLine");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].Numbers, (Numbers{1, 3, 4, 3}));
    EXPECT_EQ(rows[1].ForeColor, Color::RGB(127, 0, 127));
    mPlatform->Forget();

    mG.FillGradientRect(0, 0, 0, 10, Color::FromValue(0xFF0000), Color::FromValue(0x0000FF), true);
    EXPECT_TRUE(Recorded().empty());
    EXPECT_EQ(mG.foreColor(), Color::RGB(127, 0, 127)) << "nothing drawn, nothing changed";
}

TEST_F(PL2GraphicsTest, AGradientAsksOnlyForTheLinesItsClipShows) {
    // The context shows 200 x 100; each clip below shows 60 of its rows or 50 of its columns.
    struct Case {
        const char* what;
        bool horizontal;
        int64_t pen;
        int64_t first;  // the first line drawn, the one that reaches the clip's edge
        int64_t count;
    };
    const Color black = Color::FromValue(0x000000);
    const Color white = Color::FromValue(0xFFFFFF);
    const std::vector<Color> steps = toolkit::PL2Gradient(black, white).Steps(600);
    for (const Case& c : {Case{"rows", false, 1, 10, 60}, Case{"columns", true, 1, 10, 50},
                          Case{"rows under a pen 3 high", false, 3, 8, 62}}) {
        PL2Graphics clip =
            c.horizontal ? mG.Clip(150, 0, 100'000, 100) : mG.Clip(0, 40, 200, 100'000);
        clip.PushPenSize(c.pen, c.pen);
        mPlatform->Forget();
        clip.FillGradientRect(-10, -10, c.horizontal ? 600 : 30, c.horizontal ? 30 : 600, black,
                              white, c.horizontal);
        const auto lines = mPlatform->CallsNamed("DrawLine");
        ASSERT_EQ(lines.size(), static_cast<size_t>(c.count)) << c.what;
        for (int64_t k = 0; k < c.count; ++k) {
            const int64_t i = c.first + k;
            const auto at = static_cast<double>(i - 10);
            const auto& line = lines[static_cast<size_t>(k)];
            EXPECT_EQ(line.Numbers,
                      c.horizontal ? (Numbers{at, -10, at, 19}) : (Numbers{-10, at, 19, at}))
                << c.what << " " << i;
            EXPECT_EQ(line.ForeColor, steps[static_cast<size_t>(i)]) << c.what << " " << i;
        }
        // steps.back() is step 599, which lies past every line drawn here, so the foreground ends
        // as if the whole run had been drawn.
        EXPECT_EQ(clip.foreColor(), steps.back()) << c.what << ": left at the last line's";
    }

    // What shows is what the whole run would have drawn there.
    const auto picture = platform::Picture::Make(20, 20);
    PL2Graphics g(picture->Graphics());
    PL2Graphics clip = g.Clip(0, 5, 20, 10);
    const Color red = Color::FromValue(0xFF0000);
    const Color blue = Color::FromValue(0x0000FF);
    // Picture row r is clip row r - 5, and the run starts at -5, so that row carries run[r]. Rows
    // outside the clip stay white.
    clip.FillGradientRect(0, -5, 20, 40, red, blue, false);
    const std::vector<Color> run = toolkit::PL2Gradient(red, blue).Steps(40);
    for (int row = 0; row < 20; ++row) {
        const bool shown = row >= 5 && row < 15;
        EXPECT_EQ(picture->Pixel(3, row), shown ? run[static_cast<size_t>(row)] : white) << row;
    }
}

TEST_F(PL2GraphicsTest, MeasuresRoundUpAndMetricsTruncate) {
    mPlatform->Measures().Width = [](const std::string&, const platform::Graphics&) {
        return 10.2;
    };
    mPlatform->Measures().Ascent = 10.8;
    mPlatform->Measures().LineHeight = 14.9;
    // Width 10.2 rounds up to 11, and a one-line height of 14.9 rounds up to 15, while the ascent
    // 10.8 and line height 14.9 are cut to 10 and 14.
    EXPECT_EQ(mG.StringWidth("any"), 11);
    EXPECT_EQ(mG.TextAscent(), 10);
    EXPECT_EQ(mG.TextHeight(), 14);
    EXPECT_EQ(mG.StringHeight("one line", 0), 15);
}

TEST_F(PL2GraphicsTest, FontsAreSetOnThePlatformContext) {
    mG.setFont(toolkit::PL2Font::fontWithName("Times", 14, true, true, false));
    EXPECT_EQ(mPlatform->TextFont(), "Times");
    EXPECT_EQ(mPlatform->TextSize(), 14);
    EXPECT_TRUE(mPlatform->Bold());
    EXPECT_FALSE(mPlatform->Italic());
    EXPECT_TRUE(mPlatform->Underline());
    mG.TextFont("Helvetica");
    mG.TextSize(9);
    mG.Italic(true);
    EXPECT_EQ(mPlatform->TextFont(), "Helvetica");
    EXPECT_EQ(mPlatform->TextSize(), 9);
    EXPECT_TRUE(mPlatform->Italic());
    EXPECT_THROW(mG.setFont(nullptr), platform::NilObjectException);
}

TEST(PL2GraphicsStacks, PenSizesAndTransparenciesComeBackInPairs) {
    auto platformContext = std::make_shared<RecordingGraphics>();
    platformContext->PenWidth(5);
    platformContext->PenHeight(2.7);
    PL2Graphics g(platformContext);
    // Construction seeds the pen stack with the pen height, 2.7 cut to 2, as both width and
    // height. This push saves the current 5 by 2.7 as whole pixels, 5 by 2.
    g.PushPenSize(3, 4);
    EXPECT_EQ(platformContext->PenWidth(), 3);
    g.PopPenSize();
    EXPECT_EQ(platformContext->PenWidth(), 5);
    EXPECT_EQ(platformContext->PenHeight(), 2) << "saved sizes are whole pixels";
    g.PopPenSize();
    EXPECT_EQ(platformContext->PenWidth(), 2) << "the pen height seeded at construction";
    EXPECT_EQ(platformContext->PenHeight(), 2);
    platformContext->PenWidth(9);
    EXPECT_THROW(g.PopPenSize(), platform::OutOfBoundsException);
    EXPECT_EQ(platformContext->PenWidth(), 9) << "nothing changed";

    EXPECT_THROW(g.popTransparency(), platform::OutOfBoundsException);
    // Each push saves the transparency it replaces, so after 25 and then 90 the pops restore 25
    // and then the starting 100.
    g.pushTransparency(25);
    g.pushTransparency(90);
    EXPECT_EQ(platformContext->Transparency(), 90);
    g.popTransparency();
    EXPECT_EQ(platformContext->Transparency(), 25);
    g.popTransparency();
    EXPECT_EQ(platformContext->Transparency(), 100);
}

TEST(PL2GraphicsStacks, ResetReseedsThePenStacksRoundingTheHeightUp) {
    auto first = std::make_shared<RecordingGraphics>();
    first->Transparency(30);
    PL2Graphics g(first);
    g.pushTransparency(40);
    auto second = std::make_shared<RecordingGraphics>(30, 20);
    second->PenHeight(1.5);
    const auto background = platform::Picture::Make(1, 1);
    g.PushPenSize(7, 7);
    // Reset replaces the pen stack with one entry from the new pen height, 1.5 rounded up to 2,
    // and drops the pushed 7 by 7. It keeps the transparency stack, whose 30 saved from the first
    // context is then applied to the second.
    g.Reset(second, 4, 6, background);
    EXPECT_EQ(g.context(), second);
    EXPECT_EQ(g.Width, 30);
    EXPECT_EQ(g.xoffset, 4);
    EXPECT_EQ(g.yoffset, 6);
    EXPECT_EQ(g.Background, background);
    g.PopPenSize();
    EXPECT_EQ(second->PenHeight(), 2) << "where a constructor would have recorded 1";
    EXPECT_THROW(g.PopPenSize(), platform::OutOfBoundsException);
    g.popTransparency();
    EXPECT_EQ(second->Transparency(), 30) << "the transparency stack stays across a reset";

    g.Reset(nullptr, 0, 0, nullptr);
    EXPECT_EQ(g.context()->TextFont(), "System") << "a measuring context again";
    EXPECT_EQ(g.Width, 1);
    EXPECT_EQ(g.Height, 1);
}

TEST(PL2GraphicsMeasuring, MeasuringContextsShareOnePictureAndStartFromTheSystemFont) {
    PL2Graphics first;
    EXPECT_EQ(first.Width, 1);
    EXPECT_EQ(first.Height, 1);
    first.TextFont("Times");
    first.TextSize(30);
    first.Bold(true);
    const int64_t large = first.StringWidth("measure");
    const PL2Graphics second;
    EXPECT_NE(second.context(), first.context()) << "each with a context of its own";
    PL2Graphics third;
    EXPECT_LT(third.StringWidth("measure"), large) << "a fresh measurer starts at System, size 0";
    EXPECT_EQ(third.context()->TextFont(), "System");
    EXPECT_FALSE(third.context()->Bold());
    // Construction rejects a null platform context, whereas Reset takes null to mean a measuring
    // context.
    EXPECT_THROW(PL2Graphics(std::shared_ptr<platform::Graphics>()), platform::NilObjectException);
}

TEST(PL2GraphicsMeasuring, EachMeasuringContextMeasuresInItsOwnFontWhateverOthersDo) {
    struct Measure {
        const char* what;
        std::function<int64_t(PL2Graphics&)> of;
    };
    const std::vector<Measure> measures{
        {"StringWidth", [](PL2Graphics& g) { return g.StringWidth("measure this"); }},
        {"StringHeight",
         [](PL2Graphics& g) { return g.StringHeight("measure this over lines", 120); }},
        {"TextAscent", [](PL2Graphics& g) { return g.TextAscent(); }},
        {"TextHeight", [](PL2Graphics& g) { return g.TextHeight(); }}};
    // The shared picture's own context is set to 11, then first's measures at size 40 are taken as
    // the reference; the contexts built next change only their own fonts.
    const auto shared = platform::Picture::Measuring()->Graphics();
    shared->TextSize(11);
    PL2Graphics first;
    first.TextSize(40);
    std::vector<int64_t> alone;
    for (const Measure& m : measures) {
        alone.push_back(m.of(first));
    }

    PL2Graphics second;
    second.TextFont("Times");
    second.TextSize(9);
    second.Bold(true);
    PL2Graphics third(std::make_shared<RecordingGraphics>());
    third.Reset(nullptr, 0, 0, nullptr);
    third.Italic(true);
    for (size_t i = 0; i < measures.size(); ++i) {
        EXPECT_EQ(measures[i].of(first), alone[i]) << measures[i].what;
    }
    PL2Graphics again;
    again.TextFont("Times");
    again.TextSize(9);
    again.Bold(true);
    EXPECT_EQ(second.StringWidth("measure this"), again.StringWidth("measure this"))
        << "contexts that set the same font agree";
    EXPECT_EQ(shared->TextSize(), 11) << "the shared picture's own context is left as it was";
    // Puts the shared context back to size 0 so later tests don't start from the 11 set here.
    shared->TextSize(0);
}

TEST(PL2GraphicsBackground, PutBackgroundCopiesTheOffsetPartOfTheBackground) {
    const auto background = platform::Picture::Make(20, 20);
    background->Pixel(12, 13, Color::FromValue(0xFF0000));
    background->Pixel(16, 17, Color::FromValue(0x00FF00));
    PL2Graphics g(std::make_shared<RecordingGraphics>());
    const auto target = platform::Picture::Make(5, 5);
    // Copies from the background starting at the given position plus the offset; with no
    // background, nothing is copied.
    g.PutBackground(target, 10, 10);
    EXPECT_EQ(target->Pixel(0, 0), Color::FromValue(0xFFFFFF)) << "no background: untouched";

    g.Background = background;
    g.Offset(2, 3);
    // The source starts at 10 + 2, 10 + 3 = 12,13, so target 0,0 gets the red pixel and target 4,4
    // the green one at 16,17. Target 1,1 maps to the untouched 13,14.
    g.PutBackground(target, 10, 10);
    EXPECT_EQ(target->Pixel(0, 0), Color::FromValue(0xFF0000));
    EXPECT_EQ(target->Pixel(4, 4), Color::FromValue(0x00FF00));
    EXPECT_EQ(target->Pixel(1, 1), Color::FromValue(0xFFFFFF));
    EXPECT_THROW(g.PutBackground(nullptr, 0, 0), platform::NilObjectException);
}

}  // namespace
