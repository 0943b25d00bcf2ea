/*
 * Runs the modal sheet in which a password is typed twice or switched off, and answers only
 * through the memory block that the caller assigns with Password. Both fields share one change
 * handler: it calls CheckPassword to enable Accept, then updates the note under the fields. The
 * Off box disables the fields and checks again. Accept writes a removal or the typed text into the
 * buffer, Cancel writes empty text, and each then closes the sheet, so the next Instance builds a
 * new one. A buffer must be assigned before a button is pushed, because every write goes through
 * Buffer, which throws without one.
 */
#include "dialogs/SetupPassword.h"

#include <string>

#include "dialogs/PasswordBuffer.h"
#include "dialogs/PasswordMatch.h"
#include "platform/values/RuntimeException.h"
#include "platform/values/Text.h"

namespace dialogs {

namespace {

// Ties each field's byte cap to PasswordMatch::kKeptBytes. kRoom and KeptLess give that cap in
// words as 30, so if the constant changes, those texts must change with it.
constexpr int kFieldBytes = static_cast<int>(PasswordMatch::kKeptBytes);

// The resting text of StaticText6. EditPass_TextChange puts it back once neither field has dropped
// input. The accented letter takes two bytes in UTF-8, so it uses two places of the byte cap.
constexpr const char* kRoom =
    "At most 30 plain letters, digits or spaces; an accented letter such as \u00e9 takes the "
    "room of two.";

// What the person is told when a field keeps less than was typed into it, with how many
// characters (as the eye sees them) it keeps.
std::string KeptLess(const std::string& kept) {
    // n characters have n+1 boundaries when both ends are counted, so one is taken off. For
    // example, "é1" is three bytes, gives three boundaries and so a count of 2.
    const size_t count = platform::Text::CharacterBoundaries(kept).size() - 1;
    // Picks the wording from the count: 0 gives "none of your characters", 1 gives "only your
    // first character", 5 gives "only 5 of your characters".
    const std::string keeps = count == 0 ? "none of your characters"
                              : count == 1
                                  ? "only your first character"
                                  : "only " + std::to_string(count) + " of your characters";
    return "Not all you typed fits in a password's 30 bytes: it keeps " + keeps + ".";
}

// A function-local static that holds the dialog weakly. It does not keep a dialog alive, so once
// the last owner lets go, lock() returns null.
std::weak_ptr<SetupPassword>& OpenDialog() {
    static std::weak_ptr<SetupPassword> dialog;
    return dialog;
}

}  // namespace

std::shared_ptr<SetupPassword> SetupPassword::Instance() {
    // Only a dialog that still exists and is not closed is reused. A closed one that something
    // still holds is replaced, not shown again.
    if (auto dialog = OpenDialog().lock(); dialog && !dialog->IsClosed()) {
        return dialog;
    }
    // The new dialog is remembered weakly, so the next call within this use of the command returns
    // this same one.
    auto dialog = Make<SetupPassword>();
    OpenDialog() = dialog;
    return dialog;
}

// Without a close box, the only ways out are Accept and Cancel (Escape presses Cancel). Both write
// the buffer before closing.
void SetupPassword::Layout() {
    Title("Setup Password");
    SetSize(300, 324);
    Resizable(false);
    FrameKind(Frame::Sheet);
    CloseBox(false);
    MinimizeBox(false);
    MaximizeBox(false);
    WindowPlacement(Placement::MainScreen);
}

// The creation order differs from the tab order: the fields are 0 and 1, Accept 2, Cancel 3 and
// Off 4.
void SetupPassword::CreateControls() {
    mStaticText3 = AddControl<platform::Label>("StaticText3");
    mStaticText3->Bounds(20, 14, 260, 60);
    mStaticText3->Multiline(true);
    mStaticText3->Text(
        "You can password protect your the file.  Once it is set, you won't have access to the "
        "file without the password.");

    mStaticText1 = AddControl<platform::Label>("StaticText1");
    mStaticText1->Bounds(20, 85, 260, 20);
    mStaticText1->Text("Enter new password:");

    mEditPass = AddControl<platform::TextField>("EditPass");
    mEditPass->Bounds(50, 117, 200, 22);
    mEditPass->Password(true);
    // The cap is in bytes, not characters, which is why StaticText6 explains it.
    mEditPass->MaximumBytes(kFieldBytes);
    mEditPass->TabIndex(0);
    mEditPass->TextChange = [this] { EditPass_TextChange(); };

    mStaticText2 = AddControl<platform::Label>("StaticText2");
    mStaticText2->Bounds(20, 151, 260, 20);
    mStaticText2->Text("Confirm new password:");

    mEditConfirm = AddControl<platform::TextField>("EditConfirm");
    mEditConfirm->Bounds(50, 183, 200, 22);
    mEditConfirm->Password(true);
    mEditConfirm->MaximumBytes(kFieldBytes);
    mEditConfirm->TabIndex(1);
    // Shares the password field's handler, so the match is checked again whichever field changes.
    mEditConfirm->TextChange = [this] { EditPass_TextChange(); };

    // The fields stop at what the journal keeps, in bytes; a person counts letters.
    mStaticText6 = AddControl<platform::Label>("StaticText6");
    mStaticText6->Bounds(20, 209, 260, 28);
    mStaticText6->Multiline(true);
    mStaticText6->TextFont("SmallSystem");
    mStaticText6->TextAlign(platform::Label::Alignment::Center);
    mStaticText6->Text(kRoom);

    mStaticText4 = AddControl<platform::Label>("StaticText4");
    mStaticText4->Bounds(20, 241, 260, 20);
    mStaticText4->TextFont("SmallSystem");
    mStaticText4->TextAlign(platform::Label::Alignment::Center);
    mStaticText4->Text("NOTE: Click off to use no password.");

    // The file keeps the password as text beside entries that are not encrypted: nobody must
    // take it for encryption.
    mStaticText5 = AddControl<platform::Label>("StaticText5");
    mStaticText5->Bounds(20, 261, 260, 20);
    mStaticText5->TextFont("SmallSystem");
    mStaticText5->TextAlign(platform::Label::Alignment::Center);
    mStaticText5->Text("It does not encrypt the journal's entries.");

    mNoPasswordBox = AddControl<platform::CheckBox>("NoPasswordBox");
    mNoPasswordBox->Bounds(20, 284, 56, 20);
    mNoPasswordBox->Caption("Off");
    mNoPasswordBox->TabIndex(4);
    mNoPasswordBox->Action = [this] { NoPasswordBox_Action(); };

    mPushButton2 = AddControl<platform::PushButton>("PushButton2");
    mPushButton2->Bounds(88, 284, 90, 20);
    mPushButton2->Caption("Cancel");
    mPushButton2->Cancel(true);
    mPushButton2->TabIndex(3);
    mPushButton2->Action = [this] { PushButton2_Action(); };

    mAcceptBtn = AddControl<platform::PushButton>("AcceptBtn");
    mAcceptBtn->Bounds(190, 284, 90, 20);
    mAcceptBtn->Caption("Accept");
    mAcceptBtn->Default(true);
    // Starts disabled. Only CheckPassword enables it.
    mAcceptBtn->Enabled(false);
    mAcceptBtn->TabIndex(2);
    mAcceptBtn->Action = [this] { AcceptBtn_Action(); };
}

// A ticked Off box wins whatever the fields hold. Trimming only rejects a blank password. The
// untrimmed texts are compared, so "abc" and "abc" enable Accept, while "   " twice, or " a" and
// "a", do not.
void SetupPassword::CheckPassword() {
    if (mNoPasswordBox->Value()) {
        mAcceptBtn->Enabled(true);
        return;
    }
    const std::string password = mEditPass->Text();
    const std::string confirmation = mEditConfirm->Text();
    mAcceptBtn->Enabled(!platform::Text::Trim(password).empty() &&
                        !platform::Text::Trim(confirmation).empty() &&
                        platform::Text::Same(password, confirmation));
}

// CheckPassword runs first, so Accept matches the current text before the note changes. When both
// fields dropped input, the password field's count is the one shown.
void SetupPassword::EditPass_TextChange() {
    CheckPassword();
    // What was typed beyond the room is dropped where it went in, unseen behind the mask: the
    // person is told, or would set a password other than the one typed.
    if (mEditPass->KeptLessThanTyped()) {
        mStaticText6->Text(KeptLess(mEditPass->Text()));
    } else if (mEditConfirm->KeptLessThanTyped()) {
        mStaticText6->Text(KeptLess(mEditConfirm->Text()));
    } else {
        mStaticText6->Text(kRoom);
    }
}

// Unticking Off enables the fields again with the text they held before, and CheckPassword decides
// from that text.
void SetupPassword::NoPasswordBox_Action() {
    const bool off = mNoPasswordBox->Value();
    mEditPass->Enabled(!off);
    mEditConfirm->Enabled(!off);
    CheckPassword();
}

void SetupPassword::AcceptBtn_Action() {
    // A push from code reaches a disabled button too; an unconfirmed password is never set.
    if (!mAcceptBtn->Enabled()) {
        return;
    }
    // With Off ticked, whatever is in the fields is ignored and a removal is written.
    if (mNoPasswordBox->Value()) {
        PasswordBuffer::WriteRemoval(Buffer());
    } else {
        // The password field's text is stored exactly as typed, untrimmed. CheckPassword has
        // already required the confirmation to be the same.
        PasswordBuffer::WriteText(Buffer(), mEditPass->Text());
    }
    Close();
}

void SetupPassword::PushButton2_Action() {
    // Empty text is the "no change" answer. It differs from the removal that Accept writes when
    // Off is ticked.
    PasswordBuffer::WriteText(Buffer(), "");
    Close();
}

// Every button write goes through here, so a dialog shown without Password(buffer) throws instead
// of writing nowhere.
platform::MemoryBlock& SetupPassword::Buffer() const {
    if (!mPassword) {
        throw platform::NilObjectException("The password set-up has no password buffer.");
    }
    return *mPassword;
}

}  // namespace dialogs
