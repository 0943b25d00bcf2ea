// Opening a ten-year journal (3,650 entries over three books) as the application opens a
// document: from the start of the opening to the main window set up, shown and painted, with the
// current month's days of the selected book marked in the calendar and today's entry in the
// text, on the offscreen platform; once as the first window of the run, then again and again.
// The clock stands on the last day of the journal on which the first book has an entry, so the
// current month is full of marks. The benchmarks run inside the application's start-up, as its
// new-document event.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "TenYearJournal.h"
#include "app/App.h"
#include "app/Startup.h"
#include "mainwindow/MainWindow.h"
#include "platform/desktop/EventSimulator.h"
#include "platform/files/SpecialFolder.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/ManualClock.h"
#include "platform/runtime/ProcessMemory.h"
#include "shell/FileTypes.h"
#include "shell/MainMenu.h"

namespace {

using platform::SpecialFolder;

const TenYearJournal& Data() {
    static const TenYearJournal data;
    return data;
}

// The last day on which the first book has an entry, at noon.
platform::Date Today() {
    for (auto entry = Data().Entries().rbegin(); entry != Data().Entries().rend(); ++entry) {
        if (entry->Book == 1) {
            platform::Date today = entry->Date;
            today.SetHour(12);
            return today;
        }
    }
    throw std::runtime_error("the first book has no entry");
}

std::shared_ptr<mainwindow::MainWindow> MainWindowOf(const app::App& application) {
    for (int i = 0; i < application.WindowCount(); ++i) {
        if (auto window =
                std::dynamic_pointer_cast<mainwindow::MainWindow>(application.Window(i))) {
            return window;
        }
    }
    return nullptr;
}

// Paints every control the window shows, as the desktop paints a window it has just shown.
void PaintShownControls(platform::Window& window) {
    for (int i = 0; i < window.ControlCount(); ++i) {
        const auto control = window.ControlAt(i);
        const auto panel = control->Panel();
        if (control->Visible() && (!panel || panel->Value() == control->PanelPage())) {
            platform::EventSimulator::Paint(*control);
        }
    }
}

// What a user sees once the window is shown: the current month, marked, and today's entry.
std::string ShownWrongly(mainwindow::MainWindow& window, const platform::Date& today) {
    const auto calendar = window.CalView();
    if (calendar->GetMonth() != today.Month() || calendar->GetYear() != today.Year()) {
        return "the calendar does not show the current month";
    }
    const auto book = window.getSelectedBook();
    if (!book) {
        return "no book is selected";
    }
    int marked = 0;
    for (const auto& entry : book->getEntryList()) {
        const platform::Date day = entry->dateOfEntry();
        marked += day.Month() == today.Month() && day.Year() == today.Year() ? 1 : 0;
    }
    if (marked < 5) {
        return "the selected book has too few entries in the current month";
    }
    if (window.ReadWrite().ReadWriteMode() != mainwindow::ReadWritePane::kReadMode ||
        window.ReadWrite().MainText()->Text().empty()) {
        return "today's entry is not shown";
    }
    return "";
}

void OpenTenYearJournal(benchmark::State& state, app::App& application) {
    const platform::FolderItem file(Data().JournalPath());
    const platform::Date today = Today();
    bool checked = false;
    for (auto _ : state) {
        application.OpenDocument(file);
        const auto window = MainWindowOf(application);
        if (!window) {
            state.SkipWithError("no main window opened");
            return;
        }
        PaintShownControls(*window);
        state.PauseTiming();
        if (!checked) {
            checked = true;
            if (const std::string wrong = ShownWrongly(*window, today); !wrong.empty()) {
                state.SkipWithError(wrong.c_str());
                window->Close();
                return;
            }
        }
        // Closing saves the journal and lets it go; it also asks the application to quit,
        // which takes effect only once the benchmarks have returned to the event loop.
        window->Close();
        state.ResumeTiming();
    }
    state.counters["entries"] = static_cast<double>(TenYearJournal::kDays);
}

class BenchmarkApp : public app::App {
public:
    BenchmarkApp(int argc, char** argv) : mArgc(argc), mArgv(argv) {}

protected:
    void Event_NewDocument() override {
        // The first opening of the run also loads the fonts, the pictures and the desktop's
        // styles, as the program's start does.
        benchmark::RegisterBenchmark(
            "OpenTenYearJournal_FirstInTheRun",
            [this](benchmark::State& state) { OpenTenYearJournal(state, *this); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
        benchmark::RegisterBenchmark(
            "OpenTenYearJournal_MainWindowShown",
            [this](benchmark::State& state) { OpenTenYearJournal(state, *this); })
            ->Unit(benchmark::kMillisecond)
            ->MinTime(2.0);
        benchmark::Initialize(&mArgc, mArgv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        Quit(0);
    }

private:
    int mArgc;
    char** mArgv;
};

}  // namespace

int main(int argc, char** argv) {
    // As the program does first thing: what one opening frees is kept for the next.
    platform::ProcessMemory::KeepFreedMemoryForReuse();
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    Data();
    platform::Clock::Install(std::make_shared<platform::ManualClock>(Today()));
    const auto home = Data().JournalPath().parent_path() / "home";
    std::filesystem::create_directories(home / "bin");
    SpecialFolder::Redirect(SpecialFolder::Kind::Documents,
                            platform::FolderItem(home / "Documents"));
    SpecialFolder::Redirect(SpecialFolder::Kind::Preferences,
                            platform::FolderItem(home / "Preferences"));
    SpecialFolder::Redirect(SpecialFolder::Kind::Executable, platform::FolderItem(home / "bin"));
    SpecialFolder::Redirect(SpecialFolder::Kind::Resources,
                            platform::FolderItem(QUILLORY_RESOURCES_DIR));

    shell::FileTypes::Initialize();
    auto application = std::make_shared<BenchmarkApp>(argc, argv);
    application->Version(app::Startup::Version());
    application->MenuBar(shell::MainMenu::Instance());
    platform::Application::Install(application);
    char* programOnly[] = {argv[0], nullptr};
    const int code = application->Run(1, programOnly);
    platform::Application::Install(nullptr);
    return code;
}
