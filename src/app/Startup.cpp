#include "app/Startup.h"

#include "app/App.h"
#include "help/Help2Window.h"
#include "platform/runtime/ProcessMemory.h"
#include "shell/FileTypes.h"
#include "shell/MainMenu.h"
#include "shell/Resources.h"

namespace app {

int Startup::Main(int argc, char** argv) {
    platform::ProcessMemory::KeepFreedMemoryForReuse();
    const int code = EarlyStartup()->Run(argc, argv);
    // Let go while the file layer still stands: a store its close could not write (a full disk)
    // tries once more as it goes, which after the program's statics have gone would crash.
    platform::Application::Install(nullptr);
    return code;
}

std::shared_ptr<App> Startup::EarlyStartup() {
    InitFileTypes();
    auto app = NewAppInstance();
    ApplicationAddMenuHandlers(*app);
    // The help window reads the help book through the application's accessor, read once a run.
    help::Help2Window::HelpBookSource([] { return shell::HelpBook(); });
    return app;
}

platform::Application::VersionInfo Startup::Version() {
    platform::Application::VersionInfo version;
    version.Major = 1;
    version.Minor = 3;
    version.Patch = 1;
    version.NonRelease = 2;
    version.Stage = 3;
    version.LongVersion = "Quillory 1.3.1, copyright \xC2\xA9 2024 Kestrelwick";
    version.ShortVersion = "1.3.1";
    version.PackageInfo = "1.3.1";
    return version;
}

void Startup::InitFileTypes() {
    shell::FileTypes::Initialize();
}

std::shared_ptr<App> Startup::NewAppInstance() {
    auto app = std::make_shared<App>();
    app->Version(Version());
    app->Name("Quillory");
    app->MenuBar(shell::MainMenu::Instance());
    platform::Application::Install(app);
    return app;
}

void Startup::ApplicationAddMenuHandlers(App& app) {
    app.AddMenuHandler("AppleAbout", [&app] { return app.AppleAbout_Action(); });
    app.AddMenuHandler("EditPreferences", [&app] { return app.EditPreferences_Action(); });
    app.AddMenuHandler("HelpQuilloryHelp", [&app] { return app.HelpQuilloryHelp_Action(); });
    app.AddMenuHandler("HelpVisitKestrelwick",
                       [&app] { return app.HelpVisitKestrelwick_Action(); });
}

}  // namespace app
