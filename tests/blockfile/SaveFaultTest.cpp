#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <tuple>
#include <utility>
#include <vector>

#include "BlockFileFixture.h"
#include "blockfile/XBBlock.h"
#include "blockfile/XBRecordWalker.h"
#include "support/FaultInjectingFileSystem.h"
#include "support/PowerCutFileSystem.h"

using blockfile::XBBlock;
using blockfile::XBDocument;

// A save that rewrites one block in place, moves a grown one, appends a new one and frees one,
// on a disk that dies after every possible number of bytes.
class SaveFault : public BlockFileFixture {
protected:
    struct Expected {
        int64_t Type;
        int64_t ID;
        std::optional<std::string> Old;  // none: the block is new
        std::optional<std::string> New;  // none: the block is freed
    };

    const std::vector<Expected> mBlocks = {
        {kBook, 1, Fill(20, 'a'), Fill(20, 'A')},
        {kEntry, 2, Fill(16, 'b'), Fill(24, 'B')},
        {kInfo, 3, std::nullopt, Fill(30, 'C')},
        {kEntry, 4, Fill(12, 'd'), std::nullopt},
    };

    void WriteInitialFile() const {
        std::string bytes;
        for (const Expected& block : mBlocks) {
            if (block.Old) {
                bytes += Record(block.Type, block.ID, *block.Old);
            }
        }
        WriteFile(bytes);
    }

    // Loads the file and makes every change in memory; returns the freed block, which the
    // caller saves on its own.
    std::shared_ptr<XBBlock> Change(XBDocument& document) const {
        document.findBlockByTypeAndID(kBook, 1)->setDataFromString(Fill(20, 'A'));
        document.findBlockByTypeAndID(kEntry, 2)->setDataFromString(Fill(24, 'B'));
        const auto added = document.freeBlockForSize(30);
        added->setType(kInfo);
        added->setID(3);
        added->data()->SetStringValue(0, Fill(30, 'C'));
        const auto freed = document.findBlockByTypeAndID(kEntry, 4);
        freed->Delete();
        return freed;
    }

    static bool Save(XBDocument& document, XBBlock& freed) {
        const bool blocks = document.saveDirtyBlocks();
        const bool free = !freed.isChanged() || freed.saveToFile();
        return blocks && free;
    }

    // Whether the file reads without damage: whole records, and at most an append cut short
    // (a free record) at its end.
    bool ReadsWithoutDamage() const {
        auto stream = mFile.OpenAsBinaryFile(false);
        blockfile::XBRecordWalker walker(*stream, 0);
        while (walker.next()) {
        }
        return walker.damage().empty();
    }

    // Every block reads its old or its new content; a new block may be missing, a freed one
    // may still be there with its old content.
    void ExpectOldOrNew() const {
        ASSERT_TRUE(ReadsWithoutDamage());
        const auto document = Load();
        for (const Expected& block : mBlocks) {
            SCOPED_TRACE(block.ID);
            const auto found = document->findBlockByTypeAndID(block.Type, block.ID);
            if (!found) {
                EXPECT_TRUE(!block.Old || !block.New);
                continue;
            }
            const std::string data = found->dataAsString();
            EXPECT_TRUE(data == block.Old || data == block.New) << data;
        }
    }

    // The bytes a save writes until the headers that make its new copies live are synced, as
    // the disk's log of it has them: past them the save is on the disk, whatever fails next.
    static int64_t BytesUntilLive(const std::vector<testing_support::PowerCutFileSystem::Op>& log) {
        using Op = testing_support::PowerCutFileSystem::Op;
        int syncs = 0;
        int64_t bytes = 0;
        for (const Op& op : log) {
            if (op.What == Op::Kind::Sync && ++syncs == 2) {
                break;
            }
            bytes += op.What == Op::Kind::Write ? static_cast<int64_t>(op.Bytes.size()) : 0;
        }
        return bytes;
    }

    // BytesUntilLive of the save of change made to a fresh load of before, which is left in the
    // file again.
    int64_t BytesUntilLiveOfSave(const std::string& before,
                                 const std::function<void(XBDocument&)>& change) const {
        WriteFile(before);
        int64_t live = 0;
        {
            testing_support::PowerCutFileSystem disk(mFile);
            const auto document = Load();
            change(*document);
            EXPECT_TRUE(document->saveDirtyBlocks());
            live = BytesUntilLive(disk.Log());
        }
        WriteFile(before);
        return live;
    }

