// Runs the application on a real display with a journal of two books prepared in a temporary
// home, photographs the main window in read mode (first PNG argument), then in write mode with a
// word of its entry selected (second PNG argument), and quits. Run under xvfb-run by
// check_mainwindow_screenshot.sh.
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/Startup.h"
#include "journal/QLDocumentController.h"
#include "mainwindow/MainWindow.h"
#include "platform/desktop/EventSimulator.h"
#include "platform/files/SpecialFolder.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Timer.h"
#include "shell/FileTypes.h"
#include "shell/MainMenu.h"
#include "support/ScreenshotProgram.h"

namespace {

using platform::SpecialFolder;

// If the heading's paragraph break counts as one character, the plain text runs "A quiet morning"
// (0 to 14), the break (15), then "Coffee on the balcony, then a long " up to 51, so the selection
// of 4 at 51 covers "walk".
const char* const kEntry =
    "{\\rtf1\\ansi{\\fonttbl{\\f0 DejaVu Serif;}}\\f0\\fs28\\b A quiet morning\\b0 \\par "
    "\\fs24 Coffee on the balcony, then a long walk along the river. The \\i herons\\i0  were "
    "back.\\par}";

class ScreenshotApp : public app::App {
public:
    ScreenshotApp(std::string readPng, std::string writePng)
        : mReadPng(std::move(readPng)), mWritePng(std::move(writePng)) {}
    // Process exit code: stays 1 unless the write-mode shot succeeds.
    int Result = 1;

    // The journal is written into the redirected Documents folder before the base handler runs, so
    // it is on disk when that handler acts; the timer is armed afterwards for the first photo.
    void Event_NewDocument() override {
        MakeJournal(GetDocumentsFolder().Child("Quillory Database"));
        app::App::Event_NewDocument();
        mShot.SetPeriod(1500);
        mShot.Action = [this] { ReadModeShot(); };
        mShot.SetMode(platform::Timer::Mode::Single);
    }

private:
    // The parent folder is created first because newFile writes the file into it. The entry in
    // kEntry goes to today's date, and short entries go to days 3, 12 and 26 in the same month and
    // year. A second book labelled Travel gets one entry on day 7, and the personal book is marked
    // last used before everything is saved.
    static void MakeJournal(const platform::FolderItem& file) {
        file.Parent()->CreateAsFolder();
        journal::QLDocumentController journal;
        journal.newFile(file);
        const platform::Date now = platform::Clock::Current().Now();
        const auto add = [&](const std::shared_ptr<journal::QLBook>& book, int day,
                             const std::string& rtf) {
            // Only the day of a copy of now is changed, so every entry falls in the current month.
            platform::Date date = now;
            date.SetDay(day);
            const auto entry = book->createNewEntry();
            entry->dateOfEntry(date);
            entry->contents(journal.createNewStyledText());
            entry->setRTFData(rtf);
        };
        const auto personal = journal.getBookByID(1);
        add(personal, now.Day(), kEntry);
        for (const int day : {3, 12, 26}) {
            // Today is skipped so the styled entry stays the only one on today's date.
            if (day != now.Day()) {
                add(personal, day, "{\\rtf1\\ansi Another day.}");
            }
        }
        const auto travel = journal.createNewBook();
        travel->label("Travel");
        add(travel, 7, "{\\rtf1\\ansi Train to the coast.}");
        journal.setLastUsedBook(personal);
        journal.saveToFile();
    }

    // Returns the first window that casts to MainWindow, or null when there is none; ReadModeShot
    // checks for that null.
    std::shared_ptr<mainwindow::MainWindow> MainWindow() const {
        for (int i = 0; i < WindowCount(); ++i) {
            if (auto window = std::dynamic_pointer_cast<mainwindow::MainWindow>(Window(i))) {
                return window;
            }
        }
        return nullptr;
    }

    // If there is no window or the read-mode photo fails, this exits with 1. Otherwise it clicks
    // the edit-mode button at (20, 10), selects 4 characters from 51, and re-arms the same
    // single-shot timer with the write-mode action, so the second photo comes one period later.
    void ReadModeShot() {
        const auto window = MainWindow();
        if (!window || !platform::EventSimulator::Screenshot(*window, mReadPng)) {
            std::cerr << "no main window to photograph\n";
            Quit(1);
            return;
        }
        platform::EventSimulator::Click(*window->ReadWrite().EditModeBtn(), 20, 10);
        window->ReadWrite().MainText()->SelStart(51);
        window->ReadWrite().MainText()->SelLength(4);
        mShot.Action = [this] { WriteModeShot(); };
        mShot.SetMode(platform::Timer::Mode::Single);
    }

    void WriteModeShot() {
        const auto window = MainWindow();
        const bool writing =
            window->ReadWrite().ReadWriteMode() == mainwindow::ReadWritePane::kWriteMode;
        if (!writing) {
            std::cerr << "the window did not enter write mode\n";
        }
        // The && binds tighter than ?:, so Result is 0 only when the photo succeeded and the pane
        // reported write mode; the photo is taken even when it did not.
        Result = platform::EventSimulator::Screenshot(*window, mWritePng) && writing ? 0 : 1;
        Quit(Result);
    }

    std::string mReadPng;
    std::string mWritePng;
    platform::Timer mShot;
};

}  // namespace

int main(int argc, char** argv) {
    // The temporary home is named after the process id, so runs at the same time get separate
    // folders; it is removed whatever the result.
    const std::filesystem::path home = std::filesystem::temp_directory_path() /
                                       ("quillory-main-window-" + std::to_string(getpid()));
    const int result = testing_support::ScreenshotProgram::Main(
        argc, argv, {"read.png", "write.png"}, [&home](const std::vector<std::string>& pngs) {
            // Only bin is created here; Documents is created by MakeJournal through the file's
            // parent, and Resources points at the build's resource folder.
            std::filesystem::create_directories(home / "bin");
            SpecialFolder::Redirect(SpecialFolder::Kind::Documents,
                                    platform::FolderItem(home / "Documents"));
            SpecialFolder::Redirect(SpecialFolder::Kind::Preferences,
                                    platform::FolderItem(home / "Preferences"));
            SpecialFolder::Redirect(SpecialFolder::Kind::Executable,
                                    platform::FolderItem(home / "bin"));
            SpecialFolder::Redirect(SpecialFolder::Kind::Resources,
                                    platform::FolderItem(QUILLORY_RESOURCES_DIR));
            shell::FileTypes::Initialize();
            auto application = std::make_shared<ScreenshotApp>(pngs[0], pngs[1]);
            application->Version(app::Startup::Version());
            application->MenuBar(shell::MainMenu::Instance());
            return application;
        });
    std::filesystem::remove_all(home);
    return result;
}
