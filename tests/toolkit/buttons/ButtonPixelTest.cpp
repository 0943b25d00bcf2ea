/*
 * Paints each kind of button into a real picture under the default theme and checks chosen pixels
 * and colour counts, so the look of every state is pinned down by colour rather than by drawing
 * calls. The fixture installs the default theme before each test. Afterwards it resets the theme
 * and the global redraw queue, so no test sees another's theme or queued views. Painted calls a
 * view's own paint over its frame, while Composited goes through the view engine's compositing
 * instead. ExpectPixels and CountOf read the result, and Orange builds a solid test image.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/Picture.h"
#include "platform/values/Color.h"
#include "toolkit/buttons/PL2PictureButtonView.h"
#include "toolkit/buttons/PL2PushButtonView.h"
#include "toolkit/buttons/PL2StateButtonView.h"
#include "toolkit/buttons/PL2ToolbarButtonCell.h"
#include "toolkit/buttons/PL2WebLinkView.h"
#include "toolkit/drawing/PL2DefaultTheme.h"
#include "toolkit/drawing/PL2Graphics.h"
#include "toolkit/drawing/Plinth2Theme.h"
#include "toolkit/geometry/PL2Rect.h"
#include "toolkit/views/PL2View.h"
#include "toolkit/views/Plinth2ViewEngine.h"

namespace {

using platform::Color;
using platform::Picture;
using toolkit::PL2View;

// Packed colour values as Color::Value() reports them, compared with the pixels the theme draws
// for each named part.
constexpr uint32_t kNormal = 0xFAFAFA;
constexpr uint32_t kPressed = 0xCCCCCC;
constexpr uint32_t kOn = 0xB3B3B3;
constexpr uint32_t kFrame = 0x7F7F7F;
constexpr uint32_t kDarkText = 0x191919;
constexpr uint32_t kWhite = 0xFFFFFF;
// Halving these channels with truncation gives 127, 64 and 3, the pressed colour the picture
// button and toolbar tests expect.
constexpr Color kOrange = Color::RGB(255, 128, 7);

// One pixel probe: the coordinates and the packed colour expected there.
struct Expected {
    int64_t x;
    int64_t y;
    uint32_t rgb;
};

// Each button drawn by the default theme into a white picture of its own size, as a window's
// host draws it: through its paint, or composited at its opacity.
class ButtonPixelTest : public ::testing::Test {
protected:
    // The destructor undoes both global effects, the theme and the redraw queue that paints and
    // mouse events fill, so they do not leak into the next test.
    ButtonPixelTest() {
        toolkit::Plinth2Theme::PL2Theme_ChangeTheme(std::make_shared<toolkit::PL2DefaultTheme>());
    }
    ~ButtonPixelTest() override {
        toolkit::Plinth2Theme::reset();
        PL2View::needsDisplay().clear();
    }

    // The picture is sized to the view, so view and pixel coordinates coincide, and its untouched
    // pixels read as white, which the kWhite probes rely on.
    static std::shared_ptr<Picture> Painted(PL2View& view) {
        auto picture =
            Picture::Make(static_cast<int>(view.width()), static_cast<int>(view.height()));
        toolkit::PL2Graphics g(picture->Graphics());
        view.DoPaint(g, view.frame());
        return picture;
    }
    // Paints a one-view list over the view's frame through the engine, the path the disabled
    // toolbar cell's faded look is read from.
    static std::shared_ptr<Picture> Composited(const std::shared_ptr<PL2View>& view) {
        auto picture =
            Picture::Make(static_cast<int>(view->width()), static_cast<int>(view->height()));
        toolkit::PL2Graphics g(picture->Graphics());
        toolkit::Plinth2ViewEngine::PL2CompositeRect(g, {view}, view->frame(), nullptr);
        return picture;
    }
    static void ExpectPixels(const Picture& picture, const std::vector<Expected>& pixels,
                             const std::string& what) {
        for (const Expected& e : pixels) {
            EXPECT_EQ(picture.Pixel(static_cast<int>(e.x), static_cast<int>(e.y)).Value(), e.rgb)
                << what << " at (" << e.x << ", " << e.y << ")";
        }
    }
    // Counts exact matches over every pixel; used for text, whose glyph positions depend on the
    // font but whose colour does not.
    static int CountOf(const Picture& picture, uint32_t rgb) {
        int count = 0;
        for (int y = 0; y < picture.Height(); ++y) {
            for (int x = 0; x < picture.Width(); ++x) {
                count += picture.Pixel(x, y).Value() == rgb ? 1 : 0;
            }
        }
        return count;
    }
    static std::shared_ptr<Picture> Orange(int w, int h) {
        auto picture = Picture::Make(w, h);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                picture->Pixel(x, y, kOrange);
            }
        }
        return picture;
    }
};

// The fill is probed just inside each end at mid height (x 3 and 76 of 80), the frame on the top
// edge at x 40, and the corner (0, 0), which stays white.
TEST_F(ButtonPixelTest, APushButtonIsFilledPressedOnlyWhilePressedAndEnabled) {
    const auto button = PL2View::Make<toolkit::PL2PushButtonView>();
    button->resize(80, 24, false);
    button->text("OK");
    struct Case {
        const char* what;
        bool press;
        bool enabled;
        uint32_t fill;
    };
    for (const Case& c :
         {Case{"normal", false, true, kNormal}, Case{"pressed", true, true, kPressed},
          Case{"disabled and pressed", true, false, kNormal}}) {
        if (c.press) {
            // The disabled case keeps the press but expects the normal fill, so being disabled
            // wins over being pressed.
            button->DoMouseDown(40, 12);
        }
        button->Enabled = c.enabled;
        const auto picture = Painted(*button);
        ExpectPixels(*picture, {{3, 12, c.fill}, {76, 12, c.fill}, {40, 0, kFrame}, {0, 0, kWhite}},
                     c.what);
        EXPECT_GT(CountOf(*picture, kDarkText), 0) << c.what << ": the caption";
        // Re-enabling and releasing far outside leaves the button unpressed for the next case
        // without counting as a click.
        button->Enabled = true;
        button->DoMouseUp(200, 200);
    }
}

// A pressed button that is already on keeps the on fill; mark probes take x from the picture's
// left and y below the box's top, at 3,3 for the check box and 6,6 for the radio button.
TEST_F(ButtonPixelTest, ACheckBoxAndARadioButtonShowTheirStatesInTheirPicture) {
    struct Case {
        const char* what;
        bool radio;
        bool on;
        bool press;
        uint32_t fill;
        // A pixel of the mark (check or dot) and whether it is drawn.
        Expected mark;
        bool marked;
    };
    for (const Case& c : {
             Case{"check box off", false, false, false, kNormal, {3, 3, 0}, false},
             Case{"check box pressed", false, false, true, kPressed, {3, 3, 0}, false},
             Case{"check box on", false, true, false, kOn, {3, 3, 0}, true},
             Case{"check box on and pressed", false, true, true, kOn, {3, 3, 0}, true},
             Case{"radio button off", true, false, false, kNormal, {6, 6, 0}, false},
             Case{"radio button pressed", true, false, true, kPressed, {6, 6, 0}, false},
             Case{"radio button on", true, true, false, kOn, {6, 6, 0}, true},
         }) {
        const auto button = PL2View::Make<toolkit::PL2StateButtonView>();
        c.radio ? button->setupRadioButton("Label") : button->setupCheckbox("Label");
        button->Value(c.on);
        // The rectangle of the picture spot; pressing 6,6 inside it presses that spot.
        const auto box = button->FindHotSpotWithTag("picture");
        if (c.press) {
            button->DoMouseDown(box->left + 6, box->top + 6);
        }
        // Each state is painted enabled and disabled with the same expectations, so disabling
        // changes nothing in these pictures.
        for (const bool enabled : {true, false}) {
            button->Enabled = enabled;
            const auto picture = Painted(*button);
            const int64_t top = box->top;
            // Where no mark is drawn, the mark's pixel must show the fill instead.
            const uint32_t mark = c.marked ? kDarkText : c.fill;
            ExpectPixels(*picture,
                         {{c.radio ? 2 : 9, top + (c.radio ? 6 : 10), c.fill},
                          {c.mark.x, top + c.mark.y, mark}},
                         std::string(c.what) + (enabled ? "" : ", disabled: the same"));
            // Only the check box is probed for its frame, at the picture's left edge 6 below the
            // box's top.
            if (!c.radio) {
                EXPECT_EQ(picture->Pixel(0, static_cast<int>(top + 6)).Value(), kFrame) << c.what;
            }
            EXPECT_GT(CountOf(*picture, 0x111111), 0) << c.what << ": the label";
        }
    }
}

// After opening, the text and underline together cover more than half the link's width in one
// colour; pressing replaces that colour entirely with the other.
TEST_F(ButtonPixelTest, ALinkIsBlueAndMagentaWhilePressed) {
    const auto link = PL2View::Make<toolkit::PL2WebLinkView>();
    link->text("Quillory on the web");
    link->AutoSizeForText();
    link->DoOpen();
    const auto normal = Painted(*link);
    EXPECT_GT(CountOf(*normal, 0x0000FF), link->width() / 2) << "text and underline";
    EXPECT_EQ(CountOf(*normal, 0xDE00DE), 0);

    link->DoMouseDown(2, 2);
    const auto pressed = Painted(*link);
    EXPECT_GT(CountOf(*pressed, 0xDE00DE), link->width() / 2);
    EXPECT_EQ(CountOf(*pressed, 0x0000FF), 0);
}

// The 20 x 10 image is taken as the view's size, so (5, 5) is a picture pixel; pressed, 255, 128,
// 7 halve to 127, 64, 3, and dragging out to x 50 puts the mouse outside, so the plain picture
// returns.
TEST_F(ButtonPixelTest, APictureButtonHalvesItsChannelsWhilePressedWithTheMouseWithin) {
    const auto button = PL2View::Make<toolkit::PL2PictureButtonView>();
    button->image = Orange(20, 10);
    button->AutoSize();
    button->DoOpen();
    EXPECT_EQ(Painted(*button)->Pixel(5, 5), kOrange);
    button->DoMouseDown(5, 5);
    EXPECT_EQ(Painted(*button)->Pixel(5, 5), Color::RGB(127, 64, 3));
    bool cancel = false;
    // The flag is passed by reference to the drag handler and is not checked here.
    button->DoMouseDrag(50, 5, cancel);
    EXPECT_EQ(Painted(*button)->Pixel(5, 5), kOrange) << "dragged outside";
}

// In a 60 x 56 cell the 32 x 32 picture starts at x (60 - 32) / 2 = 14 and y 5, so it covers x 14
// to 45 and y 5 to 36; the probes check both corners and the white just outside.
TEST_F(ButtonPixelTest, AToolbarCellDarkensItsPicturePressedAndIsHalfSeenDisabled) {
    const auto cell = PL2View::Make<toolkit::PL2ToolbarButtonCell>();
    cell->Image = Orange(32, 32);
    cell->Caption = "Books";
    cell->resize(60, 56, false);
    cell->DoOpen();
    const auto normal = Painted(*cell);
    ExpectPixels(*normal,
                 {{14, 5, kOrange.Value()},
                  {45, 36, kOrange.Value()},
                  {13, 5, kWhite},
                  {46, 36, kWhite},
                  {14, 37, kWhite}},
                 "the picture at (14, 5), 32 x 32");
    EXPECT_GT(CountOf(*normal, kDarkText), 0) << "the caption";

    // (20, 20) lies inside the picture, which pressing darkens to the halved channels.
    cell->DoMouseDown(30, 20);
    EXPECT_EQ(Painted(*cell)->Pixel(20, 20), Color::RGB(127, 64, 3));
    cell->DoMouseUp(30, 20);

    // The state change is announced after disabling; half orange over white then reads 255, (128 +
    // 255) / 2 = 191.5 and (7 + 255) / 2 = 131, with one unit allowed for rounding.
    cell->Enabled = false;
    cell->viewDidChangeEnableState();
    const Color faded = Composited(cell)->Pixel(20, 20);
    EXPECT_EQ(faded.Red, 255);
    EXPECT_LE(std::abs(faded.Green - 191), 1);
    EXPECT_LE(std::abs(faded.Blue - 131), 1) << "half the picture over white";
}

}  // namespace