    // Every block reads its new content, as its one copy, or where the old copy may still be
    // whole beside it, as the later one, which is the block.
    void ExpectNew(bool oldCopiesGone = true) const {
        ASSERT_TRUE(ReadsWithoutDamage());
        const auto document = Load();
        for (const Expected& block : mBlocks) {
            SCOPED_TRACE(block.ID);
            const auto found = document->getBlockListByTypeAndID(block.Type, block.ID);
            if (!block.New) {
                EXPECT_TRUE(found.empty());
                continue;
            }
            ASSERT_FALSE(found.empty());
            if (oldCopiesGone) {
                EXPECT_EQ(found.size(), 1u);
            }
            EXPECT_EQ(found.back()->dataAsString(), *block.New);
        }
    }
};

TEST_F(SaveFault, EveryBlockIsOldOrNewWhereverTheDiskDies) {
    WriteInitialFile();
    int64_t total = 0;
    {
        const auto document = Load();
        const auto freed = Change(*document);
        total = testing_support::BytesWrittenBy([&] { ASSERT_TRUE(Save(*document, *freed)); });
    }
    ExpectNew();
    ASSERT_GT(total, 0);
    int64_t live = 0;
    {
        WriteInitialFile();
        testing_support::PowerCutFileSystem disk(mFile);
        const auto document = Load();
        const auto freed = Change(*document);
        ASSERT_TRUE(Save(*document, *freed));
        live = BytesUntilLive(disk.Log());
    }
    ASSERT_LT(live, total) << "the save writes nothing once it is live";

    for (int64_t budget = 0; budget <= total; ++budget) {
        SCOPED_TRACE("budget " + std::to_string(budget));
        WriteInitialFile();
        const auto document = Load();
        const auto freed = Change(*document);
        bool saved = false;
        {
            testing_support::FaultInjectingFileSystem disk(budget);
            saved = Save(*document, *freed);
        }
        // Saved once its new copies are live and synced; the frees and zeros after them are
        // the next save's to finish where the disk died before they were written.
        EXPECT_EQ(saved, budget >= live);
        if (saved) {
            ExpectNew(false);
        } else {
            ExpectOldOrNew();
        }

        ASSERT_TRUE(Save(*document, *freed));
        EXPECT_FALSE(document->isChanged());
        ExpectNew();
    }
}

// Frees reach the disk in the order they were asked for, each synced before the next: a record
// may name another, and its owner frees it first. Frees the disk refused wait for it, and keep
// later ones waiting, whatever writes them: the next save, the next free, or a save after their
// records were asked for again (which it is not given while frees behind it wait).
TEST_F(SaveFault, FreesTheDiskRefusedReachItInTheOrderTheyWereAskedFor) {
    // In the file in the opposite order: entry 1 is freed first, then book 2, then book 3.
    const std::string initial = Record(kBook, 3, Fill(20, 'c')) + Record(kBook, 2, Fill(20, 'b')) +
                                Record(kEntry, 1, Fill(16, 'a'));
    const std::vector<int64_t> places = {64, 32, 0};
    struct Case {
        const char* Name;
        std::function<void(XBDocument&)> Then;
        size_t Freed;
    };
    const std::vector<Case> cases = {
        {"the next save", [](XBDocument& document) { EXPECT_TRUE(document.saveDirtyBlocks()); }, 2},
        {"the next free",
         [](XBDocument& document) {
             const auto book = document.findBlockByTypeAndID(kBook, 3);
             book->Delete();
             EXPECT_TRUE(book->saveToFile());
         },
         3},
        {"a new block of the first one's size, then the next save",
         [](XBDocument& document) {
             const auto added = document.freeBlockForSize(16);
             EXPECT_NE(added->positionInFile(), 64) << "handed out while a free waits for it";
             added->setType(kInfo);
             added->setID(9);
             EXPECT_TRUE(document.saveDirtyBlocks());
         },
         2},
    };
    const auto isFreeAt = [](const testing_support::PowerCutFileSystem::Op& op, int64_t position) {
        return op.What == testing_support::PowerCutFileSystem::Op::Kind::Write &&
               op.Offset == position && op.Bytes.size() >= 12 &&
               op.Bytes.substr(4, 8) == Int32(0) + Int32(-1);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteFile(initial);
        // Outlives the document, whose write stream stays open until the document goes.
        std::unique_ptr<testing_support::PowerCutFileSystem> disk;
        const auto document = Load();
        {
            const testing_support::FaultInjectingFileSystem dead(0);
            for (const auto& [type, id] : {std::pair{kEntry, 1}, std::pair{kBook, 2}}) {
                const auto block = document->findBlockByTypeAndID(type, id);
                block->Delete();
                EXPECT_FALSE(block->saveToFile());
            }
        }
        disk = std::make_unique<testing_support::PowerCutFileSystem>(mFile);
        c.Then(*document);
        const auto& log = disk->Log();
        // The free of each record, in its own save after the one before.
        std::vector<size_t> frees;
        for (size_t k = 0; k < c.Freed; ++k) {
            const auto at = std::find_if(log.begin(), log.end(),
                                         [&](const auto& op) { return isFreeAt(op, places[k]); });
            EXPECT_NE(at, log.end()) << "record at " << places[k] << " not freed";
            frees.push_back(static_cast<size_t>(at - log.begin()));
        }
        for (size_t k = 1; k < frees.size(); ++k) {
            EXPECT_TRUE(frees[k - 1] < frees[k] && frees[k] < log.size() &&
                        disk->SyncsBetween(frees[k - 1], frees[k]) > 0)
                << "record at " << places[k] << " freed before the one before was on the disk";
        }
    }
}

