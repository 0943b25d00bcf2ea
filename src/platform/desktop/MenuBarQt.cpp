#include "platform/desktop/MenuBarQt.h"

#include <QAction>
#include <QProxyStyle>

#include "platform/desktop/Application.h"
#include "platform/desktop/MenuItem.h"
#include "platform/runtime/EventBoundary.h"

namespace platform {

namespace {

// The desktop's style, except that a menu bar holds the keyboard only while one of its menus is
// open. The keyboard navigation some desktops give a menu bar leaves the keyboard on the bar when
// Alt is pressed and released alone, or when Escape closes one of its menus, with no menu open and
// often nothing marked on the bar: the letters typed next vanish and a space opens a menu, where
// the person expects them in the text they were typing. Alt with a menu's letter still opens it,
// and the arrow keys still go from one open menu to the next.
class MenuBarStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_MenuBar_AltKeyNavigation) {
            return 0;
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// One style for every menu bar, kept for the rest of the process: a widget does not own the style
// it is given, and may outlive the window that made it.
QStyle* SharedMenuBarStyle() {
    static QStyle* const style = new MenuBarStyle;
    return style;
}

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
    bar.setStyle(SharedMenuBarStyle());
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
