#pragma once

#include <string>

#include "platform/desktop/Control.h"
#include "platform/runtime/Handler.h"

namespace platform {

// A button that acts when clicked. The window's default button is pushed by Return and keypad
// Enter, its cancel button by Escape.
class PushButton : public Control {
public:
    PushButton();
    ~PushButton() override;

    const std::string& Caption() const { return mCaption; }
    void Caption(const std::string& caption);
    bool Default() const { return mDefault; }
    void Default(bool isDefault);
    bool Cancel() const { return mCancel; }
    void Cancel(bool isCancel) { mCancel = isCancel; }

    // Acts as a click does: raises Action.
    void Push();

    Handler<void()> Action;

    virtual void Event_Action() { Action(); }

private:
    std::string mCaption;
    bool mDefault = false;
    bool mCancel = false;
};

}  // namespace platform
