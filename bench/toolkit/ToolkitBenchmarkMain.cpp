/*
 * Sets up a Qt application on the offscreen platform with a fixed font, installs the toolkit's
 * application and theme, then times pairs of registered Google Benchmark benchmarks against each
 * other. TakeRounds strips the round count from argv before Qt and Google Benchmark parse the
 * rest. Chosen narrows the pairs by the benchmark filter, and RunInTurns runs each side alone
 * through RunOne. All of those runs share one RoundReporter, whose Take hands back the last
 * iteration time and then clears it. Times are gathered by pair index, summarized through
 * SpreadOf, and printed by TimeText and RatioText. Teardown undoes the setup in reverse order.
 */
#include "ToolkitBenchmarkMain.h"

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "platform/desktop/Application.h"
#include "toolkit/drawing/PL2DefaultTheme.h"
#include "toolkit/drawing/Plinth2Theme.h"
#include "toolkit/events/PL2Application.h"

namespace {

// Adds nothing to PL2Application; Run installs one instance as the platform application.
class BenchmarkApplication : public toolkit::PL2Application {};

constexpr int kDefaultRounds = 5;
// Upper bound accepted by --rounds.
constexpr int kMostRounds = 1'000;

// False when the font file cannot be added or yields no family name. Run calls this only after its
// QApplication exists.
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

// Takes --rounds=N out of the arguments; nullopt when it is there but not a count from 1 to
// kMostRounds.
std::optional<int> TakeRounds(int& argc, char** argv) {
    const std::string flag = "--rounds=";
    int rounds = kDefaultRounds;
    int kept = 0;
    for (int i = 0; i < argc; ++i) {
        const std::string argument = argv[i];
        // rfind with position 0 is a prefix test. Every argument not starting with the flag is
        // moved down in order, so argv stays compact.
        if (argument.rfind(flag, 0) != 0) {
            argv[kept++] = argv[i];
            continue;
        }
        char* end = nullptr;
        // Rejected cases: "--rounds=" (end equals start), "--rounds=12x" (end at 'x'), and
        // "--rounds=0". When the flag is repeated, the last valid value wins.
        const long value = strtol(argument.c_str() + flag.size(), &end, 10);
        if (end == argument.c_str() + flag.size() || *end != '\0' || value < 1 ||
            value > kMostRounds) {
            return std::nullopt;
        }
        rounds = static_cast<int>(value);
    }
    // With the flag removed, QApplication and benchmark::Initialize never see it.
    argc = kept;
    return rounds;
}

// Shows each run as the console does, the context only once, and keeps the real time of the
// last run's iteration.
class RoundReporter : public benchmark::ConsoleReporter {
public:
    struct Result {
        double Seconds = 0;
        benchmark::TimeUnit Unit = benchmark::kNanosecond;
    };

    // OO_None turns off colour and other console options.
    RoundReporter() : ConsoleReporter(OO_None) {}

    // Every RunOne call reports a context, so without this flag the header would repeat twice per
    // pair per round.
    bool ReportContext(const Context& context) override {
        if (mContextShown) {
            return true;
        }
        mContextShown = true;
        return ConsoleReporter::ReportContext(context);
    }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration) {
                continue;
            }
            if (run.error_occurred) {
                mFailed = true;
                continue;
            }
            // Adjusted real time is in run.time_unit, so dividing by its multiplier gives seconds.
            // For example, 5,120,000 ns / 1e9 = 0.00512 s. Later iteration runs, such as
            // repetitions, overwrite earlier ones.
            mLast =
                Result{run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit),
                       run.time_unit};
        }
        // All runs, aggregates included, still reach the console.
        ConsoleReporter::ReportRuns(runs);
    }

    // The last run's result, nullopt when it failed or nothing ran; forgotten once taken.
    std::optional<Result> Take() {
        // Clearing ensures a run that reports nothing yields nullopt instead of the previous run's
        // result.
        std::optional<Result> last = mLast;
        mLast.reset();
        return last;
    }

    bool Failed() const { return mFailed; }

