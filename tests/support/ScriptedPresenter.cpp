/*
 * Replaces the platform's modal presenter for a test: every message, dialog, modal window, colour
 * picker, save dialog, pop-up menu and printer dialog is logged as a Shown entry. Each is then
 * answered from a queue of scripted answers of matching types, taken in order. When the queue runs
 * dry, an optional improviser supplies answers; otherwise the test fails. Installation lasts for
 * the object's lifetime, and answers left unused when it is destroyed also fail the test.
 */
#include "support/ScriptedPresenter.h"

#include <gtest/gtest.h>

#include <utility>

#include "platform/desktop/MenuItem.h"
#include "platform/desktop/Window.h"

namespace testing_support {

using platform::MessageDialog;

// Installs itself at construction; the destructor uninstalls it.
ScriptedPresenter::ScriptedPresenter() {
    platform::ModalPresenter::Install(this);
}

ScriptedPresenter::~ScriptedPresenter() {
    platform::ModalPresenter::Install(nullptr);
    EXPECT_TRUE(mScript.empty()) << mScript.size() << " scripted answers were never asked for";
}

// Only ShowMessage entries, in the order they were shown.
std::vector<std::string> ScriptedPresenter::Messages() const {
    std::vector<std::string> messages;
    for (const Shown& shown : mLog) {
        if (shown.Kind == "message") {
            messages.push_back(shown.Message);
        }
    }
    return messages;
}

// Leaves the script and the improviser untouched.
void ScriptedPresenter::Clear() {
    mLog.clear();
    mCheckedItems.clear();
    mPickerColors.clear();
    mBeeps = 0;
}

// Answers come strictly in script order. An empty script with an improviser set returns nothing
// and does not fail. An answer of the wrong type fails the test and stays at the front, so the
// next request of its type still gets it.
template <typename T>
std::optional<T> ScriptedPresenter::Next(const std::string& request) {
    if (mScript.empty() && mImproviser) {
        return std::nullopt;
    }
    if (mScript.empty() || !std::holds_alternative<T>(mScript.front())) {
        ADD_FAILURE() << "The test did not script an answer to this " << request;
        return std::nullopt;
    }
    T answer = std::get<T>(std::move(mScript.front()));
    mScript.pop_front();
    return answer;
}

// The hook is cleared before it runs, so it fires for this one message only, and it can set
// another for the next message.
void ScriptedPresenter::ShowMessage(const std::string& text) {
    mLog.push_back(Shown{"message", text, {}, MessageDialog::IconKind::Note, {"OK"}});
    if (const auto during = std::exchange(mWhileMessage, nullptr)) {
        during();
    }
}

MessageDialog::Choice ScriptedPresenter::ShowDialog(const MessageDialog& dialog) {
    Shown shown{"dialog", dialog.Message, dialog.Explanation, dialog.Icon, {}};
    // Buttons are checked in the order action, cancel, alternate. Only visible ones are listed,
    // and the last visible default wins.
    for (const MessageDialog::Button* button :
         {&dialog.ActionButton, &dialog.CancelButton, &dialog.AlternateActionButton}) {
        if (button->Visible) {
            shown.Captions.push_back(button->Caption);
            if (button->Default) {
                shown.DefaultCaption = button->Caption;
            }
        }
    }
    mLog.push_back(shown);
    if (const auto answer = Next<MessageDialog::Choice>("dialog: " + dialog.Message)) {
        return *answer;
    }
    // With no answer and no improviser dialog, the dialog is cancelled.
    return mImproviser && mImproviser->Dialog ? mImproviser->Dialog(dialog)
                                              : MessageDialog::Choice::Cancel;
}

void ScriptedPresenter::ShowModalWindow(platform::Window& window, platform::Window* /*parent*/) {
    mLog.push_back(Shown{"window", window.Title(), {}, MessageDialog::IconKind::Note, {}});
    if (const auto action = Next<WindowAction>("modal window: " + window.Title())) {
        (*action)(window);
    } else if (mImproviser && mImproviser->Window) {
        mImproviser->Window(window);
    }
}

// The initial colour is recorded for tests to check. The improviser is not consulted here, so an
// unscripted picker returns no colour.
std::optional<platform::Color> ScriptedPresenter::PickColor(platform::Color initial,
                                                            const std::string& prompt) {
    mPickerColors.push_back(initial);
    mLog.push_back(Shown{"color", prompt, {}, MessageDialog::IconKind::Note, {}});
    const auto answer = Next<ColorAnswer>("colour picker: " + prompt);
    if (answer && answer->During) {
        answer->During();
    }
    return answer ? answer->Value : std::nullopt;
}

std::optional<platform::FolderItem> ScriptedPresenter::SaveFile(
    const std::vector<platform::FileType>& types, const platform::FolderItem& suggested) {
    // With no parent folder, the explanation is empty. The captions are the filters of the offered
    // file types.
    const auto folder = suggested.Parent();
    Shown shown{"save",
                suggested.Name(),
                folder ? folder->NativePath() : std::string(),
                MessageDialog::IconKind::Note,
                {}};
    for (const platform::FileType& type : types) {
        shown.Captions.push_back(type.Filter());
    }
    mLog.push_back(shown);
    const auto answer = Next<SaveAnswer>("save dialog: " + suggested.Name());
    return answer ? answer->Value : std::nullopt;
}

// Captions and items skip hidden items and separators and stay in step, so an index counts
// visible, non-separator items only: in A, separator, B, index 1 is B. An index in the answer
// takes precedence over a caption. The improviser answers by caption, and the first item with that
// text is chosen.
std::shared_ptr<platform::MenuItem> ScriptedPresenter::PopUpMenu(platform::MenuItem& menu,
                                                                 int screenX, int screenY) {
    Shown shown{"popup", {}, {}, MessageDialog::IconKind::Note, {}, screenX, screenY};
    std::vector<std::string> checked;
    std::vector<std::shared_ptr<platform::MenuItem>> items;
    for (int i = 0; i < menu.Count(); ++i) {
        const auto item = menu.Item(i);
        if (item->Visible() && !item->IsSeparator()) {
            shown.Captions.push_back(item->Text());
            if (item->Checked()) {
                checked.push_back(item->Text());
            }
            items.push_back(item);
        }
    }
    mLog.push_back(shown);
    mCheckedItems.push_back(checked);
    auto answer = Next<PopUpAnswer>("pop-up menu");
    if (!answer && mImproviser && mImproviser->PopUp) {
        answer = PopUpAnswer{mImproviser->PopUp(shown.Captions), std::nullopt};
    }
    if (answer && answer->Index) {
        if (*answer->Index < items.size()) {
            return items[*answer->Index];
        }
        ADD_FAILURE() << "The pop-up menu has no item " << *answer->Index;
        return nullptr;
    }
    if (!answer || !answer->Value) {
        return nullptr;
    }
    for (const auto& item : items) {
        if (item->Text() == *answer->Value) {
            return item;
        }
    }
    ADD_FAILURE() << "The pop-up menu has no item \"" << *answer->Value << "\"";
    return nullptr;
}

// An unscripted printer dialog returns nullptr, as if cancelled.
std::shared_ptr<platform::PrinterSurface> ScriptedPresenter::ShowPrinterDialog() {
    mLog.push_back(Shown{"printer", {}, {}, MessageDialog::IconKind::Note, {}});
    const auto answer = Next<PrinterAnswer>("printer dialog");
    return answer ? answer->Value : nullptr;
}

}  // namespace testing_support
