#pragma once

#include <cstdint>

namespace toolkit {
class PL2RootSurface;
}

// The views of the gallery, one section a part of the toolkit, each in a state that shows it at
// work. A part of the toolkit that brings new views adds its section here and to AttachAll.
class GallerySections {
public:
    // Attaches every section's views to root, in order.
    static void AttachAll(toolkit::PL2RootSurface& root);

    // The scrolling section's names and numbers, for the program that plays to it.
    static constexpr const char* kScroller = "scroller";
    static constexpr int64_t kLineStep = 20;
    // The top of the text section's row of fields at the window's first size. The text, label
    // and push button sections keep their distance to the window's bottom, so the scrolling view
    // grown with the window stays above them.
    static constexpr int64_t kTextTop = 495;
    // The push buttons that the text section's unhandled Return and Escape push.
    static constexpr const char* kDefault = "default_button";
    static constexpr const char* kCancel = "cancel_button";
    // The other controls lie under the wide view.
    static constexpr int64_t kControlsLeft = 360;
    static constexpr int64_t kControlsTop = 140;
    static constexpr const char* kPopup = "popup";
    static constexpr const char* kWell = "well";

private:
    // Demonstration views: overlapping, linked in a focus order, pinned to follow a resize.
    static void TestViews(toolkit::PL2RootSurface& root);
    // A scrolling view whose document, larger than the window both ways, is a container of
    // containers with a colour, a picture and a gradient behind their views, one with a frame
    // painted over its views; it grows with the window's height.
    static void ScrollingDocument(toolkit::PL2RootSurface& root);
    // Text fields (one with a password, one with an empty message) and labels (wrapped, with a
    // shadow, centred).
    static void TextViews(toolkit::PL2RootSurface& root);
    // Labels edited in place, one in each alignment, and a label that shows their last commit.
    static void ClickToEditLabels(toolkit::PL2RootSurface& root);
    // The default and cancel push buttons that Return and Escape fall through to.
    static void DefaultAndCancelButtons(toolkit::PL2RootSurface& root);
    // A picture, a pop-up menu with rows, a colour well, a bar chart fed by its messages, and
    // progress bars part-way and over their maximum.
    static void Controls(toolkit::PL2RootSurface& root);
};
