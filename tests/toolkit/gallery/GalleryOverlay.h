#pragma once

#include <cstdint>
#include <memory>

#include "platform/values/Color.h"
#include "toolkit/containers/PL2ContainerView.h"

// A container that paints a frame over its subviews (its paint layer 1), so that the gallery
// shows a container's own painting above the views it holds.
class GalleryOverlay : public toolkit::PL2ContainerView {
public:
    // The frame's colour, inset and thickness.
    static constexpr platform::Color kFrameColour = platform::Color::FromValue(0x9A2A2A);
    static constexpr int64_t kInset = 8;
    static constexpr int64_t kThickness = 3;

protected:
    void Created() override { PaintLayer = 1; }
    using PL2ContainerView::PaintRect;
    bool PaintRect(toolkit::PL2Graphics& g, const std::shared_ptr<toolkit::PL2Rect>& area,
                   int64_t layer) override;
};
