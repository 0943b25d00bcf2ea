#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/MessageDialog.h"
#include "platform/ModalPresenter.h"

namespace testing_support {

// Stands in for every modal box while it lives: records what was shown and answers questions
// from the test's script. A question without a scripted answer fails the test (and is answered
// with Cancel) instead of blocking.
class ScriptedPresenter final : public platform::ModalPresenter {
public:
    struct Shown {
        std::string Kind;  // "message" or "dialog"
        std::string Message;
        std::string Explanation;
        platform::MessageDialog::IconKind Icon = platform::MessageDialog::IconKind::Note;
        std::vector<std::string> Captions;  // visible buttons: action, cancel, alternate
    };

    ScriptedPresenter();
    ~ScriptedPresenter() override;

    // The answer to the next question.
    void Answer(platform::MessageDialog::Choice choice) { mScript.push_back(choice); }

    const std::vector<Shown>& Log() const { return mLog; }
    // The texts of the plain message boxes, in order.
    std::vector<std::string> Messages() const;
    int Beeps() const { return mBeeps; }
    void Clear();

    void ShowMessage(const std::string& text) override;
    platform::MessageDialog::Choice ShowDialog(const platform::MessageDialog& dialog) override;
    void Beep() override { ++mBeeps; }

private:
    std::vector<Shown> mLog;
    std::deque<platform::MessageDialog::Choice> mScript;
    int mBeeps = 0;
};

}  // namespace testing_support
