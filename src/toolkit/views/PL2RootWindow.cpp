/*
 * Gives a desktop window one canvas covering its content, locked to its right and bottom edges so
 * it follows every size change, and a root surface built on that canvas. CreateControls registers
 * the root with the window and only then calls AttachViews. Each window event is handed straight
 * to the root's matching method.
 */
#include "toolkit/views/PL2RootWindow.h"

#include "platform/desktop/Canvas.h"
#include "toolkit/views/PL2RootSurface.h"

namespace toolkit {

void PL2RootWindow::CreateControls() {
    auto canvas = AddControl<platform::Canvas>("ToolkitRoot");
    canvas->Bounds(0, 0, Width(), Height());
    canvas->LockRight(true);
    canvas->LockBottom(true);
    // The canvas has its full size before the root is made, so the manager starts at the window's
    // size.
    mRoot = PL2RootSurface::Make(canvas);
    ToolkitSurface(mRoot);
    AttachViews(*mRoot);
}

void PL2RootWindow::Event_Open() {
    mRoot->WindowOpened();
}

bool PL2RootWindow::Event_CancelClose(bool appQuitting) {
    return mRoot->WindowCancelClose(appQuitting);
}

void PL2RootWindow::Event_Close() {
    mRoot->WindowClosed();
}

void PL2RootWindow::Event_Activate() {
    mRoot->WindowActivated();
}

void PL2RootWindow::Event_Deactivate() {
    mRoot->WindowDeactivated();
}

void PL2RootWindow::Event_Moved() {
    mRoot->WindowMoved();
}

void PL2RootWindow::Event_Resizing() {
    mRoot->WindowResizing();
}

void PL2RootWindow::Event_Resized() {
    mRoot->WindowResized();
}

void PL2RootWindow::Event_Minimize() {
    mRoot->WindowMinimized();
}

void PL2RootWindow::Event_Maximize() {
    mRoot->WindowMaximized();
}

void PL2RootWindow::Event_Restore() {
    mRoot->WindowRestored();
}

void PL2RootWindow::Event_EnableMenuItems() {
    mRoot->WindowEnableMenuItems();
}

}  // namespace toolkit
