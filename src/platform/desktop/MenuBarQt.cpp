#include "platform/desktop/MenuBarQt.h"

#include <QAction>

#include "platform/desktop/Application.h"
#include "platform/desktop/MenuItem.h"
#include "platform/runtime/EventBoundary.h"

namespace platform {

namespace {

QString TextOf(const MenuItem& item) {
    return QString::fromStdString(item.Text());
}

// An item whose children are all empty is shown, and chosen, as a plain item.
bool ShowsAsSubmenu(const MenuItem& item) {
    for (int i = 0; i < item.Count(); ++i) {
        const auto child = item.Item(i);
        if (child->Visible() && !child->Text().empty()) {
            return true;
        }
    }
    return false;
}

void Describe(QAction& action, const MenuItem& item) {
    action.setText(TextOf(item));
    action.setVisible(item.Visible());
    action.setEnabled(item.Enabled());
    action.setCheckable(item.Checked());
    action.setChecked(item.Checked());
    switch (item.ItemKind()) {
        case MenuItem::Kind::Quit:
            action.setMenuRole(QAction::QuitRole);
            break;
        case MenuItem::Kind::Preferences:
            action.setMenuRole(QAction::PreferencesRole);
            break;
        case MenuItem::Kind::About:
            action.setMenuRole(QAction::AboutRole);
            break;
        default:
            action.setMenuRole(QAction::NoRole);
            break;
    }
}

}  // namespace

MenuBarQt::MenuBarQt(QMenuBar& bar, std::shared_ptr<MenuItem> root)
    : mBar(&bar), mRoot(std::move(root)) {
    Build();
}

void MenuBarQt::Build() {
    mBar->clear();
    for (int i = 0; i < mRoot->Count(); ++i) {
        const std::shared_ptr<MenuItem> item = mRoot->Item(i);
        auto* menu = new QMenu(TextOf(*item), mBar);
        mBar->addMenu(menu);
        const std::weak_ptr<MenuItem> weak = item;
        const std::weak_ptr<MenuItem> weakRoot = mRoot;
        QPointer<QMenuBar> bar = mBar;
        QObject::connect(menu, &QMenu::aboutToShow, menu, [bar, menu, weak, weakRoot] {
            if (Application* application = Application::Current()) {
                application->UpdateMenus();
            }
            const auto root = weakRoot.lock();
            if (bar && root) {
                SyncBar(*bar, *root);
            }
            if (const auto shown = weak.lock()) {
                Populate(*menu, shown);
            }
        });
    }
    Sync();
}

void MenuBarQt::Sync() {
    if (mBar) {
        SyncBar(*mBar, *mRoot);
    }
}

void MenuBarQt::SyncBar(QMenuBar& bar, const MenuItem& root) {
    const QList<QAction*> actions = bar.actions();
    for (int i = 0; i < root.Count() && i < actions.size(); ++i) {
        const auto item = root.Item(i);
        actions[i]->setText(TextOf(*item));
        actions[i]->setVisible(item->Visible());
        actions[i]->setEnabled(item->Enabled());
    }
}

void MenuBarQt::Populate(QMenu& menu, const std::shared_ptr<MenuItem>& item) {
    for (QAction* action : menu.actions()) {
        if (QMenu* submenu = action->menu()) {
            submenu->deleteLater();
        }
    }
    menu.clear();
    for (int i = 0; i < item->Count(); ++i) {
        const std::shared_ptr<MenuItem> child = item->Item(i);
        if (!child->Visible()) {
            continue;
        }
        if (child->IsSeparator()) {
            menu.addSeparator();
            continue;
        }
        if (ShowsAsSubmenu(*child)) {
            auto* submenu = new QMenu(TextOf(*child), &menu);
            menu.addMenu(submenu);
            submenu->menuAction()->setEnabled(child->Enabled());
            const std::weak_ptr<MenuItem> weak = child;
            QObject::connect(submenu, &QMenu::aboutToShow, submenu, [submenu, weak] {
                if (const auto shown = weak.lock()) {
                    Populate(*submenu, shown);
                }
            });
            continue;
        }
        QAction* action = menu.addAction(TextOf(*child));
        Describe(*action, *child);
        if (!child->Shortcut().empty()) {
            // Shown only: shortcuts are dispatched application-wide by the application.
            action->setShortcut(QKeySequence(QString::fromStdString(child->Shortcut())));
            action->setShortcutContext(Qt::WidgetShortcut);
        }
        const std::weak_ptr<MenuItem> weak = child;
        QObject::connect(action, &QAction::triggered, action, [weak] {
            if (const auto chosen = weak.lock()) {
                Choose(chosen);
            }
        });
    }
}

void MenuBarQt::Choose(const std::shared_ptr<MenuItem>& item) {
    EventBoundary::Run([&] {
        if (Application* application = Application::Current()) {
            application->ChooseMenuItem(*item);
        } else {
            item->Event_Action();
        }
    });
}

}  // namespace platform
