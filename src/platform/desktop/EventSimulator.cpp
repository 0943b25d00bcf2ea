/*
 * Drives the program's Qt widgets for tests by building mouse, key, wheel, drag-and-drop and close
 * events and sending them straight to widgets with QApplication::sendEvent, so each one is handled
 * before the call returns. Points given in a control's coordinates are moved into whichever child
 * widget lies under them. Press records that widget and offset in file state, Drag and Release
 * reuse them, and Release clears them. Message boxes and pop-up menus are played through
 * DesktopPresenter's one-shot watches. Pop-up lists, menu titles, tabs, rendering and screenshots
 * get helpers of their own.
 */
#include "platform/desktop/EventSimulator.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QWheelEvent>

#include "platform/desktop/Control.h"
#include "platform/desktop/ControlQt.h"
#include "platform/desktop/DesktopPresenter.h"
#include "platform/desktop/Picture.h"
#include "platform/desktop/PictureQt.h"
#include "platform/desktop/PopupMenu.h"
#include "platform/desktop/TabPanel.h"
#include "platform/desktop/Window.h"
#include "platform/desktop/WindowQt.h"

namespace platform {

namespace {

// Where the last press went, so its drags and release follow it.
QPointer<QWidget> gPressTarget;
// Target coordinates minus control coordinates at the press. A press at (10, 10) that lands at (4,
// 3) in a child stores (-6, -7), so a drag to (20, 10) is sent to that child at (14, 3).
QPoint gPressOffset;

Qt::MouseButton ButtonOf(EventSimulator::Button button) {
    // Every button other than Right is sent as the left button.
    return button == EventSimulator::Button::Right ? Qt::RightButton : Qt::LeftButton;
}

Qt::KeyboardModifiers ModifiersOf(EventSimulator::Modifiers modifiers) {
    Qt::KeyboardModifiers flags;
    flags.setFlag(Qt::ShiftModifier, modifiers.Shift);
    flags.setFlag(Qt::ControlModifier, modifiers.Ctrl);
    flags.setFlag(Qt::AltModifier, modifiers.Alt);
    return flags;
}

// Throws std::logic_error, naming the control, when the control has no Qt widget.
QWidget* WidgetFor(Control& control) {
    QWidget* widget = ControlQt::WidgetOf(control);
    if (widget == nullptr) {
        throw std::logic_error("The control has no widget: " + control.Name());
    }
    return widget;
}

// The part of the control under the point, and the point in its coordinates.
std::pair<QWidget*, QPoint> TargetAt(Control& control, int x, int y) {
    QWidget* widget = WidgetFor(control);
    const QPoint point(x, y);
    // childAt returns the deepest visible child under the point, or nullptr when the widget itself
    // is there.
    QWidget* target = widget->childAt(point);
    if (target == nullptr) {
        // A scroll area's content handles the events in its viewport, so it takes them even when
        // no child is found.
        if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) {
            target = area->viewport();
        } else {
            return {widget, point};
        }
    }
    // The point goes into the target's own coordinates, from wherever that target sits below
    // widget.
    return {target, target->mapFrom(widget, point)};
}

// A drag event as an editor's drag of its selection brings it: the move proposed.
template <typename DragEvent>
class ProposingMove : public DragEvent {
public:
    template <typename... Args>
    explicit ProposingMove(Args&&... args) : DragEvent(std::forward<Args>(args)...) {
        // These members are protected in Qt's drag and drop events, which is why a subclass sets
        // them.
        this->m_defaultAction = Qt::MoveAction;
        this->m_dropAction = Qt::MoveAction;
    }
};

// The widget that a drag over target reaches, as the desktop finds it: the first from target up
// to its window that takes drops, point moved into it; nullptr when none does.
QWidget* DropReceiver(QWidget* target, QPoint& point) {
    // Each step outward moves point into the parent's coordinates. The search stops at the first
    // window, so a drop never reaches past it.
    for (QWidget* widget = target; widget != nullptr; widget = widget->parentWidget()) {
        if (widget->acceptDrops()) {
            return widget;
        }
        if (widget->isWindow()) {
            break;
        }
        point = widget->mapToParent(point);
    }
    return nullptr;
}

void SendMouse(QWidget* target, QEvent::Type type, const QPoint& point, Qt::MouseButton button,
               Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    // The global position is derived from target's place on screen at the time of sending.
    QMouseEvent event(type, point, target->mapToGlobal(point), button, buttons, modifiers);
    QApplication::sendEvent(target, &event);
}

// One key event, made in this frame as the desktop makes each of its own, so one press may lie
// at the address of the press before it.
void SendKeyEvent(QWidget* target, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers,
                  const QString& text) {
    QKeyEvent event(type, key, modifiers, text);
    QApplication::sendEvent(target, &event);
}

// Ctrl goes down before the key and comes up after it, as the user's fingers do.
void SendKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    // The Ctrl press and release carry no text. The release's modifiers lack Ctrl, as a real
    // release of Ctrl reports.
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    if (ctrl) {
        SendKeyEvent(target, QEvent::KeyPress, Qt::Key_Control, modifiers, {});
    }
    SendKeyEvent(target, QEvent::KeyPress, key, modifiers, text);
    SendKeyEvent(target, QEvent::KeyRelease, key, modifiers, text);
    if (ctrl) {
        SendKeyEvent(target, QEvent::KeyRelease, Qt::Key_Control,
                     modifiers & ~Qt::KeyboardModifiers(Qt::ControlModifier), {});
    }
}

