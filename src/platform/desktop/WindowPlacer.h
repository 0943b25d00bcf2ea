#pragma once

#include "platform/desktop/Screen.h"

namespace platform {

class Window;

// Where a window first shows, and how large. A stored place may be from a screen that has gone:
// it is kept only where the title bar can still be reached, so no window opens that cannot be
// moved or closed. A stored or first size may be larger than the screen: it is cut to the usable
// area, frame and menu bar included, so the close box and what lies along the window's edges can
// be reached too, and a window placed by the program is moved back from the area's right and
// bottom edges until all of it shows. Otherwise the window's Placement decides.
class WindowPlacer {
public:
    explicit WindowPlacer(Window& window) : mWindow(window) {}

    // Before the window's first show.
    void PlaceOnScreen();

private:
    // The room around the content: the menu bar and the window manager's frame.
    Screen::Margins FrameMargins() const;
    // The size cut to area; the least size gives way where the area is smaller.
    void FitInto(const Screen::Area& area);
    // The window moved up and left as far as it reaches past area's right and bottom edges.
    void KeepWithin(const Screen::Area& area);
    void CentreOnScreen();
    // Beside the visible window in front, or cascaded over it below its header band.
    void PlaceBesideFront();

    Window& mWindow;
};

}  // namespace platform
