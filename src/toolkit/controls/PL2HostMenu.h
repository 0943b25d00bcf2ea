#pragma once

#include <memory>

namespace platform {
class MenuItem;
}

namespace toolkit {

class PL2View;

// Pops a control's menu up at the control's top-left corner, as the desktop places menus: the
// corner in window coordinates, moved by the place of the window that holds the root surface.
class PL2HostMenu {
public:
    // The item chosen among menu's children, or nil when the menu was dismissed. A view outside
    // every window pops the menu up at its window coordinates as they stand (0, 0 detached).
    static std::shared_ptr<platform::MenuItem> PopUp(const PL2View& view, platform::MenuItem& menu);
};

}  // namespace toolkit
