/*
 * Places a control by its bounds at the window's design size and anchors it to the window's edges.
 */
#include "mainwindow/PaneLayout.h"

#include "platform/desktop/Window.h"

namespace mainwindow {

void PaneLayout::Place(platform::Control& control, int left, int top, int width, int height,
                       unsigned anchors, int tabIndex) {
    // A page made once the window has been resized.
    if (const auto window = control.OwnerWindow()) {
        // With both anchors the width grows by the window's extra width, otherwise the control
        // shifts: 100 pixels wider moves a right-only control 100 to the right.
        if ((anchors & kRight) != 0) {
            ((anchors & kLeft) != 0 ? width : left) += window->Width() - kWidth;
        }
        if ((anchors & kBottom) != 0) {
            ((anchors & kTop) != 0 ? height : top) += window->Height() - kHeight;
        }
    }
    control.Bounds(left, top, width, height);
    control.LockLeft((anchors & kLeft) != 0);
    control.LockTop((anchors & kTop) != 0);
    control.LockRight((anchors & kRight) != 0);
    control.LockBottom((anchors & kBottom) != 0);
    // The tab index orders the controls for the Tab key.
    control.TabIndex(tabIndex);
}

}  // namespace mainwindow
