// Shows the print range dialog, the password set-up dialog and the preferences window in turn on
// a real display, each filled as a user would find it, saves a screenshot of each into the folder
// named by the first argument (print-range.png, setup-password.png, preferences.png) and quits.
// Run under xvfb-run by check_screenshot.sh.
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "blockfile/ExtensibleBlockManager.h"
#include "dialogs/PasswordBuffer.h"
#include "dialogs/PreferencesWindow.h"
#include "dialogs/SetupPassword.h"
#include "journal/QLDocumentController.h"
#include "platform/desktop/Application.h"
#include "platform/desktop/EventSimulator.h"
#include "platform/desktop/FontList.h"
#include "platform/formats/RTFWriter.h"
#include "platform/runtime/Timer.h"
#include "printing/PrintRangeWindow.h"
#include "shell/FileTypes.h"
#include "support/FakeApplicationServices.h"
#include "support/ScreenshotProgram.h"

namespace {

class DialogsScreenshot : public platform::Application {
public:
    explicit DialogsScreenshot(std::filesystem::path folder) : mFolder(std::move(folder)) {}
    int Result = 0;

    void Event_Open() override {
        // No main window stands behind the dialogs: closing one must not end the program.
        AutoQuit(false);
        shell::FileTypes::Initialize();
        const auto families = platform::FontList::Current().Families();
        if (!families.empty()) {
            mServices->Preferences()->SetString("defaultTextFont", families.front());
        }
        mServices->Preferences()->SetNumber("defaultTextFontSize", 14);
        mServices->Preferences()->SetBoolean("browseall", true);

        // The desktop's modal loops run inside this handler, each ended by the shot's timer.
        mStart.SetPeriod(200);
        mStart.Action = [this] {
            ShowPrintRange();
            ShowSetupPassword();
            ShowPreferences();
        };
        mStart.SetMode(platform::Timer::Mode::Single);
    }

private:
    void ShowPrintRange() {
        const platform::FolderItem file(mFolder / "Screenshot Journal.ql");
        file.Delete();
        auto document = std::make_shared<journal::QLDocumentController>();
        if (!document->newFile(file)) {
            std::cerr << "no journal could be made\n";
            Result = 1;
            return;
        }
        document->createNewBook()->label("Travel");
        const auto entry = document->getBookList().at(0)->createNewEntry();
        entry->dateOfEntry(platform::Date::FromFields(2025, 12, 3, 9, 15));
        entry->contents(document->createNewStyledText());
        platform::StyledText text;
        text.AppendRun({"A day to remember.\n", {}});
        entry->setRTFData(platform::RTFWriter::Write(text));

        const auto window = platform::Window::Make<printing::PrintRangeWindow>();
        window->Document(document);
        Shoot(*window, "print-range.png", [&window] { window->CloseBtn()->Push(); });
        window->DoPrintRange(nullptr, std::nullopt, nullptr);
        file.Delete();
    }

    void ShowSetupPassword() {
        const auto buffer = blockfile::XBNewMemoryBlock(dialogs::PasswordBuffer::kSize);
        dialogs::SetupPassword::Instance()->Password(buffer);
        const auto dialog = dialogs::SetupPassword::Instance();
        // Longer than a password keeps: the window says how much of it is kept.
        const std::string password = "Reise nach Berlin 2026 \U0001F1E9\U0001F1EA";
        platform::EventSimulator::Type(*dialog->EditPass(), password);
        platform::EventSimulator::Type(*dialog->EditConfirm(), password);
        Shoot(*dialog, "setup-password.png", [&dialog] { dialog->PushButton2()->Push(); });
        dialog->ShowModal();
    }

    void ShowPreferences() {
        const auto window = dialogs::PreferencesWindow::Instance(mServices);
        Shoot(*window, "preferences.png", [this, window] {
            window->Close();
            Quit(Result);
        });
    }

    // Photographs window once it has been shown for a moment, then runs after.
    void Shoot(platform::Window& window, const std::string& name, std::function<void()> after) {
        mShot.SetPeriod(1200);
        mShot.Action = [this, &window, name, after = std::move(after)] {
            const std::string path = (mFolder / name).string();
            if (!platform::EventSimulator::Screenshot(window, path)) {
                std::cerr << "no screenshot of " << name << "\n";
                Result = 1;
            }
            after();
        };
        mShot.SetMode(platform::Timer::Mode::Single);
    }

    std::filesystem::path mFolder;
    std::shared_ptr<testing_support::FakeApplicationServices> mServices =
        std::make_shared<testing_support::FakeApplicationServices>();
    platform::Timer mStart;
    platform::Timer mShot;
};

}  // namespace

int main(int argc, char** argv) {
    return testing_support::ScreenshotProgram::Main(
        argc, argv, {"output-folder"}, [](const std::vector<std::string>& arguments) {
            return std::make_shared<DialogsScreenshot>(arguments[0]);
        });
}
