// One step a person takes with a journal, run once on a file given, so that two builds of the
// program can be set beside each other on the same files, in turns (bench/journal/compare-builds
// runs them so, timed or with their instructions counted):
//   journal_steps write <folder>                 writes the journals the steps are taken on:
//                                                10 and 30 years, written as typed and in one save
//   journal_steps open <journal>                 opens it
//   journal_steps save <journal>                 a typed save of an entry that grew
//   journal_steps delete <journal>               deletes its third book, in its own save
//   journal_steps save-after-delete <journal>    the first typed save of an entry after that
// Each step but write works on a copy of the journal, and prints the processor and wall
// milliseconds of its timed part, which is the function TimedStep alone (what a count of
// instructions is told to collect).
#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "ScratchFolder.h"
#include "TenYearJournal.h"
#include "journal/QLDocumentController.h"
#include "platform/files/FolderItem.h"

namespace {

using journal::QLDocumentController;
using Writing = TenYearJournal::Writing;

constexpr int kDeletedBook = 3;

void Require(bool holds, const std::string& what) {
    if (!holds) {
        throw std::runtime_error(what);
    }
}

double CPUSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Kept out of line, so that a count of instructions can collect it alone.
[[gnu::noinline]] void TimedStep(const std::function<void()>& step) {
    step();
}

void Time(const std::function<void()>& step) {
    const double cpu = CPUSeconds();
    const auto wall = std::chrono::steady_clock::now();
    TimedStep(step);
    const double wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count();
    std::printf("cpu_ms %.4f wall_ms %.4f\n", (CPUSeconds() - cpu) * 1000, wallSeconds * 1000);
}

std::unique_ptr<QLDocumentController> Open(const std::filesystem::path& journal) {
    auto controller = std::make_unique<QLDocumentController>();
    Require(controller->openFile(platform::FolderItem(journal)), "cannot open the journal");
    return controller;
}

void Delete(QLDocumentController& controller) {
    controller.deleteBook(controller.getBookByID(kDeletedBook));
    Require(controller.saveToFile(), "the deletion's save failed");
}

void Write(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    for (const int years : {10, 30}) {
        for (const Writing writing : {Writing::AsTyped, Writing::InOneSave}) {
            const std::string name =
                std::to_string(years) +
                (writing == Writing::AsTyped ? " years as typed" : " years in one save");
            // Years of syncs are written on a memory-backed file system where there is one.
            const ScratchFolder memory(true);
            TenYearJournal::WriteJournal(memory.Path("journal"), years * TenYearJournal::kDays / 10,
                                         writing);
            std::filesystem::copy_file(memory.Path("journal"), folder / name,
                                       std::filesystem::copy_options::overwrite_existing);
            std::printf("%s\n", (folder / name).c_str());
        }
    }
}

int Run(const std::string& step, const std::filesystem::path& given) {
    if (step == "write") {
        Write(given);
        return 0;
    }
    const ScratchFolder folder(false);
    const std::filesystem::path journal = folder.Path("journal");
    std::filesystem::copy_file(given, journal);
    if (step == "open") {
        std::unique_ptr<QLDocumentController> opened;
        Time([&] { opened = Open(journal); });
        Require(opened->getBookCount() > 0, "no book");
    } else if (step == "delete") {
        const auto controller = Open(journal);
        Time([&] { Delete(*controller); });
    } else if (step == "save" || step == "save-after-delete") {
        const auto controller = Open(journal);
        if (step == "save-after-delete") {
            Delete(*controller);
        }
        const auto entries = controller->getBookByID(1)->getEntryList();
        Require(!entries.empty(), "no entry to save");
        const auto& entry = entries[entries.size() / 2];
        const double days =
            (entry->dateOfEntry().TotalSeconds() - TenYearJournal::Day(0).TotalSeconds()) / 86400;
        const std::string grown = TenYearJournal::EntryRTF(static_cast<int>(std::lround(days)), 20);
        Time([&] {
            entry->setRTFData(grown);
            Require(controller->saveToFile(), "the save failed");
        });
    } else {
        std::fprintf(stderr, "journal_steps: no step %s\n", step.c_str());
        return 2;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr,
                     "usage: journal_steps write <folder> | open <journal> | save <journal> | "
                     "delete <journal> | save-after-delete <journal>\n");
        return 2;
    }
    try {
        return Run(argv[1], argv[2]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "journal_steps: %s\n", error.what());
        return 1;
    }
}
