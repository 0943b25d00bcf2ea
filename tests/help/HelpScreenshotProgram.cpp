// Opens the help window on the shipped help book on a real display, chooses a topic, saves a
// screenshot of the window to the PNG named by the first argument and quits. Run under xvfb-run
// by check_help_screenshot.sh.
#include <iostream>
#include <memory>
#include <string>

#include "help/Help2Window.h"
#include "platform/Application.h"
#include "platform/EventSimulator.h"
#include "platform/FolderItem.h"
#include "platform/MenuItem.h"
#include "platform/SpecialFolder.h"
#include "platform/Timer.h"

namespace {

std::shared_ptr<platform::MenuItem> MakeMenuBar() {
    auto bar = std::make_shared<platform::MenuItem>();
    for (const char* title : {"&File", "&Edit", "Style", "Help"}) {
        bar->Append(std::make_shared<platform::MenuItem>(title));
    }
    auto close = std::make_shared<platform::MenuItem>("Close");
    close->Name("FileClose");
    close->Shortcut("Ctrl+W");
    bar->Item(0)->Append(close);
    return bar;
}

class ScreenshotApplication : public platform::Application {
public:
    explicit ScreenshotApplication(std::string path) : mPath(std::move(path)) {}
    int Result = 1;

    void Event_Open() override {
        MenuBar(MakeMenuBar());
        mWindow = help::Help2Window::Instance();
        mWindow->Show();
        auto& list = *mWindow->TopicList();
        for (int row = 0; row < list.RowCount(); ++row) {
            if (list.Cell(row, 0) == "Read & Write") {
                list.Expanded(row, true);
            }
            if (list.Cell(row, 0) == "Formatting your text") {
                list.ListIndex(row);
            }
        }
        mShot.SetPeriod(1500);
        mShot.Action = [this] {
            const bool chosen = !mWindow->MainText()->Text().empty();
            if (!chosen) {
                std::cerr << "no topic is shown\n";
            }
            Result = platform::EventSimulator::Screenshot(*mWindow, mPath) && chosen ? 0 : 1;
            Quit(Result);
        };
        mShot.SetMode(platform::Timer::Mode::Single);
    }

private:
    std::string mPath;
    std::shared_ptr<help::Help2Window> mWindow;
    platform::Timer mShot;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: " << argv[0] << " screenshot.png\n";
        return 2;
    }
    platform::SpecialFolder::Redirect(platform::SpecialFolder::Kind::Resources,
                                      platform::FolderItem(QUILLORY_RESOURCES_DIR));
    auto application = std::make_shared<ScreenshotApplication>(argv[1]);
    platform::Application::Install(application);
    char* programOnly[] = {argv[0], nullptr};
    const int code = application->Run(1, programOnly);
    const int result = application->Result;
    platform::Application::Install(nullptr);
    return code != 0 ? code : result;
}
