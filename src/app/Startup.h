#pragma once

#include <memory>

#include "platform/desktop/Application.h"

namespace app {

class App;

// Takes the program from its entry to the event loop and back out to the exit code.
class Startup {
public:
    // Early start-up, then the desktop's event loop until the application quits; the exit code.
    static int Main(int argc, char** argv);

    // Declares the file types, makes the application object with its version data and menu bar,
    // installs it and binds its menu handlers; the help window takes the help book from
    // HelpBook. Returns the installed object.
    static std::shared_ptr<App> EarlyStartup();

    // 1.3.1, build 2, final.
    static platform::Application::VersionInfo Version();

private:
    static void InitFileTypes();
    static std::shared_ptr<App> NewAppInstance();
    static void ApplicationAddMenuHandlers(App& app);
};

}  // namespace app
