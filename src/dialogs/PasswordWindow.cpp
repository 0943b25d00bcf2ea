/*
 * Builds and runs the password prompt. The frame has no close, minimise or maximise box, so Accept
 * and Cancel (Escape, as the cancel button) are the only ways to close it. Both button actions set
 * mResult and then close the window. DoCheckPassword returns mResult once the modal loop ends.
 */
#include "dialogs/PasswordWindow.h"

#include "dialogs/PasswordBuffer.h"
#include "platform/values/RuntimeException.h"

namespace dialogs {

void PasswordWindow::Layout() {
    Title("Quillory Password");
    SetSize(388, 200);
    Resizable(false);
    FrameKind(Frame::MovableModal);
    CloseBox(false);
    MinimizeBox(false);
    MaximizeBox(false);
    WindowPlacement(Placement::MainScreen);
}

void PasswordWindow::CreateControls() {
    mCanvas1 = AddControl<platform::Canvas>("Canvas1");
    mCanvas1->Bounds(20, 14, 64, 64);
    mCanvas1->AcceptFocus(false);

    mMessageField = AddControl<platform::Label>("MessageField");
    mMessageField->Bounds(96, 14, 272, 20);
    mMessageField->Text("Enter the password to access this file.");

    mEditPassword = AddControl<platform::TextField>("EditPassword");
    mEditPassword->Bounds(125, 80, 200, 22);
    mEditPassword->Password(true);
    // 0 puts no limit on typing, so text longer than the 30 bytes a journal keeps still reaches
    // WriteTyped whole.
    mEditPassword->MaximumCharacters(0);
    mEditPassword->TabIndex(2);

    mPushButton2 = AddControl<platform::PushButton>("PushButton2");
    mPushButton2->Bounds(176, 160, 90, 20);
    mPushButton2->Caption("Cancel");
    mPushButton2->Cancel(true);
    mPushButton2->TabIndex(1);
    mPushButton2->Action = [this] { PushButton2_Action(); };

    mPushButton1 = AddControl<platform::PushButton>("PushButton1");
    mPushButton1->Bounds(278, 160, 90, 20);
    mPushButton1->Caption("Accept");
    mPushButton1->Default(true);
    mPushButton1->TabIndex(0);
    mPushButton1->Action = [this] { PushButton1_Action(); };
}

bool PasswordWindow::DoCheckPassword() {
    // The user types first thing.
    mEditPassword->SetFocus();
    // ShowModal returns once an action has called Close, so mResult is settled by then; until
    // Accept runs it keeps its false.
    ShowModal();
    return mResult;
}

void PasswordWindow::PushButton1_Action() {
    // The check comes before mResult is set, so a missing buffer never leaves a true result.
    if (!mPassword) {
        throw platform::NilObjectException("The password prompt has no password buffer.");
    }
    mResult = true;
    // WriteTyped is used, not WriteText: the typed text is never cut, and a buffer too small for
    // it is grown first.
    PasswordBuffer::WriteTyped(*mPassword, mEditPassword->Text());
    Close();
}

void PasswordWindow::PushButton2_Action() {
    mResult = false;
    Close();
}

}  // namespace dialogs