// The disk dies once the headers that make the new copies live are synced: the old copies' frees
// and the zeros (over merged free records too) never reach it. The new copies are what the file
// reads, so the save is reported as saved, unless an old copy lies after its new one and still
// wins; either way the next save frees and zeroes what is left, and the file reads clean.
TEST_F(SaveFault, ASaveIsDoneOnceItsNewCopiesAreLiveAndTheNextSaveFinishesItsFrees) {
    const std::string book = Record(kBook, 7, Fill(39, 'b'));
    const std::string entry = Record(kEntry, 1, Fill(16, 'e'));
    struct Case {
        const char* Name;
        std::string Before;
        bool Saved;
    };
    const std::vector<Case> cases = {
        {"a new copy appended, free records merged",
         FreeRecord(Fill(20, 0)) + FreeRecord(Fill(30, 0)) + book + entry, true},
        {"a new copy after the old one, in a free record", book + FreeRecord(Fill(60, 0)) + entry,
         true},
        {"a new copy before the old one, whose free must be on the disk for it to count",
         FreeRecord(Fill(60, 0)) + book + entry, false},
    };
    const std::string label = "label" + Fill(34, '\0');
    const auto change = [&](XBDocument& document) {
        document.findBlockByTypeAndID(kBook, 7)->setDataFromString(label);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const int64_t live = BytesUntilLiveOfSave(c.Before, change);
        const auto document = Load();
        change(*document);
        {
            const testing_support::FaultInjectingFileSystem disk(live);
            EXPECT_EQ(document->saveDirtyBlocks(), c.Saved);
            EXPECT_TRUE(disk.Dead()) << "the frees were written";
        }
        ASSERT_TRUE(ReadsWithoutDamage());
        if (c.Saved) {
            EXPECT_EQ(Load()->getBlockListByTypeAndID(kBook, 7).back()->dataAsString(), label);
        }

        EXPECT_TRUE(document->saveDirtyBlocks());
        EXPECT_FALSE(document->isChanged());
        ASSERT_TRUE(ReadsWithoutDamage());
        const auto reopened = Load();
        EXPECT_EQ(reopened->findBlockByTypeAndID(kBook, 7)->dataAsString(), label);
        EXPECT_EQ(reopened->findBlockByTypeAndID(kEntry, 1)->dataAsString(), Fill(16, 'e'));
        EXPECT_EQ(reopened->blockCount(), 2);
        // Every other record is free, its data zeros: the old copy's and the merged ones'.
        const std::string bytes = FileBytes();
        auto stream = mFile.OpenAsBinaryFile(false);
        blockfile::XBRecordWalker walker(*stream, 0);
        int frees = 0;
        while (const auto record = walker.next()) {
            if (record->Type == 0 && record->ID == -1) {
                ++frees;
                const std::string data = bytes.substr(static_cast<size_t>(record->Position) + 12,
                                                      static_cast<size_t>(record->Length - 8));
                EXPECT_EQ(data, std::string(data.size(), '\0')) << "at " << record->Position;
            }
        }
        EXPECT_GT(frees, 0);
        EXPECT_TRUE(Messages().empty());
    }
}