std::pair<int, QString> SpecialKeyOf(EventSimulator::SpecialKey key) {
    using K = EventSimulator::SpecialKey;
    switch (key) {
        case K::Return:
            return {Qt::Key_Return, "\r"};
        case K::Enter:
            return {Qt::Key_Enter, "\r"};
        case K::Escape:
            return {Qt::Key_Escape, "\x1b"};
        case K::Backspace:
            return {Qt::Key_Backspace, "\b"};
        case K::Tab:
            return {Qt::Key_Tab, "\t"};
        case K::Delete:
            return {Qt::Key_Delete, "\x7f"};
        case K::Help:
            return {Qt::Key_Help, ""};
        case K::Left:
            return {Qt::Key_Left, ""};
        case K::Right:
            return {Qt::Key_Right, ""};
        case K::Up:
            return {Qt::Key_Up, ""};
        case K::Down:
            return {Qt::Key_Down, ""};
        case K::Home:
            return {Qt::Key_Home, ""};
        case K::End:
            return {Qt::Key_End, ""};
        case K::PageUp:
            return {Qt::Key_PageUp, ""};
        case K::PageDown:
            return {Qt::Key_PageDown, ""};
        case K::Insert:
            return {Qt::Key_Insert, ""};
        case K::F1:
            return {Qt::Key_F1, ""};
        case K::Shift:
            return {Qt::Key_Shift, ""};
        case K::Alt:
            return {Qt::Key_Alt, ""};
    }
    // Reached only for a value outside the enumeration; key 0 with no text.
    return {0, ""};
}

// The Qt key and text a desktop reports for a character: Ctrl with a letter types the control
// code, and the key is the capital letter.
std::pair<int, QString> CharacterKeyOf(const std::string& character,
                                       EventSimulator::Modifiers modifiers) {
    QString text = QString::fromStdString(character);
    // Only the first code point counts; an empty string gives key 0 with empty text.
    const QList<uint> codes = text.toUcs4();
    const uint code = codes.isEmpty() ? 0 : codes.first();
    int key = static_cast<int>(code);
    // A lower-case letter is reported under its capital's key, as Qt names letter keys: "a" gives
    // Key_A.
    if (code >= 'a' && code <= 'z') {
        key = static_cast<int>(code - 'a' + 'A');
    }
    // With Ctrl, keys from '@' to '_' type the code key minus '@'. "c" gives key 'C', which is 67,
    // and text 3; "@" gives text 0.
    if (modifiers.Ctrl && key >= '@' && key <= '_') {
        text = QString(QChar(key - '@'));
    }
    return {key, text};
}

// The focused part of a control receives its keys.
QWidget* KeyTarget(Control& control) {
    QWidget* widget = WidgetFor(control);
    QWidget* focused = widget->focusWidget();
    // The widget's focus child is used only when it lies inside this control; otherwise the
    // control's own widget receives the key.
    return focused != nullptr && widget->isAncestorOf(focused) ? focused : widget;
}

