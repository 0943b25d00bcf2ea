#include "GallerySections.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/values/Color.h"
#include "toolkit/drawing/PL2Color.h"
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
