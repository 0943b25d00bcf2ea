#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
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

    void ExpectNew() const {
        ASSERT_TRUE(ReadsWithoutDamage());
        const auto document = Load();
        for (const Expected& block : mBlocks) {
            SCOPED_TRACE(block.ID);
            const auto found = document->getBlockListByTypeAndID(block.Type, block.ID);
            if (!block.New) {
                EXPECT_TRUE(found.empty());
                continue;
            }
            ASSERT_EQ(found.size(), 1u);
            EXPECT_EQ(found[0]->dataAsString(), *block.New);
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
        EXPECT_EQ(saved, budget == total);
        ExpectOldOrNew();

        ASSERT_TRUE(Save(*document, *freed));
        EXPECT_FALSE(document->isChanged());
        ExpectNew();
    }
}

// Frees reach the disk in the order they were asked for, each synced before the next: a record
// may name another, and its owner frees it first. Frees the disk refused wait for it, and keep
// later ones waiting, whatever writes them: the next save, the next free, or a save after their
// place was asked for again (which it is not given while frees behind it wait).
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
    const auto isFreeAt = [](const testing_support::PowerCutFileSystem::Op& op, int64_t place) {
        return op.What == testing_support::PowerCutFileSystem::Op::Kind::Write &&
               op.Offset == place && op.Bytes.size() >= 12 &&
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
