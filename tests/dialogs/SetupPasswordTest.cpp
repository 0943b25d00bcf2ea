#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "blockfile/ExtensibleBlockManager.h"
#include "dialogs/PasswordBuffer.h"
#include "dialogs/PasswordWindow.h"
#include "dialogs/SetupPassword.h"
#include "journal/QLDocumentController.h"
#include "platform/desktop/Application.h"
#include "platform/desktop/EventSimulator.h"
#include "platform/desktop/Window.h"
#include "support/ControlPlace.h"
#include "support/InstalledApplication.h"
#include "support/ScriptedPresenter.h"
#include "support/TemporaryFolder.h"

namespace {

using dialogs::PasswordBuffer;
using dialogs::SetupPassword;
using platform::EventSimulator;
using testing_support::ControlPlace;
using Key = platform::EventSimulator::SpecialKey;
using journal::QLDocumentController;

SetupPassword& Dialog(platform::Window& window) {
    return dynamic_cast<SetupPassword&>(window);
}

class SetupPasswordTest : public ::testing::Test {
protected:
    // As in the program, the application keeps the open dialog between the command's two
    // calls of the accessor.
    SetupPasswordTest() : mFile(mFolder.Child("Journal.ql")) { mApplication->AutoQuit(false); }

    // The "Setup Password..." command: a new buffer, the dialog answered by action, and the
    // buffer read back into the document as the command reads it.
    void RunSetup(testing_support::ScriptedPresenter::WindowAction action,
                  QLDocumentController* document = nullptr) {
        mPresenter.AnswerWindow(std::move(action));
        mBuffer = blockfile::XBNewMemoryBlock(PasswordBuffer::kSize);
        SetupPassword::Instance()->Password(mBuffer);
        const auto dialog = SetupPassword::Instance();
        dialog->ShowModal();
        EXPECT_TRUE(dialog->IsClosed());
        if (document == nullptr) {
            return;
        }
        if (mBuffer->Size() == 1) {
            document->password("");
        } else if (const std::string text = mBuffer->CString(0); !text.empty()) {
            document->password(text);
        }
    }

    std::unique_ptr<QLDocumentController> NewJournal() const {
        auto document = std::make_unique<QLDocumentController>();
        EXPECT_TRUE(document->newFile(mFile));
        return document;
    }

    std::unique_ptr<QLDocumentController> Reopen() const {
        auto document = std::make_unique<QLDocumentController>();
        EXPECT_TRUE(document->openFile(mFile));
        return document;
    }

    // The open-document prompt: true when typed is accepted as the journal's password.
    bool PromptAccepts(const QLDocumentController& document, const std::string& typed) {
        mPresenter.AnswerWindow([&](platform::Window& window) {
            auto& prompt = dynamic_cast<dialogs::PasswordWindow&>(window);
            prompt.EditPassword()->Text(typed);
            prompt.PushButton1()->Push();
        });
        const auto buffer = blockfile::XBNewMemoryBlock(PasswordBuffer::kSize);
        const auto prompt = platform::Window::Make<dialogs::PasswordWindow>();
        prompt->Password(buffer);
        return prompt->DoCheckPassword() && buffer->CString(0) == document.password();
    }

