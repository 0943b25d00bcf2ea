/*
 * Exercises PL2PictureView's drawing, its "pict" property and its auto-sizing. Numbered and
 * PixelOf store each pixel's position in its red and green channels, so a painted pixel can be
 * traced back to the source pixel it came from. Painted renders the view into a fresh 100 x 100
 * target and asserts that DoPaint answered true. NotingPictureView counts Paint and Resized calls
 * to show which work the view does itself and which it hands on, and the fixture empties the
 * shared needsDisplay queue after each test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/Picture.h"
#include "platform/values/Color.h"
#include "platform/values/Dictionary.h"
#include "platform/values/FourCharCode.h"
#include "platform/values/RuntimeException.h"
#include "support/RecordingGraphics.h"
#include "toolkit/controls/PL2PictureView.h"
#include "toolkit/drawing/PL2Color.h"
#include "toolkit/drawing/PL2Graphics.h"
#include "toolkit/geometry/PL2Rect.h"
#include "toolkit/messaging/PL2Message.h"
#include "toolkit/messaging/Plinth2Utilities.h"

namespace {

using platform::Color;
using platform::Picture;
using platform::Variant;
using toolkit::PL2PictureView;
using toolkit::PL2Rect;
using toolkit::PL2View;

// Painted's target starts white, so any point the view did not draw still holds kWhite.
const Color kWhite = Color::FromValue(0xFFFFFF);
const Color kBackground = Color::FromValue(0x336699);

// A picture view that notes the events it leaves to its users.
class NotingPictureView : public PL2PictureView {
public:
    // The tests expect Paints to stay at zero whenever the view draws the picture itself.
    int Paints = 0;
    int Resizes = 0;

protected:
    void Paint(toolkit::PL2Graphics& /*g*/) override { ++Paints; }
    void Resized(const std::shared_ptr<PL2Rect>& /*oldFrame*/) override { ++Resizes; }
};

// Each pixel of the picture tells where it lies: red x, green y.
std::shared_ptr<Picture> Numbered(int width, int height) {
    auto picture = Picture::Make(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            picture->Pixel(x, y, Color::RGB(static_cast<uint8_t>(x), static_cast<uint8_t>(y), 7));
        }
    }
    return picture;
}

Color PixelOf(int x, int y) {
    return Color::RGB(static_cast<uint8_t>(x), static_cast<uint8_t>(y), 7);
}

class PL2PictureViewTest : public ::testing::Test {
protected:
    ~PL2PictureViewTest() override { PL2View::needsDisplay().clear(); }

    // The view painted with area into a white picture of 100 x 100 whose origin is the view's
    // corner, as the compositor hands it over.
    std::shared_ptr<Picture> Painted(const std::shared_ptr<PL2Rect>& area) {
        auto target = Picture::Make(100, 100);
        toolkit::PL2Graphics g(target->Graphics());
        EXPECT_TRUE(mView->DoPaint(g, area));
        return target;
    }
    void Place(int64_t left, int64_t top, int64_t width, int64_t height) {
        mView->move(left, top, false);
        mView->resize(width, height, false);
    }

    std::shared_ptr<NotingPictureView> mView = PL2View::Make<NotingPictureView>();
};

// With no picture, DoPaint still answers true, yet it records no drawing call and does not raise
// Paint. AutoSize keeps the 40 x 30 frame because there is no picture size to take.
TEST_F(PL2PictureViewTest, WithoutAPictureItPaintsNothingYetAnswersSoPaintIsNotRaised) {
    EXPECT_EQ(mView->Contents, nullptr);
    EXPECT_FALSE(mView->FitToSize);
    Place(0, 0, 40, 30);
    auto recording = std::make_shared<testing_support::RecordingGraphics>(40, 30);
    toolkit::PL2Graphics g(recording);
    EXPECT_TRUE(mView->DoPaint(g, mView->frame()));
    EXPECT_TRUE(recording->Calls().empty());
    EXPECT_EQ(mView->Paints, 0);
    mView->AutoSize();
    EXPECT_EQ(mView->frame()->description(), "0,0,40,30");
}

