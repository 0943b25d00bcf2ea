#pragma once

#include "toolkit/views/PL2RootWindow.h"

// A real window whose root surface holds the gallery's sections of toolkit views, with an Edit
// menu for the text fields.
class GalleryWindow : public toolkit::PL2RootWindow {
protected:
    void Layout() override;
    void AttachViews(toolkit::PL2RootSurface& root) override;
};
