/*
 * Ties a check box control to a Qt check box: a tick by the user and a call by the program both go
 * through Value. Value stores the state, ticks the widget and raises Action.
 */
#include "platform/desktop/CheckBox.h"

#include <QCheckBox>

#include "platform/desktop/ControlQt.h"
#include "platform/runtime/EventBoundary.h"

namespace platform {

namespace {
using CheckBoxWidget = ControlWidget<QCheckBox>;

CheckBoxWidget* Widget(const CheckBox& box) {
    return static_cast<CheckBoxWidget*>(ControlQt::WidgetOf(box));
}
}  // namespace

CheckBox::CheckBox() {
    auto* widget = ControlQt::Install(*this, new CheckBoxWidget());
    QObject::connect(widget, &QCheckBox::toggled, widget, [widget](bool ticked) {
        if (auto* box = static_cast<CheckBox*>(widget->Owner())) {
            box->Value(ticked);
        }
    });
}

CheckBox::~CheckBox() = default;

void CheckBox::Caption(const std::string& caption) {
    mCaption = caption;
    Widget(*this)->setText(QString::fromStdString(caption));
}

void CheckBox::Value(bool ticked) {
    // This check is what keeps Action to one call per change. setChecked emits toggled, which
    // calls Value again with the stored state and returns here.
    if (ticked == mValue) {
        return;
    }
    mValue = ticked;
    Widget(*this)->setChecked(ticked);
    EventBoundary::Run([this] { Event_Action(); });
}

}  // namespace platform
