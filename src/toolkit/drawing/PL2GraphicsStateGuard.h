#pragma once

#include <memory>
#include <string>

#include "platform/values/Color.h"

namespace platform {
class Graphics;
}

namespace toolkit {

class PL2Graphics;

// Keeps a paint's changes to the drawing state from reaching what is drawn after it: it saves
// the platform context's colour, pen size, transparency and font when made, and puts them back
// when it goes, whichever way the paint ends.
class PL2GraphicsStateGuard {
public:
    // NilObjectException for a context without a platform context.
    explicit PL2GraphicsStateGuard(const PL2Graphics& g);
    ~PL2GraphicsStateGuard();
    PL2GraphicsStateGuard(const PL2GraphicsStateGuard&) = delete;
    PL2GraphicsStateGuard& operator=(const PL2GraphicsStateGuard&) = delete;

private:
    std::shared_ptr<platform::Graphics> mContext;
    platform::Color mForeColor;
    double mPenWidth;
    double mPenHeight;
    double mTransparency;
    std::string mTextFont;
    double mTextSize;
    bool mBold;
    bool mItalic;
    bool mUnderline;
};

}  // namespace toolkit
