/*
 * Creates, loads and edits pictures whose pixels live in a PictureQt. Picture checks coordinates
 * and then hands pixel work to PictureQt, which converts between the framework's transparency and
 * Qt's alpha. The graphics context draws through a PictureTargetQt over that same PictureQt, and
 * the mask is a second Picture that the PictureQt holds.
 */
#include "platform/desktop/Picture.h"

#include <QImageReader>
#include <QPainter>
#include <algorithm>

#include "platform/desktop/GraphicsQt.h"
#include "platform/desktop/PictureQt.h"
#include "platform/desktop/PictureTargetQt.h"
#include "platform/files/SpecialFolder.h"
#include "platform/values/RuntimeException.h"

namespace platform {

namespace {

// Qt's rect spans 0..width-1 and 0..height-1, so x equal to the width already raises.
void CheckInside(const QImage& image, int x, int y) {
    if (!image.rect().contains(x, y)) {
        throw OutOfBoundsException("Pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                                   ") lies outside the picture");
    }
}

}  // namespace

Picture::Picture(std::shared_ptr<PictureQt> qt) : mQt(std::move(qt)) {}

Picture::~Picture() = default;

std::shared_ptr<Picture> Picture::Make(int width, int height) {
    // Sizes below 1 become 1, so Make(0, 5) gives a 1 x 5 picture.
    QImage image(std::max(width, 1), std::max(height, 1), QImage::Format_ARGB32);
    image.fill(Qt::white);
    return std::shared_ptr<Picture>(new Picture(std::make_shared<PictureQt>(image, false)));
}

std::shared_ptr<Picture> Picture::Load(const std::string& name) {
    const FolderItem file = SpecialFolder::Resources().Child(name);
    if (!file.Exists()) {
        return nullptr;
    }
    QImageReader reader(QString::fromStdString(file.NativePath()), "png");
    // Read as the PNG it must be, without first asking every image plugin, which loads them all.
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    if (image.isNull()) {
        return nullptr;
    }
    return std::shared_ptr<Picture>(new Picture(std::make_shared<PictureQt>(image, false)));
}

std::shared_ptr<Picture> Picture::Measuring() {
    // Built once on the first call and kept for the rest of the process, so every caller shares
    // it.
    static const std::shared_ptr<Picture> measuring = Make(1, 1);
    return measuring;
}

int Picture::Width() const {
    return mQt->Image().width();
}

int Picture::Height() const {
    return mQt->Image().height();
}

std::shared_ptr<Graphics> Picture::Graphics() {
    if (!mGraphics) {
        mGraphics = std::make_shared<GraphicsQt>(std::make_shared<PictureTargetQt>(mQt),
                                                 QRectF(0, 0, Width(), Height()));
    }
    return mGraphics;
}

Color Picture::Pixel(int x, int y) const {
    CheckInside(mQt->Image(), x, y);
    return mQt->Pixel(x, y);
}

void Picture::Pixel(int x, int y, Color color) {
    CheckInside(mQt->Image(), x, y);
    mQt->SetPixel(x, y, color);
}

void Picture::Transform(const std::array<uint8_t, 256>& table) {
    QImage& image = mQt->Image();
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Each colour channel is looked up in table and alpha is kept. With table[i] = 255 -
            // i, the pixel (10, 20, 30) becomes (245, 235, 225).
            line[x] = qRgba(table[qRed(line[x])], table[qGreen(line[x])], table[qBlue(line[x])],
                            qAlpha(line[x]));
        }
    }
}

std::shared_ptr<Picture> Picture::Mask() {
    if (mQt->IsMask()) {
        return nullptr;
    }
    // The first call copies the current alpha into a new mask as grey, and AdoptMask then makes
    // the colours opaque. Later calls return that same mask.
    if (!mQt->Mask()) {
        mQt->AdoptMask(std::shared_ptr<Picture>(
            new Picture(std::make_shared<PictureQt>(mQt->TransparencyAsGrey(), true))));
    }
    return mQt->Mask();
}

bool Picture::HasMask() const {
    return mQt->Mask() != nullptr;
}

void Picture::ApplyMask(const Picture& mask) {
    if (mQt->IsMask()) {
        return;
    }
    // Where the given mask does not reach, the picture stays opaque.
    QImage grey(mQt->Image().size(), QImage::Format_ARGB32);
    grey.fill(Qt::black);
    // The given picture is drawn as it shows, with its own mask applied, over the black.
    QPainter(&grey).drawImage(0, 0, mask.Qt().Composed());
    // Mask() first makes a mask when there is none, and its image is then replaced by these
    // levels.
    Mask()->Qt().Image() = grey;
}

std::shared_ptr<Picture> Picture::Copy() const {
    auto copy = std::shared_ptr<Picture>(
        new Picture(std::make_shared<PictureQt>(mQt->Image().copy(), mQt->IsMask())));
    // The source's mask goes through ApplyMask, so the copy gets a mask picture of its own instead
    // of sharing it.
    if (mQt->Mask()) {
        copy->ApplyMask(*mQt->Mask());
    }
    copy->mTransparent = mTransparent;
    return copy;
}

}  // namespace platform