// New copies before their old ones went live, and the disk died while the frees of their old
// copies went out: a copy whose old one may be free is the block, though the save failed.
// Wherever the power goes during the next save, every block reads old or new, never neither.
TEST_F(SaveFault, ACopyThatWentLiveBeforeItsOldOneStaysTheBlockWhenTheSaveFailsAfterwards) {
    struct Change {
        int64_t Type;
        int64_t ID;
        std::string Old;
        std::string New;
    };
    struct Case {
        const char* Name;
        std::string Before;
        std::vector<Change> Changes;
        // Bytes the disk takes past those that make the new copies live.
        int64_t Past;
    };
    const std::vector<Case> cases = {
        {"two copies, the disk dying between the frees of their old ones",
         FreeRecord(Fill(16, 0)) + Record(kInfo, 9, Fill(8, 'i')) + FreeRecord(Fill(39, 0)) +
             Record(kEntry, 1, Fill(16, 'e')) + Record(kBook, 7, Fill(39, 'b')) +
             Record(kInfo, 10, Fill(8, 'j')),
         {{kEntry, 1, Fill(16, 'e'), Fill(16, 'E')}, {kBook, 7, Fill(39, 'b'), Fill(39, 'B')}},
         12},
        {"a copy in the rest of a free record split for a block of the last headers, the disk "
         "dying before them",
         Record(kBook, 7, Fill(39, 'b')) + FreeRecord(Fill(39 + 12 + 16, 0)) +
             Record(kEntry, 1, Fill(16, 'e')) + Record(kInfo, 10, Fill(8, 'j')),
         {{kBook, 7, Fill(39, 'b'), Fill(39, 'B')}, {kEntry, 1, Fill(16, 'e'), Fill(16, 'E')}},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto change = [&](XBDocument& document) {
            for (const Change& changed : c.Changes) {
                document.findBlockByTypeAndID(changed.Type, changed.ID)
                    ->setDataFromString(changed.New);
            }
        };
        const int64_t live = BytesUntilLiveOfSave(c.Before, change);
        // Outlives the document, whose write stream stays open until the document goes.
        std::unique_ptr<testing_support::PowerCutFileSystem> cuts;
        const auto document = Load();
        change(*document);
        {
            const testing_support::FaultInjectingFileSystem disk(live + c.Past);
            EXPECT_FALSE(document->saveDirtyBlocks());
        }
        cuts = std::make_unique<testing_support::PowerCutFileSystem>(mFile);
        EXPECT_TRUE(document->saveDirtyBlocks());
        std::mt19937 random(7);
        const platform::FolderItem cutFile = mFolder.Child("cut");
        for (size_t at = 0; at < cuts->Log().size(); ++at) {
            for (const auto cut : {testing_support::PowerCutFileSystem::Cut::DropUnsynced,
                                   testing_support::PowerCutFileSystem::Cut::AnySubset}) {
                testing_support::TemporaryFolder::WriteBytes(cutFile,
                                                             cuts->Surviving(at, cut, random));
                const auto reading = XBDocument::Create();
                reading->TrustData = true;
                reading->initWithFile(cutFile);
                reading->loadBlockList();
                for (const Change& changed : c.Changes) {
                    SCOPED_TRACE("block " + std::to_string(changed.ID) + " at operation " +
                                 std::to_string(at));
                    const auto copies = reading->getBlockListByTypeAndID(changed.Type, changed.ID);
                    ASSERT_FALSE(copies.empty());
                    const std::string data = copies.back()->dataAsString();
                    EXPECT_TRUE(data == changed.Old || data == changed.New) << data;
                }
            }
        }
        const auto reopened = Load();
        for (const Change& changed : c.Changes) {
            EXPECT_EQ(reopened->findBlockByTypeAndID(changed.Type, changed.ID)->dataAsString(),
                      changed.New);
        }
    }
}
