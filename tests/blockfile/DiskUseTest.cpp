// What the block file asks of the disk: the bytes opening and loading read, the opens, and the
// syncs of a save.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "BlockFileFixture.h"
#include "blockfile/XBBlock.h"
#include "platform/files/FileSystem.h"
#include "support/CountingFileSystem.h"
#include "support/FaultInjectingFileSystem.h"

using blockfile::XBBlock;

namespace {

using DiskUseTest = BlockFileFixture;
using testing_support::CountingFileSystem;

// Opening reads the headers, and the data of the small records beside them (16 bytes at most):
// entries, which opening needs. Any other data is read once, when first asked for.
TEST_F(DiskUseTest, OpeningReadsTheHeadersAndABlocksDataIsReadOnceThroughTheSameFile) {
    const std::string data = Fill(3000, 'd');
    WriteFile(Record(kInfo, 1, Fill(46, 'i')) + Record(kBook, 1, data) +
              FreeRecord(Fill(500, 'f')) + Record(kEntry, 1, Fill(16, 'e')));
    CountingFileSystem disk(mFile.Path());
    const auto document = Load();
    // Four headers, the first one once more where a file header would be, and the entry's data.
    EXPECT_EQ(disk.Counted().BytesRead, 4 * 12 + 12 + 16);
    EXPECT_EQ(disk.Counted().Opens, 1);

    const auto book = document->findBlockByTypeAndID(kBook, 1);
    EXPECT_EQ(book->dataAsString(), data);
    EXPECT_EQ(document->findBlockByTypeAndID(kEntry, 1)->dataAsString(), Fill(16, 'e'));
    book->dataAsString();
    EXPECT_EQ(document->findBlockByTypeAndID(kInfo, 1)->dataAsString(), Fill(46, 'i'));
    EXPECT_EQ(disk.Counted().BytesRead, 4 * 12 + 12 + 16 + 3000 + 46);
    EXPECT_EQ(disk.Counted().Opens, 1);
}

// What opening read of a small record stands for the record where it lies: once a save has put
// the block elsewhere, its data is read from its new record.
TEST_F(DiskUseTest, TheDataOpeningReadStandsOnlyForTheRecordItCameFrom) {
    WriteFile(Record(kEntry, 1, "small") + Record(kEntry, 2, "other"));
    const auto document = Load();
    const auto entry = document->findBlockByTypeAndID(kEntry, 1);
    const int64_t opened = entry->positionInFile();
    entry->setDataFromString("grown well beyond sixteen bytes");
    ASSERT_TRUE(document->saveDirtyBlocks());
    entry->purgeDataMemory();
    char field[5] = {};
    ASSERT_TRUE(entry->readData(0, field, sizeof field));
    EXPECT_EQ(std::string(field, sizeof field), "grown");
    EXPECT_EQ(entry->dataAsString(), "grown well beyond sixteen bytes");
    // Back to the size and, first fit, to the position it had.
    entry->setDataFromString("tiny!");
    ASSERT_TRUE(document->saveDirtyBlocks());
    EXPECT_EQ(entry->positionInFile(), opened);
    entry->purgeDataMemory();
    EXPECT_EQ(entry->dataAsString(), "tiny!");
    ASSERT_TRUE(entry->readData(0, field, sizeof field));
    EXPECT_EQ(std::string(field, sizeof field), "tiny!");
    EXPECT_EQ(document->findBlockByTypeAndID(kEntry, 2)->dataAsString(), "other");

    // A block that takes over another opened record reads that record, by every road, not what
    // opening read at its own place in the list.
    WriteFile(Record(kEntry, 1, "first") + Record(kEntry, 2, "other"));
    const auto reopened = Load();
    const auto taker = reopened->findBlockByTypeAndID(kEntry, 2);
    reopened->convertBlock(reopened->findBlockByTypeAndID(kEntry, 1), taker);
    std::vector<std::string> heads;
    reopened->selectBlocksByType(kEntry, 5, [&](int64_t, std::string_view head) {
        heads.emplace_back(head);
        return false;
    });
    EXPECT_EQ(heads, (std::vector<std::string>{"first", "first"}));
    ASSERT_TRUE(taker->readData(0, field, sizeof field));
    EXPECT_EQ(std::string(field, sizeof field), "first");
    EXPECT_EQ(taker->dataAsString(), "first");
}

// A selection shows each block of the type its id and the first bytes of its data (from its
// buffer once it has one, or as opening read a small record), reads those bytes and no more, and
// hands out only what it picks.
TEST_F(DiskUseTest, ASelectionReadsOnlyTheFirstBytesOfEachBlock) {
    WriteFile(Record(kEntry, 1, Fill(16, 'a') + Fill(2000, 'x')) + Record(kBook, 1, "b") +
              Record(kEntry, 2, "short") + Record(kEntry, 3, Fill(16, 'c')));
    CountingFileSystem disk(mFile.Path());
    const auto document = Load();
    document->findBlockByTypeAndID(kEntry, 3)->setDataFromString("changed in memory");
    const int64_t before = disk.Counted().BytesRead;

    std::vector<std::pair<int64_t, std::string>> shown;
    const auto picked =
        document->selectBlocksByType(kEntry, 8, [&](int64_t id, std::string_view head) {
            shown.emplace_back(id, head);
            return id != 2;
        });
    EXPECT_EQ(shown, (std::vector<std::pair<int64_t, std::string>>{
                         {1, Fill(8, 'a')}, {2, "short"}, {3, "changed "}}));
    EXPECT_EQ(disk.Counted().BytesRead, before + 8);
    ASSERT_EQ(picked.size(), 2u);
    EXPECT_EQ(picked[0], document->findBlockByTypeAndID(kEntry, 1));
    EXPECT_EQ(picked[1], document->findBlockByTypeAndID(kEntry, 3));
    EXPECT_FALSE(picked[0]->isLoaded());
    EXPECT_EQ(disk.Counted().Opens, 1);
}

// The new copy's data is synced before the header that makes it live, and that header before
// the save returns; an old copy after its new one is freed on the disk before the save returns.
TEST_F(DiskUseTest, ASaveSyncsTwiceWhenEveryNewCopyFollowsItsOldOne) {
    struct Case {
        const char* Name;
        std::string Before;  // the book, id 7, holds 39 bytes
        int Syncs;
    };
    const std::string book = Record(kBook, 7, Fill(39, 'b'));
    const std::string entry = Record(kEntry, 1, Fill(16, 'e'));
    const std::vector<Case> cases = {
        {"appended at the end", book + entry, 2},
        {"into a free record after it", book + FreeRecord(Fill(60, 'f')) + entry, 2},
        {"into a free record before it: its free must reach the disk first",
         FreeRecord(Fill(60, 'f')) + entry + book, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteFile(c.Before);
        const auto document = Load();
        const auto changed = document->findBlockByTypeAndID(kBook, 7);
        changed->data()->SetStringValue(0, "label");
        changed->setChanged(platform::Variant(), true);
        CountingFileSystem disk(mFile.Path());
        ASSERT_TRUE(document->saveDirtyBlocks());
        EXPECT_EQ(disk.Counted().Syncs, c.Syncs);

        // The old copy is freed at once in the file, or cut off with the headers; the document's
        // close syncs a free the save left unsynced.
        const auto reloaded = Load();
        EXPECT_EQ(reloaded->getBlockListByType(kBook).size(), 1u);
        EXPECT_EQ(reloaded->findBlockByTypeAndID(kBook, 7)->dataAsString(),
                  "label" + Fill(34, 'b'));
        const int saved = disk.Counted().Syncs;
        document->Close();
        EXPECT_EQ(disk.Counted().Syncs, saved + (c.Syncs == 2 ? 1 : 0));
    }
}

TEST_F(DiskUseTest, ASaveWithNothingChangedTouchesNothing) {
    WriteFile(Record(kBook, 1, "abc"));
    const auto document = Load();
    document->findBlockByTypeAndID(kBook, 1)->dataAsString();
    CountingFileSystem disk(mFile.Path());
    EXPECT_TRUE(document->saveDirtyBlocks());
    EXPECT_EQ(disk.Counted().Opens, 0);
    EXPECT_EQ(disk.Counted().Syncs, 0);
}

// The frees a save leaves for the next sync are in doubt when that save's successor fails: the
// save after writes them again, and the file ends up with each block once.
TEST_F(DiskUseTest, FreesLeftUnsyncedAreWrittenAgainAfterAFailedSave) {
    const std::string start = Record(kBook, 1, "abc") + Record(kBook, 2, "def");
    const auto grow = [](blockfile::XBDocument& document) {
        document.findBlockByTypeAndID(kBook, 1)->setDataFromString("grown");
        return document.saveDirtyBlocks();
    };
    WriteFile(start);
    const int64_t firstSave = testing_support::BytesWrittenBy([&] { grow(*Load()); });
    WriteFile(start);
    const auto document = Load();
    {
        // The disk dies right after the first save.
        testing_support::FaultInjectingFileSystem disk(firstSave);
        ASSERT_TRUE(grow(*document));
        document->findBlockByTypeAndID(kBook, 2)->setDataFromString("longer");
        EXPECT_FALSE(document->saveDirtyBlocks());
    }
    ASSERT_TRUE(document->saveDirtyBlocks());
    document->Close();

    const auto reloaded = Load();
    EXPECT_EQ(reloaded->blockCount(), 2);
    EXPECT_EQ(reloaded->findBlockByTypeAndID(kBook, 1)->dataAsString(), "grown");
    EXPECT_EQ(reloaded->findBlockByTypeAndID(kBook, 2)->dataAsString(), "longer");
    EXPECT_FALSE(reloaded->isDamaged());
}

// The write stream is kept between saves; one opened through a file system that has been
// replaced since is let go, never used.
TEST_F(DiskUseTest, AStreamFromAFileSystemThatIsGoneIsNotUsedAgain) {
    WriteFile(Record(kBook, 1, "abc"));
    const auto document = Load();
    const auto book = document->findBlockByTypeAndID(kBook, 1);
    {
        testing_support::FaultInjectingFileSystem disk(1 << 20);
        book->setDataFromString("first");
        ASSERT_TRUE(document->saveDirtyBlocks());
    }
    book->setDataFromString("second");
    ASSERT_TRUE(document->saveDirtyBlocks());
    document->Close();
    EXPECT_EQ(Load()->findBlockByTypeAndID(kBook, 1)->dataAsString(), "second");
}

}  // namespace