TEST_F(PL2PictureViewTest, ThePictureLiesUnscaledFromTheCornerAndOnlyTheUpdateAreaIsDrawn) {
    struct Case {
        const char* what;
        int pictureWidth;
        int pictureHeight;
        PL2Rect frame;
        // The update area uses the same surface coordinates as the frame, while the target's
        // origin is the frame's corner.
        PL2Rect area;
        // Points of the view that show the picture's pixel at the same point, and that stay white.
        std::vector<std::pair<int, int>> shown;
        std::vector<std::pair<int, int>> untouched;
    };
    const std::vector<Case> cases = {
        {"a large picture in a small view",
         200,
         100,
         PL2Rect(0, 0, 50, 50),
         PL2Rect(0, 0, 50, 50),
         {{0, 0}, {49, 49}, {25, 3}},
         {{50, 10}, {10, 50}}},
        {"a small picture in a large view",
         20,
         20,
         PL2Rect(0, 0, 100, 100),
         PL2Rect(0, 0, 100, 100),
         {{0, 0}, {19, 19}},
         {{20, 5}, {5, 20}, {99, 99}}},
        {"part of the view",
         200,
         100,
         PL2Rect(0, 0, 100, 100),
         PL2Rect(10, 10, 20, 20),
         {{10, 10}, {29, 29}, {15, 27}},
         {{9, 9}, {30, 30}, {9, 15}, {0, 0}}},
        {"a view away from its surface's corner",
         200,
         100,
         PL2Rect(30, 40, 50, 50),
         PL2Rect(30, 40, 50, 50),
         {{0, 0}, {49, 49}},
         {{50, 10}, {10, 50}}},
    };
    // In the offset case the frame starts at 30,40, and the area 30,40,50,50 covers the whole
    // view. Target points 0,0 to 49,49 therefore show picture pixels 0,0 to 49,49: the view's
    // position does not shift the picture.
    for (const Case& c : cases) {
        mView->Contents = Numbered(c.pictureWidth, c.pictureHeight);
        Place(c.frame.left, c.frame.top, c.frame.width, c.frame.height);
        const auto painted = Painted(std::make_shared<PL2Rect>(c.area));
        for (const auto& [x, y] : c.shown) {
            EXPECT_EQ(painted->Pixel(x, y), PixelOf(x, y)) << c.what << " at " << x << "," << y;
        }
        for (const auto& [x, y] : c.untouched) {
            EXPECT_EQ(painted->Pixel(x, y), kWhite) << c.what << " at " << x << "," << y;
        }
    }
    // None of the cases raise Paint, because the view draws the picture itself.
    EXPECT_EQ(mView->Paints, 0);
}

// The background fills the 100 x 100 view and the 20 x 20 picture covers its top-left corner. So
// 19,19 shows the picture, while 20,5 and 99,99 show the background.
TEST_F(PL2PictureViewTest, TheBackgroundShowsWhereThePictureDoesNotReach) {
    mView->Contents = Numbered(20, 20);
    Place(0, 0, 100, 100);
    mView->backgroundColor = toolkit::PL2Color::colorWithColor(kBackground);
    const auto painted = Painted(mView->frame());
    EXPECT_EQ(painted->Pixel(19, 19), PixelOf(19, 19));
    EXPECT_EQ(painted->Pixel(20, 5), kBackground);
    EXPECT_EQ(painted->Pixel(99, 99), kBackground);
}

// A 20 x 10 picture in a 100 x 100 view scales by 5, the smaller of 100/20 and 100/10, to 100 x
// 50. It is centred from row 25 to row 74. Point 52,47 maps back to 52/5, (47-25)/5 = 10,4, and
// rows 24 and 75 stay white. Far pixels are drawn even though the area is only the 10 x 10 corner.
TEST_F(PL2PictureViewTest, FittedThePictureIsScaledInProportionAndCentred) {
    mView->Contents = Numbered(20, 10);
    mView->FitToSize = true;
    Place(0, 0, 100, 100);
    const auto painted = Painted(std::make_shared<PL2Rect>(0, 0, 10, 10));
    // Five times as large: 100 x 50, from row 25.
    EXPECT_EQ(painted->Pixel(2, 27), PixelOf(0, 0));
    EXPECT_EQ(painted->Pixel(97, 72), PixelOf(19, 9));
    EXPECT_EQ(painted->Pixel(52, 47), PixelOf(10, 4));
    EXPECT_EQ(painted->Pixel(50, 24), kWhite);
    EXPECT_EQ(painted->Pixel(50, 75), kWhite);
}

