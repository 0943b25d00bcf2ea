#pragma once

#include <QWidget>
#include <memory>

#include "platform/desktop/PrinterSurface.h"

namespace platform {

// The desktop's print dialog, for the desktop presenter.
class PrinterDialogQt {
public:
    // The chosen printer's surface with default page settings, or nullptr when cancelled.
    static std::shared_ptr<PrinterSurface> Run(QWidget* parent);
};

}  // namespace platform
