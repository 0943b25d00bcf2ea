#include "GalleryButtonStandIn.h"

#include "platform/values/Color.h"
#include "toolkit/drawing/PL2Alignment.h"
#include "toolkit/drawing/PL2Graphics.h"
#include "toolkit/geometry/PL2Rect.h"
#include "toolkit/views/PL2ButtonKeyHook.h"
#include "toolkit/views/PL2CoordinateKind.h"
#include "toolkit/views/PL2Surface.h"

namespace {

// The stand-in called name in view's root, pushed; false when there is none.
bool PushNear(const std::shared_ptr<toolkit::PL2View>& view, const std::string& name) {
    const auto root = view ? view->parent(true) : nullptr;
    const auto standIn = root ? std::dynamic_pointer_cast<GalleryButtonStandIn>(
                                    root->PL2Surface_FindViewByName(name, true, false))
                              : nullptr;
    if (!standIn) {
        return false;
    }
    standIn->Push();
    return true;
}

}  // namespace

void GalleryButtonStandIn::Install() {
    toolkit::PL2ButtonKeyHook::install(
        [](const std::shared_ptr<toolkit::PL2View>& view) {
            return PushNear(view, "cancel_button");
        },
        [](const std::shared_ptr<toolkit::PL2View>& view) {
            return PushNear(view, "default_button");
        });
}

void GalleryButtonStandIn::Push() {
    ++mPushes;
    setNeedsDisplay();
}

bool GalleryButtonStandIn::Event_PaintRect(toolkit::PL2Graphics& g,
                                           const std::shared_ptr<toolkit::PL2Rect>& /*area*/) {
    g.foreColor(platform::Color::FromValue(mPushes > 0 ? 0xCCE0FF : 0xFAFAFA));
    g.FillRoundRect(0, 0, width(), height(), 6, 6);
    g.foreColor(platform::Color::FromValue(0x7F7F7F));
    g.DrawRoundRect(0, 0, width(), height(), 6, 6);
    g.foreColor(platform::Color::FromValue(0x191919));
    g.TextFont("System");
    g.TextSize(0);
    const std::string shown =
        mPushes > 0 ? mCaption + " (" + std::to_string(mPushes) + ")" : mCaption;
    g.DrawString(shown, bounds(toolkit::PL2CoordinateKind::Local), toolkit::PL2Alignment::Center,
                 true);
    return true;
}
