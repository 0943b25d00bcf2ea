#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/files/FolderItem.h"

namespace platform {

class ApplicationQt;
class Control;
class DesktopPreparation;
class MenuItem;
class Window;

// The one application object. The program subclasses it and implements its events; the desktop
// raises them. It keeps every open window alive and knows them front to back.
class Application {
public:
    struct VersionInfo {
        int64_t Major = 0;
        int64_t Minor = 0;
        int64_t Patch = 0;
        int64_t NonRelease = 0;
        // 0 development, 1 alpha, 2 beta, 3 final.
        int64_t Stage = 0;
        std::string LongVersion;
        std::string ShortVersion;
        std::string PackageInfo;
    };

    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The installed application, or nullptr.
    static Application* Current();
    // Makes application the current one (nullptr removes it) and routes exceptions that escape
    // handlers to its UnhandledException.
    static void Install(std::shared_ptr<Application> application);

    // Raises Open, then OpenDocument with the first argument after the program's own name when
    // there is one, else NewDocument.
    void Start(const std::vector<std::string>& arguments);
    // Creates the desktop application (unless one exists, and then readies the desktop during the
    // start, see DesktopPreparation), installs the desktop's modal presenter (unless one is
    // installed), starts, and runs the event loop until the application quits; returns the exit
    // code.
    int Run(int argc, char** argv);

    // Waits for what the desktop readies during the start; called before anything the desktop
    // shows is made.
    void DesktopReady();

    // Closes every window front to back (each may refuse through CancelClose), then raises
    // Close and ends the event loop. A quit while quitting, or after it, is ignored.
    void Quit(int exitCode = 0);
    bool Quitting() const { return mQuitting; }
    int ExitCode() const { return mExitCode; }

    // Raises OpenDocument with the file.
    void OpenDocument(const FolderItem& file);

    // When on, closing the last open window quits.
    bool AutoQuit() const { return mAutoQuit; }
    void AutoQuit(bool autoQuit) { mAutoQuit = autoQuit; }

    const VersionInfo& Version() const { return mVersion; }
    void Version(const VersionInfo& version) { mVersion = version; }
    // The program's name as people read it: the title of every message box that has none of its
    // own. Empty leaves the desktop's choice, the name of the program's file.
    const std::string& Name() const { return mName; }
    void Name(const std::string& name) { mName = name; }

    std::shared_ptr<MenuItem> MenuBar() const { return mMenuBar; }
    void MenuBar(std::shared_ptr<MenuItem> menuBar) { mMenuBar = std::move(menuBar); }
    // Handles the menu item of that name whatever window is in front, after the front window's
    // own handler declined. The handler answers true when it handled the item.
    void AddMenuHandler(const std::string& itemName, std::function<bool()> handler);

    // Open windows, most recently activated first; hidden ones included.
    int WindowCount() const { return static_cast<int>(mWindows.size()); }
    std::shared_ptr<platform::Window> Window(int index) const;
    std::shared_ptr<platform::Window> FrontWindow() const;

    // The menu bar that serves the front window: its own, else the application's.
    std::shared_ptr<MenuItem> ActiveMenuBar() const;
    // Runs every menu update: auto-enabled items on (the standard Edit and Style items only
    // where the front window's focused control acts on them), the items' own EnableMenu, the
    // front window's EnableMenuItems, then the application's.
    void UpdateMenus();
    // Offers a chosen item to its own Action, the front window's handler, then the
    // application's; a quit item nobody handled quits. True when something handled it.
    bool ChooseMenuItem(MenuItem& item);
    // The item of the active menu bar whose shortcut this is ("Ctrl+Shift+P"), after a menu
    // update, if it is visible and enabled; nullptr otherwise.
    std::shared_ptr<MenuItem> ItemForShortcut(const std::string& shortcut);

    // The desktop's events.
    virtual void Event_Open() {}
    virtual void Event_NewDocument() {}
    virtual void Event_OpenDocument(const FolderItem& /*file*/) {}
    virtual void Event_Activate() {}
    virtual void Event_Deactivate() {}
    // True keeps the application running.
    virtual bool Event_CancelClose() { return false; }
    virtual void Event_Close() {}
    virtual void Event_EnableMenuItems() {}
    // True when the application dealt with the error; otherwise a message box shows it.
    virtual bool Event_UnhandledException(const std::exception& /*error*/) { return false; }

private:
    friend class ApplicationQt;
    friend class platform::Window;

    // Called by windows as they open, activate, deactivate and close.
    void WindowOpened(const std::shared_ptr<platform::Window>& window);
    void WindowActivated(platform::Window& window);
    void WindowClosed(platform::Window& window);
    // A shortcut was typed in the window: it comes to the front, activated, if it is not there.
    void KeyTypedIn(platform::Window& window);
    // The auto-enabled standard Edit and Style items under item, enabled where focused (nullptr
    // for none) acts on them.
    static void EnableStandardItems(MenuItem& item, const Control* focused);

    std::vector<std::shared_ptr<platform::Window>> mWindows;
    std::shared_ptr<MenuItem> mMenuBar;
    std::map<std::string, std::function<bool()>> mMenuHandlers;
    VersionInfo mVersion;
    std::string mName;
    bool mAutoQuit = true;
    bool mQuitting = false;
    bool mRunning = false;
    int mExitCode = 0;
    std::unique_ptr<ApplicationQt> mQt;
    std::unique_ptr<DesktopPreparation> mPreparation;
};

}  // namespace platform
