/*
 * Runs the application object: installs it as the process-wide current one, starts it, drives Qt's
 * event loop until it quits, and routes menus. Windows report opening, activation and closing
 * here; mWindows keeps them front to back, and FrontWindow, the active menu bar and menu routing
 * all read that order. Menu updates and choices walk the item tree, wrapping each call into
 * program code in EventBoundary. Quit asks CancelClose and then each window before ending the
 * loop.
 */
#include "platform/desktop/Application.h"

#include <QApplication>
#include <algorithm>
#include <cctype>
#include <iterator>
#include <string>

#include "platform/desktop/ApplicationQt.h"
#include "platform/desktop/Control.h"
#include "platform/desktop/DesktopPreparation.h"
#include "platform/desktop/DesktopPresenter.h"
#include "platform/desktop/DesktopStyle.h"
#include "platform/desktop/MenuItem.h"
#include "platform/desktop/Window.h"
#include "platform/desktop/WindowQt.h"
#include "platform/runtime/EventBoundary.h"
#include "platform/runtime/ModalPresenter.h"

namespace platform {

namespace {

// Holds the installed application; Current hands out a raw pointer to it, valid while it stays
// installed.
std::shared_ptr<Application>& Installed() {
    static std::shared_ptr<Application> installed;
    return installed;
}

// A shortcut text taken apart: "Ctrl+Shift+P" is Ctrl, Shift and "P".
struct ShortcutKeys {
    bool Ctrl = false;
    bool Shift = false;
    bool Alt = false;
    std::string Key;

