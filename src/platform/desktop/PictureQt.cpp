/*
 * Converts between the framework's transparency (0 opaque, 255 transparent) and Qt's alpha (255
 * opaque), and between an image's alpha and a mask's grey levels. The mask's image is read at the
 * picture's own coordinates, so it must have the picture's size.
 */
#include "platform/desktop/PictureQt.h"

#include "platform/desktop/Picture.h"

namespace platform {

namespace {

int Grey(QRgb pixel) {
    return qGray(pixel);
}

}  // namespace

PictureQt::PictureQt(const QImage& image, bool isMask)
    : mImage(image.convertToFormat(QImage::Format_ARGB32)), mIsMask(isMask) {}

QImage PictureQt::Composed() const {
    if (!mMask) {
        return mImage;
    }
    QImage composed = mImage.copy();
    const QImage& mask = mMask->Qt().Image();
    for (int y = 0; y < composed.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(composed.scanLine(y));
        const auto* maskLine = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        for (int x = 0; x < composed.width(); ++x) {
            line[x] =
                qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), 255 - Grey(maskLine[x]));
        }
    }
    return composed;
}

QImage PictureQt::TransparencyAsGrey() const {
    QImage grey(mImage.size(), QImage::Format_ARGB32);
    for (int y = 0; y < mImage.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(mImage.constScanLine(y));
        auto* greyLine = reinterpret_cast<QRgb*>(grey.scanLine(y));
        for (int x = 0; x < mImage.width(); ++x) {
            // Qt alpha 255 (opaque) gives level 0, and qRgb makes the grey pixel itself opaque.
            const int level = 255 - qAlpha(line[x]);
            greyLine[x] = qRgb(level, level, level);
        }
    }
    return grey;
}

void PictureQt::AdoptMask(std::shared_ptr<Picture> mask) {
    mMask = std::move(mask);
    for (int y = 0; y < mImage.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(mImage.scanLine(y));
        for (int x = 0; x < mImage.width(); ++x) {
            // Alpha becomes 255 on every pixel, so only the mask holds transparency from now on.
            line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), 255);
        }
    }
}

Color PictureQt::Pixel(int x, int y) const {
    const QRgb pixel = mImage.pixel(x, y);
    // Without a mask, a Qt alpha of 200 gives a Color alpha of 55.
    const int alpha = mMask ? Grey(mMask->Qt().Image().pixel(x, y)) : 255 - qAlpha(pixel);
    return Color::RGB(static_cast<uint8_t>(qRed(pixel)), static_cast<uint8_t>(qGreen(pixel)),
                      static_cast<uint8_t>(qBlue(pixel)), static_cast<uint8_t>(alpha));
}

void PictureQt::SetPixel(int x, int y, Color color) {
    if (mMask) {
        // With a mask, the colour is written opaque and Color.Alpha goes to the mask as a grey
        // level.
        mImage.setPixel(x, y, qRgba(color.Red, color.Green, color.Blue, 255));
        mMask->Qt().Image().setPixel(x, y, qRgb(color.Alpha, color.Alpha, color.Alpha));
    } else {
        mImage.setPixel(x, y, qRgba(color.Red, color.Green, color.Blue, 255 - color.Alpha));
    }
}

}  // namespace platform
