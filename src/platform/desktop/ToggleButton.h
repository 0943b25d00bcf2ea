#pragma once

#include <string>

#include "platform/desktop/Control.h"
#include "platform/runtime/Handler.h"

namespace platform {

// A button that stays down or up; each click flips it. Action comes only from the user's click,
// after the flip; setting Value from code raises nothing. It takes no keyboard focus.
class ToggleButton : public Control {
public:
    ToggleButton();
    ~ToggleButton() override;

    const std::string& Caption() const { return mCaption; }
    void Caption(const std::string& caption);
    // True while down.
    bool Value() const { return mValue; }
    void Value(bool down);

    Handler<void()> Action;

    virtual void Event_Action() { Action(); }

private:
    friend class ToggleButtonQt;

    std::string mCaption;
    bool mValue = false;
};

}  // namespace platform