class OpenPopUpQt final : public EventSimulator::OpenPopUp {
public:
    // Holds a reference to the open menu, so it is valid only while the menu exists, inside the
    // play callback.
    explicit OpenPopUpQt(QMenu& menu) : mMenu(menu) {}

    int Width() const override { return mMenu.width(); }
    std::string ActiveText() const override {
        const QAction* active = mMenu.activeAction();
        return active != nullptr ? active->text().toStdString() : std::string();
    }
    // The key goes to the menu itself, with no modifiers.
    void Key(EventSimulator::SpecialKey special) override {
        const auto [key, text] = SpecialKeyOf(special);
        SendKey(&mMenu, key, Qt::NoModifier, text);
    }

private:
    QMenu& mMenu;
};

QWidget* KeyTarget(Window& window) {
    QWidget* top = WindowQt::Of(window)->Top();
    // The window's focused widget, wherever it lies, or the top widget when nothing has focus.
    QWidget* focused = top->focusWidget();
    return focused != nullptr ? focused : top;
}

// What holds the desktop's keyboard, or nullptr for nothing: an open menu takes every key.
QWidget* KeyboardHolder() {
    // An open pop-up comes first, then the focused widget, then the active window; nullptr when
    // none of these exists, and the key is then dropped.
    if (QWidget* menu = QApplication::activePopupWidget()) {
        return menu;
    }
    QWidget* focused = QApplication::focusWidget();
    return focused != nullptr ? focused : QApplication::activeWindow();
}

// The window's menu bar and the middle of the title shown there; a null bar when it shows none
// such.
std::pair<QMenuBar*, QPoint> MenuTitle(Window& window, const std::string& title) {
    // Only a menu bar that is a direct child of the window's top widget counts.
    auto* bar =
        WindowQt::Of(window)->Top()->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly);
    if (bar == nullptr) {
        return {nullptr, QPoint()};
    }
    for (QAction* action : bar->actions()) {
        const QRect place = bar->actionGeometry(action);
        // The title must be visible and have a valid place in the bar, and it is compared with
        // every '&' removed, so "&File" matches "File".
        if (action->isVisible() && place.isValid() &&
            QString(action->text()).remove('&').toStdString() == title) {
            return {bar, place.center()};
        }
    }
    return {nullptr, QPoint()};
}

}  // namespace

void EventSimulator::Press(Control& control, int x, int y, Button button, Modifiers modifiers) {
    const auto [target, point] = TargetAt(control, x, y);
    // The press target is kept by a guarded pointer, so a widget deleted during the press leaves
    // Drag and Release falling back to the control's own widget.
    gPressTarget = target;
    gPressOffset = point - QPoint(x, y);
    SendMouse(target, QEvent::MouseButtonPress, point, ButtonOf(button), ButtonOf(button),
              ModifiersOf(modifiers));
}

void EventSimulator::Drag(Control& control, int x, int y, Button button) {
    // Following the press target sends moves to the widget that took the press even when the
    // pointer leaves it, as the desktop does while a button is held.
    QWidget* target = gPressTarget ? gPressTarget.data() : WidgetFor(control);
    // The moving event names no button of its own; the held button appears only in the buttons
    // that are down.
    SendMouse(target, QEvent::MouseMove, QPoint(x, y) + gPressOffset, Qt::NoButton,
              ButtonOf(button), Qt::NoModifier);
}

void EventSimulator::Release(Control& control, int x, int y, Button button) {
    QWidget* target = gPressTarget ? gPressTarget.data() : WidgetFor(control);
    SendMouse(target, QEvent::MouseButtonRelease, QPoint(x, y) + gPressOffset, ButtonOf(button),
              Qt::NoButton, Qt::NoModifier);
    // Cleared so a later Drag or Release without a press goes to the control's widget with the
    // last offset.
    gPressTarget = nullptr;
}

void EventSimulator::Click(Control& control, int x, int y, Button button, Modifiers modifiers) {
    Press(control, x, y, button, modifiers);
    Release(control, x, y, button);
}

