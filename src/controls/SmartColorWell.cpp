/*
 * Draws a colour well, a grey bezel around a box of the chosen colour, and lets a click, a drag or
 * a text drop act on that colour. A press sets mMouseDownAndWithin for the darkened pressed look,
 * and a release inside the control with no drag started opens the modal colour picker. A press on
 * the colour box, when colour drag is enabled or Ctrl or Alt is held, can instead start a text
 * drag of the colour's hex digits once the pointer moves a few pixels. The picker and hex text
 * raise ColorChange; setColor does not.
 */
#include "controls/SmartColorWell.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include "platform/desktop/DragAndDrop.h"
#include "platform/desktop/Graphics.h"
#include "platform/desktop/InputState.h"
#include "platform/desktop/Picture.h"
#include "platform/runtime/ModalPresenter.h"
#include "platform/values/ValueConversion.h"

namespace controls {

using platform::Color;
using platform::ValueConversion;

namespace {

constexpr int64_t kLargestColor = 0xFFFFFF;
// The pressed look darkens by this much in value.
constexpr double kPressedDimming = 0.44;
// A press on the colour box becomes a drag after moving more than this.
constexpr int kDragThreshold = 3;
constexpr int kDragRectangle = 12;
// A disabled well's mask level: 60 % opaque.
constexpr double kDisabledMaskGrey = 0.4;

// Hue and saturation of 0 give a neutral grey, from 0 black to 1 white.
Color Grey(double value) {
    return Color::FromHSV(0, 0, value);
}

// The same hue and saturation, the value lowered by amount but not below 0.
Color Darker(Color color, double amount) {
    const Color::HSV hsv = color.ToHSV();
    return Color::FromHSV(hsv.Hue, hsv.Saturation, std::max(0.0, hsv.Value - amount), color.Alpha);
}

// Leading spaces and one '#' are skipped and reading stops at the first non-hex character: "
// #FF8000x" gives 0xFF8000, while "#1234567" is capped at 0x1000000 and returns 0xFFFFFF.
int64_t ReadHex(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])) != 0) {
        ++i;
    }
    if (i < text.size() && text[i] == '#') {
        ++i;
    }
    int64_t value = 0;
    for (; i < text.size() && ValueConversion::HexDigitValue(text[i]) >= 0; ++i) {
        // Capped just past the largest colour, so no number of digits can overflow.
        value = std::min(value * 16 + ValueConversion::HexDigitValue(text[i]), kLargestColor + 1);
    }
    return std::min(value, kLargestColor);
}

}  // namespace

bool SmartColorWell::IsEventImplemented(const std::string& name) const {
    return (name == "ColorChange" && ColorChange) || (name == "MouseDown" && MouseDown) ||
           (name == "MouseUp" && MouseUp) || (name == "Open" && Open);
}

// Repaints but raises no ColorChange.
void SmartColorWell::setColor(Color color) {
    mColorSelected = color;
    Invalidate();
}

std::string SmartColorWell::getColorAsHexString() const {
    char digits[16];
    // Six upper-case digits, zero-padded: red 255, green 128, blue 0 give "FF8000".
    std::snprintf(digits, sizeof digits, "%06llX",
                  static_cast<unsigned long long>(color2Integer(mColorSelected)));
    return digits;
}

// Text with no hex digits reads as 0, black; ColorChange is raised even when the colour does not
// change.
void SmartColorWell::setColorFromHexString(const std::string& text) {
    mColorSelected = integer2Color(ReadHex(text));
    Invalidate();
    ColorChange(mColorSelected);
}

// A cancelled picker leaves the colour and raises nothing; the repaint happens either way.
void SmartColorWell::pickColor() {
    const std::optional<Color> chosen =
        platform::ModalPresenter::Current().PickColor(mColorSelected, mPickerPromptText);
    if (chosen) {
        mColorSelected = *chosen;
        ColorChange(mColorSelected);
    }
    Invalidate();
}

void SmartColorWell::Event_Open() {
    // A margin of 0 is chosen from the height, 2 under 20 pixels and 5 otherwise; a negative one
    // becomes 0, and under 3 the colour itself also darkens when pressed.
    if (mMargin == 0) {
        mMargin = Height() < 20 ? 2 : 5;
    }
    mMargin = std::max(0, mMargin);
    if (mMargin < 3) {
        mAlsoDimColor = true;
    }
    mPickerPromptText = kPickerPrompt;
    AcceptTextDrop();
    // The base runs last, after the margin and prompt are set.
    Canvas::Event_Open();
}

