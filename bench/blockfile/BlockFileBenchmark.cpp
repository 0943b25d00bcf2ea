// Opening a journal-sized block file, the two kinds of save and deleting many blocks, on the real
// disk (each save ends with a sync).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "blockfile/XBBlock.h"
#include "blockfile/XBDocument.h"
#include "platform/files/FolderItem.h"

namespace {

constexpr int kRecords = 20000;

void AppendInt32(std::string& bytes, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes.push_back(static_cast<char>(value >> shift));
    }
}

// A folder holding a file of kRecords records of 16 to 79 data bytes, removed at exit.
class BlockFileOnDisk {
public:
    BlockFileOnDisk() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quillory-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a temporary folder");
        }
        mFolder = pattern;
        std::string bytes;
        for (int i = 0; i < kRecords; ++i) {
            const int size = 16 + i % 64;
            AppendInt32(bytes, static_cast<uint32_t>(size + 8));
            AppendInt32(bytes, i % 3 == 0 ? 0x424F4F4B : 0x4E545259);
            AppendInt32(bytes, static_cast<uint32_t>(i));
            bytes.append(static_cast<size_t>(size), static_cast<char>('a' + i % 26));
        }
        std::ofstream(Path(), std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    ~BlockFileOnDisk() {
        std::error_code error;
        std::filesystem::remove_all(mFolder, error);
    }

    std::filesystem::path Path() const { return mFolder / "Blocks"; }

    std::shared_ptr<blockfile::XBDocument> Load() const {
        auto document = blockfile::XBDocument::Create();
        document->TrustData = true;
        document->initWithFile(platform::FolderItem(Path()));
        document->loadBlockList();
        return document;
    }

private:
    std::filesystem::path mFolder;
};

const BlockFileOnDisk& File() {
    static const BlockFileOnDisk file;
    return file;
}

void LoadBlockList(benchmark::State& state) {
    const auto document = File().Load();
    for (auto _ : state) {
        document->loadBlockList();
        benchmark::DoNotOptimize(document->blockCount());
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(LoadBlockList)->Unit(benchmark::kMillisecond);

void RewriteInPlace(benchmark::State& state) {
    const auto document = File().Load();
    const auto block = document->blockByIndex(document->blockCount() / 2);
    uint8_t value = 0;
    for (auto _ : state) {
        block->data()->SetUInt8Value(0, ++value);
        block->setChanged(platform::Variant(), true);
        if (!block->saveToFile()) {
            state.SkipWithError("the save failed");
        }
    }
}
BENCHMARK(RewriteInPlace)->Unit(benchmark::kMicrosecond);

void AppendGrownBlock(benchmark::State& state) {
    const auto document = File().Load();
    const auto block = document->blockByIndex(document->blockCount() / 3);
    int64_t step = 1;
    for (auto _ : state) {
        // Growing and shrinking by turns keeps every record the same few bytes long.
        const auto data = block->data();
        data->Resize(data->Size() + step);
        step = -step;
        block->setChanged(platform::Variant(), true);
        if (!block->saveToFile()) {
            state.SkipWithError("the save failed");
        }
    }
}
BENCHMARK(AppendGrownBlock)->Unit(benchmark::kMicrosecond);

// One save of many new blocks, as a journal's first save or an import makes: every other block
// is one that the others name (a text its entry names), made live first. Items per second stay
// the same from a thousand blocks to a hundred thousand where the save is linear in what it
// writes.
void SaveManyNewBlocks(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(File().Path().parent_path() / "New");
        const auto document = blockfile::XBDocument::Create();
        document->TrustData = true;
        document->setFile(platform::FolderItem(File().Path().parent_path() / "New"));
        std::vector<std::shared_ptr<blockfile::XBBlock>> named;
        for (int i = 0; i < count; ++i) {
            const auto block = document->freeBlockForSize(i % 2 == 0 ? 16 : 96);
            block->setType(i % 2 == 0 ? 0x4E545259 : 0x5374796C);
            block->setID(i);
            if (i % 2 == 1) {
                named.push_back(block);
            }
        }
        state.ResumeTiming();
        if (!document->saveDirtyBlocks(named)) {
            state.SkipWithError("the save failed");
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(SaveManyNewBlocks)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(30000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

// Deleting many blocks at once and saving, as a book with its entries is deleted: count blocks
// freed in one turn out of a file of twice as many, each freed block beside a block kept. Items
// per second stay the same from five thousand blocks to fifty thousand where deleting is linear
// in the blocks deleted.
void DeleteManyBlocks(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    const std::filesystem::path path = File().Path().parent_path() / "Deleted";
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(path);
        {
            const auto document = blockfile::XBDocument::Create();
            document->TrustData = true;
            document->setFile(platform::FolderItem(path));
            for (int i = 0; i < 2 * count; ++i) {
                const auto block = document->freeBlockForSize(i % 2 == 0 ? 16 : 96);
                block->setType(i % 2 == 0 ? 0x4E545259 : 0x5374796C);
                block->setID(i);
            }
            if (!document->saveDirtyBlocks()) {
                state.SkipWithError("the save failed");
            }
            document->Close();
        }
        const auto document = blockfile::XBDocument::Create();
        document->TrustData = true;
        document->initWithFile(platform::FolderItem(path));
        document->loadBlockList();
        const auto entries = document->getBlockListByType(0x4E545259);
        state.ResumeTiming();
        document->deleteBlocks(entries);
        if (!document->saveDirtyBlocks()) {
            state.SkipWithError("the save failed");
        }
        state.PauseTiming();
        document->Close();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(DeleteManyBlocks)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