// Sends press, release, double-click and release, the sequence a desktop sends for a double click.
// The double-click event stands in for the second press.
void EventSimulator::DoubleClick(Control& control, int x, int y) {
    Click(control, x, y);
    const auto [target, point] = TargetAt(control, x, y);
    gPressTarget = target;
    gPressOffset = point - QPoint(x, y);
    SendMouse(target, QEvent::MouseButtonDblClick, point, Qt::LeftButton, Qt::LeftButton,
              Qt::NoModifier);
    Release(control, x, y);
}

void EventSimulator::Move(Control& control, int x, int y) {
    const auto [target, point] = TargetAt(control, x, y);
    SendMouse(target, QEvent::MouseMove, point, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
}

void EventSimulator::Enter(Control& control) {
    QWidget* widget = WidgetFor(control);
    // The pointer enters at the widget's top-left corner.
    QEnterEvent event(QPointF(0, 0), QPointF(0, 0), widget->mapToGlobal(QPointF(0, 0)));
    QApplication::sendEvent(widget, &event);
}

void EventSimulator::Exit(Control& control) {
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(WidgetFor(control), &event);
}

void EventSimulator::Wheel(Control& control, int x, int y, int linesX, int linesY) {
    const auto [target, point] = TargetAt(control, x, y);
    // One line is 120 units of angle delta, and a positive count becomes a negative delta: linesY
    // 2 gives -240.
    QWheelEvent event(point, target->mapToGlobal(point), QPoint(),
                      QPoint(-linesX * 120, -linesY * 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

void EventSimulator::Key(Control& control, const std::string& character, Modifiers modifiers) {
    const auto [key, text] = CharacterKeyOf(character, modifiers);
    SendKey(KeyTarget(control), key, ModifiersOf(modifiers), text);
}

void EventSimulator::Key(Control& control, SpecialKey special, Modifiers modifiers) {
    const auto [key, text] = SpecialKeyOf(special);
    SendKey(KeyTarget(control), key, ModifiersOf(modifiers), text);
}

void EventSimulator::Key(Window& window, const std::string& character, Modifiers modifiers) {
    const auto [key, text] = CharacterKeyOf(character, modifiers);
    SendKey(KeyTarget(window), key, ModifiersOf(modifiers), text);
}

void EventSimulator::Key(Window& window, SpecialKey special, Modifiers modifiers) {
    const auto [key, text] = SpecialKeyOf(special);
    SendKey(KeyTarget(window), key, ModifiersOf(modifiers), text);
}

void EventSimulator::KeyOnKeyboard(const std::string& character, Modifiers modifiers) {
    if (QWidget* holder = KeyboardHolder()) {
        const auto [key, text] = CharacterKeyOf(character, modifiers);
        SendKey(holder, key, ModifiersOf(modifiers), text);
    }
}

void EventSimulator::KeyOnKeyboard(SpecialKey special, Modifiers modifiers) {
    if (QWidget* holder = KeyboardHolder()) {
        const auto [key, text] = SpecialKeyOf(special);
        SendKey(holder, key, ModifiersOf(modifiers), text);
    }
}

void EventSimulator::Type(Control& control, const std::string& text) {
    // Each code point is typed as one key with no modifiers, so a character outside the Basic
    // Multilingual Plane goes as one key, not two halves.
    for (const uint code : QString::fromStdString(text).toUcs4()) {
        const char32_t character = code;
        Key(control, QString::fromUcs4(&character, 1).toStdString());
    }
}

EventSimulator::DropResult EventSimulator::DropText(Control& control, int x, int y,
                                                    const std::string& text) {
    // Not const: DropReceiver moves point into the coordinates of the widget it finds.
    auto [under, point] = TargetAt(control, x, y);
    QWidget* const target = DropReceiver(under, point);
    if (target == nullptr) {
        return DropResult::Refused;
    }
    QMimeData data;
    data.setText(QString::fromStdString(text));
    // Both copying and moving are offered, and each event proposes moving, as an editor dragging
    // its own selection does.
    const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
    ProposingMove<QDragEnterEvent> enter(point, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    // Enter, move and drop go in that order, and a refusal at any step ends the drop.
    if (!enter.isAccepted()) {
        return DropResult::Refused;
    }
    ProposingMove<QDragMoveEvent> move(point, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    if (!move.isAccepted()) {
        return DropResult::Refused;
    }
    ProposingMove<QDropEvent> drop(QPointF(point), offered, &data, Qt::LeftButton, Qt::NoModifier);
    // Taken only where the receiver accepts it.
    drop.ignore();
    QApplication::sendEvent(target, &drop);
    // A drop whose action was set to ignore counts as refused even when it was accepted.
    if (!drop.isAccepted() || drop.dropAction() == Qt::IgnoreAction) {
        return DropResult::Refused;
    }
    // The action the receiver settled on decides the result; anything other than moving counts as
    // copying.
    return drop.dropAction() == Qt::MoveAction ? DropResult::Moved : DropResult::Copied;
}

std::string EventSimulator::ShownText(Control& field) {
    const auto* edit = qobject_cast<QLineEdit*>(WidgetFor(field));
    // Empty for anything that is not a QLineEdit; displayText shows masked text as it appears, not
    // the text behind it.
    return edit != nullptr ? edit->displayText().toStdString() : std::string();
}

void EventSimulator::OfferOnClipboard(
    const std::vector<std::pair<std::string, std::string>>& formats) {
    // The clipboard takes ownership of the data. Each pair is a MIME type and its raw bytes, set
    // on one item so a paste can choose among them.
    auto* data = new QMimeData;
    for (const auto& [type, bytes] : formats) {
        data->setData(QString::fromStdString(type), QByteArray::fromStdString(bytes));
    }
    QGuiApplication::clipboard()->setMimeData(data);
}

bool EventSimulator::ChooseRow(PopupMenu& menu, int index) {
    // The widget is taken to be a QComboBox without a check.
    auto* combo = static_cast<QComboBox*>(WidgetFor(menu));
    // A click in the middle of the combo box opens its list.
    Click(menu, combo->width() / 2, combo->height() / 2);
    QAbstractItemView* list = combo->view();
    const QModelIndex row = list->model()->index(index, combo->modelColumn());
    // When the list did not open or the row does not exist, the list is hidden and false returned.
    if (!list->isVisible() || !row.isValid()) {
        combo->hidePopup();
        return false;
    }
    // The list just shown lays its rows out later; a row out of sight is scrolled to first.
    list->doItemsLayout();
    list->scrollTo(row);
    QWidget* rows = list->viewport();
    // A row may reach past the list's width; its middle is where it shows.
    const QPoint centre(rows->width() / 2, list->visualRect(row).center().y());
    // The list takes a release only from a pointer that has moved since the press that opened
    // it, and makes the row under the pointer its current one.
    const QPoint pressed = combo->mapToGlobal(QPoint(combo->width() / 2, combo->height() / 2));
    // The first move, 40 pixels right and below the press, counts as the pointer having moved
    // since the press, so the list accepts the later release.
    SendMouse(rows, QEvent::MouseMove, rows->mapFromGlobal(pressed + QPoint(40, 40)), Qt::NoButton,
              Qt::NoButton, Qt::NoModifier);
    SendMouse(rows, QEvent::MouseMove, centre, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // The row that ends up under the middle point must be the one asked for, or nothing is chosen.
    if (list->indexAt(centre) != row) {
        combo->hidePopup();
        return false;
    }
    SendMouse(rows, QEvent::MouseButtonPress, centre, Qt::LeftButton, Qt::LeftButton,
              Qt::NoModifier);
    SendMouse(rows, QEvent::MouseButtonRelease, centre, Qt::LeftButton, Qt::NoButton,
              Qt::NoModifier);
    // A list that took the click has closed.
    if (list->isVisible()) {
        combo->hidePopup();
        return false;
    }
    return true;
}

bool EventSimulator::ClickMenuTitle(Window& window, const std::string& title) {
    const auto [bar, centre] = MenuTitle(window, title);
    if (bar == nullptr) {
        return false;
    }
    // The press opens the title's menu; the release is sent as well to complete the click.
    SendMouse(bar, QEvent::MouseButtonPress, centre, Qt::LeftButton, Qt::LeftButton,
              Qt::NoModifier);
    SendMouse(bar, QEvent::MouseButtonRelease, centre, Qt::LeftButton, Qt::NoButton,
              Qt::NoModifier);
    return true;
}

bool EventSimulator::PointAtMenuTitle(Window& window, const std::string& title) {
    const auto [bar, centre] = MenuTitle(window, title);
    if (bar == nullptr) {
        return false;
    }
    // A move with no buttons down only points at the title, which may switch which menu is open.
    SendMouse(bar, QEvent::MouseMove, centre, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    return true;
}

bool EventSimulator::ClickBesideOpenMenu() {
    // Guarded, because the press may close the menu and destroy it.
    const QPointer<QWidget> menu = QApplication::activePopupWidget();
    if (menu == nullptr) {
        return false;
    }
    // The open menu takes every press, also one beside it, and closes at it.
    const QPoint beside(menu->width() + 40, menu->height() / 2);
    SendMouse(menu, QEvent::MouseButtonPress, beside, Qt::LeftButton, Qt::LeftButton,
              Qt::NoModifier);
    // The release goes only to a menu that still exists and is showing.
    if (menu && menu->isVisible()) {
        SendMouse(menu, QEvent::MouseButtonRelease, beside, Qt::LeftButton, Qt::NoButton,
                  Qt::NoModifier);
    }
    return true;
}

void EventSimulator::ClickTab(TabPanel& panel, int index, Button button) {
    auto* tabs = static_cast<QTabWidget*>(WidgetFor(panel));
    QTabBar* bar = tabs->tabBar();
    // The tab's middle in the bar is moved into the tab widget's coordinates, and the click then
    // finds the bar through TargetAt.
    const QPoint centre = bar->mapTo(tabs, bar->tabRect(index).center());
    Click(panel, centre.x(), centre.y(), button);
}

void EventSimulator::Paint(Control& control) {
    QWidget* widget = WidgetFor(control);
    // Renders into a throwaway image only to run the control's painting code.
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    widget->render(&image);
}

std::shared_ptr<Picture> EventSimulator::Render(Control& control) {
    QWidget* widget = WidgetFor(control);
    // The picture is made at the widget's size and the widget renders into its image.
    const std::shared_ptr<Picture> picture = Picture::Make(widget->width(), widget->height());
    widget->render(&picture->Qt().Image());
    return picture;
}

bool EventSimulator::Screenshot(Window& window, const std::string& pngPath) {
    QWidget* top = WindowQt::Of(window)->Top();
    QScreen* screen = top->screen();
    if (screen == nullptr) {
        return false;
    }
    // The window is grabbed from the screen, so the shot shows what is on screen at its place.
    // False when there is no screen, the grab is empty or the file cannot be saved.
    const QPixmap shot = screen->grabWindow(top->winId());
    return !shot.isNull() && shot.save(QString::fromStdString(pngPath), "PNG");
}

void EventSimulator::ClickCloseBox(Window& window) {
    // The close event goes straight to the top widget, whose handling decides whether the window
    // closes.
    QCloseEvent event;
    QApplication::sendEvent(WindowQt::Of(window)->Top(), &event);
}

void EventSimulator::PlayToNextMessageBox(
    std::function<void(const std::vector<std::string>& shown)> play) {
    DesktopPresenter::WatchNextMessageBox([play = std::move(play)](QMessageBox& box) {
        // One string for each non-empty label, in the order findChildren gives them.
        std::vector<std::string> shown;
        for (const QLabel* label : box.findChildren<QLabel*>()) {
            if (label->text().isEmpty()) {
                continue;
            }
            // A label taken as rich text, set so or guessed so, is read as HTML and turned to
            // plain text; other labels keep their text as it is.
            const bool rich =
                label->textFormat() == Qt::RichText ||
                (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
            QTextDocument document;
            if (rich) {
                document.setHtml(label->text());
            } else {
                document.setPlainText(label->text());
            }
            shown.push_back(document.toPlainText().toStdString());
        }
        play(shown);
        // A box still up after play is rejected, so its exec returns and the caller goes on.
        if (box.isVisible()) {
            box.reject();
        }
    });
}

void EventSimulator::PlayToNextPopUp(std::function<void(OpenPopUp&)> play) {
    DesktopPresenter::WatchNextPopUp([play = std::move(play)](QMenu& menu) {
        // open refers to the live menu and is valid only during play.
        OpenPopUpQt open(menu);
        play(open);
        // A menu still open after play is closed, so its exec returns nullptr and no item is
        // chosen.
        if (menu.isVisible()) {
            menu.close();
        }
    });
}

}  // namespace platform
