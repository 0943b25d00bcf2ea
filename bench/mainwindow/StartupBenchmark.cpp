// The program's start-up on a virtual X display with a journal of ten or thirty years (written as
// typed) in the home folder's Documents, from the start of its process until its main window is
// mapped, against an empty Qt window started the same way, in turns, round after round; the peak
// memory of each (VmHWM) when its window is mapped is reported beside it. A Qt window furnished
// like the main window, with no journal, runs in the same turns: what Qt alone costs to show such a
// window, which the program's start-up is held to (at most 1.2 times it at ten years, 1.3 at
// thirty). Each program is killed once its window is mapped, and the journal copied afresh before
// the next start. Started without a display, the benchmark runs itself under xvfb-run; on a display
// it runs there, with or without a window manager (to try one on a virtual display: xvfb-run -a sh
// -c 'openbox & sleep 1; startup_benchmark').
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <benchmark/benchmark.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "TenYearJournal.h"

extern char** environ;

namespace {

void Require(bool holds, const std::string& what) {
    if (!holds) {
        throw std::runtime_error(what);
    }
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// kB of a process's peak resident set.
long PeakKB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

// A window that went again before its title was asked for has none; the default handler would
// end the benchmark.
int IgnoreXError(::Display*, XErrorEvent*) {
    return 0;
}

// The X display, watched for the top-level windows that are mapped. Without a window manager a
// program's window is a child of the root and its MapNotify reaches the root's watchers; under a
// reparenting one it is mapped inside the manager's frame, which alone is the root's child: so a
// window counts as shown once the titled one is viewable (it and its frame mapped), whichever
// event tells of the last of them.
class MappedWindows {
public:
    MappedWindows() : mDisplay(XOpenDisplay(nullptr)) {
        Require(mDisplay != nullptr, "cannot open the X display");
        XSetErrorHandler(IgnoreXError);
        XSelectInput(mDisplay, DefaultRootWindow(mDisplay), SubstructureNotifyMask);
        XSync(mDisplay, True);
    }
    ~MappedWindows() { XCloseDisplay(mDisplay); }
    MappedWindows(const MappedWindows&) = delete;
    MappedWindows& operator=(const MappedWindows&) = delete;

    // Waits until a top-level window titled title is viewable; false after the timeout.
    bool AwaitMapped(const std::string& title, std::chrono::seconds timeout) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            while (XPending(mDisplay) > 0) {
                XEvent event;
                XNextEvent(mDisplay, &event);
                ::Window window = 0;
                if (event.type == MapNotify) {
                    window = event.xmap.window;
                } else if (event.type == ReparentNotify) {
                    window = event.xreparent.window;
                } else {
                    continue;
                }
                const ::Window titled = Titled(window, title, kFrameDepth);
                if (titled == 0) {
                    continue;
                }
                // Its own mapping inside a frame reaches only those who watch it.
                XSelectInput(mDisplay, titled, StructureNotifyMask);
                if (Viewable(titled)) {
                    return true;
                }
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) {
                return false;
            }
            pollfd connection{ConnectionNumber(mDisplay), POLLIN, 0};
            ::poll(&connection, 1, static_cast<int>(left.count()));
        }
    }

private:
    // How deep a window manager's frame nests the window it frames.
    static constexpr int kFrameDepth = 3;

    std::string TitleOf(::Window window) {
        char* name = nullptr;
        if (XFetchName(mDisplay, window, &name) == 0 || name == nullptr) {
            return {};
        }
        std::string title(name);
        XFree(name);
        return title;
    }

    // window, or the window below it (depth levels down at most) titled title; 0 when none.
    ::Window Titled(::Window window, const std::string& title, int depth) {
        if (TitleOf(window) == title) {
            return window;
        }
        ::Window root = 0;
        ::Window parent = 0;
        ::Window* children = nullptr;
        unsigned int count = 0;
        if (depth == 0 || XQueryTree(mDisplay, window, &root, &parent, &children, &count) == 0) {
            return 0;
        }
        ::Window found = 0;
        for (unsigned int k = 0; k < count && found == 0; ++k) {
            found = Titled(children[k], title, depth - 1);
        }
        if (children != nullptr) {
            XFree(children);
        }
        return found;
    }

    bool Viewable(::Window window) {
        XWindowAttributes attributes{};
        return XGetWindowAttributes(mDisplay, window, &attributes) != 0 &&
               attributes.map_state == IsViewable;
    }

    ::Display* mDisplay;
};

struct Start {
    double Seconds;
    long PeakKB;
};

// Starts program with the environment changed by settings (NAME=value, or NAME alone to remove
// it), waits for its window and kills it.
Start StartUntilMapped(MappedWindows& windows, const std::string& program, const std::string& title,
                       const std::vector<std::string>& settings) {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string variable(*entry);
        const std::string name = variable.substr(0, variable.find('='));
        const bool changed = std::any_of(settings.begin(), settings.end(), [&](const auto& s) {
            return s.substr(0, s.find('=')) == name;
        });
        if (!changed) {
            environment.push_back(variable);
        }
    }
    for (const std::string& setting : settings) {
        if (setting.find('=') != std::string::npos) {
            environment.push_back(setting);
        }
    }
    std::vector<char*> envp;
    for (std::string& variable : environment) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);
    std::string path = program;
    char* argv[] = {path.data(), nullptr};

    const auto started = std::chrono::steady_clock::now();
    pid_t pid = 0;
    Require(::posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, envp.data()) == 0,
            "cannot start " + program);
    const bool mapped = windows.AwaitMapped(title, std::chrono::seconds(60));
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const long peak = PeakKB(pid);
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    Require(mapped, program + " showed no window titled " + title);
    return {seconds, peak};
}

