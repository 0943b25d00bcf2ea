#pragma once

#include <memory>

#include "platform/desktop/CheckBox.h"
#include "platform/desktop/Label.h"
#include "platform/desktop/PushButton.h"
#include "platform/desktop/TextField.h"
#include "platform/desktop/Window.h"
#include "platform/values/MemoryBlock.h"

namespace dialogs {

// The dialog in which the user sets the journal's password, typed twice, or switches it off. It
// never touches the document: it answers in the caller's password buffer (see PasswordBuffer),
// and the caller stores or removes the password.
//
//   auto buffer = blockfile::XBNewMemoryBlock(PasswordBuffer::kSize);
//   SetupPassword::Instance()->Password(buffer);
//   SetupPassword::Instance()->ShowModal();
//   size 1: remove the password; else a non-empty CString(0) is the new one; else no change.
class SetupPassword : public platform::Window {
public:
    // The open dialog, or a new one. Accept and Cancel (also Escape) close it, so each use of the
    // command gets a fresh dialog with empty fields.
    static std::shared_ptr<SetupPassword> Instance();

    platform::MemoryBlockRef Password() const { return mPassword; }
    void Password(platform::MemoryBlockRef buffer) { mPassword = std::move(buffer); }

    std::shared_ptr<platform::Label> StaticText1() const { return mStaticText1; }
    std::shared_ptr<platform::TextField> EditPass() const { return mEditPass; }
    std::shared_ptr<platform::Label> StaticText2() const { return mStaticText2; }
    std::shared_ptr<platform::TextField> EditConfirm() const { return mEditConfirm; }
    std::shared_ptr<platform::PushButton> AcceptBtn() const { return mAcceptBtn; }
    std::shared_ptr<platform::PushButton> PushButton2() const { return mPushButton2; }
    std::shared_ptr<platform::Label> StaticText3() const { return mStaticText3; }
    std::shared_ptr<platform::CheckBox> NoPasswordBox() const { return mNoPasswordBox; }
    std::shared_ptr<platform::Label> StaticText4() const { return mStaticText4; }
    // One line saying that the password is no encryption.
    std::shared_ptr<platform::Label> StaticText5() const { return mStaticText5; }
    // Under the fields: how long a password can be, in letters; or, while a field keeps less than
    // was typed into it, how many of the characters typed it keeps.
    std::shared_ptr<platform::Label> StaticText6() const { return mStaticText6; }

    // Enables Accept when "Off" is ticked, or when both fields hold the same text and it is not
    // blank.
    void CheckPassword();

protected:
    void Layout() override;
    void CreateControls() override;

private:
    // Either field's text changed.
    void EditPass_TextChange();
    // Each raises NilObjectException when no buffer was assigned.
    void AcceptBtn_Action();
    void PushButton2_Action();
    void NoPasswordBox_Action();
    platform::MemoryBlock& Buffer() const;

    platform::MemoryBlockRef mPassword;
    std::shared_ptr<platform::Label> mStaticText3;
    std::shared_ptr<platform::Label> mStaticText1;
    std::shared_ptr<platform::TextField> mEditPass;
    std::shared_ptr<platform::Label> mStaticText2;
    std::shared_ptr<platform::TextField> mEditConfirm;
    std::shared_ptr<platform::Label> mStaticText4;
    std::shared_ptr<platform::Label> mStaticText5;
    std::shared_ptr<platform::Label> mStaticText6;
    std::shared_ptr<platform::CheckBox> mNoPasswordBox;
    std::shared_ptr<platform::PushButton> mPushButton2;
    std::shared_ptr<platform::PushButton> mAcceptBtn;
};

}  // namespace dialogs
