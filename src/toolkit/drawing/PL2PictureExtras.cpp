/*
 * Builds new button pictures from an existing one and leaves the source unchanged: a darkened copy
 * for the pressed look, and a copy of the upper half alone.
 */
#include "toolkit/drawing/PL2PictureExtras.h"

#include "platform/desktop/Graphics.h"
#include "platform/desktop/Picture.h"
#include "platform/values/RuntimeException.h"
#include "platform/values/ValueConversion.h"

namespace toolkit {

std::shared_ptr<platform::Picture> PL2PictureExtras::Pressed(
    const std::shared_ptr<platform::Picture>& p) {
    if (!p) {
        return nullptr;
    }
    auto pressed = platform::Picture::Make(p->Width(), p->Height());
    // Each channel is halved and truncated by the cast; for example, red 201 becomes 100, since
    // 100.5 is cut down.
    for (int y = 0; y < p->Height(); ++y) {
        for (int x = 0; x < p->Width(); ++x) {
            const platform::Color pixel = p->Pixel(x, y);
            pressed->Pixel(
                x, y,
                platform::Color::RGB(static_cast<uint8_t>(pixel.Red * 0.5),
                                     static_cast<uint8_t>(pixel.Green * 0.5),
                                     static_cast<uint8_t>(pixel.Blue * 0.5), pixel.Alpha));
        }
    }
    // The mask is copied only when p has one, so the darkened picture keeps p's mask as well as
    // each pixel's alpha.
    if (p->HasMask()) {
        pressed->ApplyMask(*p->Mask());
    }
    return pressed;
}

std::shared_ptr<platform::Picture> PL2PictureExtras::PictureAndMask_Deprecated2015(
    const std::shared_ptr<platform::Picture>& p) {
    if (!p) {
        throw platform::NilObjectException();
    }
    const double width = p->Width();
    // For an odd height the half keeps its fraction (7 gives 3.5); the new picture's height comes
    // from DoubleToInteger of it, while the drawn rectangles use 3.5 as is.
    const double half = p->Height() / 2.0;
    auto top = platform::Picture::Make(
        p->Width(), static_cast<int>(platform::ValueConversion::DoubleToInteger(half)));
    // Source and destination rectangles are the same size, so the upper half is copied unscaled to
    // the new picture's origin.
    top->Graphics()->DrawPicture(*p, 0, 0, width, half, 0, 0, width, half);
    return top;
}

}  // namespace toolkit
