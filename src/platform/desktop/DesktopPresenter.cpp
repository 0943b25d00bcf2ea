/*
 * Shows the desktop's message boxes, dialogs, colour and save pickers, pop-up menus and the
 * printer dialog, each run modally over whatever window is active when it is called. Message boxes
 * go through one path that first makes their text plain and then runs them with the keyboard
 * handed back. A test may leave a one-shot watch for the next message box or pop-up. The watch is
 * kept in a static slot and emptied as soon as it is taken, then run by a zero-delay timer, so it
 * fires inside the modal loop once the box or menu is up.
 */
#include "platform/desktop/DesktopPresenter.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <map>
#include <utility>

#include "platform/desktop/Application.h"
#include "platform/desktop/MenuItem.h"
#include "platform/desktop/PrinterDialogQt.h"
#include "platform/desktop/WindowQt.h"

namespace platform {

namespace {

// A message may come before any window is made, while the desktop is still being readied.
void AwaitDesktop() {
    // With no current application this does nothing, and the message is shown anyway.
    if (Application* application = Application::Current()) {
        application->DesktopReady();
    }
}

// A box without a title of its own carries the program's name.
QString TitleOf(const std::string& title) {
    // The program's name replaces only an empty title. With no application an empty title stays
    // empty.
    const Application* application = Application::Current();
    return QString::fromStdString(title.empty() && application != nullptr ? application->Name()
                                                                          : title);
}

// May be nullptr when no window of the program is active; the box or dialog then has no parent.
QWidget* ActiveParent() {
    return QApplication::activeWindow();
}

// A message quotes what the person wrote (a book's name, a file's): it is shown as written, never
// read as markup that would style it, hide part of it or make a link of it.
void ShowAsWritten(QMessageBox& box) {
    // The box's own format covers its main text; each label is set as well, the informative text's
    // included, and links in them never open.
    box.setTextFormat(Qt::PlainText);
    for (QLabel* label : box.findChildren<QLabel*>()) {
        label->setTextFormat(Qt::PlainText);
        label->setOpenExternalLinks(false);
    }
}

// A function-local static so the slot exists before any test sets it. It holds at most one watch.
std::function<void(QMessageBox&)>& NextMessageBoxWatch() {
    static std::function<void(QMessageBox&)> watch;
    return watch;
}

// Runs box modally, first handing it to a test's watch once it is on screen.
int RunBox(QMessageBox& box) {
    ShowAsWritten(box);
    // Exchanging the watch for nullptr empties the slot, so the watch fires for this box only and
    // the next box runs unwatched.
    if (auto watch = std::exchange(NextMessageBoxWatch(), nullptr)) {
        QTimer::singleShot(0, &box, [&box, watch = std::move(watch)] { watch(box); });
    }
    int result = 0;
    // The zero-delay timer is tied to box, so it fires once exec has entered its loop and the box
    // is up. It is dropped if the box is gone first.
    WindowQt::GivingKeyboardBack([&] { result = box.exec(); });
    return result;
}

QMessageBox::Icon IconOf(MessageDialog::IconKind icon) {
    // Any kind not listed here, the informative one included, shows the information icon.
    switch (icon) {
        case MessageDialog::IconKind::Caution:
            return QMessageBox::Warning;
        case MessageDialog::IconKind::Stop:
            return QMessageBox::Critical;
        case MessageDialog::IconKind::Question:
            return QMessageBox::Question;
        default:
            return QMessageBox::Information;
    }
}

// "Rich Text (*.rtf)" from a type with the extensions ".rtf".
void Fill(QMenu& menu, MenuItem& item, std::map<QAction*, std::shared_ptr<MenuItem>>& chosen) {
    // Walks item's children in order and recurses into submenus with the same map. Actions at
    // every depth can then be looked up from whatever exec returns.
    for (int i = 0; i < item.Count(); ++i) {
        const std::shared_ptr<MenuItem> child = item.Item(i);
        if (!child->Visible()) {
            continue;
        }
        if (child->IsSeparator()) {
            menu.addSeparator();
        } else if (child->Count() > 0) {
            QMenu* submenu = menu.addMenu(QString::fromStdString(child->Text()));
            submenu->setEnabled(child->Enabled());
            Fill(*submenu, *child, chosen);
        } else {
            QAction* action = menu.addAction(QString::fromStdString(child->Text()));
            action->setEnabled(child->Enabled());
            // Only a checked item is made checkable, so an unchecked item shows no check box at
            // all.
            action->setCheckable(child->Checked());
            action->setChecked(child->Checked());
            // Keyed by the QAction the menu owns; the map's shared_ptr keeps the chosen MenuItem
            // alive after the menu is gone.
            chosen[action] = child;
        }
    }
}

}  // namespace

void DesktopPresenter::ShowMessage(const std::string& text) {
    AwaitDesktop();
    QMessageBox box(QMessageBox::NoIcon, TitleOf(""), QString::fromStdString(text), QMessageBox::Ok,
                    ActiveParent());
    RunBox(box);
}

MessageDialog::Choice DesktopPresenter::ShowDialog(const MessageDialog& dialog) {
    AwaitDesktop();
    // The box starts with no buttons; only the visible ones from dialog are added below.
    QMessageBox box(IconOf(dialog.Icon), TitleOf(dialog.Title),
                    QString::fromStdString(dialog.Message), QMessageBox::NoButton, ActiveParent());
    box.setInformativeText(QString::fromStdString(dialog.Explanation));
    // Maps each added button to the choice it stands for, so the clicked button can be turned back
    // into a Choice.
    std::map<QAbstractButton*, MessageDialog::Choice> choices;
    const auto add = [&](const MessageDialog::Button& button, QMessageBox::ButtonRole role,
                         MessageDialog::Choice choice) {
        if (!button.Visible) {
            return;
        }
        // The role places the button where the desktop puts accepting, destructive and rejecting
        // buttons.
        QPushButton* added = box.addButton(QString::fromStdString(button.Caption), role);
        choices[added] = choice;
        if (button.Default) {
            box.setDefaultButton(added);
        }
        if (button.Cancel) {
            box.setEscapeButton(added);
        }
    };
    // The order is action, alternate, cancel; if two buttons are marked Default or Cancel, the
    // later one wins.
    add(dialog.ActionButton, QMessageBox::AcceptRole, MessageDialog::Choice::Action);
    add(dialog.AlternateActionButton, QMessageBox::DestructiveRole,
        MessageDialog::Choice::Alternate);
    add(dialog.CancelButton, QMessageBox::RejectRole, MessageDialog::Choice::Cancel);
    RunBox(box);
    const auto found = choices.find(box.clickedButton());
    // A clicked button that is not in the map, or no clicked button at all, counts as Cancel.
    return found != choices.end() ? found->second : MessageDialog::Choice::Cancel;
}

void DesktopPresenter::Beep() {
    QApplication::beep();
}

void DesktopPresenter::ShowModalWindow(Window& window, Window* parent) {
    if (WindowQt* qt = WindowQt::Of(window)) {
        qt->RunModal(parent);
    }
}

std::optional<Color> DesktopPresenter::PickColor(Color initial, const std::string& prompt) {
    // The prompt becomes the dialog's title; the dialog opens on the initial colour.
    const QColor chosen = QColorDialog::getColor(QColor(initial.Red, initial.Green, initial.Blue),
                                                 ActiveParent(), QString::fromStdString(prompt));
    // The colour is invalid when the person cancels the dialog.
    if (!chosen.isValid()) {
        return std::nullopt;
    }
    // QColor's channels are 0 to 255 here, so each fits a uint8_t.
    return Color::RGB(static_cast<uint8_t>(chosen.red()), static_cast<uint8_t>(chosen.green()),
                      static_cast<uint8_t>(chosen.blue()));
}

std::optional<FolderItem> DesktopPresenter::SaveFile(const std::vector<FileType>& types,
                                                     const FolderItem& suggested) {
    QStringList filters;
    // One filter per type, joined with ";;", which is how QFileDialog separates the filters of one
    // string.
    for (const FileType& type : types) {
        filters << QString::fromStdString(type.Filter());
    }
    const QString path = QFileDialog::getSaveFileName(
        ActiveParent(), QString(), QString::fromStdString(suggested.NativePath()),
        filters.join(";;"));
    // An empty path means the dialog was cancelled.
    if (path.isEmpty()) {
        return std::nullopt;
    }
    return FolderItem(path.toStdString());
}

namespace {

// The test's watch on the next pop-up menu, empty once it was handed on.
std::function<void(QMenu&)>& NextPopUpWatch() {
    static std::function<void(QMenu&)> watch;
    return watch;
}

}  // namespace

void DesktopPresenter::WatchNextMessageBox(std::function<void(QMessageBox&)> watch) {
    NextMessageBoxWatch() = std::move(watch);
}

void DesktopPresenter::WatchNextPopUp(std::function<void(QMenu&)> watch) {
    NextPopUpWatch() = std::move(watch);
}

std::shared_ptr<MenuItem> DesktopPresenter::PopUpMenu(MenuItem& menu, int screenX, int screenY) {
    // Built afresh for each call and destroyed on return, along with its actions.
    QMenu shown;
    std::map<QAction*, std::shared_ptr<MenuItem>> chosen;
    Fill(shown, menu, chosen);
    shown.setMinimumWidth(menu.MinimumWidth());
    // The item to highlight is matched by shared_ptr identity against the leaf actions, so a
    // submenu title is never highlighted.
    if (const auto active = menu.ActiveItem()) {
        for (const auto& [action, item] : chosen) {
            if (item == active) {
                shown.setActiveAction(action);
            }
        }
    }
    // The same one-shot watch as for message boxes, run by a zero-delay timer once exec has shown
    // the menu.
    if (auto watch = std::exchange(NextPopUpWatch(), nullptr)) {
        QTimer::singleShot(0, &shown, [&shown, watch = std::move(watch)] { watch(shown); });
    }
    // Blocks until the menu closes and returns the triggered action, which may sit in a submenu,
    // or nullptr when it is dismissed.
    QAction* action = shown.exec(QPoint(screenX, screenY));
    const auto found = chosen.find(action);
    // A dismissed menu gives nullptr.
    return found != chosen.end() ? found->second : nullptr;
}

// printing
std::shared_ptr<PrinterSurface> DesktopPresenter::ShowPrinterDialog() {
    // Runs the printer dialog over the active window and returns whatever that dialog returns.
    return PrinterDialogQt::Run(ActiveParent());
}

}  // namespace platform