TEST_F(PL2PictureViewTest, ItsOnePropertyIsThePictureItself) {
    const auto picture = Picture::Make(4, 3);
    struct Check {
        platform::VariantArray keys;
        bool answer;
    };
    // The check is true only when every key is accepted. "width" passes alongside "pict", while
    // "color" or a number fails the whole list.
    for (const Check& c : {Check{{"pict"}, true}, Check{{"pict", "color"}, false},
                           Check{{"width", "pict"}, true}, Check{{int64_t{5}}, false}}) {
        EXPECT_EQ(mView->DoPropertyCheck(c.keys), c.answer);
    }
    mView->FitToSize = true;
    EXPECT_TRUE(mView->DoPropertyCheck({"pict"})) << "the fitting has no key";

    auto result = platform::Dictionary::Make();
    // With no picture, the key is still filled, holding nil.
    EXPECT_TRUE(mView->DoPropertyGet({"pict"}, result));
    ASSERT_TRUE(result->HasKey("pict"));
    EXPECT_TRUE(result->Value("pict").IsNil());

    mView->Contents = picture;
    result = platform::Dictionary::Make();
    // Keys are taken in order and the first unaccepted one fails the call. With "color" first the
    // dictionary stays empty; with "pict" first, "pict" is written before "color" fails.
    EXPECT_FALSE(mView->DoPropertyGet({"color", "pict"}, result));
    EXPECT_EQ(result->Count(), 0);
    EXPECT_FALSE(mView->DoPropertyGet({"pict", "color"}, result));
    EXPECT_EQ(result->Value("pict").ObjectValue(), picture) << "the picture, not a copy";
}

TEST_F(PL2PictureViewTest, SettingThePictureQueuesARedrawAndAValueOfAnotherKindFailsKeepingIt) {
    const auto picture = Picture::Make(4, 3);
    // Builds the property dictionary from the given key and value entries and hands it to
    // DoPropertySet.
    const auto set = [this](const platform::VariantArray& entries) {
        return mView->DoPropertySet(toolkit::Plinth2Utilities::PL2DictionaryMake(entries));
    };
    EXPECT_TRUE(set({"pict", Variant(picture)}));
    EXPECT_EQ(mView->Contents, picture);
    // Setting through the property queues one redraw per change, including a change to nil;
    // assigning Contents directly does not.
    EXPECT_EQ(PL2View::needsDisplay().size(), 1u);

    EXPECT_TRUE(set({"pict", Variant()}));
    EXPECT_EQ(mView->Contents, nullptr);
    EXPECT_EQ(PL2View::needsDisplay().size(), 2u);

    mView->Contents = picture;
    EXPECT_EQ(PL2View::needsDisplay().size(), 2u) << "assigning queues nothing";
    // An entry under "color" still answers true. Text under "pict" throws TypeMismatchException
    // and another object type throws IllegalCastException, and neither one changes the picture or
    // queues a redraw.
    EXPECT_TRUE(set({"color", int64_t{3}}));
    EXPECT_THROW(set({"pict", "a text"}), platform::TypeMismatchException);
    EXPECT_THROW(set({"pict", Variant(std::make_shared<PL2Rect>())}),
                 platform::IllegalCastException);
    EXPECT_EQ(mView->Contents, picture);
    EXPECT_EQ(PL2View::needsDisplay().size(), 2u);
}

// The "atsz" message resizes the view to the 120 x 80 picture and keeps the corner at 5,7, even
// with FitToSize on. A second AutoSize finds the size unchanged and raises no Resized, and neither
// call queues a redraw.
TEST_F(PL2PictureViewTest, AutoSizeTakesThePicturesSizeOnceAndKeepsTheCorner) {
    Place(5, 7, 10, 10);
    mView->Resizes = 0;
    mView->Contents = Picture::Make(120, 80);
    mView->FitToSize = true;
    auto message = toolkit::Plinth2Utilities::PL2MakeMessage(
        "pl2view", platform::FourCharCode("atsz"), nullptr);
    mView->PL2Object_Action(nullptr, message);
    EXPECT_EQ(message->result, toolkit::PL2MessageResult::Handled);
    EXPECT_EQ(mView->frame()->description(), "5,7,120,80");
    EXPECT_EQ(mView->Resizes, 1);
    mView->AutoSize();
    EXPECT_EQ(mView->Resizes, 1) << "the size did not change";
    EXPECT_TRUE(PL2View::needsDisplay().empty());
}

}  // namespace
