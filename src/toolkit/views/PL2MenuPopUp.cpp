/*
 * Turns a view's host-window point into a screen point through the window of the view's root
 * surface, then shows the menu there.
 */
#include "toolkit/views/PL2MenuPopUp.h"

#include "platform/desktop/MenuItem.h"
#include "platform/desktop/Window.h"
#include "toolkit/views/PL2RootSurface.h"
#include "toolkit/views/PL2View.h"

namespace toolkit {

std::shared_ptr<platform::MenuItem> PL2MenuPopUp::PopUp(const PL2View& view,
                                                        platform::MenuItem& menu, int64_t hostX,
                                                        int64_t hostY) {
    auto screen = platform::Window::ScreenPoint{static_cast<int>(hostX), static_cast<int>(hostY)};
    const auto root = std::dynamic_pointer_cast<PL2RootSurface>(view.parent(true));
    // With no root surface or no owner window, the host point is used unchanged as the screen
    // point.
    if (const auto window = root ? root->canvas()->OwnerWindow() : nullptr) {
        screen = window->ToScreen(screen.X, screen.Y);
    }
    return menu.PopUp(screen.X, screen.Y);
}

}  // namespace toolkit