    // Modifiers may come in any order and repeat; "Shift++" gives Shift and the key "+". Only the
    // exact spellings count, so "ctrl+p" is the single key "CTRL+P".
    static ShortcutKeys Parse(const std::string& text) {
        ShortcutKeys keys;
        std::string rest = text;
        for (;;) {
            // The length checks keep a prefix with nothing after it as the key: "Ctrl+" alone is
            // the key "CTRL+", with no modifier.
            if (rest.rfind("Ctrl+", 0) == 0 && rest.size() > 5) {
                keys.Ctrl = true;
                rest.erase(0, 5);
            } else if (rest.rfind("Shift+", 0) == 0 && rest.size() > 6) {
                keys.Shift = true;
                rest.erase(0, 6);
            } else if (rest.rfind("Alt+", 0) == 0 && rest.size() > 4) {
                keys.Alt = true;
                rest.erase(0, 4);
            } else {
                break;
            }
        }
        // Uppercasing makes "p" and "P" the same key.
        std::transform(rest.begin(), rest.end(), rest.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        keys.Key = rest;
        return keys;
    }

    // A symbol that needs Shift to type ("?") matches whether or not Shift is reported; a
    // letter's Shift must match.
    bool Matches(const ShortcutKeys& pressed) const {
        // An empty key never matches, so an item with no key text after its modifiers cannot be
        // chosen by shortcut.
        if (Key.empty() || Key != pressed.Key || Ctrl != pressed.Ctrl || Alt != pressed.Alt) {
            return false;
        }
        const bool symbol = Key.size() == 1 && !std::isalnum(static_cast<unsigned char>(Key[0]));
        // Item "Ctrl+?" matches both Ctrl+? and Ctrl+Shift+?; item "Ctrl+Shift+?" needs Shift;
        // item "Ctrl+P" does not match Ctrl+Shift+P.
        return Shift == pressed.Shift || (symbol && !Shift);
    }
};

// Depth first, an item before its children, so the first match in menu order wins among
// duplicates. Hidden and disabled items are found too; ItemForShortcut checks reachability
// afterwards.
std::shared_ptr<MenuItem> FindShortcut(const std::shared_ptr<MenuItem>& item,
                                       const ShortcutKeys& pressed) {
    if (!item->Shortcut().empty() && ShortcutKeys::Parse(item->Shortcut()).Matches(pressed)) {
        return item;
    }
    for (int i = 0; i < item->Count(); ++i) {
        if (auto found = FindShortcut(item->Item(i), pressed)) {
            return found;
        }
    }
    return nullptr;
}

// Only ever turns items on; the later steps of UpdateMenus are what turn them off.
void EnableAll(MenuItem& item) {
    if (item.AutoEnable()) {
        item.Enabled(true);
    }
    for (int i = 0; i < item.Count(); ++i) {
        EnableAll(*item.Item(i));
    }
}

// Names compare exactly, case included.
bool IsStandardItem(const std::string& name) {
    static const char* const kStandard[] = {
        "EditCut",  "EditCopy", "EditPaste", "EditClear",   "EditSelectAll",
        "EditUndo", "EditRedo", "StyleBold", "StyleItalic", "StyleUnderline"};
    return std::find(std::begin(kStandard), std::end(kStandard), name) != std::end(kStandard);
}

}  // namespace

// What the standard items do is what the control holding the keyboard does with them, so they
// are offered where it acts, as their shortcuts act there.
void Application::EnableStandardItems(MenuItem& item, const Control* focused) {
    // With no focused control every auto-enabled standard item goes off.
    if (item.AutoEnable() && IsStandardItem(item.Name())) {
        item.Enabled(focused != nullptr && focused->CanPerformStandardMenuItem(item.Name()));
    }
    for (int i = 0; i < item.Count(); ++i) {
        EnableStandardItems(*item.Item(i), focused);
    }
}

namespace {

// Each item's EnableMenu gets its own boundary, so one that throws does not stop the items after
// it; a parent is raised before its children.
void RaiseEnableMenu(MenuItem& item) {
    EventBoundary::Run([&] { item.Event_EnableMenu(); });
    for (int i = 0; i < item.Count(); ++i) {
        RaiseEnableMenu(*item.Item(i));
    }
}

// Shown and choosable: the item and every menu above it.
bool Reachable(const MenuItem& item) {
    for (auto parent = item.Parent(); parent; parent = parent->Parent()) {
        // The root, which has no parent, only has to be visible: a menu bar's own Enabled is not
        // checked.
        if (!parent->Visible() || (parent->Parent() && !parent->Enabled())) {
            return false;
        }
    }
    // Separators are never reachable.
    return item.Visible() && item.Enabled() && !item.IsSeparator();
}

}  // namespace

Application::Application() = default;

Application::~Application() = default;

Application* Application::Current() {
    return Installed().get();
}

// The old application's Qt side is dropped first, which removes its event filter, so it stops
// receiving shortcuts and activation. The new one gets a Qt side only if a QApplication exists;
// otherwise Run makes it. The handler looks up Current() when called, so it always reaches
// whichever application is installed then.
void Application::Install(std::shared_ptr<Application> application) {
    if (Installed()) {
        Installed()->mQt.reset();
    }
    Installed() = std::move(application);
    if (Installed()) {
        if (qApp != nullptr) {
            Installed()->mQt = std::make_unique<ApplicationQt>(*Installed());
        }
        EventBoundary::SetUnhandledExceptionHandler([](const std::exception& error) {
            Application* current = Current();
            return current != nullptr && current->Event_UnhandledException(error);
        });
    } else {
        EventBoundary::SetUnhandledExceptionHandler(nullptr);
    }
}

void Application::Start(const std::vector<std::string>& arguments) {
    EventBoundary::Run([this] { Event_Open(); });
    // {"prog", "a.txt"} opens a.txt; {"prog"} or {"prog", ""} raises NewDocument. OpenDocument
    // sets up its own boundary.
    if (arguments.size() > 1 && !arguments[1].empty()) {
        OpenDocument(FolderItem(arguments[1]));
    } else {
        EventBoundary::Run([this] { Event_NewDocument(); });
    }
}

int Application::Run(int argc, char** argv) {
    if (qApp == nullptr) {
        // The desktop stays for the rest of the process: windows and controls that the program
        // still holds after the loop ends need it when they go.
        static int storedArgc = argc;
        // argc is copied into a static because QApplication keeps a reference to it for its whole
        // life.
        static QApplication* desktop = new QApplication(storedArgc, argv);
        (void)desktop;
        DesktopStyle::Install();
        mPreparation = std::make_unique<DesktopPreparation>();
    }
    // Quitting is left to Quit; otherwise Qt would end the loop on the last window's close without
    // CancelClose or AutoQuit having a say.
    QApplication::setQuitOnLastWindowClosed(false);
    if (!mQt) {
        mQt = std::make_unique<ApplicationQt>(*this);
    }
    DesktopPresenter presenter;
    // The presenter lives on this stack frame, so it is only installed when none is, and it is
    // removed again before Run returns.
    const bool ownPresenter = !ModalPresenter::IsInstalled();
    if (ownPresenter) {
        ModalPresenter::Install(&presenter);
    }
    std::vector<std::string> arguments(argv, argv + argc);
    Start(arguments);
    DesktopReady();
    // A Quit that went through during Start leaves mQuitting set; since mRunning was false it did
    // not call exit, so the loop is skipped here.
    if (!mQuitting) {
        mRunning = true;
        QApplication::exec();
        mRunning = false;
    }
    if (ownPresenter) {
        ModalPresenter::Install(nullptr);
    }
    // Windows are released and the Qt side dropped before the posted deferred deletions run, so
    // widgets scheduled with deleteLater are destroyed before Run returns.
    mWindows.clear();
    mQt.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return mExitCode;
}

void Application::DesktopReady() {
    mPreparation.reset();
}

void Application::Quit(int exitCode) {
    // Also blocks re-entry from WindowClosed while windows close below.
    if (mQuitting) {
        return;
    }
    mQuitting = true;
    if (EventBoundary::Answer<bool>([this] { return Event_CancelClose(); }, false)) {
        mQuitting = false;
        return;
    }
    // A copy, because each window that closes calls WindowClosed, which erases it from mWindows
    // during the loop.
    const std::vector<std::shared_ptr<platform::Window>> windows = mWindows;
    for (const auto& window : windows) {
        if (!window->CloseForQuit()) {
            mQuitting = false;
            // A window that closed before this one refused may have held the keyboard.
            WindowQt::GiveKeyboardBack();
            return;
        }
    }
    // Close is raised only after every window agreed to close. The exit code is stored even when
    // no loop runs, so Run still returns it.
    EventBoundary::Run([this] { Event_Close(); });
    mExitCode = exitCode;
    if (mRunning) {
        QCoreApplication::exit(exitCode);
    }
}

void Application::OpenDocument(const FolderItem& file) {
    EventBoundary::Run([&] { Event_OpenDocument(file); });
}

void Application::AddMenuHandler(const std::string& itemName, std::function<bool()> handler) {
    mMenuHandlers[itemName] = std::move(handler);
}

std::shared_ptr<platform::Window> Application::Window(int index) const {
    // Out of range gives nullptr, so FrontWindow is nullptr when no window is open.
    if (index < 0 || index >= WindowCount()) {
        return nullptr;
    }
    return mWindows[static_cast<size_t>(index)];
}

std::shared_ptr<platform::Window> Application::FrontWindow() const {
    return Window(0);
}

std::shared_ptr<MenuItem> Application::ActiveMenuBar() const {
    const auto front = FrontWindow();
    if (front && front->MenuBar()) {
        return front->MenuBar();
    }
    return mMenuBar;
}

// Later steps see and may override earlier ones: blanket enabling, focus-based standard items,
// each item's EnableMenu, the front window's event, then the application's. Without a bar the two
// events are still raised.
void Application::UpdateMenus() {
    const auto bar = ActiveMenuBar();
    const auto front = FrontWindow();
    if (bar) {
        EnableAll(*bar);
        EnableStandardItems(*bar, front ? front->FocusedControl().get() : nullptr);
        RaiseEnableMenu(*bar);
    }
    if (front) {
        EventBoundary::Run([&] { front->Event_EnableMenuItems(); });
    }
    EventBoundary::Run([this] { Event_EnableMenuItems(); });
}

bool Application::ChooseMenuItem(MenuItem& item) {
    if (EventBoundary::Answer<bool>([&] { return item.Event_Action(); }, false)) {
        return true;
    }
    if (const auto front = FrontWindow()) {
        if (const auto* handler = front->MenuHandler(item.Name())) {
            if (EventBoundary::Answer<bool>([&] { return (*handler)(); }, false)) {
                return true;
            }
        }
    }
    const auto own = mMenuHandlers.find(item.Name());
    if (own != mMenuHandlers.end() && own->second) {
        // Copied so the handler stays alive even if it replaces its own entry through
        // AddMenuHandler while running.
        const auto handler = own->second;
        if (EventBoundary::Answer<bool>([&] { return handler(); }, false)) {
            return true;
        }
    }
    // A quit item nobody handled quits before the focused control is asked.
    if (item.ItemKind() == MenuItem::Kind::Quit) {
        Quit();
        return true;
    }
    if (const auto front = FrontWindow()) {
        if (const auto focused = front->FocusedControl()) {
            return EventBoundary::Answer<bool>(
                [&] { return focused->PerformStandardMenuItem(item.Name()); }, false);
        }
    }
    return false;
}

std::shared_ptr<MenuItem> Application::ItemForShortcut(const std::string& shortcut) {
    const auto bar = ActiveMenuBar();
    if (!bar) {
        return nullptr;
    }
    const ShortcutKeys pressed = ShortcutKeys::Parse(shortcut);
    // Searching first means a menu update runs only when some item carries the shortcut;
    // reachability is judged after the update because it can change enabled states.
    auto item = FindShortcut(bar, pressed);
    if (!item) {
        return nullptr;
    }
    UpdateMenus();
    return Reachable(*item) ? item : nullptr;
}

void Application::WindowOpened(const std::shared_ptr<platform::Window>& window) {
    mWindows.push_back(window);
}

void Application::WindowActivated(platform::Window& window) {
    const auto found = std::find_if(mWindows.begin(), mWindows.end(),
                                    [&](const auto& open) { return open.get() == &window; });
    if (found == mWindows.end()) {
        return;
    }
    // Moves the window to the front, the rest keeping their order: [A, B, C] with C activated
    // becomes [C, A, B]. A window not in the list is ignored.
    std::rotate(mWindows.begin(), found, found + 1);
}

void Application::KeyTypedIn(platform::Window& window) {
    // Typing in the window already in front activates nothing.
    if (FrontWindow().get() != &window) {
        window.Activated();
    }
}

void Application::WindowClosed(platform::Window& window) {
    std::erase_if(mWindows, [&](const auto& open) { return open.get() == &window; });
    // Skipped while quitting, since Quit itself closes every window.
    if (mAutoQuit && !mQuitting && mWindows.empty()) {
        Quit();
    }
}

}  // namespace platform
