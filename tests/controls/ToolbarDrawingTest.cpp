/*
 * Paints an RVToolbar of four items into pictures and checks pixels for each display mode, for the
 * pressed look while the pointer is held, and for the faded look of disabled items. The fixture's
 * Open handler builds the items with 32-pixel coloured square pictures and the kLabels texts, sets
 * a bottom border and display mode 1, and keeps the items so tests can read each one's Left and
 * width. ValidateItem refuses Help only after a test sets mDisableHelp, and the refusal takes
 * effect when the test calls validateItems. Blend computes the colour expected where a faded
 * picture lies over the window fill.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "KitHostWindow.h"
#include "KitTestPictures.h"
#include "controls/RVToolbar.h"
#include "controls/RVToolbarItem.h"
#include "platform/desktop/EventSimulator.h"
#include "platform/desktop/Graphics.h"
#include "platform/desktop/Picture.h"
#include "platform/desktop/SystemColors.h"
#include "platform/values/Color.h"

namespace {

using controls::RVToolbar;
using controls::RVToolbarItem;
using kit_test::HasDarkPixel;
using kit_test::HasPixel;
using kit_test::KitHostWindow;
using kit_test::Near;
using platform::Color;
using platform::EventSimulator;
using platform::Picture;

constexpr int kWidth = 320;
constexpr int kHeight = 58;

const Color kColors[] = {Color::RGB(200, 40, 40), Color::RGB(40, 160, 40), Color::RGB(40, 40, 200),
                         Color::RGB(200, 160, 0)};
// The labels also serve as item identifiers; "Help" is the one ValidateItem can refuse.
const char* const kLabels[] = {"Today's Entry", "New Book", "Print", "Help"};

// Each channel is top x opacity + bottom x (1 - opacity), rounded; with opacity 105/255 (about
// 0.412), a top of 200 over a bottom of 255 gives 82.35 + 150.0, so 232.
Color Blend(Color top, Color bottom, double opacity) {
    const auto mix = [opacity](int a, int b) {
        return static_cast<uint8_t>(std::lround(a * opacity + b * (1 - opacity)));
    };
    return Color::RGB(mix(top.Red, bottom.Red), mix(top.Green, bottom.Green),
                      mix(top.Blue, bottom.Blue));
}

// Four items with coloured square pictures, the last one disabled by its owner when asked.
class ToolbarDrawingTest : public ::testing::Test {
protected:
    ToolbarDrawingTest() {
        mWindow = kit_test::ShowHost<RVToolbar>(kWidth, kHeight, [this](RVToolbar& toolbar) {
            toolbar.Open = [this, &toolbar] {
                for (int i = 0; i < 4; ++i) {
                    auto item = std::make_shared<RVToolbarItem>();
                    item->identifier(kLabels[i]);
                    item->Label(kLabels[i]);
                    item->setIcon(kit_test::SquareIcon(32, kColors[i]));
                    toolbar.AppendItem(item);
                    mItems.push_back(item);
                }
                toolbar.SetupBorders("b");
                toolbar.setDisplayMode(1);
            };
            toolbar.ValidateItem = [this](RVToolbarItem& item) {
                return !mDisableHelp || item.identifier() != "Help";
            };
        });
    }
    ~ToolbarDrawingTest() override { mWindow->Close(); }

    RVToolbar& Toolbar() { return *mWindow->Subject; }

    std::shared_ptr<Picture> Paint() {
        auto picture = Picture::Make(kWidth, kHeight);
        Toolbar().Event_Paint(*picture->Graphics());
        return picture;
    }

    // The label's pixels lie in the bottom part of the toolbar, below the pictures.
    static bool LabelShows(Picture& picture, const RVToolbarItem& item, int level = 100) {
        // The region starts at y 40, below the pictures, and spans the item's mode-1 width from
        // its Left for 16 rows.
        return HasDarkPixel(picture, item.Left(), 40, item.WidthForDisplayMode(1), 16, level);
    }

    std::shared_ptr<KitHostWindow<RVToolbar>> mWindow;
    std::vector<std::shared_ptr<RVToolbarItem>> mItems;
    bool mDisableHelp = false;
};

TEST_F(ToolbarDrawingTest, PictureAboveLabel) {
    const auto picture = Paint();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(kLabels[i]);
        const RVToolbarItem& item = *mItems[static_cast<size_t>(i)];
        // Centred over the label, 6 pixels from the top; the square is inset by 2.
        EXPECT_TRUE(HasPixel(*picture, item.Left() - 8, 8, item.WidthForDisplayMode(1) + 16, 2,
                             kColors[i]));
        EXPECT_FALSE(HasPixel(*picture, 0, 0, kWidth, 8, kColors[i]));
        EXPECT_TRUE(LabelShows(*picture, item));
    }
    // The bottom border set up in Open shows as grey 85 in the last row.
    EXPECT_EQ(picture->Pixel(kWidth / 2, kHeight - 1), Color::RGB(85, 85, 85));
}

TEST_F(ToolbarDrawingTest, PictureOnly) {
    Toolbar().setDisplayMode(2);
    const auto picture = Paint();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(kLabels[i]);
        const RVToolbarItem& item = *mItems[static_cast<size_t>(i)];
        // With 32-pixel items the lefts start at 13 and step by 45, that is 32 plus a 13-pixel
        // gap.
        EXPECT_EQ(item.Left(), 13 + 45 * i);
        // Pixels 6 to 35 of the square, from y = 4.
        EXPECT_EQ(picture->Pixel(item.Left() + 2, 6), kColors[i]);
        EXPECT_EQ(picture->Pixel(item.Left() + 29, 33), kColors[i]);
        // Row 34 just misses the square, which marks its bottom edge.
        EXPECT_NE(picture->Pixel(item.Left() + 29, 34), kColors[i]);
        EXPECT_FALSE(LabelShows(*picture, item));
    }
}

TEST_F(ToolbarDrawingTest, LabelOnly) {
    Toolbar().setDisplayMode(3);
    const auto picture = Paint();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(kLabels[i]);
        // No picture colour appears anywhere, yet each label still shows.
        EXPECT_FALSE(HasPixel(*picture, 0, 0, kWidth, kHeight, kColors[i]));
        EXPECT_TRUE(LabelShows(*picture, *mItems[static_cast<size_t>(i)]));
    }
}

TEST_F(ToolbarDrawingTest, SmallPicture) {
    Toolbar().setDisplayMode(4);
    const auto picture = Paint();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(kLabels[i]);
        const RVToolbarItem& item = *mItems[static_cast<size_t>(i)];
        // Small-picture items are 20 wide, so the lefts step by 33.
        EXPECT_EQ(item.Left(), 13 + 33 * i);
        // Halved into 16 x 16 from Left + 8, 6: the square covers 1 to 14 of it.
        EXPECT_EQ(picture->Pixel(item.Left() + 9, 7), kColors[i]);
        EXPECT_EQ(picture->Pixel(item.Left() + 22, 20), kColors[i]);
        // Points just outside the scaled square, to the lower right and below it, bound the halved
        // picture.
        EXPECT_NE(picture->Pixel(item.Left() + 24, 22), kColors[i]);
        EXPECT_NE(picture->Pixel(item.Left() + 9, 23), kColors[i]);
        EXPECT_FALSE(LabelShows(*picture, item));
    }
}

TEST_F(ToolbarDrawingTest, ThePressedItemIsDarkenedWhileThePointerIsOverIt) {
    Toolbar().setDisplayMode(2);
    const RVToolbarItem& print = *mItems[2];
    // The pressed colour is the item's (40, 40, 200) with each channel scaled by 0.6, the same
    // darkening the item tests check on the pressed picture.
    const Color pressed = Color::RGB(24, 24, 120);
    EventSimulator::Press(Toolbar(), print.Left() + 10, 20);
    EXPECT_EQ(Paint()->Pixel(print.Left() + 10, 20), pressed);
    EXPECT_EQ(Paint()->Pixel(mItems[1]->Left() + 10, 20), kColors[1]);
    // Dragging off the item to x 5 restores its normal picture and dragging back darkens it again;
    // a release off the item leaves it normal.
    EventSimulator::Drag(Toolbar(), 5, 20);
    EXPECT_EQ(Paint()->Pixel(print.Left() + 10, 20), kColors[2]);
    EventSimulator::Drag(Toolbar(), print.Left() + 12, 20);
    EXPECT_EQ(Paint()->Pixel(print.Left() + 10, 20), pressed);
    EventSimulator::Release(Toolbar(), 5, 20);
    EXPECT_EQ(Paint()->Pixel(print.Left() + 10, 20), kColors[2]);
}

TEST_F(ToolbarDrawingTest, DisabledItemsAreFadedWithGreyLabels) {
    const Color fill = platform::SystemColors::WindowFill();
    // Disabled pictures keep about 41 percent (105 of 255) of their colour over the window fill.
    const double opacity = 105 / 255.0;
    mDisableHelp = true;
    Toolbar().validateItems();
    auto picture = Paint();
    const RVToolbarItem& help = *mItems[3];
    EXPECT_FALSE(HasPixel(*picture, help.Left() - 8, 0, 50, kHeight, kColors[3]));
    EXPECT_TRUE(HasPixel(*picture, help.Left() - 8, 8, 50, 2, Blend(kColors[3], fill, opacity)));
    // The grey label has no pixel dark enough for level 90 but some for level 130, which tells it
    // apart from the black label of an enabled item.
    EXPECT_FALSE(LabelShows(*picture, help, 90));
    EXPECT_TRUE(LabelShows(*picture, help, 130));
    // The first item is still drawn in full colour, so only Help was disabled.
    EXPECT_TRUE(HasPixel(*picture, 0, 8, kWidth, 2, kColors[0]));

    // A disabled toolbar draws every item disabled.
    Toolbar().Enabled(false);
    picture = Paint();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(kLabels[i]);
        EXPECT_FALSE(HasPixel(*picture, 0, 0, kWidth, kHeight, kColors[i]));
        EXPECT_TRUE(HasPixel(*picture, 0, 8, kWidth, 2, Blend(kColors[i], fill, opacity)));
        EXPECT_FALSE(LabelShows(*picture, *mItems[static_cast<size_t>(i)], 90));
    }
}

TEST_F(ToolbarDrawingTest, AnItemWithoutAPictureShowsItsLabelOnly) {
    // With no picture, the second item shows only its label, and the third item's picture still
    // appears at its usual height.
    mItems[1]->setIcon(nullptr);
    const auto picture = Paint();
    EXPECT_FALSE(HasPixel(*picture, 0, 0, kWidth, kHeight, kColors[1]));
    EXPECT_TRUE(LabelShows(*picture, *mItems[1]));
    EXPECT_TRUE(HasPixel(*picture, 0, 8, kWidth, 2, kColors[2]));
}

}  // namespace
