#include "platform/desktop/PushButton.h"

#include <QPushButton>

#include "platform/desktop/ControlQt.h"
#include "platform/runtime/EventBoundary.h"

namespace platform {

namespace {
QPushButton* Widget(const PushButton& button) {
    return static_cast<QPushButton*>(ControlQt::WidgetOf(button));
}
}  // namespace

PushButton::PushButton() {
    auto* widget = ControlQt::Install(*this, new ControlWidget<QPushButton>());
    widget->setAutoDefault(false);
    QObject::connect(widget, &QPushButton::clicked, widget, [widget] {
        if (auto* button = static_cast<PushButton*>(widget->Owner())) {
            button->Push();
        }
    });
}

PushButton::~PushButton() = default;

void PushButton::Caption(const std::string& caption) {
    mCaption = caption;
    Widget(*this)->setText(QString::fromStdString(caption));
}

void PushButton::Default(bool isDefault) {
    mDefault = isDefault;
    Widget(*this)->setDefault(isDefault);
}

void PushButton::Push() {
    EventBoundary::Run([this] { Event_Action(); });
}

}  // namespace platform
