#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "toolkit/views/PL2View.h"

namespace toolkit {
class PL2RootSurface;
}

// Stands in for the default and the cancel push button until the toolkit's buttons exist: a
// rounded box with its caption that counts how often Return (the default) or Escape (the
// cancel) left unhandled by the focused view pushed it. Install makes it the target of those
// keys in the views of one root.
class GalleryButtonStandIn : public toolkit::PL2View {
public:
    explicit GalleryButtonStandIn(std::string caption) : mCaption(std::move(caption)) {}

    // Routes the unhandled Return and Escape of every view to the stand-ins called
    // "default_button" and "cancel_button" in that view's root.
    static void Install();

    int64_t pushes() const { return mPushes; }
    void Push();

protected:
    bool Event_PaintRect(toolkit::PL2Graphics& g,
                         const std::shared_ptr<toolkit::PL2Rect>& area) override;

private:
    std::string mCaption;
    int64_t mPushes = 0;
};
