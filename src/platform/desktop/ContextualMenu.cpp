/*
 * Fills a fresh base item, pops it up at the screen point, and hands the chosen item to the
 * action. Both callbacks run inside EventBoundary.
 */
#include "platform/desktop/ContextualMenu.h"

#include <memory>

#include "platform/desktop/MenuItem.h"
#include "platform/runtime/EventBoundary.h"

namespace platform {

void ContextualMenu::Run(const std::function<bool(MenuItem& base)>& construct,
                         const std::function<bool(MenuItem& chosen)>& action, int screenX,
                         int screenY) {
    const auto base = std::make_shared<MenuItem>();
    if (!EventBoundary::Answer<bool>([&] { return construct(*base); }, false) ||
        base->Count() == 0) {
        return;
    }
    if (const auto chosen = base->PopUp(screenX, screenY)) {
        EventBoundary::Run([&] { action(*chosen); });
    }
}

}  // namespace platform
