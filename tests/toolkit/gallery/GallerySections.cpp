#include "GallerySections.h"

#include <memory>
#include <string>
#include <vector>

#include "GalleryOverlay.h"
#include "platform/desktop/Picture.h"
#include "platform/values/Color.h"
#include "toolkit/containers/PL2ContainerView.h"
#include "toolkit/containers/PL2ScrollingView.h"
#include "toolkit/drawing/PL2Color.h"
#include "toolkit/geometry/PL2Gradient.h"
#include "toolkit/geometry/PL2Pinning.h"
#include "toolkit/views/PL2RootSurface.h"
#include "toolkit/views/PL2Surface.h"
#include "toolkit/views/PL2TestView.h"
#include "toolkit/views/PL2View.h"

namespace {

using toolkit::PL2Pinning;
using toolkit::PL2TestView;
using toolkit::PL2View;

std::shared_ptr<toolkit::PL2Surface> SurfaceOf(toolkit::PL2RootSurface& root) {
    return std::dynamic_pointer_cast<toolkit::PL2Surface>(root.shared_from_this());
}

using toolkit::PL2ContainerView;

// A container of class T called name at the frame, in parent when one is given.
template <typename T = PL2ContainerView>
std::shared_ptr<T> Box(const char* name, int64_t left, int64_t top, int64_t width, int64_t height,
                       const std::shared_ptr<PL2ContainerView>& parent) {
    auto box = PL2View::Make<T>();
    box->Name = name;
    box->move(left, top, false);
    box->resize(width, height, false);
    if (parent) {
        parent->initWithContentView(box);
    }
    return box;
}

// A demonstration view called name at the frame in parent.
void TestViewIn(const std::shared_ptr<PL2ContainerView>& parent, const char* name, int64_t left,
                int64_t top, int64_t width, int64_t height) {
    auto view = PL2View::Make<PL2TestView>();
    view->Name = name;
    view->move(left, top, false);
    view->resize(width, height, false);
    parent->initWithContentView(view);
}

// A checkerboard of two greens in squares of 8 pixels, 32 x 32.
std::shared_ptr<platform::Picture> Checkerboard() {
    auto picture = platform::Picture::Make(32, 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const bool dark = ((x / 8) + (y / 8)) % 2 == 1;
            picture->Pixel(x, y, platform::Color::FromValue(dark ? 0xB8D0B0 : 0xE4F0DC));
        }
    }
    return picture;
}

struct Placed {
    const char* Name;
    int64_t Left;
    int64_t Top;
    int64_t Width;
    int64_t Height;
    uint32_t Background;
    void (*Pin)(PL2Pinning&);
};

}  // namespace

void GallerySections::AttachAll(toolkit::PL2RootSurface& root) {
    TestViews(root);
    ScrollingDocument(root);
}

void GallerySections::TestViews(toolkit::PL2RootSurface& root) {
    const Placed placed[] = {
        {"first", 20, 20, 180, 110, 0xDCE8F5, [](PL2Pinning& p) { p.lockTopLeft(); }},
        {"second", 150, 80, 180, 110, 0xF5E6C8, [](PL2Pinning& p) { p.lockTopLeft(); }},
        {"wide", 360, 20, 260, 110, 0xD8F0DC, [](PL2Pinning& p) { p.lockTopWidth(); }},
        {"centre", 240, 290, 160, 120, 0xEEDDF2,
         [](PL2Pinning& p) {
             p.Bottom = true;
             p.Center_Horizontal = true;
         }},
        {"corner", 460, 290, 160, 120, 0xF8D8D0, [](PL2Pinning& p) { p.lockBottomRight(); }},
    };
    const auto surface = SurfaceOf(root);
    std::shared_ptr<PL2View> previous;
    for (const Placed& p : placed) {
        auto view = PL2View::Make<PL2TestView>();
        view->Name = p.Name;
        view->move(p.Left, p.Top, false);
        view->resize(p.Width, p.Height, false);
        view->backgroundColor =
            toolkit::PL2Color::colorWithColor(platform::Color::FromValue(p.Background));
        p.Pin(*view->Pinning);
        if (previous) {
            previous->nextFocusView(view);
            view->previousFocusView(previous);
        }
        view->attach(surface, false);
        previous = view;
    }
}

void GallerySections::ScrollingDocument(toolkit::PL2RootSurface& root) {
    auto scroller = PL2View::Make<toolkit::PL2ScrollingView>();
    scroller->Name = kScroller;
    scroller->move(20, 200, false);
    scroller->resize(210, 225, false);
    scroller->border = true;
    scroller->Pinning->Left = true;
    scroller->Pinning->Top = true;
    scroller->Pinning->Bottom = true;
    scroller->attach(SurfaceOf(root), false);

    const auto page = Box("page", 0, 0, 760, 620, nullptr);
    page->hasBackColor = true;
    page->backColor = platform::Color::FromValue(0xF4F1E8);

    const auto colour = Box("colour box", 30, 40, 300, 200, page);
    colour->hasBackColor = true;
    colour->backColor = platform::Color::FromValue(0xDCE8F5);
    TestViewIn(colour, "deep one", 15, 35, 120, 80);
    const auto inner = Box("inner box", 150, 25, 135, 160, colour);
    inner->hasBackColor = true;
    inner->backColor = platform::Color::FromValue(0xF5E6C8);
    TestViewIn(inner, "deep two", 10, 50, 110, 70);

    const auto picture = Box("picture box", 360, 40, 320, 220, page);
    picture->backgroundImage = Checkerboard();
    TestViewIn(picture, "on picture", 60, 70, 160, 90);

    const auto overlay = Box<GalleryOverlay>("gradient box", 30, 280, 700, 310, page);
    overlay->backgroundGradient = std::make_shared<toolkit::PL2Gradient>(
        platform::Color::FromValue(0xFFE6B3), platform::Color::FromValue(0xB3C6FF));
    TestViewIn(overlay, "under overlay", 100, 0, 150, 80);
    TestViewIn(overlay, "far", 500, 200, 150, 80);

    scroller->initWithContentView(page);
    scroller->setLineStep(kLineStep, kLineStep);
}
