// Reads an arbitrary file as a block file: every record header, every block's data, a data map
// over the first block; then saves a grown block, a freed one and a new one, and checks that a
// fresh read finds what was saved, and not what was freed.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FuzzPresenter.h"
#include "blockfile/XBBlock.h"
#include "blockfile/XBDataMap.h"
#include "blockfile/XBDocument.h"
#include "platform/files/FolderItem.h"
#include "platform/values/RuntimeException.h"
#include "support/MemoryFileSystem.h"

namespace {

constexpr int64_t kMarkType = 0x46555A5A;   // 'FUZZ'
constexpr int64_t kAddedType = 0x4E455721;  // 'NEW!'
const platform::FolderItem kFile("/fuzz/Blocks");

void Check(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "blockfile_fuzzer: %s\n", what);
        std::abort();
    }
}

std::shared_ptr<blockfile::XBDocument> Load() {
    auto document = blockfile::XBDocument::Create();
    document->TrustData = true;
    document->initWithFile(kFile);
    document->loadBlockList();
    return document;
}

void ReadEveryBlock(blockfile::XBDocument& document, int64_t fileLength) {
    for (int64_t i = 0; i < document.blockCount(); ++i) {
        const auto block = document.blockByIndex(i);
        const auto data = block->data();
        if (block->sizeInFile() < 0) {
            Check(!data, "a block with a negative size got data");
            continue;
        }
        Check(data != nullptr, "a block with a record got no data");
        Check(data->Size() <= block->sizeInFile(), "data longer than its record");
        Check(data->Size() <= fileLength, "data longer than the file");
    }
    Check(!document.isChanged(), "reading changed a block");
}

void ReadAsDataMap(blockfile::XBDocument& document) {
    if (document.blockCount() == 0) {
        return;
    }
    const auto data = document.blockByIndex(0)->data();
    if (!data) {
        return;
    }
    blockfile::XBDataMap map;
    try {
        map.init(data);
    } catch (const platform::RuntimeException&) {
    }
    for (size_t i = 0; i < map.Map.size(); ++i) {
        try {
            map.getValue(data, static_cast<int64_t>(i));
        } catch (const platform::RuntimeException&) {
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static FuzzPresenter presenter(platform::MessageDialog::Choice::Cancel);
    platform::ModalPresenter::Install(&presenter);
    presenter.Clear();
    testing_support::MemoryFileSystem disk(1 << 20);
    disk.SetFile(kFile.Path(), std::string(reinterpret_cast<const char*>(bytes), size));

    const auto document = Load();
    const bool refused = !presenter.Messages.empty();
    ReadEveryBlock(*document, static_cast<int64_t>(size));
    ReadAsDataMap(*document);

    const uint8_t choice = size > 0 ? bytes[size - 1] : 0;
    std::shared_ptr<blockfile::XBBlock> grown;
    std::string grownData;
    if (document->blockCount() > 0) {
        grown = document->blockByIndex(choice % document->blockCount());
        grownData = grown->dataAsString() + std::string(1 + choice % 3, 'g');
        grown->setDataFromString(grownData);
        grown->setType(kMarkType);
        grown->setID(choice);
    }
    std::shared_ptr<blockfile::XBBlock> freed;
    // Where the freed block's record lay, when it had one that can be freed where it lies.
    int64_t freedAt = -1;
    if (document->blockCount() > 1) {
        freed = document->blockByIndex((choice / 7) % document->blockCount());
        if (freed == grown) {
            freed.reset();
        } else {
            freedAt = freed->sizeInFile() >= 0 ? freed->positionInFile() : -1;
            freed->Delete();
        }
    }
    const auto added = document->freeBlockForSize(5);
    added->setType(kAddedType);
    added->setID(-2);
    added->data()->SetStringValue(0, "added");

    bool saved = document->saveDirtyBlocks();
    // A free the document's save did not write is written by a save of its own.
    if (freed && freed->owner() && freed->isChanged()) {
        saved = freed->saveToFile() && saved;
    }
    if (!saved || refused) {
        return 0;
    }

    presenter.Clear();
    const auto reloaded = Load();
    Check(presenter.Messages.empty(), "a saved file was refused");
    bool foundGrown = !grown;
    bool foundAdded = false;
    for (int64_t i = 0; i < reloaded->blockCount(); ++i) {
        const auto block = reloaded->blockByIndex(i);
        if (grown && block->positionInFile() == grown->positionInFile()) {
            Check(block->type() == kMarkType && block->id() == choice, "the grown block's header");
            Check(block->dataAsString() == grownData, "the grown block's data");
            foundGrown = true;
        }
        // Unless the new block took its record, what was freed stays freed.
        Check(block->positionInFile() != freedAt || freed == added || reloaded->isDamaged(),
              "a freed block came back");
        if (block->positionInFile() == added->positionInFile()) {
            Check(block->type() == kAddedType && block->dataAsString() == "added",
                  "the added block");
            foundAdded = true;
        }
    }
    // The layout holds no checksum, so one file can be read two ways: a record whose data itself
    // reads as records that run on into the records after it is also what a length hit by one
    // byte leaves after swallowing its sound neighbours. The walk doubts such a length, to keep
    // the neighbours; where that costs a block a save wrote, the reading says the file is
    // damaged (its owner keeps a copy of it as it was), so nothing is passed over unreported.
    Check(foundGrown || reloaded->isDamaged(), "the grown block was not found again");
    Check(foundAdded || reloaded->isDamaged(), "the added block was not found again");
    return 0;
}
