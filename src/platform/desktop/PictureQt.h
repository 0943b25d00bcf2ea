#pragma once

#include <QImage>
#include <memory>

#include "platform/values/Color.h"

namespace platform {

class Picture;

// The pixels of a Picture. The colours live in a 32-bit image; once the picture has a mask, the
// image is kept opaque and the mask's grey levels hold the transparency.
class PictureQt {
public:
    PictureQt(const QImage& image, bool isMask);

    QImage& Image() { return mImage; }
    const QImage& Image() const { return mImage; }
    bool IsMask() const { return mIsMask; }

    // The picture as it is drawn: its colours with the mask's transparency.
    QImage Composed() const;
    // Grey levels of the current transparency (0 opaque, 255 transparent), for a new mask.
    QImage TransparencyAsGrey() const;

    const std::shared_ptr<Picture>& Mask() const { return mMask; }
    // From now on `mask` holds the transparency; the colours become opaque.
    void AdoptMask(std::shared_ptr<Picture> mask);

    Color Pixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);

private:
    QImage mImage;
    bool mIsMask;
    std::shared_ptr<Picture> mMask;
};

}  // namespace platform
