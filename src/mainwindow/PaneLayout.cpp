#include "mainwindow/PaneLayout.h"

namespace mainwindow {

void PaneLayout::Place(platform::Control& control, int left, int top, int width, int height,
                       unsigned anchors, int tabIndex) {
    control.Bounds(left, top, width, height);
    control.LockLeft((anchors & kLeft) != 0);
    control.LockTop((anchors & kTop) != 0);
    control.LockRight((anchors & kRight) != 0);
    control.LockBottom((anchors & kBottom) != 0);
    control.TabIndex(tabIndex);
}

}  // namespace mainwindow
