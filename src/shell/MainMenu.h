#pragma once

#include <memory>
#include <string>

#include "platform/desktop/MenuItem.h"

namespace shell {

// The program's one menu bar: File, Edit, Style and Help. It only builds its tree; the
// application and the windows bind their handlers to its items by item name, and the
// application and every window that shows it share the same item objects.
class MainMenu : public platform::MenuItem {
public:
    // The one bar, built at the first call.
    static std::shared_ptr<MainMenu> Instance();

    // The item of that name anywhere in the application's menu bar; nullptr when there is none.
    static std::shared_ptr<platform::MenuItem> FilePrint();
    static std::shared_ptr<platform::MenuItem> FileClose();

private:
    struct Item {
        const char* Name;
        const char* Text;
        const char* Shortcut;
        Kind ItemKind;
        bool AutoEnable;
    };

    MainMenu() = default;

    void FileMenu();
    void EditMenu();
    void StyleMenu();
    void HelpMenu();

    void AddMenu(const std::string& name, const std::string& text);
    std::shared_ptr<platform::MenuItem> AddItem(const std::string& menuName, const Item& item);
};

}  // namespace shell
