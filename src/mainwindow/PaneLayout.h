#pragma once

#include "platform/desktop/Control.h"

namespace mainwindow {

// Where the main window's controls sit: in window coordinates, also on the pages of the content
// tabs; the window edges each keeps its distance to as the window is resized; its place in the
// focus order.
class PaneLayout {
public:
    // The pages of the content tabs.
    enum Page : int { kReadWriteTab = 0, kSearchTab = 1, kBrowseTab = 2 };
    // The window edges a control keeps its distance to.
    enum Anchor : unsigned { kLeft = 1, kTop = 2, kRight = 4, kBottom = 8 };
    // The small print: the formatting row and the autosave label.
    static constexpr const char* kSmallFont = "SmallSystem";
    // The window's size that places are given for, which is also its smallest.
    static constexpr int kWidth = 750;
    static constexpr int kHeight = 553;

    // Places control, already on its window, at the place given for the window at its first size,
    // moved as a resize would have moved it when the window has another size now.
    static void Place(platform::Control& control, int left, int top, int width, int height,
                      unsigned anchors, int tabIndex);
};

}  // namespace mainwindow
