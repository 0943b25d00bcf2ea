#pragma once

namespace toolkit {
class PL2RootSurface;
}

// The views of the gallery, one section a part of the toolkit, each in a state that shows it at
// work. A part of the toolkit that brings new views adds its section here and to AttachAll.
class GallerySections {
public:
    // Attaches every section's views to root, in order.
    static void AttachAll(toolkit::PL2RootSurface& root);

private:
    // Demonstration views: overlapping, linked in a focus order, pinned to follow a resize.
    static void TestViews(toolkit::PL2RootSurface& root);
};
