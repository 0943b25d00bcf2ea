#include "ToolkitBenchmarkMain.h"

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <memory>

#include "platform/desktop/Application.h"
#include "toolkit/drawing/PL2DefaultTheme.h"
#include "toolkit/drawing/Plinth2Theme.h"
#include "toolkit/events/PL2Application.h"

namespace {

class BenchmarkApplication : public toolkit::PL2Application {};

bool UseDejaVu() {
    const int id =
        QFontDatabase::addApplicationFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    if (id < 0 || QFontDatabase::applicationFontFamilies(id).isEmpty()) {
        return false;
    }
    QFont font(QFontDatabase::applicationFontFamilies(id).first());
    font.setPixelSize(13);
    QApplication::setFont(font);
    return true;
}

}  // namespace

int ToolkitBenchmarkMain::Run(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication qt(argc, argv);
    if (!UseDejaVu()) {
        return 1;
    }
    const auto application = std::make_shared<BenchmarkApplication>();
    // A benchmark opens and closes its windows again at every run; the last one closed must not
    // end the application, which would take the theme with it.
    application->AutoQuit(false);
    platform::Application::Install(application);
    toolkit::Plinth2Theme::PL2Theme_ChangeTheme(std::make_shared<toolkit::PL2DefaultTheme>());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    toolkit::Plinth2Theme::reset();
    platform::Application::Install(nullptr);
    return 0;
}
