#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/values/Color.h"
#include "platform/values/Object.h"

namespace platform {

class Graphics;
class PictureQt;

// A 32-bit picture with its own graphics context. Pixels carry the alpha byte (0 opaque, 255
// transparent). A mask, made on first request, is an opaque grey picture of the same size whose
// levels give each pixel's transparency (0 opaque, 255 transparent); from then on the mask, not
// the colours, holds the picture's transparency. A picture is an object of the framework, so
// values, properties and toolkit messages can carry it.
class Picture : public Object {
public:
    // An opaque white picture; width and height at least 1.
    static std::shared_ptr<Picture> Make(int width, int height);
    // The PNG `name` (for example "bookPic.png") from the resources folder, its alpha as its
    // transparency; nullptr when it is missing or unreadable. Nothing is cached, so a picture
    // that appears later loads on the next call.
    static std::shared_ptr<Picture> Load(const std::string& name);
    // The one shared 1 x 1 picture that measures text without a window. Its Graphics() is the
    // same context at every call, so a font set by one measurer stays for the next.
    static std::shared_ptr<Picture> Measuring();

    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    int Width() const;
    int Height() const;

    // The same context at every call.
    std::shared_ptr<platform::Graphics> Graphics();

    // Raises OutOfBoundsException outside the picture.
    Color Pixel(int x, int y) const;
    void Pixel(int x, int y, Color color);
    // Puts the red, green and blue of every pixel through `table`.
    void Transform(const std::array<uint8_t, 256>& table);

    // The mask, made from the current transparency when there is none. A mask has no mask of
    // its own: nullptr.
    std::shared_ptr<Picture> Mask();
    bool HasMask() const;
    // Gives this picture a mask with the grey levels of `mask` (a mask or any picture).
    void ApplyMask(const Picture& mask);
    // A picture of its own with the same pixels (and a copy of the mask).
    std::shared_ptr<Picture> Copy() const;

    // A transparency mode kept for callers that copy it between pictures; it changes nothing.
    int Transparent() const { return mTransparent; }
    void Transparent(int mode) { mTransparent = mode; }

    // The Qt side, for platform code that draws or shows the picture.
    PictureQt& Qt() const { return *mQt; }

private:
    explicit Picture(std::shared_ptr<PictureQt> qt);

    std::shared_ptr<PictureQt> mQt;
    std::shared_ptr<platform::Graphics> mGraphics;
    int mTransparent = 0;
};

}  // namespace platform
