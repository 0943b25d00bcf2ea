#include "GallerySections.h"

#include <memory>
#include <string>
#include <vector>

#include "GalleryButtonStandIn.h"
#include "platform/values/Color.h"
#include "toolkit/drawing/PL2Alignment.h"
#include "toolkit/drawing/PL2Color.h"
#include "toolkit/geometry/PL2Pinning.h"
#include "toolkit/geometry/PL2Point.h"
#include "toolkit/text/PL2StaticTextView.h"
#include "toolkit/text/PL2TextField.h"
#include "toolkit/views/PL2RootSurface.h"
#include "toolkit/views/PL2Surface.h"
#include "toolkit/views/PL2TestView.h"
#include "toolkit/views/PL2View.h"

namespace {

using toolkit::PL2Pinning;
using toolkit::PL2StaticTextView;
using toolkit::PL2TestView;
using toolkit::PL2TextField;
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

// Names view, gives it that frame and attaches it to root.
void Place(toolkit::PL2RootSurface& root, const std::shared_ptr<PL2View>& view, const char* name,
           int64_t left, int64_t top, int64_t width, int64_t height) {
    view->Name = name;
    view->move(left, top, false);
    view->resize(width, height, false);
    view->attach(SurfaceOf(root), false);
}

}  // namespace

void GallerySections::AttachAll(toolkit::PL2RootSurface& root) {
    TestViews(root);
    TextViews(root);
    ButtonStandIns(root);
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

void GallerySections::TextViews(toolkit::PL2RootSurface& root) {
    const auto plain = PL2View::Make<PL2TextField>();
    plain->Text(false, "Type, select and copy");
    Place(root, plain, "field_plain", 20, 200, 200, 24);
    const auto secure = PL2View::Make<PL2TextField>();
    secure->secure = true;
    secure->Text(false, "hunter2");
    Place(root, secure, "field_secure", 240, 200, 150, 24);
    const auto empty = PL2View::Make<PL2TextField>();
    empty->EmptyMessage = "Paste here";
    Place(root, empty, "field_empty", 410, 200, 210, 24);
    plain->nextFocusView(secure);
    secure->nextFocusView(empty);

    const auto wrapped = PL2View::Make<PL2StaticTextView>();
    wrapped->multiline = true;
    wrapped->text("A wrapped label runs on to the next line at its width.");
    Place(root, wrapped, "label_wrapped", 20, 232, 200, 50);
    const auto shadowed = PL2View::Make<PL2StaticTextView>();
    shadowed->text("A label with a shadow");
    shadowed->textSize = 15;
    shadowed->bold = true;
    shadowed->textColor = platform::Color::FromValue(0x2050A0);
    shadowed->shadowColor = toolkit::PL2Color::colorWithColor(platform::Color::FromValue(0xB0B0B0));
    shadowed->shadowOffset = std::make_shared<toolkit::PL2Point>(2, 2);
    Place(root, shadowed, "label_shadow", 240, 238, 190, 28);
    const auto centred = PL2View::Make<PL2StaticTextView>();
    centred->alignment = toolkit::PL2Alignment::Center;
    centred->text("Centred label");
    centred->backgroundColor =
        toolkit::PL2Color::colorWithColor(platform::Color::FromValue(0xE8ECF2));
    Place(root, centred, "label_centred", 440, 240, 180, 24);
}

void GallerySections::ButtonStandIns(toolkit::PL2RootSurface& root) {
    GalleryButtonStandIn::Install();
    Place(root, PL2View::Make<GalleryButtonStandIn>("Default"), "default_button", 20, 590, 110, 28);
    Place(root, PL2View::Make<GalleryButtonStandIn>("Cancel"), "cancel_button", 140, 590, 110, 28);
}
