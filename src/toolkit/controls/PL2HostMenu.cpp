/*
 * Turns a view's window-coordinate corner into a screen point for a desktop menu. The host bounds
 * give the corner, and the root surface's owner window adds its own left and top. The sum is
 * clamped into int range before the platform menu pops up there.
 */
#include "toolkit/controls/PL2HostMenu.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/desktop/Canvas.h"
#include "platform/desktop/MenuItem.h"
#include "platform/desktop/Window.h"
#include "toolkit/geometry/PL2Arithmetic.h"
#include "toolkit/geometry/PL2Rect.h"
#include "toolkit/views/PL2CoordinateKind.h"
#include "toolkit/views/PL2RootSurface.h"
#include "toolkit/views/PL2View.h"

namespace toolkit {

namespace {

// Clamps rather than truncates, so an int64 of 3,000,000,000 becomes 2,147,483,647 instead of
// wrapping to a negative position.
int ScreenCoordinate(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

}  // namespace

std::shared_ptr<platform::MenuItem> PL2HostMenu::PopUp(const PL2View& view,
                                                       platform::MenuItem& menu) {
    const auto corner = view.bounds(PL2CoordinateKind::Host);
    // A view with no host bounds starts from (0, 0).
    int64_t x = corner ? corner->left : 0;
    int64_t y = corner ? corner->top : 0;
    if (const auto root = std::dynamic_pointer_cast<PL2RootSurface>(view.parent(true))) {
        if (const auto window = root->canvas()->OwnerWindow()) {
            x = PL2Arithmetic::Add(x, window->Left());
            y = PL2Arithmetic::Add(y, window->Top());
        }
    }
    return menu.PopUp(ScreenCoordinate(x), ScreenCoordinate(y));
}

}  // namespace toolkit
