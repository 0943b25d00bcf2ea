/*
 * Shows the print dialog on a high-resolution printer and, only if the user accepts, hands that
 * printer to a new PrinterSurface.
 */
#include "platform/desktop/PrinterDialogQt.h"

#include <QPrintDialog>
#include <QPrinter>

#include "platform/desktop/PrinterTargetQt.h"

namespace platform {

std::shared_ptr<PrinterSurface> PrinterDialogQt::Run(QWidget* parent) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dialog(printer.get(), parent);
    if (dialog.exec() != QDialog::Accepted) {
        return nullptr;
    }
    // The printer moves into the target, which owns it from then on.
    return std::make_shared<PrinterSurface>(std::make_shared<PrinterTargetQt>(std::move(printer)));
}

}  // namespace platform
