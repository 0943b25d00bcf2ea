#pragma once

#include <cstdint>
#include <memory>

namespace platform {
class MenuItem;
}

namespace toolkit {

class PL2View;

// The modal pop-up menus that views open at a place of their own.
class PL2MenuPopUp {
public:
    // Shows menu's children at (hostX, hostY) of the window that shows view's root surface
    // (host coordinates, PL2CoordinateKind::Host) and answers the item chosen, or nil. A view
    // shown in no window has its point taken as a screen point. The call is modal: events,
    // repaints among them, are handled before it returns.
    static std::shared_ptr<platform::MenuItem> PopUp(const PL2View& view, platform::MenuItem& menu,
                                                     int64_t hostX, int64_t hostY);
};

}  // namespace toolkit
