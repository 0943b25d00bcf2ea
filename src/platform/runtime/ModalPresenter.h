#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/FileType.h"
#include "platform/files/FolderItem.h"
#include "platform/runtime/MessageDialog.h"
#include "platform/values/Color.h"

namespace platform {

class MenuItem;
class PrinterSurface;
class Window;

// Everything modal the program shows passes through one presenter. The desktop installs one that
// shows real boxes; tests install a scripted one that records what was shown and answers from
// its script, so nothing blocks.
class ModalPresenter {
public:
    virtual ~ModalPresenter() = default;

    virtual void ShowMessage(const std::string& text) = 0;
    virtual MessageDialog::Choice ShowDialog(const MessageDialog& dialog) = 0;
    virtual void Beep() = 0;

    // Shows one of the program's windows modally, for the whole application (parent nullptr) or
    // within parent, and returns once the window has closed.
    virtual void ShowModalWindow(Window& window, Window* parent) = 0;
    // The system colour picker: the colour chosen, or nothing when cancelled.
    virtual std::optional<Color> PickColor(Color initial, const std::string& prompt) = 0;
    // A save dialog offering the types as filters, open in the suggested file's folder with its
    // name filled in: the file chosen, or nothing when cancelled.
    virtual std::optional<FolderItem> SaveFile(const std::vector<FileType>& types,
                                               const FolderItem& suggested) = 0;
    // The children of menu as a pop-up menu at a screen position: the item chosen, or nullptr.
    virtual std::shared_ptr<MenuItem> PopUpMenu(MenuItem& menu, int screenX, int screenY) = 0;
    // printing: the printer dialog with default page settings: the chosen printer's pages, or
    // nullptr when cancelled.
    virtual std::shared_ptr<PrinterSurface> ShowPrinterDialog() = 0;

    static ModalPresenter& Current();
    // Installs presenter (not owned); nullptr puts the default back.
    static void Install(ModalPresenter* presenter);
    // True while a presenter other than the default is installed.
    static bool IsInstalled();
};

}  // namespace platform
