#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "platform/runtime/Clock.h"
#include "platform/runtime/ManualClock.h"
#include "platform/values/Locale.h"

namespace {

// Widgets are deleted later; each test's are gone before the next test starts.
class DeferredDeletes : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo& /*info*/) override {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// The bundled font makes text measure the same on every machine.
bool UseDejaVu() {
    const QDir folder("/usr/share/fonts/truetype/dejavu");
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

// GUI tests run headless with a real QApplication, a fixed font and locale, and a manual clock.
int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    auto application = std::make_unique<QApplication>(argc, argv);
    if (!UseDejaVu()) {
        std::cerr << "No DejaVu font found in /usr/share/fonts/truetype/dejavu\n";
        return 1;
    }
    platform::Locale::Use("en_US");
    platform::Clock::Install(std::make_shared<platform::ManualClock>());
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new DeferredDeletes());
    const int result = RUN_ALL_TESTS();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    platform::Clock::Install(nullptr);
    return result;
}
