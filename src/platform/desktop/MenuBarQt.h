#pragma once

#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <memory>

namespace platform {

class MenuItem;

// Shows a menu bar model in one window's QMenuBar. Menus are filled afresh each time they open,
// after the menu update, so they always show the items as the program left them. The bar holds
// the keyboard only while one of its menus is open: a menu closed without a choice, however it
// was opened, leaves the keys typed next to the text that held the keyboard before.
class MenuBarQt {
public:
    MenuBarQt(QMenuBar& bar, std::shared_ptr<MenuItem> root);

    // The menus' titles, visibility and enabled state, from the model.
    void Sync();

    // Fills menu with item's children, as actions and submenus.
    static void Populate(QMenu& menu, const std::shared_ptr<MenuItem>& item);
    // Runs the chosen item through the application (or its own Action without one).
    static void Choose(const std::shared_ptr<MenuItem>& item);

private:
    void Build();
    static void SyncBar(QMenuBar& bar, const MenuItem& root);

    QPointer<QMenuBar> mBar;
    std::shared_ptr<MenuItem> mRoot;
};

}  // namespace platform
