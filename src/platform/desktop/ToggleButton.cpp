/*
 * Backs ToggleButton with a checkable QPushButton made in the constructor and installed through
 * ControlQt. A click stores the new state in the owning control, then raises Action through
 * EventBoundary. The setters keep the value in the control's own field and pass it to the widget.
 * setChecked does not emit clicked, so setting Value from code raises no Action.
 */
#include "platform/desktop/ToggleButton.h"

#include <QPushButton>

#include "platform/desktop/ControlQt.h"
#include "platform/runtime/EventBoundary.h"

namespace platform {

class ToggleButtonQt : public ControlWidget<QPushButton> {
public:
    ToggleButtonQt() {
        setCheckable(true);
        setAutoDefault(false);
        QObject::connect(this, &QPushButton::clicked, this, [this](bool down) {
            if (auto* button = static_cast<ToggleButton*>(Owner())) {
                // The state is stored before Action runs, so a handler that reads Value sees the
                // new state.
                button->mValue = down;
                EventBoundary::Run([button] { button->Event_Action(); });
            }
        });
    }

    static ToggleButtonQt* Of(const ToggleButton& button) {
        return static_cast<ToggleButtonQt*>(ControlQt::WidgetOf(button));
    }
};

ToggleButton::ToggleButton() {
    ControlQt::Install(*this, new ToggleButtonQt());
    AcceptFocus(false);
}

ToggleButton::~ToggleButton() = default;

void ToggleButton::Caption(const std::string& caption) {
    mCaption = caption;
    ToggleButtonQt::Of(*this)->setText(QString::fromStdString(caption));
}

void ToggleButton::Value(bool down) {
    mValue = down;
    ToggleButtonQt::Of(*this)->setChecked(down);
}

}  // namespace platform
