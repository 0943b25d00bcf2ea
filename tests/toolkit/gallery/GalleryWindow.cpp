#include "GalleryWindow.h"

#include "GallerySections.h"

void GalleryWindow::Layout() {
    Title("Quillory toolkit gallery");
    SetSize(640, 560);
}

void GalleryWindow::AttachViews(toolkit::PL2RootSurface& root) {
    GallerySections::AttachAll(root);
}
