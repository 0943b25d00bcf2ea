// How large the journal file grows as it is used. One long entry saved over and over, as the
// quick-save does while the writer pauses; and ten years of daily entries written as people
// write, each saved about ten times as it grows, side by side with SQLite holding the same
// entries (one row per entry, WAL, synchronous FULL, each save its own transaction), once with the
// RTF alone and once with the plain text its search needs beside it. The counters give the bytes
// of each file and their ratios. The files live on a memory-backed file system
// when there is one: their sizes do not depend on the disk, and ten years of syncs would take
// long on a real one.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "ScratchFolder.h"
#include "TenYearJournal.h"
#include "journal/QLDocumentController.h"
#include "platform/files/FolderItem.h"
#include "platform/formats/RTFWriter.h"
#include "platform/formats/StyledText.h"
#include "support/CountingFileSystem.h"

namespace {

constexpr size_t kLongEntryCharacters = 20000;

void Require(bool holds, const char* what) {
    if (!holds) {
        throw std::runtime_error(what);
    }
}

int64_t FileBytes(const std::filesystem::path& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    return error ? 0 : static_cast<int64_t>(size);
}

// The database file once the program has closed it, with its write-ahead log if one is left.
int64_t SQLiteBytes(const std::filesystem::path& path) {
    return FileBytes(path) + FileBytes(path.string() + "-wal");
}

void FileSize_OneLongEntrySavedOften(benchmark::State& state) {
    const auto saves = static_cast<int>(state.range(0));
    platform::StyledText text;
    std::string words;
    while (words.size() < kLongEntryCharacters) {
        words += "the long entry of a patient writer ";
    }
    words.resize(kLongEntryCharacters);
    text.AppendRun({words, platform::TextStyle()});
    const std::string rtf = platform::RTFWriter::Write(text);
    for (auto _ : state) {
        const ScratchFolder folder(true);
        const auto path = folder.Path("Quillory Database");
        journal::QLDocumentController controller;
        Require(controller.newFile(platform::FolderItem(path)), "cannot create the journal");
        const auto entry = controller.getBookByID(1)->createNewEntry();
        entry->contents(controller.createNewStyledText());
        for (int save = 0; save < saves; ++save) {
            entry->dateOfEntry(TenYearJournal::Day(0));
            entry->setRTFData(rtf);
            Require(controller.saveToFile(), "cannot save the journal");
        }
        const int64_t bytes = FileBytes(path);
        state.counters["file_bytes"] = static_cast<double>(bytes);
        state.counters["text_chars"] = static_cast<double>(kLongEntryCharacters);
        state.counters["file_per_text"] =
            static_cast<double>(bytes) / static_cast<double>(kLongEntryCharacters);
    }
}
BENCHMARK(FileSize_OneLongEntrySavedOften)
    ->Arg(1000)
    ->ArgName("saves")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// SQLite as the data-safety comparison had it (the RTF alone), and with the column of plain text
// that its search needs.
void FileSize_TenYearsAsTyped(benchmark::State& state) {
    using Writing = TenYearJournal::Writing;
    for (auto _ : state) {
        const ScratchFolder folder(true);
        int64_t syncs = 0;
        {
            const testing_support::CountingFileSystem disk(folder.Path("journal"));
            TenYearJournal::WriteJournal(folder.Path("journal"), TenYearJournal::kDays,
                                         Writing::AsTyped);
            syncs = disk.Counted().Syncs;
        }
        // Each entry saved as it grows; the new journal and the end of the writing save once.
        const int64_t saves = int64_t{TenYearJournal::kDays} * TenYearJournal::kSavesPerEntry + 2;
        TenYearJournal::WriteSQLite(folder.Path("rtf.sqlite"), TenYearJournal::kDays,
                                    Writing::AsTyped, false);
        TenYearJournal::WriteSQLite(folder.Path("search.sqlite"), TenYearJournal::kDays,
                                    Writing::AsTyped, true);
        const auto quillory = static_cast<double>(FileBytes(folder.Path("journal")));
        const auto sqlite = static_cast<double>(SQLiteBytes(folder.Path("rtf.sqlite")));
        const auto searchable = static_cast<double>(SQLiteBytes(folder.Path("search.sqlite")));
        state.counters["quillory_bytes"] = quillory;
        state.counters["sqlite_bytes"] = sqlite;
        state.counters["quillory_per_sqlite"] = quillory / sqlite;
        state.counters["sqlite_with_text_bytes"] = searchable;
        state.counters["quillory_per_sqlite_with_text"] = quillory / searchable;
        state.counters["quillory_syncs_per_save"] =
            static_cast<double>(syncs) / static_cast<double>(saves);
    }
}
BENCHMARK(FileSize_TenYearsAsTyped)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
