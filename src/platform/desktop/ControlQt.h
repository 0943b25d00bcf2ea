#pragma once

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace platform {

class Control;

// The link from a widget back to its control; cleared when the control goes, so a widget that
// outlives it (its deletion is deferred) raises nothing.
class ControlLink {
public:
    virtual ~ControlLink() = default;
    Control* Owner() const { return mOwner; }

private:
    friend class ControlQt;
    Control* mOwner = nullptr;
};

// The Qt side of a control: its widget and the plumbing every control shares.
class ControlQt {
public:
    ControlQt(Control& owner, QWidget* widget, ControlLink* link);
    ~ControlQt();
    ControlQt(const ControlQt&) = delete;
    ControlQt& operator=(const ControlQt&) = delete;

    // Gives control its widget, which must derive from ControlLink (see ControlWidget).
    template <typename WidgetType>
    static WidgetType* Install(Control& control, WidgetType* widget) {
        InstallWidget(control, widget, widget);
        return widget;
    }
    static QWidget* WidgetOf(const Control& control);

    // The menu bar that borrows the focus gives it back where it was: to the widget, and to its
    // control, that is a pop-up menu's moment, which changes no focus (a field keeps its selection
    // for the Edit item chosen). The reason a focus event of widget is seen with.
    static Qt::FocusReason SeenReason(QWidget& widget, const QFocusEvent& event);
    // The widget that holds the keyboard: the focused one, or, while the menu bar has it, the one
    // that had it before in the bar's window; nullptr for none.
    static QWidget* KeyboardHolder();
    // The control whose widget is widget or holds it (a list's cell editor is a control of its
    // own); nullptr for none.
    static Control* ControlOf(QWidget* widget);

    // The shared handling of focus and keys; each returns true when the event was used.
    static void FocusIn(Control& control, const QFocusEvent& event);
    static void FocusOut(Control& control, const QFocusEvent& event);
    static bool KeyPress(Control& control, const QKeyEvent& event);
    // Sets the input state from the event's modifiers and buttons.
    static void NoteInput(const QInputEvent& event, bool contextualClick = false);

    QWidget* Widget() const { return mWidget; }
    // The widget's own focus policy, for when the control accepts the focus.
    Qt::FocusPolicy FocusPolicy() const { return mFocusPolicy; }

private:
    static void InstallWidget(Control& control, QWidget* widget, ControlLink* link);

    QPointer<QWidget> mWidget;
    ControlLink* mLink;
    Qt::FocusPolicy mFocusPolicy;
};

// A Qt widget class with the control's focus and key handling.
template <typename Base>
class ControlWidget : public Base, public ControlLink {
public:
    using Base::Base;

protected:
    void focusInEvent(QFocusEvent* event) override {
        QFocusEvent seen(event->type(), ControlQt::SeenReason(*this, *event));
        Base::focusInEvent(&seen);
        if (Owner() != nullptr) {
            ControlQt::FocusIn(*Owner(), seen);
        }
    }
    void focusOutEvent(QFocusEvent* event) override {
        QFocusEvent seen(event->type(), ControlQt::SeenReason(*this, *event));
        Base::focusOutEvent(&seen);
        if (Owner() != nullptr) {
            ControlQt::FocusOut(*Owner(), seen);
        }
    }
    // Tab reaches KeyDown before the focus chain may take it. The mark of a key raised here
    // lasts only while the event is handled: the next key event may be made where this one was.
    bool event(QEvent* event) override {
        if (event->type() == QEvent::KeyPress && Owner() != nullptr) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
                if (ControlQt::KeyPress(*Owner(), *key)) {
                    key->accept();
                    return true;
                }
                mKeyRaised = key;
                const bool handled = Base::event(event);
                mKeyRaised = nullptr;
                return handled;
            }
        }
        return Base::event(event);
    }
    void keyPressEvent(QKeyEvent* event) override {
        if (RaiseKeyDown(*event)) {
            event->accept();
            return;
        }
        Base::keyPressEvent(event);
    }
    // Raises the control's key event unless event() has raised it already; true when used.
    bool RaiseKeyDown(const QKeyEvent& event) {
        const bool raised = &event == mKeyRaised;
        mKeyRaised = nullptr;
        return !raised && Owner() != nullptr && ControlQt::KeyPress(*Owner(), event);
    }

private:
    const QKeyEvent* mKeyRaised = nullptr;
};

// For the drawing side: the widget of a control.
inline QWidget* WidgetOf(const Control& control) {
    return ControlQt::WidgetOf(control);
}

}  // namespace platform
