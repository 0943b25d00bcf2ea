/*
 * Checks the Picture type, a pixel buffer that its Graphics context draws into and whose optional
 * Mask picture holds each pixel's alpha as a grey level. The tests show the alpha byte of a Color
 * as transparency: 0 is opaque and 255 lets everything through, so black drawn with alpha 128 over
 * white leaves red near 128. A mask is made on the first request and shared after that, and from
 * then on it receives the alpha of every pixel written. The fixture points the Resources special
 * folder at a temporary folder for each test, so Picture::Load looks pictures up there by name.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "platform/desktop/Graphics.h"
#include "platform/desktop/Picture.h"
#include "platform/files/SpecialFolder.h"
#include "platform/values/RuntimeException.h"
#include "support/TemporaryFolder.h"

namespace {

using platform::Color;
using platform::Picture;
using platform::SpecialFolder;

const Color kWhite = Color::RGB(255, 255, 255);
const Color kBlack = Color::RGB(0, 0, 0);

// QUILLORY_TEST_RESOURCES_DIR must be defined when compiling; the tests' PNG files are copied from
// there.
std::filesystem::path TestResources() {
    return QUILLORY_TEST_RESOURCES_DIR;
}

// Each test starts with an empty Resources folder. The constructor points it at a fresh temporary
// folder and the destructor drops the redirect, so no test sees pictures installed by another.
class PictureResources : public ::testing::Test {
protected:
    PictureResources() {
        SpecialFolder::Redirect(SpecialFolder::Kind::Resources, mFolder.Folder());
    }
    ~PictureResources() override {
        SpecialFolder::Redirect(SpecialFolder::Kind::Resources, std::nullopt);
    }
    // Copies a test resource into the redirected folder under the same name, which is the name
    // Picture::Load is given. std::filesystem::copy_file throws if that name is already there, so
    // each name can be installed once per test.
    void Install(const std::string& name) {
        std::filesystem::copy_file(TestResources() / name, mFolder.Child(name).Path());
    }

    testing_support::TemporaryFolder mFolder;
};

TEST(Picture, StartsOpaqueWhiteAndKeepsPixelsWithTheirAlphaByte) {
    auto picture = Picture::Make(3, 2);
    EXPECT_EQ(picture->Width(), 3);
    EXPECT_EQ(picture->Height(), 2);
    // A new picture is opaque white everywhere; here that is checked at the bottom-right pixel (2,
    // 1).
    EXPECT_EQ(picture->Pixel(2, 1), kWhite);
    picture->Pixel(1, 1, Color::RGB(10, 20, 30, 150));
    EXPECT_EQ(picture->Pixel(1, 1), Color::RGB(10, 20, 30, 150));
    // Valid x runs from 0 to Width() - 1, so 3 is one past the end; both the getter and the setter
    // throw.
    EXPECT_THROW(picture->Pixel(3, 0), platform::OutOfBoundsException);
    EXPECT_THROW(picture->Pixel(0, -1, kBlack), platform::OutOfBoundsException);
}

TEST(Picture, GraphicsIsTheSameContextEveryCall) {
    auto picture = Picture::Make(4, 4);
    picture->Graphics()->TextSize(17);
    // Graphics hands back the same context pointer each time, which is why the text size set above
    // is still there.
    EXPECT_EQ(picture->Graphics(), picture->Graphics());
    EXPECT_EQ(picture->Graphics()->TextSize(), 17);
}

TEST(Picture, MeasuringPictureIsSharedAndStartsAtTheSystemFont) {
    auto measuring = Picture::Measuring();
    // Measuring returns one shared 1 x 1 picture. Its context starts with the System font at size
    // 0 and still measures a nonzero width.
    EXPECT_EQ(measuring, Picture::Measuring());
    EXPECT_EQ(measuring->Width(), 1);
    EXPECT_EQ(measuring->Height(), 1);
    auto g = measuring->Graphics();
    EXPECT_EQ(g->TextFont(), "System");
    EXPECT_EQ(g->TextSize(), 0);
    EXPECT_GT(g->StringWidth("Print"), 0);
}

TEST(Picture, ForeColorAlphaByteIsHonoured) {
    struct Case {
        uint8_t Alpha;
        int ExpectedRed;
    };
    // Black over white: the red that remains shows how much of the colour went through.
    for (const Case& c : {Case{0, 0}, Case{255, 255}, Case{128, 128}}) {
        // A fresh picture for each case, so each fill lands on plain white.
        auto picture = Picture::Make(2, 2);
        auto g = picture->Graphics();
        g->ForeColor(Color::RGB(0, 0, 0, c.Alpha));
        g->FillRect(0, 0, 2, 2);
        // Alpha 128 lets 128 of 255 through, leaving red near 128; the tolerance of 1 absorbs
        // rounding in the blend.
        EXPECT_NEAR(picture->Pixel(1, 1).Red, c.ExpectedRed, 1) << "alpha " << int{c.Alpha};
        // The fill blends into the picture, but the pixels themselves stay opaque: their own alpha
        // remains 0.
        EXPECT_EQ(picture->Pixel(1, 1).Alpha, 0);
    }
}

TEST(Picture, TransparencyIsAnOpacityPercentage) {
    for (const auto& [opacity, expectedRed] : {std::pair{100.0, 0}, {25.0, 191}, {0.0, 255}}) {
        auto picture = Picture::Make(2, 2);
        auto g = picture->Graphics();
        // Transparency takes an opacity percentage. At 25, a quarter of the black covers the
        // white, so red is 255 - 0.25 × 255, about 191.
        g->Transparency(opacity);
        g->ForeColor(kBlack);
        g->FillRect(0, 0, 2, 2);
        EXPECT_NEAR(picture->Pixel(0, 0).Red, expectedRed, 1) << "opacity " << opacity;
    }
}

TEST(Picture, ClipStartsWithACopyOfTheParentState) {
    auto picture = Picture::Make(10, 10);
    auto g = picture->Graphics();
    g->ForeColor(Color::RGB(1, 2, 3));
    g->TextFont("Times");
    g->Bold(true);
    // Clip(x, y, width, height) returns a child context that starts with the parent's fore colour,
    // font and bold flag and reports the clip's own width.
    auto clipped = g->Clip(2, 2, 5, 5);
    EXPECT_EQ(clipped->ForeColor(), Color::RGB(1, 2, 3));
    EXPECT_EQ(clipped->TextFont(), "Times");
    EXPECT_TRUE(clipped->Bold());
    EXPECT_EQ(clipped->Width(), 5);
    // The child holds its own copy of the state, so changing its fore colour leaves the parent's
    // unchanged.
    clipped->ForeColor(kBlack);
    EXPECT_EQ(g->ForeColor(), Color::RGB(1, 2, 3));
}

TEST(Picture, DrawPictureScalesTheSourceRectangleIntoTheDestination) {
    auto source = Picture::Make(4, 4);
    source->Pixel(2, 0, kBlack);
    source->Pixel(3, 1, kBlack);
    auto target = Picture::Make(8, 8);
    // The top-right quarter of the source, doubled twice.
    target->Graphics()->DrawPicture(*source, 4, 4, 4, 4, 2, 0, 2, 2);
    // The arguments are the source, the destination rectangle (4, 4, 4, 4) and the source
    // rectangle (2, 0, 2, 2). Each source pixel becomes a 2 x 2 block, so (2, 0) covers (4..5,
    // 4..5) and (3, 1) covers (6..7, 6..7).
    EXPECT_EQ(target->Pixel(4, 4), kBlack);
    EXPECT_EQ(target->Pixel(5, 5), kBlack);
    EXPECT_EQ(target->Pixel(6, 6), kBlack);
    EXPECT_EQ(target->Pixel(7, 7), kBlack);
    // (6, 4) comes from source pixel (3, 0), which stayed white, and (3, 3) lies outside the
    // destination.
    EXPECT_EQ(target->Pixel(6, 4), kWhite);
    EXPECT_EQ(target->Pixel(3, 3), kWhite);
}

TEST(Picture, MaskGreyLevelsSetTheOpacity) {
    auto picture = Picture::Make(2, 1);
    picture->Graphics()->ForeColor(kBlack);
    picture->Graphics()->FillRect(0, 0, 2, 1);
    // Mask is made on the first call and the same picture is returned after that; its grey level
    // at a pixel equals that pixel's alpha byte.
    auto mask = picture->Mask();
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask, picture->Mask());
    EXPECT_EQ(mask->Pixel(0, 0), kBlack);  // an opaque picture has a black mask
    // Painting grey 150 into the mask gives the pixel at (1, 0) alpha 150, while its colour stays
    // black.
    mask->Graphics()->ForeColor(Color::RGB(150, 150, 150));
    mask->Graphics()->FillRect(1, 0, 1, 1);
    EXPECT_EQ(picture->Pixel(1, 0), Color::RGB(0, 0, 0, 150));
    EXPECT_EQ(picture->Pixel(0, 0), kBlack);

    // Drawn over white, 255 - 150 = 105 of the black goes through.
    auto target = Picture::Make(2, 1);
    target->Graphics()->DrawPicture(*picture, 0, 0);
    EXPECT_EQ(target->Pixel(0, 0), kBlack);
    // DrawPicture honours the mask: over white, the pixel with alpha 150 leaves red at about 150.
    EXPECT_NEAR(target->Pixel(1, 0).Red, 150, 1);
}

TEST(Picture, PixelsSetAfterAMaskExistsGoToTheMask) {
    auto picture = Picture::Make(1, 1);
    auto mask = picture->Mask();
    // Once a mask exists, the alpha byte 200 is written into the mask as grey 200 on all three
    // channels.
    picture->Pixel(0, 0, Color::RGB(9, 8, 7, 200));
    EXPECT_EQ(mask->Pixel(0, 0), Color::RGB(200, 200, 200));
    EXPECT_EQ(picture->Pixel(0, 0), Color::RGB(9, 8, 7, 200));
    // A mask has no mask of its own.
    EXPECT_EQ(mask->Mask(), nullptr);
}

TEST(Picture, MaskTransformedThroughATableAndCopiedToAnotherPicture) {
    auto picture = Picture::Make(2, 1);
    picture->Mask()->Pixel(0, 0, Color::RGB(0, 0, 0));
    picture->Mask()->Pixel(1, 0, Color::RGB(200, 200, 200));
    // A 256-entry table that maps each grey level v to max(v, 150). Transform replaces every mask
    // grey level by its entry, so 0 becomes 150 and 200 stays 200.
    std::array<uint8_t, 256> atLeast150{};
    for (int v = 0; v < 256; ++v) {
        atLeast150[v] = static_cast<uint8_t>(std::max(v, 150));
    }
    picture->Mask()->Transform(atLeast150);
    EXPECT_EQ(picture->Pixel(0, 0).Alpha, 150);
    EXPECT_EQ(picture->Pixel(1, 0).Alpha, 200);

    auto other = Picture::Make(3, 1);
    // Drawing one mask into another copies grey levels, so other takes alphas 150 and 200. Its
    // third pixel lies outside the source and keeps the 0 of a fresh mask.
    other->Mask()->Graphics()->DrawPicture(*picture->Mask(), 0, 0);
    EXPECT_EQ(other->Pixel(0, 0).Alpha, 150);
    EXPECT_EQ(other->Pixel(1, 0).Alpha, 200);
    EXPECT_EQ(other->Pixel(2, 0).Alpha, 0);

    // Copy takes its own copy of the mask, so a later change to the original's mask leaves the
    // copy's alpha at 150.
    auto copy = picture->Copy();
    picture->Mask()->Pixel(0, 0, kBlack);
    EXPECT_EQ(copy->Pixel(0, 0).Alpha, 150);
}

TEST(Picture, ClearRectMakesPixelsTransparent) {
    auto picture = Picture::Make(3, 1);
    // Without a mask, ClearRect still makes the cleared pixel fully transparent (alpha 255) and
    // leaves its neighbours opaque white.
    picture->Graphics()->ClearRect(1, 0, 1, 1);
    EXPECT_EQ(picture->Pixel(1, 0).Alpha, 255);
    EXPECT_EQ(picture->Pixel(0, 0), kWhite);
    // The mask is created here to check that ClearRect also works when the alpha lives in the
    // mask, and that pixel (0, 0) keeps alpha 0.
    picture->Mask();
    picture->Graphics()->ClearRect(2, 0, 1, 1);
    EXPECT_EQ(picture->Pixel(2, 0).Alpha, 255);
    EXPECT_EQ(picture->Pixel(0, 0).Alpha, 0);
}

TEST_F(PictureResources, PngLoadsByNameWithItsAlphaAsMask) {
    Install("quadrants.png");
    // Load takes a bare name and finds the file in the redirected Resources folder. The PNG's
    // alpha arrives as the mask's grey levels, so a pixel with alpha 150 reads grey 150 and an
    // opaque one reads black.
    auto picture = Picture::Load("quadrants.png");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Width(), 2);
    EXPECT_EQ(picture->Pixel(0, 0), Color::RGB(255, 0, 0));
    EXPECT_EQ(picture->Pixel(0, 1).Alpha, 255);
    EXPECT_EQ(picture->Mask()->Pixel(1, 0), Color::RGB(150, 150, 150));
    EXPECT_EQ(picture->Mask()->Pixel(1, 1), kBlack);
}

TEST_F(PictureResources, MissingPictureIsNilAndIsLookedForAgain) {
    // A missing name gives null. The second call looks again instead of reusing that result, so
    // the file installed afterwards is found.
    EXPECT_EQ(Picture::Load("quadrants.png"), nullptr);
    EXPECT_EQ(Picture::Load("quadrants.png"), nullptr);
    Install("quadrants.png");
    EXPECT_NE(Picture::Load("quadrants.png"), nullptr);
}

TEST_F(PictureResources, UnreadableFileIsNil) {
    // A file with the right name but bytes that are not a PNG also loads as null.
    testing_support::TemporaryFolder::WriteBytes(mFolder.Child("broken.png"), "not a png");
    EXPECT_EQ(Picture::Load("broken.png"), nullptr);
}

}  // namespace
