#include "platform/ModalPresenter.h"

#include <iostream>

namespace platform {

namespace {

// Without a desktop, boxes go to the standard error and take their default answer.
class ConsolePresenter final : public ModalPresenter {
public:
    void ShowMessage(const std::string& text) override { std::cerr << text << '\n'; }
    MessageDialog::Choice ShowDialog(const MessageDialog& dialog) override {
        std::cerr << dialog.Message << '\n' << dialog.Explanation << '\n';
        return MessageDialog::Choice::Action;
    }
    void Beep() override { std::cerr << '\a'; }
};

ModalPresenter* gInstalled = nullptr;

}  // namespace

ModalPresenter& ModalPresenter::Current() {
    static ConsolePresenter console;
    return gInstalled != nullptr ? *gInstalled : console;
}

void ModalPresenter::Install(ModalPresenter* presenter) { gInstalled = presenter; }

}  // namespace platform
