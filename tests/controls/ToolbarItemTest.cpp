/*
 * Tests RVToolbarItem on its own: the width it claims in each display mode, where Draw places its
 * picture and label, the label colours for each DrawState, and the pressed and disabled pictures
 * it derives from its source picture. MeasuredLabel measures text in the System font at size 0,
 * the font the item's labels are drawn in, so expected widths follow the platform's font.
 * ToolbarItemDrawTest draws into a RecordingGraphics with fixed text widths, so label-dependent
 * positions come out exact. The derived pictures are read through Icon; a test that draws only
 * disabled finds no pressed picture there.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "KitTestPictures.h"
#include "controls/RVToolbarItem.h"
#include "platform/desktop/Graphics.h"
#include "platform/desktop/Picture.h"
#include "platform/values/Color.h"
#include "support/RecordingGraphics.h"

namespace {

using controls::RVToolbarItem;
using platform::Color;
using platform::Picture;
using State = RVToolbarItem::DrawState;
using testing_support::RecordingGraphics;

double MeasuredLabel(const std::string& label) {
    // This sets the font the item draws its labels in, so the measured width can be compared with
    // the item's.
    platform::Graphics& g = *Picture::Measuring()->Graphics();
    g.TextFont("System");
    g.TextSize(0);
    return g.StringWidth(label);
}

TEST(ToolbarItemTest, WidthDependsOnTheModeThePictureAndTheLabel) {
    RVToolbarItem item;
    item.setIcon(kit_test::SquareIcon(32, Color::RGB(0, 0, 255)));
    item.Label("i");
    // The label "i" is narrower than the picture, so the label modes 1 and 3 take the picture's
    // 32; picture-only mode 2 gives 32 and small-picture mode 4 gives 20.
    ASSERT_LT(MeasuredLabel("i"), 32);
    EXPECT_EQ(item.WidthForDisplayMode(1), 32);
    EXPECT_EQ(item.WidthForDisplayMode(3), 32);
    EXPECT_EQ(item.WidthForDisplayMode(2), 32);
    EXPECT_EQ(item.WidthForDisplayMode(4), 20);

    const std::string longLabel = "A label much wider than its picture";
    item.Label(longLabel);
    // Widths are the label's measured width truncated to a whole pixel, so a measure of 180.7
    // would give 180.
    const int labelWidth = static_cast<int>(std::trunc(MeasuredLabel(longLabel)));
    ASSERT_GT(labelWidth, 32);
    EXPECT_EQ(item.WidthForDisplayMode(1), labelWidth);
    // The unknown mode 9 sizes like mode 1.
    EXPECT_EQ(item.WidthForDisplayMode(9), labelWidth);
    EXPECT_EQ(item.WidthForDisplayMode(2), 32);

    // A 48-pixel picture leaves the picture-mode widths at 32 and 20.
    item.setIcon(kit_test::SquareIcon(48, Color::RGB(0, 0, 255)));
    EXPECT_EQ(item.WidthForDisplayMode(2), 32);
    EXPECT_EQ(item.WidthForDisplayMode(4), 20);
}

TEST(ToolbarItemTest, WithNeitherLabelNorPictureTheWidthIsZero) {
    RVToolbarItem item;
    // With neither a picture nor a label, every mode checked gives 0; a label alone gives its
    // truncated measured width.
    EXPECT_EQ(item.WidthForDisplayMode(1), 0);
    EXPECT_EQ(item.WidthForDisplayMode(3), 0);
    item.Label("Help");
    EXPECT_EQ(item.WidthForDisplayMode(1), static_cast<int>(std::trunc(MeasuredLabel("Help"))));
}

// The item at Left 100 in a toolbar 50 high, with labels measuring 25 or 70 pixels.
class ToolbarItemDrawTest : public ::testing::Test {
protected:
    ToolbarItemDrawTest() : mGraphics(400, 50) {
        mGraphics.Measures().Width = [](const std::string& text, const platform::Graphics&) {
            return text == "Print" ? 25.0 : 70.0;
        };
        mItem.setIcon(kit_test::SquareIcon(32, Color::RGB(200, 100, 50)));
        mItem.Left(100);
    }

    RecordingGraphics mGraphics;
    RVToolbarItem mItem;
};

TEST_F(ToolbarItemDrawTest, PictureAndLabelArePlacedByMode) {
    struct Case {
        int mode;
        std::string label;
        std::vector<double> picture;  // empty: no picture drawn
        bool labelled;
    };
    // Mode 1 centres the picture over the label at Left + (label - 32) / 2, so 100 + (25 - 32) / 2
    // = 96.5 for "Print" and 100 + (70 - 32) / 2 = 119 for "Preferences", at y 6. Mode 2 puts it
    // at Left, y 4. Mode 4 draws the whole 32 x 32 source into 16 x 16 at Left + 8, y 6. Mode 3
    // draws no picture, and mode 7 draws nothing.
    const std::vector<Case> cases = {
        {1, "Print", {96.5, 6}, true},
        {1, "Preferences", {119, 6}, true},
        {2, "Print", {100, 4}, false},
        {3, "Print", {}, true},
        {4, "Print", {108, 6, 16, 16, 0, 0, 32, 32}, false},
        {7, "Print", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " " + c.label);
        // Forget clears the recorded calls, so each case counts only its own.
        mGraphics.Forget();
        mItem.Label(c.label);
        mItem.Draw(mGraphics, State::Normal, c.mode);
        const auto pictures = mGraphics.CallsNamed("DrawPicture");
        if (c.picture.empty()) {
            EXPECT_TRUE(pictures.empty());
        } else {
            ASSERT_EQ(pictures.size(), 1u);
            EXPECT_EQ(pictures[0].Numbers, c.picture);
        }
        const auto strings = mGraphics.CallsNamed("DrawString");
        if (c.labelled) {
            ASSERT_EQ(strings.size(), 1u);
            EXPECT_EQ(strings[0].Text, c.label);
            // Left end at Left, baseline half a line above the bottom, one line, no condensing.
            EXPECT_EQ(strings[0].Numbers, (std::vector<double>{100, 42.5, 0, 0}));
            EXPECT_EQ(strings[0].TextFont, "System");
            EXPECT_EQ(strings[0].TextSize, 0);
        } else {
            EXPECT_TRUE(strings.empty());
        }
    }
}

TEST_F(ToolbarItemDrawTest, TheLabelIsBlackShadowedWhenPressedAndGreyWhenDisabled) {
    struct Label {
        Color color;
        double baseline;
    };
    struct Case {
        State state;
        std::vector<Label> labels;
        std::string picture;
    };
    // The pressed label first draws a grey-85 shadow one pixel lower and then the black label; the
    // disabled label is grey 100.
    const std::vector<Case> cases = {
        {State::Normal, {{Color::RGB(0, 0, 0), 42.5}}, "32 x 32"},
        {State::Pressed, {{Color::RGB(85, 85, 85), 43.5}, {Color::RGB(0, 0, 0), 42.5}}, "32 x 32"},
        {State::Disabled, {{Color::RGB(100, 100, 100), 42.5}}, "32 x 32"},
    };
    mItem.Label("Print");
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        mGraphics.Forget();
        mItem.Draw(mGraphics, c.state, 1);
        const auto strings = mGraphics.CallsNamed("DrawString");
        ASSERT_EQ(strings.size(), c.labels.size());
        for (size_t i = 0; i < strings.size(); ++i) {
            EXPECT_EQ(strings[i].ForeColor, c.labels[i].color);
            EXPECT_EQ(strings[i].Numbers[1], c.labels[i].baseline);
        }
        ASSERT_EQ(mGraphics.CallsNamed("DrawPicture").size(), 1u);
    }
    // Drawing pressed and disabled has by now made both derived pictures.
    EXPECT_NE(mItem.Icon(State::Pressed), nullptr);
    EXPECT_NE(mItem.Icon(State::Disabled), nullptr);
}

TEST_F(ToolbarItemDrawTest, AnItemWithoutAPictureDrawsItsLabelOnly) {
    mItem.Label("Print");
    mItem.setIcon(nullptr);
    // Twelve draws without a picture: only modes 1 and 3 draw a label, once in the normal and
    // disabled states and twice when pressed, so 2 + 4 + 2 = 8.
    for (const State state : {State::Normal, State::Pressed, State::Disabled}) {
        for (int mode = 1; mode <= 4; ++mode) {
            mItem.Draw(mGraphics, state, mode);
        }
    }
    EXPECT_TRUE(mGraphics.CallsNamed("DrawPicture").empty());
    // Modes 1 and 3 in three states; the pressed label has its shadow.
    EXPECT_EQ(mGraphics.CallsNamed("DrawString").size(), 8u);

    mGraphics.Forget();
    mItem.setIcon(kit_test::SquareIcon(32, Color::RGB(1, 2, 3)));
    // After Close, a disabled draw in mode 1 draws the label but no picture, although a picture
    // was set just before.
    mItem.Close();
    mItem.Draw(mGraphics, State::Disabled, 1);
    EXPECT_TRUE(mGraphics.CallsNamed("DrawPicture").empty());
    EXPECT_EQ(mGraphics.CallsNamed("DrawString").size(), 1u);
}

// A 32 x 32 source whose top-left pixels hold the colours of interest, with mask levels to match.
std::shared_ptr<Picture> ProbePicture() {
    auto source = Picture::Make(32, 32);
    // The pixels hold an ordinary colour, near-white, near-black and pure white, then four greys
    // whose alpha levels straddle 150.
    source->Pixel(0, 0, Color::RGB(200, 100, 50));
    source->Pixel(1, 0, Color::RGB(255, 255, 254));
    source->Pixel(2, 0, Color::RGB(1, 1, 1));
    source->Pixel(3, 0, Color::RGB(255, 255, 255));
    source->Pixel(4, 0, Color::RGB(90, 90, 90, 149));
    source->Pixel(5, 0, Color::RGB(90, 90, 90, 150));
    source->Pixel(6, 0, Color::RGB(90, 90, 90, 200));
    source->Pixel(7, 0, Color::RGB(90, 90, 90, 255));
    return source;
}

TEST(ToolbarItemPicturesTest, ThePressedPictureDarkensAllButWhiteAndKeepsTheMask) {
    RVToolbarItem item;
    item.setIcon(ProbePicture());
    RecordingGraphics g;
    item.Draw(g, State::Pressed, 2);
    const std::shared_ptr<Picture> pressed = item.Icon(State::Pressed);
    ASSERT_NE(pressed, nullptr);
    EXPECT_EQ(pressed->Width(), 32);
    EXPECT_EQ(pressed->Height(), 32);
    // Pressed colours are each channel times 0.6, truncated: 200, 100, 50 give 120, 60, 30, 254
    // gives 152 rather than 152.4, and 1 gives 0, while pure white stays white.
    EXPECT_EQ(pressed->Pixel(0, 0), Color::RGB(120, 60, 30));
    EXPECT_EQ(pressed->Pixel(1, 0), Color::RGB(153, 153, 152));
    EXPECT_EQ(pressed->Pixel(2, 0), Color::RGB(0, 0, 0));
    EXPECT_EQ(pressed->Pixel(3, 0), Color::RGB(255, 255, 255));
    // Mask levels come over from the source unchanged.
    EXPECT_EQ(pressed->Pixel(4, 0).Alpha, 149);
    EXPECT_EQ(pressed->Pixel(6, 0).Alpha, 200);
    // A pixel never set in the source keeps alpha 0 in the pressed picture.
    EXPECT_EQ(pressed->Pixel(10, 10).Alpha, 0);
}

TEST(ToolbarItemPicturesTest, TheDisabledPictureIsAtMostAbout41PercentOpaque) {
    RVToolbarItem item;
    item.setIcon(ProbePicture());
    RecordingGraphics g;
    item.Draw(g, State::Disabled, 1);
    const std::shared_ptr<Picture> disabled = item.Icon(State::Disabled);
    ASSERT_NE(disabled, nullptr);
    struct Case {
        int x;
        uint8_t alpha;
    };
    // Alpha counts transparency here, and the disabled picture takes the larger of the source's
    // level and 150: 0 and 149 rise to 150, while 200 and 255 stay as they are.
    for (const Case c : {Case{0, 150}, Case{4, 150}, Case{5, 150}, Case{6, 200}, Case{7, 255}}) {
        EXPECT_EQ(disabled->Pixel(c.x, 0).Alpha, c.alpha) << "x " << c.x;
    }
    // Colours are the source's.
    EXPECT_EQ(disabled->Pixel(0, 0), Color::RGB(200, 100, 50, 150));
    EXPECT_EQ(disabled->Pixel(2, 0), Color::RGB(1, 1, 1, 150));
}

TEST(ToolbarItemPicturesTest, ASmallPictureFillsOnlyTheTopLeftOfItsDerivedPictures) {
    RVToolbarItem item;
    auto source = Picture::Make(16, 16);
    source->Graphics()->ForeColor(Color::RGB(0, 128, 0));
    source->Graphics()->FillRect(0, 0, 16, 16);
    item.setIcon(source);
    RecordingGraphics g;
    item.Draw(g, State::Pressed, 1);
    item.Draw(g, State::Disabled, 1);
    const std::shared_ptr<Picture> pressed = item.Icon(State::Pressed);
    const std::shared_ptr<Picture> disabled = item.Icon(State::Disabled);
    // Inside the 16 x 16 source the usual colour rules hold (128 x 0.6 = 76.8 gives 76); outside
    // it both derived pictures are fully transparent, alpha 255, out to the 32 x 32 corner.
    EXPECT_EQ(pressed->Pixel(15, 15), Color::RGB(0, 76, 0));
    EXPECT_EQ(disabled->Pixel(15, 15), Color::RGB(0, 128, 0, 150));
    for (const auto& [x, y] : {std::pair{16, 0}, std::pair{0, 16}, std::pair{31, 31}}) {
        EXPECT_EQ(pressed->Pixel(x, y).Alpha, 255) << x << "," << y;
        EXPECT_EQ(disabled->Pixel(x, y).Alpha, 255) << x << "," << y;
    }
}

TEST(ToolbarItemPicturesTest, DerivedPicturesAreMadeOnceAndRemadeForANewPicture) {
    RVToolbarItem item;
    auto first = kit_test::SquareIcon(32, Color::RGB(200, 0, 0));
    first->Transparent(1);
    item.setIcon(first);
    RecordingGraphics g;
    item.Draw(g, State::Disabled, 1);
    const std::shared_ptr<Picture> disabled = item.Icon(State::Disabled);
    item.Draw(g, State::Disabled, 1);
    // A second disabled draw reuses the same picture object, which keeps the source's Transparent
    // setting; drawing only disabled makes no pressed picture.
    EXPECT_EQ(item.Icon(State::Disabled), disabled);
    EXPECT_EQ(disabled->Transparent(), 1);
    EXPECT_EQ(item.Icon(State::Pressed), nullptr);

    // Clearing the picture drops the derived ones, and a new picture then gets fresh ones in its
    // own colour.
    item.setIcon(nullptr);
    EXPECT_EQ(item.Icon(State::Disabled), nullptr);
    item.setIcon(kit_test::SquareIcon(32, Color::RGB(0, 0, 200)));
    item.Draw(g, State::Disabled, 1);
    item.Draw(g, State::Pressed, 1);
    EXPECT_EQ(item.Icon(State::Disabled)->Pixel(10, 10), Color::RGB(0, 0, 200, 150));
    EXPECT_EQ(item.Icon(State::Pressed)->Pixel(10, 10), Color::RGB(0, 0, 120));

    // Replacing the picture directly drops what was made from the old one as well.
    item.setIcon(kit_test::SquareIcon(32, Color::RGB(0, 200, 0)));
    EXPECT_EQ(item.Icon(State::Pressed), nullptr);
    item.Draw(g, State::Pressed, 1);
    // The pressed picture is remade from the green source on the next draw, so 200 x 0.6 gives
    // 120.
    EXPECT_EQ(item.Icon(State::Pressed)->Pixel(10, 10), Color::RGB(0, 120, 0));
}

}  // namespace
