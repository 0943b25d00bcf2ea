#pragma once

#include <functional>

#include "platform/runtime/ModalPresenter.h"

class QMenu;
class QMessageBox;

namespace platform {

// The real boxes, dialogs and pop-up menus of the desktop. The application installs it when it
// runs, unless a presenter is installed already.
class DesktopPresenter final : public ModalPresenter {
public:
    void ShowMessage(const std::string& text) override;
    MessageDialog::Choice ShowDialog(const MessageDialog& dialog) override;
    void Beep() override;
    void ShowModalWindow(Window& window, Window* parent) override;
    std::optional<Color> PickColor(Color initial, const std::string& prompt) override;
    std::optional<FolderItem> SaveFile(const std::vector<FileType>& types,
                                       const FolderItem& suggested) override;
    std::shared_ptr<MenuItem> PopUpMenu(MenuItem& menu, int screenX, int screenY) override;
    // printing
    std::shared_ptr<PrinterSurface> ShowPrinterDialog() override;

    // Tests: watch is called with the next pop-up menu once it is on screen, inside its modal
    // loop (EventSimulator::PlayToNextPopUp).
    static void WatchNextPopUp(std::function<void(QMenu&)> watch);
    // Tests: the same for the next message box (EventSimulator::PlayToNextMessageBox).
    static void WatchNextMessageBox(std::function<void(QMessageBox&)> watch);
};

}  // namespace platform
