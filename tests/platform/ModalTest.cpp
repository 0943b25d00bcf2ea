/*
 * Drives modal presentation through the ScriptedPresenter, which answers each message dialog,
 * modal window, colour picker, save dialog and pop-up menu from answers queued beforehand, in
 * order, and records each one in its log. A show with no answer queued fails the test rather than
 * waiting for a person. One test installs the DesktopPresenter instead and reads back the texts a
 * real message box shows. Another test checks a pair of timers against the manual clock.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/DesktopPresenter.h"
#include "platform/desktop/EventSimulator.h"
#include "platform/desktop/MenuItem.h"
#include "platform/desktop/PushButton.h"
#include "platform/desktop/TextField.h"
#include "platform/desktop/Window.h"
#include "platform/files/FileType.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/ManualClock.h"
#include "platform/runtime/MessageBox.h"
#include "platform/runtime/MessageDialog.h"
#include "platform/runtime/ModalPresenter.h"
#include "platform/runtime/Timer.h"
#include "support/ScriptedPresenter.h"

namespace {

using platform::MessageDialog;
using testing_support::ScriptedPresenter;

// A password prompt: a masked field, Accept (default) and Cancel (cancel).
class PromptWindow : public platform::Window {
public:
    std::shared_ptr<platform::TextField> Field;
    std::shared_ptr<platform::PushButton> Accept;
    std::shared_ptr<platform::PushButton> Cancel;
    // Set only by Accept's action, so it stays false when the window closes any other way.
    bool Accepted = false;
    std::string Typed;

protected:
    void Layout() override {
        Title("Quillory Password");
        FrameKind(Frame::MovableModal);
    }
    void CreateControls() override {
        Field = AddControl<platform::TextField>("Field");
        Field->Password(true);
        Accept = AddControl<platform::PushButton>("Accept");
        Accept->Default(true);
        // Accepted and Typed are set before Close because the test reads them after ShowModal has
        // returned with the window closed.
        Accept->Action = [this] {
            Accepted = true;
            Typed = Field->Text();
            Close();
        };
        Cancel = AddControl<platform::PushButton>("Cancel");
        Cancel->Cancel(true);
        Cancel->Action = [this] { Close(); };
    }
};

TEST(ModalTest, AMessageDialogIsRecordedAndAnsweredFromTheScript) {
    ScriptedPresenter presenter;
    // One queued answer, taken by the dialog's ShowModal below; the message box and beep need
    // none.
    presenter.Answer(MessageDialog::Choice::Action);
    MessageDialog dialog;
    dialog.Message = "Are you sure you want to permanently delete this book?";
    dialog.Explanation = "If you delete book Work, it will delete all of it's entries too.";
    dialog.Icon = MessageDialog::IconKind::Caution;
    dialog.ActionButton.Caption = "Delete";
    dialog.CancelButton.Visible = true;
    EXPECT_EQ(dialog.ShowModal(), MessageDialog::Choice::Action);
    platform::MessageBox::Show("Password incorrect.");
    platform::MessageBox::Beep();
    ASSERT_EQ(presenter.Log().size(), 2u);
    EXPECT_EQ(presenter.Log()[0].Explanation, dialog.Explanation);
    // Log()[0] is the dialog, the first thing shown; its captions list the action button, then the
    // visible cancel button, which keeps its default caption.
    EXPECT_EQ(presenter.Log()[0].Captions, (std::vector<std::string>{"Delete", "Cancel"}));
    EXPECT_EQ(presenter.Log()[0].Icon, MessageDialog::IconKind::Caution);
    EXPECT_EQ(presenter.Messages(), (std::vector<std::string>{"Password incorrect."}));
    EXPECT_EQ(presenter.Beeps(), 1);
}

TEST(ModalTest, AModalWindowIsAnsweredByActingOnItAndHasClosedWhenShowModalReturns) {
    ScriptedPresenter presenter;
    // Window answers are taken in order: this one types into the prompt and pushes Accept, and the
    // empty one after it leaves the second prompt untouched.
    presenter.AnswerWindow([](platform::Window& window) {
        auto& prompt = dynamic_cast<PromptWindow&>(window);
        prompt.Field->Text("open sesame");
        prompt.Accept->Push();
    });
    presenter.AnswerWindow([](platform::Window&) {});
    const auto first = platform::Window::Make<PromptWindow>();
    first->ShowModal();
    EXPECT_TRUE(first->Accepted);
    EXPECT_EQ(first->Typed, "open sesame");
    EXPECT_TRUE(first->IsClosed());
    const auto parent = platform::Window::Make<PromptWindow>();
    const auto second = platform::Window::Make<PromptWindow>();
    // ShowModalWithin shows the prompt over parent; it still returns with the prompt closed,
    // though its answer pushed nothing.
    second->ShowModalWithin(*parent);
    EXPECT_TRUE(second->IsClosed()) << "a modal show ends with its window closed";
    EXPECT_FALSE(second->Accepted);
    // A window is logged with kind "window" and its title as the message.
    EXPECT_EQ(presenter.Log()[0].Kind, "window");
    EXPECT_EQ(presenter.Log()[0].Message, "Quillory Password");
    parent->Close();
}

TEST(ModalTest, ColourPickerSaveDialogAndPopUpMenuAreScripted) {
    ScriptedPresenter presenter;
    // Answers are queued per kind: a colour, a cancelled save (nullopt) and a pop-up choice named
    // by its item's text.
    presenter.AnswerColor(platform::Color::RGB(60, 118, 192));
    presenter.AnswerSave(std::nullopt);
    presenter.AnswerPopUp("Bold");
    platform::ModalPresenter& current = platform::ModalPresenter::Current();
    EXPECT_EQ(current.PickColor(platform::Color(), "Text colour"),
              platform::Color::RGB(60, 118, 192));
    platform::FileType rtf;
    rtf.Name = "application/rtf";
    rtf.Extensions = ".rtf";
    EXPECT_FALSE(
        current.SaveFile({rtf}, platform::FolderItem("/tmp/Untitled Report.rtf")).has_value());
    auto menu = std::make_shared<platform::MenuItem>();
    // The "-" item is a separator: it is left out of the logged captions yet still counts in the
    // menu's indexes, so "Bold" is Item(2).
    for (const char* text : {"Plain", "-", "Bold"}) {
        menu->Append(std::make_shared<platform::MenuItem>(text));
    }
    const auto chosen = menu->PopUp(100, 100);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen, menu->Item(2));
    EXPECT_EQ(presenter.Log()[0].Message, "Text colour");
    // The save dialog is logged with the suggested file name as its message, its folder as the
    // explanation and one caption per file type.
    EXPECT_EQ(presenter.Log()[1].Message, "Untitled Report.rtf");
    EXPECT_EQ(presenter.Log()[1].Explanation, "/tmp") << "the folder it opens in";
    EXPECT_EQ(presenter.Log()[1].Captions, (std::vector<std::string>{"RTF document (*.rtf)"}));
    EXPECT_EQ(presenter.Log()[2].Captions, (std::vector<std::string>{"Plain", "Bold"}));
}

TEST(ModalTest, AnUnscriptedDialogFailsInsteadOfBlocking) {
    // EXPECT_NONFATAL_FAILURE passes only if the block reports a nonfatal failure whose message
    // contains "did not script"; the unanswered ShowModal returns Cancel instead of waiting.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedPresenter presenter;
            MessageDialog dialog;
            dialog.Message = "Save?";
            EXPECT_EQ(dialog.ShowModal(), MessageDialog::Choice::Cancel);
        },
        "did not script");
}

// The autosave pattern: a 5,000 ms timer restarted by every key and a 30,000 ms timer, each of
// which stops both, saves and starts both again.
// A message quotes what the person wrote, which may look like markup: the real box shows it as
// written, whether it stands in the message, its explanation or a plain message box.
TEST(ModalTest, TheDesktopShowsAMessageAsWrittenNeverAsMarkup) {
    platform::DesktopPresenter desktop;
    // Installs the real presenter for this test alone; it is uninstalled with nullptr at the end.
    platform::ModalPresenter::Install(&desktop);
    const std::string name = "Trip <b>2026</b> & <a href=\"file:///etc\">notes</a>";
    const auto shows = [&](const std::vector<std::string>& shown, const std::string& text) {
        return std::find(shown.begin(), shown.end(), text) != shown.end();
    };

    std::vector<std::string> shown;
    // Registered before the box opens, the callback receives the texts the next message box shows
    // and copies them out.
    platform::EventSimulator::PlayToNextMessageBox(
        [&](const std::vector<std::string>& texts) { shown = texts; });
    MessageDialog dialog;
    dialog.Message = "The book " + name + " could not be read.";
    dialog.Explanation = "Its entries are in " + name + ".";
    dialog.CancelButton = {"OK", true, true, true};
    dialog.ShowModal();
    EXPECT_TRUE(shows(shown, dialog.Message)) << testing::PrintToString(shown);
    EXPECT_TRUE(shows(shown, dialog.Explanation)) << testing::PrintToString(shown);

    shown.clear();
    platform::EventSimulator::PlayToNextMessageBox(
        [&](const std::vector<std::string>& texts) { shown = texts; });
    platform::MessageBox::Show(name);
    EXPECT_TRUE(shows(shown, name)) << testing::PrintToString(shown);
    platform::ModalPresenter::Install(nullptr);
}

TEST(TimerTest, TypingKeepsPostponingTheQuickSaveUntilTheAutosaveFires) {
    // The test clock is expected to be a ManualClock; the reference dynamic_cast throws
    // std::bad_cast otherwise.
    auto& clock = dynamic_cast<platform::ManualClock&>(platform::Clock::Current());
    std::vector<std::string> saves;
    platform::Timer quick;
    platform::Timer autosave;
    quick.SetPeriod(5000);
    autosave.SetPeriod(30000);
    // Stopping and restarting both timers starts each period afresh from the time of the save.
    const auto save = [&](const std::string& by) {
        quick.SetMode(platform::Timer::Mode::Off);
        autosave.SetMode(platform::Timer::Mode::Off);
        saves.push_back(by + " at " + std::to_string(clock.Microseconds() / 1000));
        quick.SetMode(platform::Timer::Mode::Multiple);
        autosave.SetMode(platform::Timer::Mode::Multiple);
    };
    quick.Action = [&] { save("quick"); };
    autosave.Action = [&] { save("auto"); };
    const int64_t start = clock.Microseconds() / 1000;
    quick.SetMode(platform::Timer::Mode::Multiple);
    autosave.SetMode(platform::Timer::Mode::Multiple);
    // Each simulated second resets quick, so its 5000 ms never elapse while typing. Autosave fires
    // at 30000 and restarts both, and the reset at 31000 moves quick to 36000. With nothing more
    // typed, quick fires again at 41000, where the clock stops, before autosave's next firing at
    // 66000.
    for (int second = 0; second < 31; ++second) {
        clock.AdvanceMilliseconds(1000);
        quick.Reset();  // a key press
    }
    clock.AdvanceMilliseconds(10000);
    const auto at = [&](const std::string& by, int64_t ms) {
        return by + " at " + std::to_string(start + ms);
    };
    EXPECT_EQ(saves, (std::vector<std::string>{at("auto", 30000), at("quick", 36000),
                                               at("quick", 41000)}));
}

}  // namespace
