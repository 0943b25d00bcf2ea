#include "platform/desktop/DesktopPreparation.h"

#include <QFontDatabase>
#include <QStringList>

namespace platform {

DesktopPreparation::DesktopPreparation() : mFontDatabase(&LoadFontDatabase) {}

void DesktopPreparation::LoadFontDatabase() {
    QFontDatabase::families();
}

}  // namespace platform
