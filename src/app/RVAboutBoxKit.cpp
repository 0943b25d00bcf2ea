/*
 * Keeps a single about window in a function-local static: showing reuses it while it is set, and
 * the close callback clears it so the next request builds a fresh one.
 */
#include "app/RVAboutBoxKit.h"

#include "app/AboutWindow.h"

namespace app {

namespace {

std::shared_ptr<AboutWindow>& OpenWindow() {
    static std::shared_ptr<AboutWindow> window;
    return window;
}

}  // namespace

void RVAboutBoxKit::RVAboutShowStandardAbout(std::shared_ptr<platform::Picture> picture,
                                             const std::string& name,
                                             const std::string& copyright) {
    if (const auto open = OpenWindow()) {
        open->Show();
        return;
    }
    auto window = platform::Window::Make<AboutWindow>();
    OpenWindow() = window;
    window->Setup(std::move(picture), name, copyright);
    window->Show();
}

void RVAboutBoxKit::RVAboutWindowDidClose() {
    OpenWindow().reset();
}

std::shared_ptr<AboutWindow> RVAboutBoxKit::RVAboutBoxWindow() {
    return OpenWindow();
}

}  // namespace app
