#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/runtime/ModalPresenter.h"

// The modal presenter of a fuzz run: it records message boxes, answers every question with one
// choice, and takes any other modal kind for a fault, since reading a file shows no window.
class FuzzPresenter final : public platform::ModalPresenter {
public:
    explicit FuzzPresenter(platform::MessageDialog::Choice answer) : mAnswer(answer) {}

    void ShowMessage(const std::string& text) override {
        Messages += text + "\n";
        Shown.push_back(text);
    }
    platform::MessageDialog::Choice ShowDialog(const platform::MessageDialog&) override {
        ++Questions;
        return mAnswer;
    }
    void Beep() override {}
    void ShowModalWindow(platform::Window&, platform::Window*) override { std::abort(); }
    std::optional<platform::Color> PickColor(platform::Color, const std::string&) override {
        std::abort();
    }
    std::optional<platform::FolderItem> SaveFile(const std::vector<platform::FileType>&,
                                                 const platform::FolderItem&) override {
        std::abort();
    }
    std::shared_ptr<platform::MenuItem> PopUpMenu(platform::MenuItem&, int, int) override {
        std::abort();
    }
    std::shared_ptr<platform::PrinterSurface> ShowPrinterDialog() override { std::abort(); }

    void Answer(platform::MessageDialog::Choice answer) { mAnswer = answer; }

    void Clear() {
        Messages.clear();
        Shown.clear();
        Questions = 0;
    }

    std::string Messages;
    // Each message, as it was shown.
    std::vector<std::string> Shown;
    int Questions = 0;

private:
    platform::MessageDialog::Choice mAnswer;
};
