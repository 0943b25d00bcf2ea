// Opens the help window on the shipped help book on a real display, chooses a topic, saves a
// screenshot of the window to the PNG named by the first argument and quits. Run under xvfb-run
// by check_screenshot.sh.
#include <iostream>
#include <memory>
#include <string>

#include "help/Help2Window.h"
#include "platform/desktop/MenuItem.h"
#include "platform/files/FolderItem.h"
#include "platform/files/SpecialFolder.h"
#include "support/ScreenshotApplication.h"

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

class HelpScreenshot : public testing_support::ScreenshotApplication {
protected:
    std::shared_ptr<platform::Window> MakeWindow() override {
        MenuBar(MakeMenuBar());
        mWindow = help::Help2Window::Instance();
        auto& list = *mWindow->TopicList();
        for (int row = 0; row < list.RowCount(); ++row) {
            if (list.Cell(row, 0) == "Read & Write") {
                list.Expanded(row, true);
            }
            if (list.Cell(row, 0) == "Formatting your text") {
                list.ListIndex(row);
            }
        }
        return mWindow;
    }

    bool BeforeShot() override {
        const bool chosen = !mWindow->MainText()->Text().empty();
        if (!chosen) {
            std::cerr << "no topic is shown\n";
        }
        return chosen;
    }

private:
    std::shared_ptr<help::Help2Window> mWindow;
};

}  // namespace

int main(int argc, char** argv) {
    platform::SpecialFolder::Redirect(platform::SpecialFolder::Kind::Resources,
                                      platform::FolderItem(QUILLORY_RESOURCES_DIR));
    return testing_support::ScreenshotApplication::Main<HelpScreenshot>(argc, argv);
}
