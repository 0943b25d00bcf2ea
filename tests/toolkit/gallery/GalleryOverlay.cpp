/*
 * Draws a frame of four filled bars, kThickness wide and inset kInset from the edges, but only for
 * paint layer 1.
 */
#include "GalleryOverlay.h"

#include "toolkit/drawing/PL2Graphics.h"

bool GalleryOverlay::PaintRect(toolkit::PL2Graphics& g,
                               const std::shared_ptr<toolkit::PL2Rect>& /*area*/, int64_t layer) {
    if (layer != 1) {
        return false;
    }
    g.foreColor(kFrameColour);
    // For a view 100 wide, w is 84, so the frame runs from x 8 to 92.
    const int64_t w = width() - 2 * kInset;
    const int64_t h = height() - 2 * kInset;
    g.FillRect(kInset, kInset, w, kThickness);
    g.FillRect(kInset, kInset + h - kThickness, w, kThickness);
    g.FillRect(kInset, kInset, kThickness, h);
    g.FillRect(kInset + w - kThickness, kInset, kThickness, h);
    return true;
}
