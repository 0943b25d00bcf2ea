#pragma once

#include <string>

#include "platform/desktop/Control.h"
#include "platform/runtime/Handler.h"

namespace platform {

// A ticked or unticked box with a caption. Action follows every change of Value, the user's and
// the program's alike, before the setter returns.
class CheckBox : public Control {
public:
    CheckBox();
    ~CheckBox() override;

    const std::string& Caption() const { return mCaption; }
    void Caption(const std::string& caption);
    bool Value() const { return mValue; }
    void Value(bool ticked);

    Handler<void()> Action;

    virtual void Event_Action() { Action(); }

private:
    std::string mCaption;
    bool mValue = false;
};

}  // namespace platform
