#pragma once

#include <memory>
#include <string>

#include "platform/desktop/Picture.h"

namespace app {

class AboutWindow;

// Opens the about box and keeps at most one of them.
class RVAboutBoxKit {
public:
    // Shows the open about box again, unchanged, or makes a new one from the arguments and
    // shows it.
    static void RVAboutShowStandardAbout(std::shared_ptr<platform::Picture> picture,
                                         const std::string& name, const std::string& copyright);
    // Called by the about box when it has closed.
    static void RVAboutWindowDidClose();
    // The open about box, or nullptr.
    static std::shared_ptr<AboutWindow> RVAboutBoxWindow();
};

}  // namespace app
