#include "support/ScriptedPresenter.h"

#include <gtest/gtest.h>

namespace testing_support {

using platform::MessageDialog;

ScriptedPresenter::ScriptedPresenter() { platform::ModalPresenter::Install(this); }

ScriptedPresenter::~ScriptedPresenter() {
    platform::ModalPresenter::Install(nullptr);
    EXPECT_TRUE(mScript.empty()) << mScript.size() << " scripted answers were never asked for";
}

std::vector<std::string> ScriptedPresenter::Messages() const {
    std::vector<std::string> messages;
    for (const Shown& shown : mLog) {
        if (shown.Kind == "message") {
            messages.push_back(shown.Message);
        }
    }
    return messages;
}

void ScriptedPresenter::Clear() {
    mLog.clear();
    mBeeps = 0;
}

void ScriptedPresenter::ShowMessage(const std::string& text) {
    mLog.push_back(Shown{"message", text, {}, MessageDialog::IconKind::Note, {"OK"}});
}

MessageDialog::Choice ScriptedPresenter::ShowDialog(const MessageDialog& dialog) {
    Shown shown{"dialog", dialog.Message, dialog.Explanation, dialog.Icon, {}};
    for (const MessageDialog::Button* button :
         {&dialog.ActionButton, &dialog.CancelButton, &dialog.AlternateActionButton}) {
        if (button->Visible) {
            shown.Captions.push_back(button->Caption);
        }
    }
    mLog.push_back(shown);
    if (mScript.empty()) {
        ADD_FAILURE() << "A dialog was shown that the test did not script: " << dialog.Message;
        return MessageDialog::Choice::Cancel;
    }
    const MessageDialog::Choice choice = mScript.front();
    mScript.pop_front();
    return choice;
}

}  // namespace testing_support
