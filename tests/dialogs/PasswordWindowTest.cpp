/*
 * Checks PasswordWindow's fixed layout, and what DoCheckPassword returns and writes into the
 * memory block it is given. Each Attempt makes a fresh window and a fresh 31-byte buffer, scripts
 * the ScriptedPresenter to act on the window once it is shown, and reports whether the prompt was
 * accepted. Accepting stores the typed text NUL-terminated, growing the buffer when the text needs
 * more room. Cancelling leaves the buffer as it was made.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "blockfile/ExtensibleBlockManager.h"
#include "dialogs/PasswordWindow.h"
#include "platform/desktop/EventSimulator.h"
#include "platform/desktop/TextField.h"
#include "platform/desktop/Window.h"
#include "support/ControlPlace.h"
#include "support/ScriptedPresenter.h"

namespace {

using dialogs::PasswordWindow;
using platform::EventSimulator;
using testing_support::ControlPlace;
using Key = platform::EventSimulator::SpecialKey;

// The presenter hands each action a plain Window. The reference dynamic_cast throws std::bad_cast
// if that window is not a PasswordWindow.
PasswordWindow& Prompt(platform::Window& window) {
    return dynamic_cast<PasswordWindow&>(window);
}

class PasswordWindowTest : public ::testing::Test {
protected:
    // One attempt: a new window and a new 31-byte buffer, answered by action.
    bool Attempt(testing_support::ScriptedPresenter::WindowAction action) {
        // The answer is set before DoCheckPassword, so it is ready when the window is shown.
        mPresenter.AnswerWindow(std::move(action));
        mBuffer = blockfile::XBNewMemoryBlock(31);
        const auto window = platform::Window::Make<PasswordWindow>();
        window->Password(mBuffer);
        const bool accepted = window->DoCheckPassword();
        // The window must end up closed however the attempt ended.
        EXPECT_TRUE(window->IsClosed());
        return accepted;
    }

    testing_support::ScriptedPresenter mPresenter;
    platform::MemoryBlockRef mBuffer;
};

TEST_F(PasswordWindowTest, IsTheModalPromptOfItsLayout) {
    const auto window = platform::Window::Make<PasswordWindow>();
    EXPECT_EQ(window->Title(), "Quillory Password");
    EXPECT_EQ(window->Width(), 388);
    EXPECT_EQ(window->Height(), 200);
    EXPECT_FALSE(window->Resizable());
    EXPECT_FALSE(window->CloseBox());
    EXPECT_EQ(window->FrameKind(), platform::Window::Frame::MovableModal);
    EXPECT_EQ(window->WindowPlacement(), platform::Window::Placement::MainScreen) << "centred";
    EXPECT_FALSE(window->Visible());
    EXPECT_EQ(window->MessageField()->Text(), "Enter the password to access this file.");
    EXPECT_TRUE(window->EditPassword()->Password()) << "typed characters are masked";
    EXPECT_EQ(window->EditPassword()->MaximumCharacters(), 0);
    EXPECT_EQ(window->EditPassword()->Text(), "");
    EXPECT_EQ(window->PushButton1()->Caption(), "Accept");
    EXPECT_TRUE(window->PushButton1()->Default());
    EXPECT_EQ(window->PushButton2()->Caption(), "Cancel");
    EXPECT_TRUE(window->PushButton2()->Cancel());
    ControlPlace::ExpectAll({{window->Canvas1(), 20, 14, 64, 64},
                             {window->MessageField(), 96, 14, 272, 20},
                             {window->EditPassword(), 125, 80, 200, 22},
                             {window->PushButton2(), 176, 160, 90, 20},
                             {window->PushButton1(), 278, 160, 90, 20}});
    EXPECT_FALSE(window->Canvas1()->AcceptFocus());
    // Tab order runs Accept, then Cancel, then the password field.
    EXPECT_LT(window->PushButton1()->TabIndex(), window->PushButton2()->TabIndex());
    EXPECT_LT(window->PushButton2()->TabIndex(), window->EditPassword()->TabIndex());
    window->Close();
}

TEST_F(PasswordWindowTest, AcceptWritesTheTypedTextNulTerminatedAndCancelLeavesTheBuffer) {
    EXPECT_TRUE(Attempt([](platform::Window& window) {
        EventSimulator::Type(*Prompt(window).EditPassword(), " open sesame ");
        // Return triggers the default Accept button.
        EventSimulator::Key(*Prompt(window).EditPassword(), Key::Return);
    }));
    // A text that fits leaves the buffer at 31 bytes.
    EXPECT_EQ(mBuffer->CString(0), " open sesame ") << "blanks are part of the password";
    EXPECT_EQ(mBuffer->Size(), 31);

    EXPECT_FALSE(Attempt([](platform::Window& window) {
        Prompt(window).EditPassword()->Text("typed, then cancelled");
        Prompt(window).PushButton2()->Push();
    }));
    // Each attempt makes a new buffer, so all zeros shows that Cancel wrote nothing.
    EXPECT_EQ(mBuffer->ToString(), std::string(31, '\0'));

    EXPECT_FALSE(Attempt([](platform::Window& window) {
        Prompt(window).EditPassword()->Text("typed, then escaped");
        // Escape ends the prompt as Cancel does.
        EventSimulator::Key(window, Key::Escape);
    }));
    EXPECT_EQ(mBuffer->ToString(), std::string(31, '\0'));

    EXPECT_TRUE(Attempt([](platform::Window& window) { Prompt(window).PushButton1()->Push(); }));
    // Accepting an empty field still returns true and stores only the terminating NUL.
    EXPECT_EQ(mBuffer->CString(0), "") << "an empty field is accepted as the empty text";
}

// What was typed reaches the caller whole, to be compared as it was typed: a longer text grows
// the buffer instead of being cut to a text that might match.
TEST_F(PasswordWindowTest, TheWholeTypedTextReachesTheCallerUncut) {
    const struct {
        std::string Typed;
        int64_t Size;
    } cases[] = {
        {std::string(30, 'a'), 31},
        {std::string(40, 'b'), 41},
        {std::string(29, 'c') + "\xC3\xA9", 32},
        {"\u00C4pfel Birnen \u00D6l \u00DCbermut Gr\u00FCtze", 35},
        {"\xE2\x82\xAC", 31},
    };
    // Expected sizes are the UTF-8 byte count plus the NUL, but never under 31. Thirty a's give
    // 31, and forty b's grow the buffer to 41. Twenty-nine c's plus the 2-byte é give 32. The
    // umlaut text has 30 characters, four of them 2 bytes, so 34 + 1 = 35. The 3-byte euro sign
    // fits in 31.
    for (const auto& example : cases) {
        SCOPED_TRACE(example.Typed);
        EXPECT_TRUE(Attempt([&](platform::Window& window) {
            Prompt(window).EditPassword()->Text(example.Typed);
            Prompt(window).PushButton1()->Push();
        }));
        EXPECT_EQ(mBuffer->CString(0), example.Typed);
        EXPECT_EQ(mBuffer->Size(), example.Size);
    }
}

TEST_F(PasswordWindowTest, StarsTypedOverASelectionReachTheCallerAsTyped) {
    EXPECT_TRUE(Attempt([](platform::Window& window) {
        platform::TextField& field = *Prompt(window).EditPassword();
        EventSimulator::Type(field, "ab");
        field.SelectAll();
        // Typing replaces the selected "ab". The asterisk is stored as an ordinary character.
        EventSimulator::Type(field, "*x");
        EventSimulator::Key(field, Key::Return);
    }));
    EXPECT_EQ(mBuffer->CString(0), "*x");
}

TEST_F(PasswordWindowTest, EachAttemptStartsWithAnEmptyField) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        // The field is empty at the start even after an earlier attempt accepted "wrong". The
        // window returns true for any accepted text and does not judge it.
        EXPECT_TRUE(Attempt([](platform::Window& window) {
            EXPECT_EQ(Prompt(window).EditPassword()->Text(), "");
            Prompt(window).EditPassword()->Text("wrong");
            Prompt(window).PushButton1()->Push();
        }));
    }
}

}  // namespace
