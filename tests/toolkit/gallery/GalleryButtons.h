#pragma once

#include <memory>

class GalleryReceiver;

namespace toolkit {
class PL2RootSurface;
}

// The toolkit's buttons at work, in windows of their own: a toolbar of cells (a picture cell, one
// its receiver keeps disabled, one with a menu, and a host cell embedding a push button) over a
// dialog-like panel (a field whose unhandled Return and Escape push the panel's default and
// cancel buttons, check boxes, a radio family spread over two containers, another shared with a
// second window, a picture button and a link). Every action goes to the receiver.
class GalleryButtons {
public:
    // The names of the views the gallery plays to.
    static constexpr const char* kField = "field";
    static constexpr const char* kDefault = "ok";
    static constexpr const char* kCancel = "cancel";
    static constexpr const char* kBold = "bold";
    static constexpr const char* kItalic = "italic";
    // Family 1, spread over two containers.
    static constexpr const char* kSmall = "small";
    static constexpr const char* kMedium = "medium";
    static constexpr const char* kLarge = "large";
    static constexpr const char* kHuge = "huge";
    // Family 2: red and green in the panel, blue and yellow in the second window.
    static constexpr const char* kRed = "red";
    static constexpr const char* kGreen = "green";
    static constexpr const char* kBlue = "blue";
    static constexpr const char* kYellow = "yellow";
    static constexpr const char* kPicture = "sun";
    static constexpr const char* kLink = "link";
    static constexpr const char* kLinkAddress = "https://example.org/";
    static constexpr const char* kNewCell = "new";
    static constexpr const char* kPrintCell = "print";
    static constexpr const char* kBooksCell = "books";
    static constexpr const char* kHostCell = "zoom";
    static constexpr const char* kHosted = "fit";

    // The toolbar and the panel, in a window 560 x 400.
    static void AttachPanel(toolkit::PL2RootSurface& root,
                            const std::shared_ptr<GalleryReceiver>& receiver);
    // The rest of family 2, in a window 240 x 110.
    static void AttachSecondWindow(toolkit::PL2RootSurface& root);

private:
    static void Toolbar(toolkit::PL2RootSurface& root,
                        const std::shared_ptr<GalleryReceiver>& receiver);
    static void Panel(toolkit::PL2RootSurface& root,
                      const std::shared_ptr<GalleryReceiver>& receiver);
};
