/*
 * Sets the side window's title and size from its constructor.
 */
#include "GallerySideWindow.h"

void GallerySideWindow::Layout() {
    Title(mTitle);
    SetSize(mWidth, mHeight);
}
