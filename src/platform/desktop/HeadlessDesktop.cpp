/*
 * Starts a Qt application that needs no screen and gives it the DejaVu font, so text measures the
 * same everywhere. The constructor's steps run in a set order: it picks the offscreen platform,
 * then builds the QApplication, which reads that choice, and then registers the font, which needs
 * the application to exist.
 */
#include "platform/desktop/HeadlessDesktop.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <cstdlib>

namespace platform {

namespace {

// The bundled font as the application's font; false when none of its faces is installed.
bool UseDejaVu() {
    const QDir folder("/usr/share/fonts/truetype/dejavu");
    // The faces are tried in order; the first one that loads and names a family becomes the
    // application font at a 13-pixel size.
    for (const char* name : {"DejaVuSans.ttf", "DejaVuSansCondensed.ttf", "DejaVuSerif.ttf"}) {
        const int id = QFontDatabase::addApplicationFont(folder.filePath(name));
        if (id >= 0) {
            const QStringList families = QFontDatabase::applicationFontFamilies(id);
            if (!families.isEmpty()) {
                QFont font(families.first());
                font.setPixelSize(13);
                QApplication::setFont(font);
                return true;
            }
        }
    }
    return false;
}

}  // namespace

class HeadlessDesktopQt {
public:
    HeadlessDesktopQt(int& argc, char** argv) : mApplication(argc, argv) {}

private:
    QApplication mApplication;
};

HeadlessDesktop::HeadlessDesktop(int& argc, char** argv) {
    // The last argument 0 keeps any QT_QPA_PLATFORM already set in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    mQt = std::make_unique<HeadlessDesktopQt>(argc, argv);
    mHasBundledFont = UseDejaVu();
}

HeadlessDesktop::~HeadlessDesktop() {
    // This runs before the members are destroyed, so deferred deletions still find the
    // QApplication alive.
    DeleteClosedWidgets();
}

void HeadlessDesktop::DeleteClosedWidgets() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace platform
