#pragma once

#include <memory>

namespace platform {

class HeadlessDesktopQt;

// The desktop of a program that drives its windows itself, without a person or a screen: the
// test runs. While it lives, windows can be made on the offscreen platform (unless the
// environment chose another), and text is set in the bundled DejaVu font, so it measures the same
// on every machine.
class HeadlessDesktop {
public:
    HeadlessDesktop(int& argc, char** argv);
    ~HeadlessDesktop();
    HeadlessDesktop(const HeadlessDesktop&) = delete;
    HeadlessDesktop& operator=(const HeadlessDesktop&) = delete;

    // False when the bundled font was not found: measurements would then differ from machine to
    // machine.
    bool HasBundledFont() const { return mHasBundledFont; }

    // Deletes the widgets of the windows that have closed, as the desktop's event loop would
    // once it ran again.
    static void DeleteClosedWidgets();

private:
    std::unique_ptr<HeadlessDesktopQt> mQt;
    bool mHasBundledFont = false;
};

}  // namespace platform
