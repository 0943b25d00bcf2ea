#include "platform/desktop/PushButton.h"

#include <QPainter>
#include <QPen>
#include <QPushButton>

#include "platform/desktop/ControlQt.h"
#include "platform/runtime/EventBoundary.h"

namespace platform {

namespace {

// A push button that marks the focus itself. The desktop's style may draw the focus only when it
// came from the keyboard, and draws it as the frame the default button always wears: on the
// default button the focus could not be seen.
class PushButtonWidget : public ControlWidget<QPushButton> {
protected:
    void paintEvent(QPaintEvent* event) override {
        ControlWidget<QPushButton>::paintEvent(event);
        if (!hasFocus()) {
            return;
        }
        constexpr int kInset = 3;
        QPainter painter(this);
        QPen pen(palette().color(QPalette::ButtonText));
        pen.setStyle(Qt::DotLine);
        pen.setCosmetic(true);
        painter.setPen(pen);
        painter.drawRect(rect().adjusted(kInset, kInset, -kInset - 1, -kInset - 1));
    }
};

QPushButton* Widget(const PushButton& button) {
    return static_cast<QPushButton*>(ControlQt::WidgetOf(button));
}

}  // namespace

PushButton::PushButton() {
    auto* widget = ControlQt::Install(*this, new PushButtonWidget());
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