private:
    bool mContextShown = false;
    bool mFailed = false;
    std::optional<Result> mLast;
};

struct Spread {
    double Median = 0;
    double Lowest = 0;
    double Highest = 0;
};

// Takes a copy so it can sort. The input must be non-empty; RunInTurns only passes vectors with at
// least one value. For {3,1,2,4}, sorting gives 1 2 3 4, middle is 2, and the median is (2+3)/2 =
// 2.5.
Spread SpreadOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    const double median =
        values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
    return {median, values.front(), values.back()};
}

// At least three significant figures, and never an exponent.
std::string Figure(double value) {
    // For example, 5.123 gives "5.12", 45.67 gives "45.7", and 512.3 gives "512".
    const int decimals = value >= 100 ? 0 : value >= 10 ? 1 : 2;
    char text[32];
    snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// "5.12 ms [4.90, 5.60]": seconds shown in unit.
std::string TimeText(const std::vector<double>& seconds, benchmark::TimeUnit unit) {
    const Spread spread = SpreadOf(seconds);
    // Converts seconds back into the unit: 0.00512 s × 1e3 = 5.12 ms.
    const double scale = benchmark::GetTimeUnitMultiplier(unit);
    return Figure(spread.Median * scale) + " " + benchmark::GetTimeUnitString(unit) + " [" +
           Figure(spread.Lowest * scale) + ", " + Figure(spread.Highest * scale) + "]";
}

std::string RatioText(const std::vector<double>& ratios) {
    const Spread spread = SpreadOf(ratios);
    char text[64];
    snprintf(text, sizeof text, "%.2f [%.2f, %.2f]", spread.Median, spread.Lowest, spread.Highest);
    return text;
}

// The times of one pair's two sides, a round each.
struct PairTimes {
    std::vector<double> Toolkit;
    std::vector<double> Qt;
    benchmark::TimeUnit Unit = benchmark::kNanosecond;
};

// Runs the benchmark named name alone; nullopt when it failed or there is none of that name.
std::optional<RoundReporter::Result> RunOne(RoundReporter& reporter, const std::string& name) {
    // The return value is the number of benchmarks matched. Anchoring with ^ and $ makes the name
    // match whole, so one name never also runs a longer name it prefixes.
    if (benchmark::RunSpecifiedBenchmarks(&reporter, "^" + name + "$") == 0) {
        fprintf(stderr, "No benchmark is named %s.\n", name.c_str());
        return std::nullopt;
    }
    return reporter.Take();
}

// Measures the chosen pairs in turns and prints the summary; false when a run failed.
bool RunInTurns(const std::vector<ToolkitBenchmarkMain::Pair>& pairs, int rounds) {
    RoundReporter reporter;
    // Keyed by pair index, so rows print in the pairs' order, and a pair with no complete round
    // gets no row.
    std::map<size_t, PairTimes> times;
    bool sound = true;
    for (int round = 0; round < rounds; ++round) {
        for (size_t i = 0; i < pairs.size(); ++i) {
            // Alternating which side runs first spreads any order effect across both sides.
            const bool toolkitFirst = round % 2 == 0;
            const std::string& first = toolkitFirst ? pairs[i].Toolkit : pairs[i].Qt;
            const std::string& second = toolkitFirst ? pairs[i].Qt : pairs[i].Toolkit;
            const auto firstResult = RunOne(reporter, first);
            const auto secondResult = RunOne(reporter, second);
            // One failed side drops the whole round for the pair, keeping Toolkit and Qt the same
            // length for the ratio loop.
            if (!firstResult || !secondResult) {
                sound = false;
                continue;
            }
            const auto& toolkit = toolkitFirst ? *firstResult : *secondResult;
            const auto& qt = toolkitFirst ? *secondResult : *firstResult;
            PairTimes& pair = times[i];
            pair.Toolkit.push_back(toolkit.Seconds);
            pair.Qt.push_back(qt.Seconds);
            // Both columns are shown in the toolkit side's unit.
            pair.Unit = toolkit.Unit;
        }
    }
    printf("\nIn turns, %d round(s): real time of an iteration, median [lowest, highest]\n",
           rounds);
    // Sized to fit the longest "toolkit / Qt" label, where 3 counts " / ", but never narrower than
    // 36.
    int nameWidth = 36;
    for (const auto& [i, pair] : times) {
        const size_t width = pairs[i].Toolkit.size() + 3 + pairs[i].Qt.size();
        nameWidth = std::max(nameWidth, static_cast<int>(width));
    }
    printf("%-*s %-28s %-28s %s\n", nameWidth, "toolkit / Qt", "toolkit", "Qt", "ratio");
    for (const auto& [i, pair] : times) {
        std::vector<double> ratios;
        for (size_t round = 0; round < pair.Toolkit.size(); ++round) {
            // A Qt time of zero gives a ratio of 0 instead of a division by zero.
            ratios.push_back(pair.Qt[round] > 0 ? pair.Toolkit[round] / pair.Qt[round] : 0);
        }
        const std::string names = pairs[i].Toolkit + " / " + pairs[i].Qt;
        printf("%-*s %-28s %-28s %s\n", nameWidth, names.c_str(),
               TimeText(pair.Toolkit, pair.Unit).c_str(), TimeText(pair.Qt, pair.Unit).c_str(),
               RatioText(ratios).c_str());
    }
    // Also false when a side returned no result or any run reported an error.
    return sound && !reporter.Failed();
}

// The pairs one of whose names the benchmark filter finds; all of them without a filter. nullopt
// for a filter that is not a regular expression.
std::optional<std::vector<ToolkitBenchmarkMain::Pair>> Chosen(
    const std::vector<ToolkitBenchmarkMain::Pair>& pairs) {
    // Reads the --benchmark_filter that benchmark::Initialize parsed, so Run calls this
    // afterwards. Both empty and "all" choose every pair.
    const std::string filter = benchmark::GetBenchmarkFilter();
    if (filter.empty() || filter == "all") {
        return pairs;
    }
    std::regex pattern;
    try {
        pattern = std::regex(filter, std::regex::extended);
    } catch (const std::regex_error&) {
        return std::nullopt;
    }
    std::vector<ToolkitBenchmarkMain::Pair> chosen;
    for (const auto& pair : pairs) {
        // Unanchored search: a match in part of either name chooses the pair. Both sides still
        // run, since RunOne filters by exact name.
        if (std::regex_search(pair.Toolkit, pattern) || std::regex_search(pair.Qt, pattern)) {
            chosen.push_back(pair);
        }
    }
    return chosen;
}

}  // namespace

int ToolkitBenchmarkMain::Run(int argc, char** argv, const std::vector<Pair>& pairs) {
    // Overwrite flag 0 keeps any QT_QPA_PLATFORM already set in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const std::optional<int> rounds = TakeRounds(argc, argv);
    if (!rounds) {
        fprintf(stderr, "--rounds takes a count from 1 to %d.\n", kMostRounds);
        return 1;
    }
    // Receives argv with --rounds already removed.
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
    // Parses Google Benchmark's flags from what remains of argv.
    benchmark::Initialize(&argc, argv);
    const auto chosen = Chosen(pairs);
    // Short-circuits, so nothing runs when the filter is invalid.
    const bool sound = chosen && RunInTurns(*chosen, *rounds);
    if (!chosen) {
        fprintf(stderr, "The benchmark filter is not a regular expression.\n");
    }
    // Tears down in reverse order of setup: benchmark library, then theme, then the installed
    // application.
    benchmark::Shutdown();
    toolkit::Plinth2Theme::reset();
    platform::Application::Install(nullptr);
    return sound ? 0 : 1;
}
