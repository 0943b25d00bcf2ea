/*
 * Measures and draws one toolbar item and derives its pressed and disabled pictures from the
 * normal one. Pictures sit in mIcon by DrawState; Draw makes a missing pressed or disabled picture
 * on first use, and setIcon or Close empties all three slots. Each derived picture is a 32 x 32
 * copy of the normal picture with its mask carried over: the pressed one darkens colour, the
 * disabled one thins the mask. Labels are measured and drawn in the kit's label font.
 */
#include "controls/RVToolbarItem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "controls/RVToolbarKit.h"
#include "platform/desktop/Graphics.h"
#include "platform/desktop/Picture.h"
#include "platform/values/Color.h"

namespace controls {

using platform::Color;
using platform::Picture;

namespace {

// A source larger than this keeps only its top-left 32 x 32 in a derived picture.
constexpr int kDerivedSize = 32;
// Mask levels below this are raised to it, so a disabled picture is never more than about 41 %
// opaque.
constexpr uint8_t kDisabledMaskFloor = 150;

// DrawState values 0 to 2 index mIcon directly.
size_t Slot(RVToolbarItem::DrawState state) {
    return static_cast<size_t>(state);
}

// A white 32 x 32 picture with source drawn at its top left.
std::shared_ptr<Picture> DerivedFrom(Picture& source) {
    auto derived = Picture::Make(kDerivedSize, kDerivedSize);
    derived->Graphics()->DrawPicture(source, 0, 0);
    return derived;
}

// Where the source's mask does not reach, derived is transparent.
void CopyMask(Picture& source, Picture& derived) {
    const std::shared_ptr<platform::Graphics> mask = derived.Mask()->Graphics();
    mask->ForeColor(Color::RGB(255, 255, 255));
    mask->FillRect(0, 0, kDerivedSize, kDerivedSize);
    mask->DrawPicture(*source.Mask(), 0, 0);
}

}  // namespace

void RVToolbarItem::setIcon(std::shared_ptr<Picture> picture) {
    // All slots are cleared so pictures derived from an old icon are never drawn.
    mIcon = {};
    mIcon[Slot(DrawState::Normal)] = std::move(picture);
}

std::shared_ptr<Picture> RVToolbarItem::Icon(DrawState state) const {
    return mIcon[Slot(state)];
}

// Label-only mode still counts the picture's width: a 32-pixel picture with a 50-pixel label gives
// 50.
int RVToolbarItem::WidthForDisplayMode(int mode) const {
    if (mode == kSmallPicture) {
        return 20;
    }
    if (mode == kPictureOnly) {
        return 32;
    }
    // Measured on the shared measuring picture, as no drawing context is passed in.
    platform::Graphics& g = *Picture::Measuring()->Graphics();
    UseLabelFont(g);
    const std::shared_ptr<Picture>& normal = mIcon[Slot(DrawState::Normal)];
    const int pictureWidth = normal ? normal->Width() : 0;
    const int labelWidth = static_cast<int>(std::trunc(g.StringWidth(mLabel)));
    return std::max(pictureWidth, labelWidth);
}

void RVToolbarItem::Draw(platform::Graphics& g, DrawState state, int mode) {
    const std::shared_ptr<Picture> normal = mIcon[Slot(DrawState::Normal)];
    const double pictureWidth = normal ? normal->Width() : 0;
    if (normal && state == DrawState::Disabled && !mIcon[Slot(state)]) {
        CreateDisabledIcon(normal);
    }
    if (normal && state == DrawState::Pressed && !mIcon[Slot(state)]) {
        CreatePressedIcon(normal);
    }
    const std::shared_ptr<Picture> picture = mIcon[Slot(state)];

    const bool labelled = mode == kPictureAndLabel || mode == kLabelOnly;
    double width = pictureWidth;
    if (labelled) {
        UseLabelFont(g);
        width = std::trunc(g.StringWidth(mLabel));
    }
    // The picture is centred on width, the label's width in labelled modes: at Left 13 with a
    // 50-pixel label and a 32-pixel picture, x = 13 + 25 - 16 = 22; in picture-only mode x is
    // Left.
    if (picture) {
        const double x = mLeft + width / 2 - pictureWidth / 2;
        if (mode == kPictureAndLabel) {
            g.DrawPicture(*picture, x, 6);
        } else if (mode == kPictureOnly) {
            g.DrawPicture(*picture, x, 4);
        } else if (mode == kSmallPicture) {
            // Scales the top-left 32 x 32 into 16 x 16; for a 32-pixel picture that lands at Left
            // + 8.
            g.DrawPicture(*picture, mLeft + width / 2 - 8, 6, 16, 16, 0, 0, 32, 32);
        }
    }
    if (!labelled) {
        return;
    }
    // The label is left-aligned at Left; a pressed label gets a grey copy one pixel lower, then
    // black on top.
    const double baseline = g.Height() - g.TextHeight() / 2;
    if (state == DrawState::Pressed) {
        g.ForeColor(Color::RGB(85, 85, 85));
        g.DrawString(mLabel, mLeft, baseline + 1);
        g.ForeColor(Color::RGB(0, 0, 0));
    } else if (state == DrawState::Disabled) {
        g.ForeColor(Color::RGB(100, 100, 100));
    } else {
        g.ForeColor(Color::RGB(0, 0, 0));
    }
    g.DrawString(mLabel, mLeft, baseline);
}

// The derived picture keeps the source's Transparent setting.
void RVToolbarItem::CreatePressedIcon(const std::shared_ptr<Picture>& source) {
    std::shared_ptr<Picture> pressed = DrawPressed(*source);
    pressed->Transparent(source->Transparent());
    mIcon[Slot(DrawState::Pressed)] = std::move(pressed);
}

void RVToolbarItem::CreateDisabledIcon(const std::shared_ptr<Picture>& source) {
    std::shared_ptr<Picture> disabled = DrawDisabled(*source);
    disabled->Transparent(source->Transparent());
    mIcon[Slot(DrawState::Disabled)] = std::move(disabled);
}

void RVToolbarItem::Close() {
    mIcon = {};
}

std::shared_ptr<Picture> RVToolbarItem::DrawPressed(Picture& source) {
    std::shared_ptr<Picture> pressed = DerivedFrom(source);
    for (int x = 0; x < pressed->Width(); ++x) {
        for (int y = 0; y < pressed->Height(); ++y) {
            const Color c = pressed->Pixel(x, y);
            // Pure white, including the padding DerivedFrom adds, is skipped; elsewhere a channel
            // of 200 becomes 120, computed in int so nothing wraps.
            if (c.Red == 255 && c.Green == 255 && c.Blue == 255) {
                continue;
            }
            const auto darker = [](uint8_t v) { return static_cast<uint8_t>(v * 3 / 5); };
            pressed->Pixel(x, y,
                           Color::RGB(darker(c.Red), darker(c.Green), darker(c.Blue), c.Alpha));
        }
    }
    CopyMask(source, *pressed);
    return pressed;
}

std::shared_ptr<Picture> RVToolbarItem::DrawDisabled(Picture& source) {
    std::shared_ptr<Picture> disabled = DerivedFrom(source);
    CopyMask(source, *disabled);
    // Each mask level v maps to max(v, 150): 0 becomes 150 and 200 stays 200.
    std::array<uint8_t, 256> table{};
    for (size_t v = 0; v < table.size(); ++v) {
        table[v] = std::max(static_cast<uint8_t>(v), kDisabledMaskFloor);
    }
    disabled->Mask()->Transform(table);
    return disabled;
}

// Style flags are reset so bold or italic left in g by earlier drawing does not change label
// widths.
void RVToolbarItem::UseLabelFont(platform::Graphics& g) {
    g.TextFont(RVToolbarKit::RVToolbarLabelTextFont());
    g.TextSize(RVToolbarKit::RVToolbarLabelTextSize());
    g.Bold(false);
    g.Italic(false);
    g.Underline(false);
}

}  // namespace controls
