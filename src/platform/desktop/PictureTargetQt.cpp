/*
 * Draws into a picture that is held only weakly, so a released picture makes Begin return nullptr.
 * Begin keeps a strong reference in mPainting until End, which keeps the image alive for the whole
 * operation.
 */
#include "platform/desktop/PictureTargetQt.h"

#include "platform/desktop/Picture.h"
#include "platform/desktop/PictureQt.h"

namespace platform {

PictureTargetQt::PictureTargetQt(std::weak_ptr<PictureQt> picture) : mPicture(std::move(picture)) {}

QPainter* PictureTargetQt::Begin() {
    mPainting = mPicture.lock();
    if (!mPainting || !mPainter.begin(&mPainting->Image())) {
        mPainting.reset();
        return nullptr;
    }
    return &mPainter;
}

void PictureTargetQt::End() {
    if (mPainter.isActive()) {
        mPainter.end();
    }
    mPainting.reset();
}

const QPaintDevice& PictureTargetQt::MeasuringDevice() {
    const std::shared_ptr<PictureQt> picture = mPicture.lock();
    if (picture) {
        return picture->Image();
    }
    return Picture::Measuring()->Qt().Image();
}

void PictureTargetQt::Clear(QPainter& painter, const QRectF& area) {
    // Source mode replaces pixels, so filling with transparent clears them instead of leaving them
    // unchanged.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    if (!mPainting || !mPainting->Mask()) {
        painter.fillRect(area, Qt::transparent);
        return;
    }
    // The mask holds the transparency: white there, and the colours opaque white.
    painter.fillRect(area, Qt::white);
    // The mask is painted with a fresh painter in image coordinates, so the area is mapped through
    // the transform and cut to the clip's bounds.
    QRectF shown = painter.transform().mapRect(area);
    if (painter.hasClipping()) {
        shown &= painter.transform().mapRect(painter.clipBoundingRect());
    }
    QPainter(&mPainting->Mask()->Qt().Image()).fillRect(shown, Qt::white);
}

std::optional<Color> PictureTargetQt::ReadPixel(int x, int y) {
    const std::shared_ptr<PictureQt> picture = mPicture.lock();
    if (!picture || !picture->Image().rect().contains(x, y)) {
        return std::nullopt;
    }
    return picture->Pixel(x, y);
}

bool PictureTargetQt::WritePixel(int x, int y, Color color) {
    const std::shared_ptr<PictureQt> picture = mPicture.lock();
    if (picture && picture->Image().rect().contains(x, y)) {
        picture->SetPixel(x, y, color);
    }
    // Returns true even outside the picture, because this surface keeps pixels: a point outside is
    // dropped, not painted.
    return true;
}

}  // namespace platform
