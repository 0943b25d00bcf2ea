/*
 * Builds the single menu bar tree once and looks items up in whichever bar the running application
 * shows. Instance makes the bar with the private constructor and fills File, Edit, Style and Help
 * in that order. Each menu is made by AddMenu before AddItem appends to it, because AddItem finds
 * the menu by name with Child. FilePrint and FileClose search the application's current bar, not
 * Instance, so they find nothing before the application has a bar.
 */
#include "shell/MainMenu.h"

#include "platform/desktop/Application.h"

namespace shell {

namespace {

using Kind = platform::MenuItem::Kind;

// nullptr when no application is running or it has no bar yet.
std::shared_ptr<platform::MenuItem> FindInApplicationBar(const std::string& name) {
    const platform::Application* application = platform::Application::Current();
    if (application == nullptr || !application->MenuBar()) {
        return nullptr;
    }
    return application->MenuBar()->Find(name);
}

}  // namespace

std::shared_ptr<MainMenu> MainMenu::Instance() {
    // The static initializer runs the lambda only at the first call; every later call returns the
    // same bar.
    static const std::shared_ptr<MainMenu> bar = [] {
        // Built with new rather than make_shared because the constructor is private.
        std::shared_ptr<MainMenu> built(new MainMenu());
        built->FileMenu();
        built->EditMenu();
        built->StyleMenu();
        built->HelpMenu();
        return built;
    }();
    return bar;
}

std::shared_ptr<platform::MenuItem> MainMenu::FilePrint() {
    return FindInApplicationBar("FilePrint");
}

std::shared_ptr<platform::MenuItem> MainMenu::FileClose() {
    return FindInApplicationBar("FileClose");
}

void MainMenu::AddMenu(const std::string& name, const std::string& text) {
    auto menu = std::make_shared<platform::MenuItem>();
    menu->Name(name);
    menu->AutoEnable(true);
    menu->Text(text);
    menu->Visible(true);
    // Menu titles carry no shortcut.
    menu->Shortcut("");
    Append(menu);
}

std::shared_ptr<platform::MenuItem> MainMenu::AddItem(const std::string& menuName,
                                                      const Item& item) {
    auto made = std::make_shared<platform::MenuItem>();
    made->ItemKind(item.ItemKind);
    made->Name(item.Name);
    made->AutoEnable(item.AutoEnable);
    made->Text(item.Text);
    made->Visible(true);
    // Separators get no shortcut; every other item takes its Shortcut, even an empty one.
    if (item.ItemKind != Kind::Separator) {
        made->Shortcut(item.Shortcut);
    }
    // The menu must already exist, since it is found by name among the bar's children.
    Child(menuName)->Append(made);
    return made;
}

void MainMenu::FileMenu() {
    AddMenu("FileMenu", "&File");
    // Fields in order: name, text, shortcut, kind, AutoEnable. Rename Book is the only item with
    // AutoEnable off.
    const Item items[] = {
        {"FileNewBook", "New Book", "", Kind::Ordinary, true},
        {"FileRenameBook", "Rename Book", "", Kind::Ordinary, false},
        {"UntitledSeparator", "-", "", Kind::Separator, true},
        {"FileShowToday", "Show Today", "", Kind::Ordinary, true},
        {"UntitledSeparator0", "-", "", Kind::Separator, true},
        {"FilePrint", "Print Entry...", "Ctrl+Shift+P", Kind::Ordinary, true},
        {"FilePrintRange", "Print...", "Ctrl+P", Kind::Ordinary, true},
        {"UntitledMenu3", "-", "", Kind::Separator, true},
        {"FileClose", "Close", "Ctrl+W", Kind::Ordinary, true},
    };
    for (const Item& item : items) {
        AddItem("FileMenu", item);
    }
    // Close holds one empty child, so it is shown and chosen as a plain item.
    auto untitled = std::make_shared<platform::MenuItem>();
    untitled->Name("Untitled0");
    untitled->AutoEnable(true);
    untitled->Visible(true);
    // Appended after the loop, once FileClose exists; Quit then becomes the menu's last item.
    Child("FileMenu")->Child("FileClose")->Append(untitled);
    AddItem("FileMenu", {"FileQuit", "Quit", "Ctrl+Q", Kind::Quit, true});
}

void MainMenu::EditMenu() {
    AddMenu("EditMenu", "&Edit");
    const Item items[] = {
        {"EditUndo", "Undo", "Ctrl+Z", Kind::Ordinary, true},
        {"EditRedo", "Redo", "Ctrl+Shift+Z", Kind::Ordinary, true},
        {"UntitledMenu2", "-", "", Kind::Separator, true},
        {"EditCut", "Cut", "Ctrl+X", Kind::Ordinary, true},
        {"EditCopy", "Copy", "Ctrl+C", Kind::Ordinary, true},
        {"EditPaste", "Paste", "Ctrl+V", Kind::Ordinary, true},
        {"EditClear", "Clear", "", Kind::Ordinary, true},
        {"EditSelectAll", "Select All", "Ctrl+A", Kind::Ordinary, true},
        {"UntitledMenu1", "-", "", Kind::Separator, true},
        {"EditFind", "Find", "Ctrl+F", Kind::Ordinary, true},
        {"UntitledMenu0", "-", "", Kind::Separator, true},
        {"FileSetupPassword", "Setup Password...", "", Kind::Ordinary, true},
        {"EditPreferences", "Preferences...", "Ctrl+,", Kind::Preferences, true},
    };
    for (const Item& item : items) {
        AddItem("EditMenu", item);
    }
}

void MainMenu::StyleMenu() {
    AddMenu("StyleMenu", "Style");
    const Item items[] = {
        {"StyleBold", "Bold", "Ctrl+B", Kind::Ordinary, true},
        {"StyleItalic", "Italic", "Ctrl+I", Kind::Ordinary, true},
        {"StyleUnderline", "Underline", "Ctrl+U", Kind::Ordinary, true},
    };
    for (const Item& item : items) {
        AddItem("StyleMenu", item);
    }
}

void MainMenu::HelpMenu() {
    AddMenu("HelpMenu", "Help");
    // About takes its own kind, as Quit and Preferences do.
    const Item items[] = {
        {"AppleAbout", "About Quillory", "", Kind::About, true},
        {"HelpVisitKestrelwick", "Visit Kestrelwick...", "", Kind::Ordinary, true},
        {"HelpQuilloryHelp", "Quillory Help", "Ctrl+?", Kind::Ordinary, true},
    };
    for (const Item& item : items) {
        AddItem("HelpMenu", item);
    }
}

}  // namespace shell