void SmartColorWell::Event_Paint(platform::Graphics& g) {
    const int w = Width();
    const int h = Height();
    if (w <= 0 || h <= 0) {
        return;
    }
    const int m = mMargin;
    const double dim = mMouseDownAndWithin ? kPressedDimming : 0;
    // Painted off screen so the disabled mask covers bezel and box alike.
    const std::shared_ptr<platform::Picture> picture = platform::Picture::Make(w, h);
    platform::Graphics& p = *picture->Graphics();

    // Overlapping bands, light grey at the top to white at the bottom.
    const double bands[] = {0.87, 0.90, 0.93, 0.96, 1.00};
    // Each band is 40 % of the height and starts 20 % below the last, so they overlap by half: at
    // a height of 20 the tops are 0, 4, 8, 12 and 16, each 8 high.
    for (int band = 0; band < 5; ++band) {
        p.ForeColor(Grey(bands[band] - dim));
        p.FillRect(0, 0.2 * h * band, w, 0.4 * h);
    }
    p.ForeColor(Grey(0.5 - dim / 2));
    p.DrawRect(0, 0, w, h);
    p.ForeColor(Grey(0.85 - dim));
    p.DrawRect(1, 1, w - 2, h - 2);
    p.ForeColor(Grey(0.99 - dim));
    p.DrawLine(1, 1, w - 2, 1);
    p.ForeColor(Grey(0.93 - dim));
    p.DrawLine(2, 2, w - 3, 2);
    p.ForeColor(Grey(0.95 - dim));
    p.DrawLine(2, h - 2, w - 3, h - 2);

    Color color = mColorSelected;
    if (mMouseDownAndWithin && mAlsoDimColor) {
        color = Darker(color, kPressedDimming);
    }
    p.ForeColor(color);
    // The box is inset by the margin, then framed twice, each frame 0.1 darker in value than the
    // one before.
    p.FillRect(m, m, w - 2 * m, h - 2 * m);
    color = Darker(color, 0.1);
    p.ForeColor(color);
    p.DrawRect(m + 1, m + 1, w - 2 * m - 2, h - 2 * m - 1);
    color = Darker(color, 0.1);
    p.ForeColor(color);
    p.DrawRect(m, m, w - 2 * m, h - 2 * m);

    if (!Enabled()) {
        platform::Graphics& mask = *picture->Mask()->Graphics();
        mask.ForeColor(Grey(kDisabledMaskGrey));
        mask.FillRect(0, 0, w, h);
    }
    g.DrawPicture(*picture, 0, 0);
}

bool SmartColorWell::Event_MouseDown(int x, int y) {
    mMouseDownX = x;
    mMouseDownY = y;
    mDraggedColorBox = false;
    mMouseDownAndWithin = true;
    Invalidate();
    mMouseDownWithinColorBox =
        withinColorBox(x, y) &&
        (mEnableColorDrag || platform::InputState::CtrlKey() || platform::InputState::AltKey());
    Canvas::Event_MouseDown(x, y);
    // Always taking the press keeps drag and release events coming.
    return true;
}

void SmartColorWell::Event_MouseDrag(int x, int y) {
    if (mMouseDownWithinColorBox) {
        // More than 3 pixels on either axis counts: 4 to the right starts the drag, once per
        // press.
        const bool moved = std::abs(mMouseDownX - x) > kDragThreshold ||
                           std::abs(mMouseDownY - y) > kDragThreshold;
        if (moved && !mDraggedColorBox) {
            mMouseDownAndWithin = false;
            Invalidate();
            mDraggedColorBox = true;
            const double half = kDragRectangle / 2.0;
            // Left() and Top() put the 12 x 12 drag rectangle in the parent's coordinates, centred
            // on the pointer.
            platform::DragAndDrop::Current().StartTextDrag(getColorAsHexString(), Left() + x - half,
                                                           Top() + y - half, kDragRectangle,
                                                           kDragRectangle);
        }
        // A colour-box press never tracks the pressed look by pointer position.
        return;
    }
    const bool within = withinControl(x, y);
    if (within != mMouseDownAndWithin) {
        mMouseDownAndWithin = within;
        Invalidate();
    }
}

void SmartColorWell::Event_MouseUp(int x, int y) {
    Invalidate();
    mMouseDownAndWithin = false;
    if (!mDraggedColorBox && withinControl(x, y)) {
        pickColor();
    }
    Canvas::Event_MouseUp(x, y);
}

void SmartColorWell::Event_DropText(const std::string& text) {
    setColorFromHexString(text);
}

// Packs as 0xRRGGBB: (255, 128, 0) gives 16744448.
int64_t SmartColorWell::color2Integer(Color color) {
    return int64_t{color.Red} * 65536 + int64_t{color.Green} * 256 + color.Blue;
}

Color SmartColorWell::integer2Color(int64_t value) {
    // Out-of-range values are clamped first: -5 gives black.
    const int64_t clamped = std::clamp<int64_t>(value, 0, kLargestColor);
    return Color::RGB(static_cast<uint8_t>(clamped / 65536),
                      static_cast<uint8_t>(clamped / 256 % 256),
                      static_cast<uint8_t>(clamped % 256));
}

bool SmartColorWell::withinColorBox(int x, int y) const {
    // Margin edges count as inside here, while withinControl excludes the right and bottom edges.
    return mMargin <= x && x <= Width() - mMargin && mMargin <= y && y <= Height() - mMargin;
}

bool SmartColorWell::withinControl(int x, int y) const {
    return 0 <= x && x < Width() && 0 <= y && y < Height();
}

}  // namespace controls
