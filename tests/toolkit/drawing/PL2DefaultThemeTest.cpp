/*
 * Checks PL2DefaultTheme::drawPart for the parts it draws (push button, pop-up menu, checkbox,
 * radio button, scroll bar and colour button) and how it treats an unknown part, the state
 * argument, wrong parameters and a view with its own theme. Each part takes a VariantArray whose
 * layout depends on the part, with a fake view from ThemePartFakes first; the tests set the fake's
 * fields, such as Enabled, State, Caption, Spots and Orientation, directly. Drawn renders into a
 * real Picture and ExpectPixels samples chosen points. Recorded draws into a RecordingGraphics
 * double, so the exact calls and their numbers can be compared.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ThemePartFakes.h"
#include "platform/desktop/Picture.h"
#include "platform/values/Color.h"
#include "platform/values/RuntimeException.h"
#include "support/RecordingGraphics.h"
#include "toolkit/drawing/PL2DefaultTheme.h"
#include "toolkit/drawing/PL2Graphics.h"
#include "toolkit/geometry/PL2Rect.h"
#include "toolkit/messaging/Plinth2Utilities.h"

namespace {

using platform::Color;
using platform::Picture;
using platform::Variant;
using theme_fakes::FakePopupMenu;
using theme_fakes::FakePushButton;
using theme_fakes::FakeScrollbar;
using theme_fakes::FakeStateButton;
using theme_fakes::Spot;
using toolkit::PL2Rect;

// The colours the theme is expected to produce: fills for a normal, pressed and on control, the
// frame, the dark text, arrows and marks, and the white of an untouched picture.
constexpr uint32_t kNormal = 0xFAFAFA;
constexpr uint32_t kPressed = 0xCCCCCC;
constexpr uint32_t kOn = 0xB3B3B3;
constexpr uint32_t kFrame = 0x7F7F7F;
constexpr uint32_t kDarkText = 0x191919;
constexpr uint32_t kWhite = 0xFFFFFF;

// A point of a picture and the colour expected there.
struct Expected {
    int x;
    int y;
    uint32_t rgb;
};

// The default theme drawing into pictures with antialiasing off, and into a recording double.
class PL2DefaultThemeTest : public ::testing::Test {
protected:
    // The part drawn into a new white picture of w x h.
    std::shared_ptr<Picture> Drawn(const std::string& part, int w, int h,
                                   const platform::VariantArray& params) {
        auto picture = Picture::Make(w, h);
        toolkit::PL2Graphics g(picture->Graphics());
        // Every part here is drawn with state 0, and drawPart must answer true.
        EXPECT_TRUE(mTheme.drawPart(g, part, 0, params)) << part;
        return picture;
    }
    static void ExpectPixels(const Picture& picture, const std::vector<Expected>& pixels,
                             const std::string& what) {
        for (const Expected& e : pixels) {
            EXPECT_EQ(picture.Pixel(e.x, e.y).Value(), e.rgb)
                << what << " at (" << e.x << ", " << e.y << ")";
        }
    }
    // The darkest pixel of the area, by its largest channel.
    static uint32_t Darkest(const Picture& picture, int left, int top, int w, int h) {
        // darkestLevel starts above any channel, so the first pixel always qualifies; a later
        // pixel replaces it only when strictly darker, so ties keep the first one found in row
        // order. For 0x191919 the level is 0x19, which is 25.
        uint32_t darkest = kWhite;
        int darkestLevel = 256;
        for (int y = top; y < top + h; ++y) {
            for (int x = left; x < left + w; ++x) {
                const Color c = picture.Pixel(x, y);
                const int level = std::max({c.Red, c.Green, c.Blue});
                if (level < darkestLevel) {
                    darkestLevel = level;
                    darkest = c.Value();
                }
            }
        }
        return darkest;
    }
    // The calls the part made on a recording double of w x h.
    std::vector<testing_support::RecordingGraphics::Call> Recorded(
        const std::string& part, int64_t state, const platform::VariantArray& params, int w = 100,
        int h = 20) {
        auto platformContext = std::make_shared<testing_support::RecordingGraphics>(w, h);
        toolkit::PL2Graphics g(platformContext);
        // drawPart's answer is not checked here, so an unknown part shows up as an empty call
        // list.
        mTheme.drawPart(g, part, state, params);
        return platformContext->Calls();
    }

    toolkit::PL2DefaultTheme mTheme;
};

TEST_F(PL2DefaultThemeTest, APushButtonIsFilledPressedOnlyWhileEnabledAndTheMouseIsWithin) {
    const auto button = std::make_shared<FakePushButton>(80, 24);
    const auto spot = std::make_shared<PL2Rect>(0, 0, 80, 24);
    struct Case {
        const char* what;
        bool enabled;
        Variant down;
        bool within;
        uint32_t fill;
    };
    // The parameters are the button, the pressed spot or nil, and whether the mouse is within.
    // Only the enabled, pressed and within case gets the pressed fill; a pressed spot with the
    // mouse outside, or a disabled button, keeps the normal fill.
    for (const Case& c : {Case{"normal", true, Variant(), false, kNormal},
                          Case{"pressed", true, spot, true, kPressed},
                          Case{"pressed, the mouse outside", true, spot, false, kNormal},
                          Case{"disabled, pressed", false, spot, true, kNormal},
                          Case{"disabled", false, Variant(), false, kNormal}}) {
        button->Enabled = c.enabled;
        const auto picture = Drawn("push_button", 80, 24, {button, c.down, c.within});
        // Points 3 and 76 on the middle row lie inside the fill, the four edge midpoints lie on
        // the frame, and the corner (0, 0) stays white outside the rounded frame.
        ExpectPixels(*picture,
                     {{3, 12, c.fill},
                      {76, 12, c.fill},
                      {40, 0, kFrame},
                      {40, 23, kFrame},
                      {0, 12, kFrame},
                      {79, 12, kFrame},
                      {0, 0, kWhite}},
                     c.what);
        // The caption is dark text in every case, even on a disabled button.
        EXPECT_EQ(Darkest(*picture, 20, 2, 40, 20), kDarkText) << c.what << ": the caption";
    }
}

TEST_F(PL2DefaultThemeTest, APushButtonCaptionIsCentredAndAWideOneStartsLeftOfTheEdge) {
    const auto button = std::make_shared<FakePushButton>(100, 20);
    button->Caption = "1234";
    const auto calls = Recorded("push_button", 0, {button, Variant(), false});
    // The frame is drawn last, over the fill and the caption.
    const std::vector<std::string> names{"FillRoundRect", "DrawString", "DrawRoundRect"};
    std::vector<std::string> drawn;
    for (const auto& call : calls) {
        drawn.push_back(call.Name);
    }
    EXPECT_EQ(drawn, names);
    // 4 characters of 7 pixels: 50 - 14 - 1; baseline 10 - 7.5 + 10, truncated, - 1.
    EXPECT_EQ(calls[1].Numbers, (std::vector<double>{35, 11, 100, 1}));
    EXPECT_EQ(calls[1].TextFont, "System");
    EXPECT_EQ(calls[1].ForeColor, Color::FromValue(kDarkText));

    button->Caption = "a caption far wider than the button";
    // A caption exactly as wide as the button would start at 50 - 50 - 1 = -1; a wider one starts
    // there too, not further left.
    EXPECT_EQ(Recorded("push_button", 0, {button, Variant(), false})[1].Numbers[0], -1);
}

TEST_F(PL2DefaultThemeTest, APopupMenuShowsItsRowAndADownArrowAtItsRightEnd) {
    const auto menu = std::make_shared<FakePopupMenu>(100, 20);
    // The parameters are the menu, whether it is pressed and whether the mouse is within; the
    // pressed fill needs both.
    for (const bool pressed : {false, true}) {
        const auto picture = Drawn("popup_menu", 100, 20, {menu, pressed, true});
        const uint32_t fill = pressed ? kPressed : kNormal;
        // The arrow's corners (87, 9) and (93, 9) and its tip (90, 12) are dark, while the points
        // just below the tip and just beyond each end take the fill.
        ExpectPixels(*picture,
                     {{87, 9, kDarkText},
                      {93, 9, kDarkText},
                      {90, 12, kDarkText},
                      {90, 13, fill},
                      {85, 9, fill},
                      {94, 9, fill},
                      {4, 10, fill},
                      {50, 0, kFrame},
                      {99, 10, kFrame}},
                     pressed ? "pressed" : "normal");
        EXPECT_EQ(Darkest(*picture, 9, 2, 70, 16), kDarkText) << "the row's text";
    }
    EXPECT_EQ(Drawn("popup_menu", 100, 20, {menu, true, false})->Pixel(90, 14).Value(), kNormal)
        << "pressed with the mouse outside";

    const auto calls = Recorded("popup_menu", 0, {menu, false, false});
    ASSERT_EQ(calls[1].Name, "DrawString");
    // The row's text is drawn at x 9 and baseline 11, and the arrow is filled after it as the
    // triangle (86, 9), (94, 9), (90, 13).
    EXPECT_EQ(calls[1].Numbers, (std::vector<double>{9, 11, 75, 1}));
    ASSERT_EQ(calls[2].Name, "FillPolygon");
    EXPECT_EQ(calls[2].Numbers, (std::vector<double>{0, 86, 9, 94, 9, 90, 13}));
}

TEST_F(PL2DefaultThemeTest, ACheckBoxShowsItsMarkForEveryValueButZeroAndItsStateInTheFill) {
    const auto spots = toolkit::Plinth2Utilities::PL2RectListToDictionary(
        {Spot("picture", 2, 2, 12, 12), Spot("label", 20, 0, 60, 16)});
    const auto box = std::make_shared<FakeStateButton>(80, 16);
    struct Case {
        const char* what;
        int64_t state;
        int64_t value;
        uint32_t fill;
        bool mark;
        bool doubleFrame;
    };
    // The parameters are the box, its spots, the label, style 0 and the value. Values 1 and 2 both
    // show the mark, state 3 gives the on fill, and state 1 gives the pressed fill with a second
    // frame line inside the box, seen at x 3.
    for (const Case& c :
         {Case{"off", 0, 0, kNormal, false, false}, Case{"mixed", 0, 1, kNormal, true, false},
          Case{"on", 3, 2, kOn, true, false}, Case{"pressed", 1, 0, kPressed, false, true}}) {
        box->State = c.state;
        const auto picture =
            Drawn("checkbox", 80, 16, {box, spots, "Remember", int64_t{0}, c.value});
        ExpectPixels(*picture,
                     {{10, 11, c.fill},
                      {2, 8, kFrame},
                      {13, 8, kFrame},
                      {8, 2, kFrame},
                      {3, 8, c.doubleFrame ? kFrame : c.fill},
                      {5, 5, c.mark ? kDarkText : c.fill},
                      {1, 8, kWhite}},
                     c.what);
        // The label's darkest pixel is 0x111111, not the dark text colour of the buttons.
        EXPECT_EQ(Darkest(*picture, 20, 0, 60, 16), 0x111111) << c.what << ": the label";
    }
}

TEST_F(PL2DefaultThemeTest, ARadioButtonShowsItsDotOnlyAtItsMaximum) {
    const auto spots = toolkit::Plinth2Utilities::PL2RectListToDictionary(
        {Spot("picture", 0, 0, 16, 16), Spot("label", 20, 0, 60, 16)});
    const auto radio = std::make_shared<FakeStateButton>(80, 16);
    struct Case {
        const char* what;
        int64_t state;
        uint32_t fill;
        uint32_t centre;
        uint32_t ring;
    };
    // With style 1 and value 1, only state 3 shows the dark dot at the centre (8, 8) over the on
    // fill; state 1 gives the pressed fill with a frame-coloured ring at row 1.
    for (const Case& c : {Case{"below its maximum", 0, kNormal, kNormal, kNormal},
                          Case{"at its maximum", 3, kOn, kDarkText, kOn},
                          Case{"pressed", 1, kPressed, kPressed, kFrame}}) {
        radio->State = c.state;
        const auto picture =
            Drawn("radio_button", 80, 16, {radio, spots, "Daily", int64_t{1}, int64_t{1}});
        ExpectPixels(
            *picture,
            {{8, 8, c.centre}, {8, 2, c.fill}, {8, 1, c.ring}, {8, 0, c.fill}, {0, 0, kWhite}},
            c.what);
    }
}

TEST_F(PL2DefaultThemeTest, AStateButtonWithoutSpotsOrOfAnotherStyleDrawsLittle) {
    const auto button = std::make_shared<FakeStateButton>(80, 16);
    // Without a spots dictionary nothing is drawn at all.
    EXPECT_TRUE(Recorded("checkbox", 0, {button, Variant(), "x", int64_t{0}, int64_t{1}}).empty());
    const auto spots = toolkit::Plinth2Utilities::PL2RectListToDictionary(
        {Spot("picture", 0, 0, 16, 16), Spot("label", 20, 0, 60, 16), Spot("other", 0, 0, 9, 9)});
    const auto calls = Recorded("checkbox", 0, {button, spots, "Label", int64_t{2}, int64_t{1}});
    ASSERT_EQ(calls.size(), 1u) << "style 2: the label alone";
    EXPECT_EQ(calls[0].Name, "DrawString");
    EXPECT_EQ(calls[0].Numbers, (std::vector<double>{20, 10, 0, 0}))
        << "at the top plus the ascent, one line";
}

TEST_F(PL2DefaultThemeTest, AScrollBarDrawsItsSpotsInListOrderWithArrowsAlongItsOrientation) {
    const auto bar = std::make_shared<FakeScrollbar>(16, 100);
    // The spots are drawn in list order, so the thumb, listed last, lies over the track. The track
    // fill 0xF0F0F0 shows at y 20, the thumb's 0xEBEBF0 at y 40, and a frame line at the thumb's
    // top edge, y 30. The arrows are dark at (8, 5) with the normal fill just above at (8, 4), and
    // dark down to (8, 91) with the fill again at (8, 94).
    bar->Spots = {Spot("track", 0, 16, 16, 68), Spot("decrement", 0, 0, 16, 16),
                  Spot("increment", 0, 84, 16, 16), Spot("thumb", 0, 30, 16, 20)};
    const auto vertical = Drawn("scroll_bar", 16, 100, {bar});
    ExpectPixels(*vertical,
                 {{8, 20, 0xF0F0F0},
                  {8, 40, 0xEBEBF0},
                  {0, 40, kFrame},
                  {8, 30, kFrame},
                  {8, 8, kDarkText},
                  {8, 5, kDarkText},
                  {8, 4, kNormal},
                  {8, 90, kDarkText},
                  {8, 91, kDarkText},
                  {8, 94, kNormal}},
                 "vertical");

    // Orientation 1 lays the bar out as 100 x 16 with the arrows along its width; here the track
    // is listed last and covers the thumb at (40, 8).
    bar->Width = 100;
    bar->Height = 16;
    bar->Orientation = 1;
    bar->Spots = {Spot("decrement", 0, 0, 16, 16), Spot("increment", 84, 0, 16, 16),
                  Spot("thumb", 30, 0, 20, 16), Spot("track", 16, 0, 68, 16)};
    const auto horizontal = Drawn("scroll_bar", 100, 16, {bar});
    ExpectPixels(*horizontal,
                 {{6, 8, kDarkText},
                  {8, 8, kDarkText},
                  {4, 8, kNormal},
                  {90, 8, kDarkText},
                  {91, 8, kDarkText},
                  {94, 8, kNormal},
                  {40, 8, 0xF0F0F0}},
                 "horizontal, the track drawn over the thumb");

    bar->Orientation = 2;
    int arrows = 0;
    for (const auto& call : Recorded("scroll_bar", 0, {bar})) {
        arrows += call.Name == "FillPolygon" ? 1 : 0;
    }
    EXPECT_EQ(arrows, 0) << "another orientation: framed arrow spots without arrows";
}

TEST_F(PL2DefaultThemeTest, TheColourButtonDrawsFromTheOriginWithTheRectanglesSize) {
    // The rectangle's position 10, 10 is ignored: a 20 x 12 swatch is drawn from (0, 0), with an
    // outer 0x999999 frame, an inner 0xFEFEFE line, a 0xCCCCCC border and the colour at (4, 4) and
    // (15, 7), while (20, 5) and (5, 12) stay white.
    const auto picture =
        Drawn("std_colrbtn", 30, 20,
              {std::make_shared<PL2Rect>(10, 10, 20, 12), Color::FromValue(0x2060A0)});
    ExpectPixels(*picture,
                 {{0, 0, 0x999999},
                  {19, 11, 0x999999},
                  {1, 1, 0xFEFEFE},
                  {3, 3, 0xCCCCCC},
                  {16, 8, 0xCCCCCC},
                  {4, 4, 0x2060A0},
                  {15, 7, 0x2060A0},
                  {2, 5, 0xFEFEFE},
                  {20, 5, kWhite},
                  {5, 12, kWhite}},
                 "colour button");
}

TEST_F(PL2DefaultThemeTest, OtherPartsAndStatesAndWrongParameters) {
    const auto button = std::make_shared<FakePushButton>(100, 20);
    // An unknown part answers false and draws nothing.
    EXPECT_FALSE(mTheme.drawPart(*std::make_unique<toolkit::PL2Graphics>(
                                     std::make_shared<testing_support::RecordingGraphics>()),
                                 "slider", 0, {button}));
    EXPECT_TRUE(Recorded("slider", 0, {button}).empty());

    const auto normal = Recorded("push_button", 0, {button, Variant(), false});
    const auto disabledState = Recorded("push_button", 2, {button, Variant(), false});
    ASSERT_EQ(normal.size(), disabledState.size());
    for (size_t i = 0; i < normal.size(); ++i) {
        EXPECT_EQ(normal[i].Numbers, disabledState[i].Numbers) << "the state is not read";
        EXPECT_EQ(normal[i].ForeColor, disabledState[i].ForeColor);
    }

    // A nil view throws NilObjectException, as does a nil rectangle for the colour button, while a
    // view of the wrong type throws IllegalCastException.
    EXPECT_THROW(Recorded("push_button", 0, {Variant(), Variant(), false}),
                 platform::NilObjectException);
    EXPECT_THROW(Recorded("popup_menu", 0, {button, false, false}), platform::IllegalCastException)
        << "a push button is no pop-up menu";
    EXPECT_THROW(Recorded("std_colrbtn", 0, {Variant(), Color()}), platform::NilObjectException);
}

// A theme whose text is always red.
class RedTextTheme : public toolkit::PL2Theme {
public:
    // Overriding standardTextColor alone is enough to change the text colour drawn for a view that
    // carries this theme.
    Color standardTextColor(Color /*background*/) const override {
        return Color::FromValue(0xFF0000);
    }
};

TEST_F(PL2DefaultThemeTest, TextTakesTheViewsThemeOrThisOneWhenTheViewHasNone) {
    const auto menu = std::make_shared<FakePopupMenu>(100, 20);
    // A view without a theme gets this theme's dark text; once Theme is set, the text takes that
    // theme's red instead.
    EXPECT_EQ(Recorded("popup_menu", 0, {menu, false, false})[1].ForeColor,
              Color::FromValue(kDarkText));
    menu->Theme = std::make_shared<RedTextTheme>();
    EXPECT_EQ(Recorded("popup_menu", 0, {menu, false, false})[1].ForeColor,
              Color::FromValue(0xFF0000));
}

}  // namespace
