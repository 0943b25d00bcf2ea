/*
 * Tests the picture helpers. Pressed builds a new picture of the same size with every colour
 * channel halved, keeping each pixel's alpha and any mask and leaving the original as it was. The
 * other helper cuts a picture's upper half out at its own scale.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/desktop/Picture.h"
#include "platform/values/RuntimeException.h"
#include "toolkit/drawing/PL2PictureExtras.h"

namespace {

using platform::Color;
using platform::Picture;
using toolkit::PL2PictureExtras;

TEST(PL2PictureExtras, PressedHalvesTheColoursAndKeepsEachPixelsTransparency) {
    EXPECT_EQ(PL2PictureExtras::Pressed(nullptr), nullptr);

    const auto picture = Picture::Make(3, 2);
    picture->Pixel(0, 0, Color::RGB(255, 101, 2));
    picture->Pixel(2, 1, Color::RGB(200, 200, 200, 255));
    const auto pressed = PL2PictureExtras::Pressed(picture);
    ASSERT_NE(pressed, picture);
    EXPECT_EQ(pressed->Width(), 3);
    EXPECT_EQ(pressed->Height(), 2);
    // Halving rounds down: 255, 101, 2 become 127, 50, 1, and a fresh picture's white pixel
    // becomes 127 on each channel.
    EXPECT_EQ(pressed->Pixel(0, 0), Color::RGB(127, 50, 1));
    EXPECT_EQ(pressed->Pixel(1, 0), Color::RGB(127, 127, 127)) << "white becomes mid grey";
    EXPECT_EQ(pressed->Pixel(2, 1).Alpha, 255);
    EXPECT_EQ(picture->Pixel(0, 0), Color::RGB(255, 101, 2)) << "the original stays";
}

TEST(PL2PictureExtras, PressedCarriesThePicturesMask) {
    const auto picture = Picture::Make(2, 1);
    const auto mask = Picture::Make(2, 1);
    mask->Pixel(0, 0, Color::RGB(0, 0, 0));
    mask->Pixel(1, 0, Color::RGB(150, 150, 150));
    picture->ApplyMask(*mask);
    const auto pressed = PL2PictureExtras::Pressed(picture);
    ASSERT_TRUE(pressed->HasMask());
    EXPECT_EQ(pressed->Mask()->Pixel(1, 0), Color::RGB(150, 150, 150));
}

TEST(PL2PictureExtras, TheUpperHalfIsCutOutUnscaled) {
    const auto picture = Picture::Make(32, 64);
    for (int y = 32; y < 64; ++y) {
        for (int x = 0; x < 32; ++x) {
            picture->Pixel(x, y, Color::RGB(255, 0, 0));
        }
    }
    picture->Pixel(5, 31, Color::RGB(0, 0, 255));
    // A 32 by 64 picture yields its top 32 rows, so the blue pixel on row 31 survives and none of
    // the red rows 32 to 63 appear.
    const auto top = PL2PictureExtras::PictureAndMask_Deprecated2015(picture);
    EXPECT_EQ(top->Width(), 32);
    EXPECT_EQ(top->Height(), 32);
    EXPECT_EQ(top->Pixel(5, 31), Color::RGB(0, 0, 255));
    EXPECT_EQ(top->Pixel(0, 31), Color::RGB(255, 255, 255)) << "nothing of the lower half";
    EXPECT_THROW(PL2PictureExtras::PictureAndMask_Deprecated2015(nullptr),
                 platform::NilObjectException);
}

}  // namespace
