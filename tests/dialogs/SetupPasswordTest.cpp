/*
 * Tests the "Setup Password" dialog and what it leaves for a journal: its starting layout and
 * controls, when Accept is enabled, and how a typed, cancelled or "Off" answer reaches a document,
 * a saved file and the password prompt shown on reopening. Before each modal window the fixture
 * queues a scripted action on a ScriptedPresenter, and that action drives the window's controls.
 * RunSetup queues the action, hands a fresh buffer to the dialog, shows it modally and copies the
 * buffer into a document the way the command does. PromptAccepts does the same for the open-time
 * PasswordWindow and then asks PasswordMatch. Separate tests cover PasswordMatch's refusal text
 * and PasswordBuffer's bounded writes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "blockfile/ExtensibleBlockManager.h"
#include "dialogs/PasswordBuffer.h"
#include "dialogs/PasswordMatch.h"
#include "dialogs/PasswordWindow.h"
#include "dialogs/SetupPassword.h"
#include "journal/QLDocumentController.h"
#include "platform/desktop/Application.h"
#include "platform/desktop/EventSimulator.h"
#include "platform/desktop/TextField.h"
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

// A reference dynamic_cast throws std::bad_cast when the window is not the dialog, so a test fails
// instead of driving the wrong window's controls.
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
        // The answer is queued first because ShowModal below is where the dialog is up to be
        // answered.
        mPresenter.AnswerWindow(std::move(action));
        // Each run gets a new kSize-byte block, so a buffer that "Off" shrank to one byte in an
        // earlier run never carries over; the tests read the result back through mBuffer.
        mBuffer = blockfile::XBNewMemoryBlock(PasswordBuffer::kSize);
        // Password goes to one Instance() call and ShowModal to the next; both reach the same
        // window because the open dialog stays the instance until it is closed.
        SetupPassword::Instance()->Password(mBuffer);
        const auto dialog = SetupPassword::Instance();
        dialog->ShowModal();
        EXPECT_TRUE(dialog->IsClosed());
        if (document == nullptr) {
            return;
        }
        // Three outcomes: a one-byte buffer means Off and clears the password; a non-empty C
        // string is the new password; an empty string in the full buffer (Cancel) leaves the
        // document alone. For example, after Cancel Size() is 31 and CString(0) is "", so neither
        // branch changes anything.
        if (mBuffer->Size() == 1) {
            document->password("");
        } else if (const std::string text = mBuffer->CString(0); !text.empty()) {
            document->password(text);
        }
    }

    // NewJournal creates mFile afresh and Reopen opens what was last saved; a failure is recorded,
    // but the document is still returned.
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
        // The prompt is answered by typing typed into its password field and pushing its first
        // button; typed is captured by reference, so the queued action is only good while this
        // call is under way.
        mPresenter.AnswerWindow([&](platform::Window& window) {
            auto& prompt = dynamic_cast<dialogs::PasswordWindow&>(window);
            prompt.EditPassword()->Text(typed);
            prompt.PushButton1()->Push();
        });
        const auto buffer = blockfile::XBNewMemoryBlock(PasswordBuffer::kSize);
        const auto prompt = platform::Window::Make<dialogs::PasswordWindow>();
        prompt->Password(buffer);
        // Both must hold: the prompt's own check, and PasswordMatch::Opens on the text the prompt
        // wrote into the buffer against the document's stored password; && skips Opens when the
        // check fails.
        return prompt->DoCheckPassword() &&
               dialogs::PasswordMatch::Opens(buffer->CString(0), document.password());
    }

    // Order matters: mFolder is declared before mFile, whose initializer calls mFolder.Child, and
    // mApplication is built before both. mBuffer keeps the buffer of the last RunSetup for the
    // tests' checks.
    testing_support::InstalledApplication<> mApplication;
    testing_support::TemporaryFolder mFolder;
    platform::FolderItem mFile;
    testing_support::ScriptedPresenter mPresenter;
    platform::MemoryBlockRef mBuffer;
};

// Checks the dialog before anything is typed: frame, texts, control places and focus order; Accept
// starts disabled because both fields are empty.
TEST_F(SetupPasswordTest, StartsEmptyWithAcceptDisabled) {
    const auto dialog = SetupPassword::Instance();
    EXPECT_EQ(SetupPassword::Instance(), dialog) << "the open dialog is the instance";
    EXPECT_EQ(dialog->Title(), "Setup Password");
    EXPECT_EQ(dialog->Width(), 300);
    // The bottom row sits at y 284 with height 20, so it ends at 304, inside the 324-pixel height.
    EXPECT_EQ(dialog->Height(), 324);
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
    EXPECT_EQ(dialog->StaticText6()->Text(),
              "At most 30 plain letters, digits or spaces; an accented letter such as \u00e9 "
              "takes the room of two.")
        << "the limit in words a person counts in";
    EXPECT_EQ(dialog->StaticText5()->TextFont(), "SmallSystem");
    EXPECT_EQ(dialog->NoPasswordBox()->Caption(), "Off");
    EXPECT_FALSE(dialog->NoPasswordBox()->Value());
    for (const auto& field : {dialog->EditPass(), dialog->EditConfirm()}) {
        EXPECT_TRUE(field->Password());
        // 30 is one less than PasswordBuffer::kSize (31, as the tests below show), which leaves
        // the last byte for the terminating zero.
        EXPECT_EQ(field->MaximumBytes(), 30) << "what the journal keeps, in whole characters";
        EXPECT_EQ(field->Text(), "");
        EXPECT_TRUE(field->Enabled());
    }
    EXPECT_EQ(dialog->AcceptBtn()->Caption(), "Accept");
    EXPECT_TRUE(dialog->AcceptBtn()->Default());
    EXPECT_FALSE(dialog->AcceptBtn()->Enabled());
    EXPECT_EQ(dialog->PushButton2()->Caption(), "Cancel");
    EXPECT_FALSE(dialog->PushButton2()->Default());
    EXPECT_TRUE(dialog->PushButton2()->Cancel()) << "Escape cancels, as in every window";
    ControlPlace::ExpectAll({{dialog->StaticText3(), 20, 14, 260, 60},
                             {dialog->StaticText1(), 20, 85, 260, 20},
                             {dialog->EditPass(), 50, 117, 200, 22},
                             {dialog->StaticText2(), 20, 151, 260, 20},
                             {dialog->EditConfirm(), 50, 183, 200, 22},
                             {dialog->StaticText6(), 20, 209, 260, 28},
                             {dialog->StaticText4(), 20, 241, 260, 20},
                             {dialog->StaticText5(), 20, 261, 260, 20},
                             {dialog->NoPasswordBox(), 20, 284, 56, 20},
                             {dialog->PushButton2(), 88, 284, 90, 20},
                             {dialog->AcceptBtn(), 190, 284, 90, 20}});
    // Focus order: the two fields, Accept, Cancel, Off.
    EXPECT_LT(dialog->EditPass()->TabIndex(), dialog->EditConfirm()->TabIndex());
    EXPECT_LT(dialog->EditConfirm()->TabIndex(), dialog->AcceptBtn()->TabIndex());
    EXPECT_LT(dialog->AcceptBtn()->TabIndex(), dialog->PushButton2()->TabIndex());
    EXPECT_LT(dialog->PushButton2()->TabIndex(), dialog->NoPasswordBox()->TabIndex());
    // After Close, Instance() makes a new dialog, and that one is closed as well so no window
    // stays open after the test.
    dialog->Close();
    EXPECT_NE(SetupPassword::Instance(), dialog) << "a closed dialog is not reused";
    SetupPassword::Instance()->Close();
}

// Accept is enabled when the two texts are equal byte for byte and hold more than spaces and tabs,
// or whenever Off is checked; both fields are disabled while Off is checked.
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
        // Off is cleared first so the texts go into enabled fields and every case starts alike; it
        // is set last so Accept is checked after both texts and Off have taken effect.
        dialog->NoPasswordBox()->Value(false);
        dialog->EditPass()->Text(example.Password);
        dialog->EditConfirm()->Text(example.Confirmation);
        dialog->NoPasswordBox()->Value(example.Off);
        // For example, "secret" against "secret " stays disabled because the trailing blank makes
        // the bytes differ, while " two words " twice enables it: blanks count, but a text of
        // blanks alone does not.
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
            // Return in the confirm field pushes Accept, the default button.
            EventSimulator::Key(*Dialog(window).EditConfirm(), Key::Return);
            EXPECT_TRUE(window.IsClosed()) << "Return pushed Accept";
        },
        document.get());
    // The buffer keeps all 31 bytes when a password is set; only Off shrinks it.
    EXPECT_EQ(mBuffer->Size(), 31);
    EXPECT_EQ(mBuffer->CString(0), " open sesame ") << "blanks are part of the password";
    EXPECT_EQ(document->password(), " open sesame ");
    EXPECT_TRUE(document->passwordProtect());

    ASSERT_TRUE(document->saveToFile());
    document.reset();
    const auto reopened = Reopen();
    EXPECT_TRUE(reopened->passwordProtect());
    // The trimmed text is refused because the stored password keeps its leading and trailing
    // blanks.
    EXPECT_FALSE(PromptAccepts(*reopened, "open sesame"));
    EXPECT_TRUE(PromptAccepts(*reopened, " open sesame "));
}

// A '*' typed over what the fields hold is a '*': the password set is "*x", which the prompt
// takes, and "ax", the text a stand-in taken for a kept letter would make, it refuses.
TEST_F(SetupPasswordTest, StarsTypedOverASelectionAreThePasswordSet) {
    // Both fields end as "*x": SelectAll then typing replaces "ab" in the password field, and in
    // the confirm field two shift-left presses from the end select "ab" before typing replaces it.
    // Since the dialog closes on Return, the two fields matched.
    auto document = NewJournal();
    RunSetup(
        [](platform::Window& window) {
            platform::TextField& pass = *Dialog(window).EditPass();
            platform::TextField& confirm = *Dialog(window).EditConfirm();
            EventSimulator::Type(pass, "ab");
            pass.SelectAll();
            EventSimulator::Type(pass, "*x");
            EventSimulator::Type(confirm, "ab");
            EventSimulator::Key(confirm, Key::Left, {.Shift = true});
            EventSimulator::Key(confirm, Key::Left, {.Shift = true});
            EventSimulator::Type(confirm, "*x");
            EventSimulator::Key(confirm, Key::Return);
            EXPECT_TRUE(window.IsClosed()) << "the fields differ";
        },
        document.get());
    EXPECT_EQ(mBuffer->CString(0), "*x");
    ASSERT_TRUE(document->saveToFile());
    document.reset();
    const auto reopened = Reopen();
    EXPECT_TRUE(PromptAccepts(*reopened, "*x"));
    EXPECT_FALSE(PromptAccepts(*reopened, "ax"));
}

TEST_F(SetupPasswordTest, OffRemovesThePasswordAndCancelChangesNothing) {
    auto document = NewJournal();
    // The document starts with "old one", so what Cancel leaves can be told apart from a cleared
    // password.
    document->password("old one");

    RunSetup(
        [](platform::Window& window) {
            Dialog(window).EditPass()->Text("new one");
            Dialog(window).EditConfirm()->Text("new one");
            Dialog(window).PushButton2()->Push();
        },
        document.get());
    // Cancel leaves the full 31-byte buffer with an empty text, which RunSetup ignores, so "old
    // one" stays.
    EXPECT_EQ(mBuffer->Size(), 31);
    EXPECT_EQ(mBuffer->CString(0), "");
    EXPECT_EQ(document->password(), "old one");

    RunSetup(
        [](platform::Window& window) {
            // The click at x 5, y 10 falls inside the checkbox's 56×20 place and turns Off on.
            EventSimulator::Click(*Dialog(window).NoPasswordBox(), 5, 10);
            EXPECT_TRUE(Dialog(window).AcceptBtn()->Enabled());
            EXPECT_FALSE(Dialog(window).EditPass()->Enabled());
            Dialog(window).AcceptBtn()->Push();
        },
        document.get());
    // Off shrinks the buffer to a single zero byte; RunSetup reads that as clearing the password,
    // so protection is gone and stays gone after the save and the reopen.
    EXPECT_EQ(mBuffer->Size(), 1) << "a one-byte buffer means: no password";
    EXPECT_EQ(mBuffer->UInt8Value(0), 0);
    EXPECT_FALSE(document->passwordProtect());

    ASSERT_TRUE(document->saveToFile());
    document.reset();
    EXPECT_FALSE(Reopen()->passwordProtect());
}

TEST_F(SetupPasswordTest, AMismatchKeepsAcceptDisabledSoReturnDoesNotEndTheDialogAndEscapeCancels) {
    RunSetup([](platform::Window& window) {
        SetupPassword& dialog = Dialog(window);
        EventSimulator::Type(*dialog.EditPass(), "secret");
        EventSimulator::Type(*dialog.EditConfirm(), "secrets");
        EXPECT_FALSE(dialog.AcceptBtn()->Enabled());
        // Neither Return nor pushing the disabled Accept closes the dialog while the texts differ.
        EventSimulator::Key(*dialog.EditConfirm(), Key::Return);
        dialog.AcceptBtn()->Push();
        EXPECT_FALSE(window.IsClosed());

        // Off and back: the texts stay, and Accept follows them again at once.
        dialog.NoPasswordBox()->Value(true);
        EXPECT_TRUE(dialog.AcceptBtn()->Enabled());
        dialog.NoPasswordBox()->Value(false);
        EXPECT_EQ(dialog.EditPass()->Text(), "secret");
        EXPECT_FALSE(dialog.AcceptBtn()->Enabled());
        // Backspace turns "secrets" into "secret", so the fields match and Accept is enabled
        // again.
        EventSimulator::Key(*dialog.EditConfirm(), Key::Backspace);
        EXPECT_TRUE(dialog.AcceptBtn()->Enabled());
        EventSimulator::Key(*dialog.EditConfirm(), Key::Escape);
        EXPECT_TRUE(window.IsClosed()) << "Escape pushed Cancel";
    });
    // Escape cancels even though the fields match at that moment, so the buffer keeps kSize bytes
    // with an empty text.
    EXPECT_EQ(mBuffer->Size(), PasswordBuffer::kSize);
    EXPECT_EQ(mBuffer->CString(0), "") << "no change, with a password that would match typed";
}

// A password set in the fields, typed as a person types it, keeps the whole characters that fit
// in the journal's 30 bytes, and the set-up says when that is less than was typed. It opens the
// journal again typed as it was set, or as it was kept, and nothing else does: not another text
// whose whole characters that fit differ, nor the kept text with less or more typed after it than
// the cut, nor another letter case or form of an accent.
TEST_F(SetupPasswordTest, APasswordAtTheEdgeOpensTypedAsSetAndTheSetupSaysWhatItKept) {
    // Worked sizes: berlin is 23 one-byte characters and the flag's two code points take 4 bytes
    // each, so 31 bytes won't fit in 30 and the whole flag is dropped, keeping 23. Berlin plus
    // only the first code point (27 bytes) is refused, so the cut falls between whole characters,
    // not code points.
    const std::string flag = "\U0001F1E9\U0001F1EA";
    // family has five code points, 4+3+4+3+4 = 18 bytes; after holiday's 13 that is 31, so only
    // holiday stays, and holiday plus the first code point is refused.
    const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467";
    const std::string berlin = "Reise nach Berlin 2026 ";
    const std::string holiday = "Unser Urlaub ";
    // rene is 29 bytes; "e" with its 2-byte combining accent makes 32, and keeping the "e" alone
    // would split that character, so 29 are kept and rene plus "e" is refused.
    const std::string rene = "Vingt ans plus tard, chez Ren";
    // umlauts is 29 bytes in 26 characters, three of them 2-byte letters; the next 2-byte letter
    // would make 31.
    const std::string umlauts = "\u00C4pfel Birnen \u00D6l \u00DCbermut Gr";
    const std::string room =
        "At most 30 plain letters, digits or spaces; an accented letter such as \u00e9 takes the "
        "room of two.";
    const auto keeps = [](const std::string& count) {
        return "Not all you typed fits in a password's 30 bytes: it keeps only " + count +
               " of your characters.";
    };
    struct Case {
        std::string Set;
        std::string Kept;
        std::string Told;
        std::vector<std::string> Refused;
    };
    // The last case is 7 bytes and fits, so the note keeps the room text; another spelling,
    // another case, a trailing blank and the empty text are all refused.
    const Case cases[] = {
        {berlin + flag,
         berlin,
         keeps("23"),
         {"Reise nach Berlin 2026", berlin + "\U0001F1E9", "Reise nach Berlin 2025 " + flag,
          "reise nach Berlin 2026 " + flag}},
        {holiday + family,
         holiday,
         keeps("13"),
         {"Unser Urlaub", holiday + "\U0001F468", "unser Urlaub " + family}},
        {rene + "e\u0301",
         rene,
         keeps("29"),
         {rene + "e", "Vingt ans plus tard, chez Rem" + std::string("e\u0301")}},
        {umlauts + "\u00E4ten",
         umlauts,
         keeps("26"),
         {"\u00C4pfel Birnen \u00D6l \u00DCbermut G", "\u00E4pfel Birnen \u00D6l \u00DCbermut Gr",
          "A\u0308pfel Birnen \u00D6l \u00DCbermut Gr"}},
        {std::string(35, 'x'), std::string(30, 'x'), keeps("30"), {std::string(29, 'x')}},
        {"Gr\u00FC\u00DFe",
         "Gr\u00FC\u00DFe",
         room,
         {"Grusse", "gr\u00FC\u00DFe", "Gr\u00FC\u00DFe ", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Set);
        auto document = NewJournal();
        RunSetup(
            [&](platform::Window& window) {
                SetupPassword& dialog = Dialog(window);
                // Typing stops at the field's 30 bytes, so the field shows Kept and the note gives
                // the count at once, unchanged after the confirm field gets the same text.
                EventSimulator::Type(*dialog.EditPass(), c.Set);
                EXPECT_EQ(dialog.EditPass()->Text(), c.Kept) << "the field's room";
                EXPECT_EQ(dialog.StaticText6()->Text(), c.Told);
                EventSimulator::Type(*dialog.EditConfirm(), c.Set);
                EXPECT_EQ(dialog.StaticText6()->Text(), c.Told);
                // Accept is pushed directly because both fields hold the same Kept text.
                dialog.AcceptBtn()->Push();
            },
            document.get());
        EXPECT_EQ(mBuffer->CString(0), c.Kept);
        EXPECT_EQ(document->password(), c.Kept);
        ASSERT_TRUE(document->saveToFile());
        document.reset();
        {
            const auto reopened = Reopen();
            EXPECT_TRUE(PromptAccepts(*reopened, c.Set)) << "typed as it was set";
            EXPECT_TRUE(PromptAccepts(*reopened, c.Kept)) << "typed as it was kept";
            for (const std::string& typed : c.Refused) {
                EXPECT_FALSE(PromptAccepts(*reopened, typed)) << typed;
            }
        }
        // The file is deleted so the next case's NewJournal starts a new one.
        EXPECT_TRUE(mFile.Delete());
    }
}

// What a field keeps is told as it changes: a refused character or a text set too long shows how
// many characters are kept, and taking the text back within the room says the room again.
TEST_F(SetupPasswordTest, TheNoteUnderTheFieldsFollowsWhatTheyKeep) {
    const std::string room =
        "At most 30 plain letters, digits or spaces; an accented letter such as \u00e9 takes the "
        "room of two.";
    const std::string kept29 =
        "Not all you typed fits in a password's 30 bytes: it keeps only 29 of your characters.";
    RunSetup([&](platform::Window& window) {
        SetupPassword& dialog = Dialog(window);
        // 29 one-byte letters take 29 of the 30 bytes; the accented letter needs two, so it is
        // refused whole and the note says 29.
        EventSimulator::Type(*dialog.EditPass(), std::string(29, 'a'));
        EXPECT_EQ(dialog.StaticText6()->Text(), room);
        EventSimulator::Type(*dialog.EditPass(), "\u00E9");
        EXPECT_EQ(dialog.EditPass()->Text(), std::string(29, 'a'));
        EXPECT_EQ(dialog.StaticText6()->Text(), kept29) << "a character refused whole";
        // Backspace leaves 28 letters, and a change made by typing brings the room text back.
        EventSimulator::Key(*dialog.EditPass(), Key::Backspace);
        EXPECT_EQ(dialog.StaticText6()->Text(), room) << "the text changed by a person's hand";

        // Text set in code is cut and reported the same way, here in the other field: 29 'b' plus
        // a 2-byte letter would be 31.
        dialog.EditConfirm()->Text(std::string(29, 'b') + "\u00E9");
        EXPECT_EQ(dialog.EditConfirm()->Text(), std::string(29, 'b'));
        EXPECT_EQ(dialog.StaticText6()->Text(), kept29) << "the other field, set too long";
        dialog.EditConfirm()->Text("short");
        EXPECT_EQ(dialog.StaticText6()->Text(), room);

        const std::string single =
            "\U0001F469\u200D\u2764\uFE0F\u200D\U0001F48B\u200D\U0001F468"
            "\U0001F3FB\U0001F3FB";
        // By its escapes' UTF-8 lengths this single character is 35 bytes, more than all 30, so
        // nothing is kept and the note says "none".
        dialog.EditPass()->Text(single);
        EXPECT_EQ(dialog.EditPass()->Text(), "");
        EXPECT_EQ(dialog.StaticText6()->Text(),
                  "Not all you typed fits in a password's 30 bytes: it keeps none of your "
                  "characters.");
        dialog.PushButton2()->Push();
    });
}

// A text longer than a journal keeps is told how many of its characters count: those that fit
// whole, and the one a journal an older version cut ends inside. Any other wrong text is told
// only that it is wrong.
TEST(PasswordMatch, ARefusalOfAnOverlongTextTellsHowManyOfItsCharactersCount) {
    const std::string kept = "\u00C4pfel Birnen \u00D6l \u00DCbermut Gr";  // 29 bytes
    const std::string flag = "\U0001F1E9\U0001F1EA";
    const std::string berlin = "Reise nach Berlin 2026 ";
    const std::string incorrect = "Password incorrect.";
    const auto count = [&](const std::string& n) {
        return incorrect + " A password keeps at most 30 bytes, so only the first " + n +
               " characters you typed count.";
    };
    const struct {
        std::string Typed;
        std::string Kept;
        std::string Told;
    } cases[] = {
        {"guess", kept, incorrect},
        {kept + "x", kept, incorrect},  // 30 bytes: a longer password than the one kept
        {"\u00E4pfel Birnen \u00D6l \u00DCbermut Gr\u00E4ten", kept, count("26")},
        {std::string(40, 'q'), std::string(30, 'p'), count("30")},
        {"Reise nach Berlin 2025 " + flag, berlin, count("23")},
        // An older version kept part of the flag: the flag counts.
        {"Reise nach Berlin 2025 " + flag, berlin + "\U0001F1E9", count("24")},
        {"A" + std::string("\U0001F469\u200D\u2764\uFE0F\u200D\U0001F48B\u200D\U0001F468") +
             "\U0001F3FB",
         "B",
         incorrect + " A password keeps at most 30 bytes, so only the first character you "
                     "typed counts."},
    };
    // Worked cases: kept plus "x" is 30 bytes and fits, so it is just wrong; the lowercase variant
    // is 31 bytes, so the 26 characters within 30 are named; 40 'q' name 30; a kept berlin plus
    // the flag's first code point (27 bytes) makes the flag count, giving 24 instead of 23; with
    // "A" ahead of 31 more bytes only one character fits, and the wording turns singular.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        EXPECT_FALSE(dialogs::PasswordMatch::Opens(c.Typed, c.Kept));
        EXPECT_EQ(dialogs::PasswordMatch::Refusal(c.Typed, c.Kept), c.Told);
    }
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
        // The last byte is set to a non-zero value first, so CString only reads the expected text
        // if WriteText put its terminating zero inside the buffer.
        buffer.SetUInt8Value(example.Size - 1, 0x55);
        // For example, size 4 keeps "abc" plus the zero, size 1 keeps only the zero, and 29 'b'
        // followed by the three escaped bytes would need 32, so none of those three bytes are
        // written.
        dialogs::PasswordBuffer::WriteText(buffer, example.Text);
        EXPECT_EQ(buffer.Size(), example.Size);
        EXPECT_EQ(buffer.CString(0), example.Written);
    }
    // A zero-size block has no room even for the zero; WriteText leaves it at size zero.
    platform::MemoryBlock empty(0);
    dialogs::PasswordBuffer::WriteText(empty, "abc");
    EXPECT_EQ(empty.Size(), 0);
}

}  // namespace
