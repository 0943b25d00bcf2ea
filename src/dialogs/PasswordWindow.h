#pragma once

#include <memory>

#include "platform/desktop/Canvas.h"
#include "platform/desktop/Label.h"
#include "platform/desktop/PushButton.h"
#include "platform/desktop/TextField.h"
#include "platform/desktop/Window.h"
#include "platform/values/MemoryBlock.h"

namespace dialogs {

// The modal prompt for a protected journal's password, one window per attempt. Accept writes
// the typed text into the caller's password buffer; it compares nothing itself.
class PasswordWindow : public platform::Window {
public:
    // The caller's buffer (31 zero bytes), assigned before DoCheckPassword.
    platform::MemoryBlockRef Password() const { return mPassword; }
    void Password(platform::MemoryBlockRef buffer) { mPassword = std::move(buffer); }

    // Shows the prompt modally. True when Accept closed it: the buffer then holds the whole typed
    // text as a NUL-terminated string at offset 0, grown for a text longer than its 30 bytes, so
    // that what was typed is compared as it was typed. False for Cancel or Escape, with the
    // buffer untouched.
    bool DoCheckPassword();

    std::shared_ptr<platform::PushButton> PushButton1() const { return mPushButton1; }
    std::shared_ptr<platform::PushButton> PushButton2() const { return mPushButton2; }
    std::shared_ptr<platform::Label> MessageField() const { return mMessageField; }
    std::shared_ptr<platform::TextField> EditPassword() const { return mEditPassword; }
    std::shared_ptr<platform::Canvas> Canvas1() const { return mCanvas1; }

protected:
    void Layout() override;
    void CreateControls() override;

private:
    // Accept; NilObjectException when no buffer was assigned.
    void PushButton1_Action();
    // Cancel.
    void PushButton2_Action();

    platform::MemoryBlockRef mPassword;
    bool mResult = false;
    std::shared_ptr<platform::Canvas> mCanvas1;
    std::shared_ptr<platform::Label> mMessageField;
    std::shared_ptr<platform::TextField> mEditPassword;
    std::shared_ptr<platform::PushButton> mPushButton2;
    std::shared_ptr<platform::PushButton> mPushButton1;
};

}  // namespace dialogs
