#pragma once

#include <memory>

namespace platform {
class Picture;
}

namespace toolkit {

// Picture effects of the toolkit's buttons.
class PL2PictureExtras {
public:
    // The pressed look: a new picture of p's size whose red, green and blue are halved
    // (truncated), each pixel keeping its alpha and the picture p's mask. nullptr for nil.
    static std::shared_ptr<platform::Picture> Pressed(const std::shared_ptr<platform::Picture>& p);
    // A new picture of p's width and half its height (truncated) showing p's upper half
    // unscaled. A nil p raises NilObjectException.
    static std::shared_ptr<platform::Picture> PictureAndMask_Deprecated2015(
        const std::shared_ptr<platform::Picture>& p);
};

}  // namespace toolkit
