#include "platform/desktop/ControlQt.h"

#include <QApplication>
#include <QMenuBar>
#include <QPointer>
#include <QSinglePointEvent>

#include "platform/desktop/Control.h"
#include "platform/desktop/InputState.h"
#include "platform/desktop/KeyEventQt.h"
#include "platform/runtime/EventBoundary.h"

namespace platform {

ControlQt::ControlQt(Control& owner, QWidget* widget, ControlLink* link)
    : mWidget(widget), mLink(link), mFocusPolicy(widget->focusPolicy()) {
    mLink->mOwner = &owner;
}

ControlQt::~ControlQt() {
    if (mWidget) {
        mLink->mOwner = nullptr;
        mWidget->hide();
        mWidget->deleteLater();
    }
}

void ControlQt::InstallWidget(Control& control, QWidget* widget, ControlLink* link) {
    control.mQt = std::make_unique<ControlQt>(control, widget, link);
    control.ApplyGeometry();
    control.ApplyFont();
    control.ApplyState();
}

QWidget* ControlQt::WidgetOf(const Control& control) {
    return control.mQt ? control.mQt->Widget() : nullptr;
}

namespace {

// The widget that took the keyboard last, until it gives it up: a pop-up menu only borrows it,
// and the menu bar holds it without a focus event while one of its open menus makes way for the
// next, so that the Edit menu opened so still knows the text it acts on.
QPointer<QWidget>& Holder() {
    static QPointer<QWidget> holder;
    return holder;
}

}  // namespace

Qt::FocusReason ControlQt::SeenReason(QWidget& widget, const QFocusEvent& event) {
    const bool lent = event.reason() == Qt::MenuBarFocusReason;
    if (event.type() == QEvent::FocusIn) {
        Holder() = &widget;
    } else if (!lent && event.reason() != Qt::PopupFocusReason && Holder() == &widget) {
        Holder() = nullptr;
    }
    return lent ? Qt::PopupFocusReason : event.reason();
}

QWidget* ControlQt::KeyboardHolder() {
    QWidget* focused = QApplication::focusWidget();
    QWidget* holder = Holder();
    if (qobject_cast<QMenuBar*>(focused) != nullptr && holder != nullptr &&
        holder->window() == focused->window()) {
        return holder;
    }
    return focused;
}

Control* ControlQt::ControlOf(QWidget* widget) {
    for (; widget != nullptr; widget = widget->parentWidget()) {
        if (const auto* link = dynamic_cast<const ControlLink*>(widget)) {
            return link->Owner();
        }
        if (widget->isWindow()) {
            break;
        }
    }
    return nullptr;
}

void ControlQt::FocusIn(Control& control, const QFocusEvent& event) {
    // A pop-up menu taking the focus for a moment is not a change of focus.
    if (event.reason() != Qt::PopupFocusReason) {
        EventBoundary::Run([&] { control.Event_GotFocus(); });
    }
}

void ControlQt::FocusOut(Control& control, const QFocusEvent& event) {
    if (event.reason() != Qt::PopupFocusReason) {
        EventBoundary::Run([&] { control.Event_LostFocus(); });
    }
}

bool ControlQt::KeyPress(Control& control, const QKeyEvent& event) {
    const std::optional<std::string> key = KeyEventQt::Text(event);
    if (!key) {
        return false;
    }
    NoteInput(event);
    return EventBoundary::Answer<bool>([&] { return control.KeyPressed(*key); }, false);
}

void ControlQt::NoteInput(const QInputEvent& event, bool contextualClick) {
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    bool buttonDown = false;
    if (const auto* pointer = dynamic_cast<const QSinglePointEvent*>(&event)) {
        buttonDown = pointer->buttons() != Qt::NoButton;
    }
    InputState::SetFromEvent(modifiers.testFlag(Qt::ShiftModifier),
                             modifiers.testFlag(Qt::ControlModifier),
                             modifiers.testFlag(Qt::AltModifier), buttonDown, contextualClick);
}

}  // namespace platform