    testing_support::InstalledApplication<> mApplication;
    testing_support::TemporaryFolder mFolder;
    platform::FolderItem mFile;
    testing_support::ScriptedPresenter mPresenter;
    platform::MemoryBlockRef mBuffer;
};

TEST_F(SetupPasswordTest, StartsEmptyWithAcceptDisabled) {
    const auto dialog = SetupPassword::Instance();
    EXPECT_EQ(SetupPassword::Instance(), dialog) << "the open dialog is the instance";
    EXPECT_EQ(dialog->Title(), "Setup Password");
    EXPECT_EQ(dialog->Width(), 300);
    EXPECT_EQ(dialog->Height(), 300);
    EXPECT_FALSE(dialog->Resizable());
    EXPECT_FALSE(dialog->CloseBox());
    EXPECT_FALSE(dialog->MaximizeBox());
    EXPECT_EQ(dialog->FrameKind(), platform::Window::Frame::Sheet);
    EXPECT_EQ(dialog->WindowPlacement(), platform::Window::Placement::MainScreen);
    EXPECT_FALSE(dialog->Visible());
    EXPECT_EQ(dialog->StaticText3()->Text(),
              "You can password protect your the file.  Once it is set, you won't have access "
              "to the file without the password.");
    EXPECT_TRUE(dialog->StaticText3()->Multiline());
    EXPECT_EQ(dialog->StaticText1()->Text(), "Enter new password:");
    EXPECT_EQ(dialog->StaticText2()->Text(), "Confirm new password:");
    EXPECT_EQ(dialog->StaticText4()->Text(), "NOTE: Click off to use no password.");
    EXPECT_EQ(dialog->StaticText4()->TextFont(), "SmallSystem");
    EXPECT_EQ(dialog->StaticText5()->Text(), "It does not encrypt the journal's entries.")
        << "nobody takes the password for encryption";
    EXPECT_FALSE(dialog->StaticText5()->Multiline());
    EXPECT_EQ(dialog->StaticText5()->TextFont(), "SmallSystem");
    EXPECT_EQ(dialog->NoPasswordBox()->Caption(), "Off");
    EXPECT_FALSE(dialog->NoPasswordBox()->Value());
    for (const auto& field : {dialog->EditPass(), dialog->EditConfirm()}) {
        EXPECT_TRUE(field->Password());
        EXPECT_EQ(field->MaximumCharacters(), 30);
        EXPECT_EQ(field->Text(), "");
        EXPECT_TRUE(field->Enabled());
    }
    EXPECT_EQ(dialog->AcceptBtn()->Caption(), "Accept");
    EXPECT_TRUE(dialog->AcceptBtn()->Default());
    EXPECT_FALSE(dialog->AcceptBtn()->Enabled());
    EXPECT_EQ(dialog->PushButton2()->Caption(), "Cancel");
    EXPECT_FALSE(dialog->PushButton2()->Default());
    EXPECT_FALSE(dialog->PushButton2()->Cancel()) << "Escape presses nothing here";
    ControlPlace::ExpectAll({{dialog->StaticText3(), 20, 14, 260, 60},
                             {dialog->StaticText1(), 20, 85, 260, 20},
                             {dialog->EditPass(), 50, 117, 200, 22},
                             {dialog->StaticText2(), 20, 151, 260, 20},
                             {dialog->EditConfirm(), 50, 183, 200, 22},
                             {dialog->StaticText4(), 20, 217, 260, 20},
                             {dialog->StaticText5(), 20, 237, 260, 20},
                             {dialog->NoPasswordBox(), 20, 260, 56, 20},
                             {dialog->PushButton2(), 88, 260, 90, 20},
                             {dialog->AcceptBtn(), 190, 260, 90, 20}});
    // Focus order: the two fields, Accept, Cancel, Off.
    EXPECT_LT(dialog->EditPass()->TabIndex(), dialog->EditConfirm()->TabIndex());
    EXPECT_LT(dialog->EditConfirm()->TabIndex(), dialog->AcceptBtn()->TabIndex());
    EXPECT_LT(dialog->AcceptBtn()->TabIndex(), dialog->PushButton2()->TabIndex());
    EXPECT_LT(dialog->PushButton2()->TabIndex(), dialog->NoPasswordBox()->TabIndex());
    dialog->Close();
    EXPECT_NE(SetupPassword::Instance(), dialog) << "a closed dialog is not reused";
    SetupPassword::Instance()->Close();
}

TEST_F(SetupPasswordTest, AcceptIsEnabledForTheSameNonBlankTextTwiceOrForOff) {
    const struct {
        std::string Password;
        std::string Confirmation;
        bool Off;
        bool Enabled;
    } cases[] = {
        {"", "", false, false},
        {"secret", "", false, false},
        {"", "secret", false, false},
        {"   ", "   ", false, false},
        {"\t ", "\t ", false, false},
        {"secret", "secret", false, true},
        {"secret", "secreT", false, false},
        {"secret", "secret ", false, false},
        {" two words ", " two words ", false, true},
        {"", "", true, true},
        {"secret", "other", true, true},
    };
    const auto dialog = SetupPassword::Instance();
    for (const auto& example : cases) {
        SCOPED_TRACE("'" + example.Password + "' / '" + example.Confirmation + "'");
        dialog->NoPasswordBox()->Value(false);
        dialog->EditPass()->Text(example.Password);
        dialog->EditConfirm()->Text(example.Confirmation);
        dialog->NoPasswordBox()->Value(example.Off);
        EXPECT_EQ(dialog->AcceptBtn()->Enabled(), example.Enabled);
        EXPECT_EQ(dialog->EditPass()->Enabled(), !example.Off);
        EXPECT_EQ(dialog->EditConfirm()->Enabled(), !example.Off);
    }
    dialog->Close();
}

TEST_F(SetupPasswordTest, ASetPasswordIsHeldByTheDocumentAndAskedForAfterASaveAndAFreshOpen) {
    auto document = NewJournal();
    RunSetup(
        [](platform::Window& window) {
            EventSimulator::Type(*Dialog(window).EditPass(), " open sesame ");
            EventSimulator::Type(*Dialog(window).EditConfirm(), " open sesame ");
            EventSimulator::Key(*Dialog(window).EditConfirm(), Key::Return);
            EXPECT_TRUE(window.IsClosed()) << "Return pushed Accept";
        },
        document.get());
    EXPECT_EQ(mBuffer->Size(), 31);
    EXPECT_EQ(mBuffer->CString(0), " open sesame ") << "blanks are part of the password";
    EXPECT_EQ(document->password(), " open sesame ");
    EXPECT_TRUE(document->passwordProtect());

    ASSERT_TRUE(document->saveToFile());
    document.reset();
    const auto reopened = Reopen();
    EXPECT_TRUE(reopened->passwordProtect());
    EXPECT_FALSE(PromptAccepts(*reopened, "open sesame"));
    EXPECT_TRUE(PromptAccepts(*reopened, " open sesame "));
}

TEST_F(SetupPasswordTest, OffRemovesThePasswordAndCancelChangesNothing) {
    auto document = NewJournal();
    document->password("old one");

    RunSetup(
        [](platform::Window& window) {
            Dialog(window).EditPass()->Text("new one");
            Dialog(window).EditConfirm()->Text("new one");
            Dialog(window).PushButton2()->Push();
        },
        document.get());
    EXPECT_EQ(mBuffer->Size(), 31);
    EXPECT_EQ(mBuffer->CString(0), "");
    EXPECT_EQ(document->password(), "old one");

    RunSetup(
        [](platform::Window& window) {
            EventSimulator::Click(*Dialog(window).NoPasswordBox(), 5, 10);
            EXPECT_TRUE(Dialog(window).AcceptBtn()->Enabled());
            EXPECT_FALSE(Dialog(window).EditPass()->Enabled());
            Dialog(window).AcceptBtn()->Push();
        },
        document.get());
    EXPECT_EQ(mBuffer->Size(), 1) << "a one-byte buffer means: no password";
    EXPECT_EQ(mBuffer->UInt8Value(0), 0);
    EXPECT_FALSE(document->passwordProtect());

    ASSERT_TRUE(document->saveToFile());
    document.reset();
    EXPECT_FALSE(Reopen()->passwordProtect());
}

TEST_F(SetupPasswordTest, AMismatchKeepsAcceptDisabledAndNeitherReturnNorEscapeEndsTheDialog) {
    RunSetup([](platform::Window& window) {
        SetupPassword& dialog = Dialog(window);
        EventSimulator::Type(*dialog.EditPass(), "secret");
        EventSimulator::Type(*dialog.EditConfirm(), "secrets");
        EXPECT_FALSE(dialog.AcceptBtn()->Enabled());
        EventSimulator::Key(*dialog.EditConfirm(), Key::Return);
        EventSimulator::Key(window, Key::Escape);
        dialog.AcceptBtn()->Push();
        EXPECT_FALSE(window.IsClosed());

        // Off and back: the texts stay, and Accept follows them again at once.
        dialog.NoPasswordBox()->Value(true);
        EXPECT_TRUE(dialog.AcceptBtn()->Enabled());
        dialog.NoPasswordBox()->Value(false);
        EXPECT_EQ(dialog.EditPass()->Text(), "secret");
        EXPECT_FALSE(dialog.AcceptBtn()->Enabled());
        EventSimulator::Key(*dialog.EditConfirm(), Key::Backspace);
        EXPECT_TRUE(dialog.AcceptBtn()->Enabled());
        dialog.PushButton2()->Push();
    });
    EXPECT_EQ(mBuffer->CString(0), "");
}

TEST_F(SetupPasswordTest, LongPasswordsStayWithinTheBufferAndCanBeTypedBack) {
    // Thirty characters of two bytes each: the fields take them all, the buffer and the journal
    // keep the first thirty bytes, and the prompt cuts what is typed the same way.
    std::string accented;
    for (int i = 0; i < 30; ++i) {
        accented += "\xC3\xA9";
    }
    auto document = NewJournal();
    RunSetup(
        [&](platform::Window& window) {
            EventSimulator::Type(*Dialog(window).EditPass(), std::string(35, 'x'));
            EXPECT_EQ(Dialog(window).EditPass()->Text(), std::string(30, 'x'))
                << "the field refuses typing beyond 30 characters";
            Dialog(window).EditPass()->Text(accented);
            Dialog(window).EditConfirm()->Text(accented);
            Dialog(window).AcceptBtn()->Push();
        },
        document.get());
    EXPECT_EQ(mBuffer->Size(), 31);
    EXPECT_EQ(mBuffer->CString(0), accented.substr(0, 30));
    EXPECT_EQ(mBuffer->UInt8Value(30), 0);
    EXPECT_EQ(document->password(), accented.substr(0, 30));
    ASSERT_TRUE(document->saveToFile());
    document.reset();
    EXPECT_TRUE(PromptAccepts(*Reopen(), accented));
}

TEST(PasswordBuffer, NeverWritesPastTheBuffer) {
    const struct {
        int64_t Size;
        std::string Text;
        std::string Written;
    } cases[] = {
        {31, "abc", "abc"},
        {31, std::string(31, 'a'), std::string(30, 'a')},
        {31, std::string(29, 'b') + "\xE2\x82\xAC", std::string(29, 'b')},
        {4, "abcdef", "abc"},
        {1, "abc", ""},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.Text);
        platform::MemoryBlock buffer(example.Size);
        buffer.SetUInt8Value(example.Size - 1, 0x55);
        dialogs::PasswordBuffer::WriteText(buffer, example.Text);
        EXPECT_EQ(buffer.Size(), example.Size);
        EXPECT_EQ(buffer.CString(0), example.Written);
    }
    platform::MemoryBlock empty(0);
    dialogs::PasswordBuffer::WriteText(empty, "abc");
    EXPECT_EQ(empty.Size(), 0);
}

}  // namespace
