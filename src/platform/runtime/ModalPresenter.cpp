#include "platform/runtime/ModalPresenter.h"

#include <iostream>

namespace platform {

namespace {

// Without a desktop, boxes go to the standard error and take their default answer; nothing
// that needs a choice from the user can be shown.
class ConsolePresenter final : public ModalPresenter {
public:
    void ShowMessage(const std::string& text) override { std::cerr << text << '\n'; }
    MessageDialog::Choice ShowDialog(const MessageDialog& dialog) override {
        std::cerr << dialog.Message << '\n' << dialog.Explanation << '\n';
        return MessageDialog::Choice::Action;
    }
    void Beep() override { std::cerr << '\a'; }
    void ShowModalWindow(Window&, Window*) override {
        std::cerr << "A modal window cannot be shown without a desktop.\n";
    }
    std::optional<Color> PickColor(Color, const std::string&) override { return std::nullopt; }
    std::optional<FolderItem> SaveFile(const std::vector<FileType>&, const FolderItem&) override {
        return std::nullopt;
    }
    std::shared_ptr<MenuItem> PopUpMenu(MenuItem&, int, int) override { return nullptr; }
    std::shared_ptr<PrinterSurface> ShowPrinterDialog() override { return nullptr; }
};

ModalPresenter* gInstalled = nullptr;

}  // namespace

ModalPresenter& ModalPresenter::Current() {
    static ConsolePresenter console;
    return gInstalled != nullptr ? *gInstalled : console;
}

void ModalPresenter::Install(ModalPresenter* presenter) {
    gInstalled = presenter;
}

bool ModalPresenter::IsInstalled() {
    return gInstalled != nullptr;
}

}  // namespace platform
