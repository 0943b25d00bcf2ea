#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/ModalPresenter.h"

// Stands in for everything modal while the gallery plays a user's actions to itself, so that no
// menu or message box waits for a person: it keeps what was shown and answers "cancel", or for a
// pop-up menu the item it was told to choose.
class GalleryPresenter final : public platform::ModalPresenter {
public:
    // The next pop-up menu chooses its enabled item of that text.
    void Choose(std::string itemText) { mChoice = std::move(itemText); }

    // The texts of the plain message boxes, in order.
    const std::vector<std::string>& Messages() const { return mMessages; }
    // The item texts of each pop-up menu, in order, a disabled item's followed by " (disabled)".
    const std::vector<std::vector<std::string>>& Menus() const { return mMenus; }
    // The colour each colour picker opened on, in order.
    const std::vector<platform::Color>& PickerColors() const { return mPickerColors; }
    // The screen point at which each pop-up menu opened, in order.
    const std::vector<std::pair<int, int>>& MenuPoints() const { return mMenuPoints; }

    void ShowMessage(const std::string& text) override { mMessages.push_back(text); }
    platform::MessageDialog::Choice ShowDialog(const platform::MessageDialog& dialog) override;
    void Beep() override {}
    void ShowModalWindow(platform::Window& window, platform::Window* parent) override;
    std::optional<platform::Color> PickColor(platform::Color initial,
                                             const std::string& prompt) override;
    std::optional<platform::FolderItem> SaveFile(const std::vector<platform::FileType>& types,
                                                 const platform::FolderItem& suggested) override;
    std::shared_ptr<platform::MenuItem> PopUpMenu(platform::MenuItem& menu, int screenX,
                                                  int screenY) override;
    std::shared_ptr<platform::PrinterSurface> ShowPrinterDialog() override { return nullptr; }

private:
    std::vector<std::string> mMessages;
    std::vector<std::vector<std::string>> mMenus;
    std::vector<platform::Color> mPickerColors;
    std::vector<std::pair<int, int>> mMenuPoints;
    std::string mChoice;
};