// One program's starts: how long until its window was mapped, and its peak memory then.
class Starts {
public:
    void Add(const Start& start) {
        mSeconds.push_back(start.Seconds);
        mPeakKB.push_back(static_cast<double>(start.PeakKB));
    }
    double Milliseconds() const { return Median(mSeconds) * 1000; }
    double FastestMilliseconds() const {
        return *std::min_element(mSeconds.begin(), mSeconds.end()) * 1000;
    }
    double SlowestMilliseconds() const {
        return *std::max_element(mSeconds.begin(), mSeconds.end()) * 1000;
    }
    double PeakMB() const { return Median(mPeakKB) / 1024; }

private:
    std::vector<double> mSeconds;
    std::vector<double> mPeakKB;
};

constexpr int kRounds = 10;

void StartUp_JournalAgainstQtWindows(benchmark::State& state) {
    const int years = static_cast<int>(state.range(0));
    const double furnishedAtMost = years <= 10 ? 1.2 : 1.3;
    const TenYearJournal fixture(years, TenYearJournal::Writing::AsTyped, false);
    const auto home = fixture.Folder() / "home";
    const auto documents = home / "Documents";
    std::filesystem::create_directories(documents);
    const std::vector<std::string> settings = {"HOME=" + home.string(), "QT_QPA_PLATFORM",
                                               "XDG_CONFIG_HOME", "XDG_DOCUMENTS_DIR",
                                               "XDG_DATA_HOME"};
    MappedWindows windows;
    const auto startProgram = [&] {
        std::filesystem::copy_file(fixture.JournalPath(), documents / "Quillory Database",
                                   std::filesystem::copy_options::overwrite_existing);
        return StartUntilMapped(windows, QUILLORY_PROGRAM, "Quillory", settings);
    };
    const auto startBaseline = [&] {
        return StartUntilMapped(windows, QUILLORY_EMPTY_WINDOW, "Empty", settings);
    };
    const auto startFurnished = [&] {
        return StartUntilMapped(windows, QUILLORY_FURNISHED_WINDOW, "Furnished", settings);
    };
    for (auto _ : state) {
        // The first starts load fonts and the like into the system's caches.
        startProgram();
        startBaseline();
        startFurnished();
        Starts program;
        Starts baseline;
        Starts furnished;
        for (int round = 0; round < kRounds; ++round) {
            // Which of the pair goes first changes every round, so that neither always finds
            // the caches as the other left them.
            if (round % 2 == 0) {
                program.Add(startProgram());
                baseline.Add(startBaseline());
            } else {
                baseline.Add(startBaseline());
                program.Add(startProgram());
            }
            furnished.Add(startFurnished());
        }
        const double ratio = program.Milliseconds() / baseline.Milliseconds();
        const double furnishedRatio = program.Milliseconds() / furnished.Milliseconds();
        state.counters["program_ms"] = program.Milliseconds();
        state.counters["empty_window_ms"] = baseline.Milliseconds();
        state.counters["furnished_window_ms"] = furnished.Milliseconds();
        state.counters["program_per_empty_window"] = ratio;
        state.counters["program_per_furnished_window"] = furnishedRatio;
        state.counters["program_peak_MB"] = program.PeakMB();
        state.counters["empty_window_peak_MB"] = baseline.PeakMB();
        std::printf(
            "\nStart-up until the main window is mapped (medians of %d rounds in turns, the pair "
            "in alternating order; range in brackets):\n"
            "  Quillory with a %2d-year journal   %8.1f ms [%.1f-%.1f], peak memory %6.1f MB\n"
            "  an empty Qt window                %8.1f ms [%.1f-%.1f], peak memory %6.1f MB\n"
            "  Quillory / empty window           %8.2f   (target <= 1.3%s)\n"
            "  a Qt window furnished like the main window, no journal:\n"
            "                                    %8.1f ms [%.1f-%.1f], peak memory %6.1f MB\n"
            "  furnished window / empty window   %8.2f\n"
            "  Quillory / furnished window       %8.2f   (target <= %g%s)\n",
            kRounds, years, program.Milliseconds(), program.FastestMilliseconds(),
            program.SlowestMilliseconds(), program.PeakMB(), baseline.Milliseconds(),
            baseline.FastestMilliseconds(), baseline.SlowestMilliseconds(), baseline.PeakMB(),
            ratio, ratio <= 1.3 ? ", met" : ", NOT MET", furnished.Milliseconds(),
            furnished.FastestMilliseconds(), furnished.SlowestMilliseconds(), furnished.PeakMB(),
            furnished.Milliseconds() / baseline.Milliseconds(), furnishedRatio, furnishedAtMost,
            furnishedRatio <= furnishedAtMost ? ", met" : ", NOT MET");
    }
}
BENCHMARK(StartUp_JournalAgainstQtWindows)
    ->Arg(10)
    ->Arg(30)
    ->ArgName("years")
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    if (std::getenv("DISPLAY") == nullptr) {
        // -noreset: a server that resets whenever its last client leaves would reset between
        // two starts and refuse some of the programs that connect while it does.
        std::vector<char*> command = {const_cast<char*>("xvfb-run"), const_cast<char*>("-a"),
                                      const_cast<char*>("-s"),
                                      const_cast<char*>("-noreset -screen 0 1280x1024x24")};
        std::string self = std::filesystem::canonical("/proc/self/exe").string();
        command.push_back(self.data());
        for (int i = 1; i < argc; ++i) {
            command.push_back(argv[i]);
        }
        command.push_back(nullptr);
        ::execvp("xvfb-run", command.data());
        std::perror("xvfb-run");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
