/*
 * Checks that loadDataForBlocks fills in the data of every loaded block that lacks it through a
 * single open of the file for reading. It also checks that the call leaves a changed block's new
 * data and change flag alone, gives a block not yet in the file no data, and opens nothing once
 * every block has its data. ReadCountingFileSystem is made just before the first call, so only the
 * opens made by loadDataForBlocks are counted.
 */
#include <filesystem>
#include <memory>

#include "BlockFileFixture.h"
#include "blockfile/XBBlock.h"
#include "support/ForwardingFileSystem.h"

namespace {

// Counts the opens for reading, passing everything to the real disk.
class ReadCountingFileSystem final : public testing_support::ForwardingFileSystem {
public:
    std::unique_ptr<platform::BinaryStream> Open(const std::filesystem::path& path,
                                                 Access access) override {
        // Only read-only opens are counted; opens for writing pass through uncounted.
        mReadOpens += access == Access::ReadOnly ? 1 : 0;
        return ForwardingFileSystem::Open(path, access);
    }

    int ReadOpens() const { return mReadOpens; }

private:
    int mReadOpens = 0;
};

using LoadDataForBlocksTest = BlockFileFixture;

// Blocks larger than the small records opening reads whole.
TEST_F(LoadDataForBlocksTest, LoadsWhatEachBlockLacksThroughOneOpen) {
    WriteFile(Record(kBook, 1, Fill(20, 'a')) + Record(kEntry, 2, Fill(21, 'd')) +
              Record(kBook, 3, Fill(22, 'h')) + Record(kEntry, 4, Fill(23, 'x')));
    const auto document = Load();
    const auto changed = document->blockByIndex(1);
    changed->setDataFromString("new");
    // A block not yet in the file has nothing to read, so its data stays null after loading.
    const auto added = document->freeBlockForSize(-1000);

    std::vector<std::shared_ptr<blockfile::XBBlock>> blocks;
    for (int64_t i = 0; i < document->blockCount(); ++i) {
        blocks.push_back(document->blockByIndex(i));
    }
    ReadCountingFileSystem disk;
    document->loadDataForBlocks(blocks);
    EXPECT_EQ(disk.ReadOpens(), 1);

    EXPECT_EQ(blocks[0]->dataAsString(), Fill(20, 'a'));
    EXPECT_EQ(changed->dataAsString(), "new");
    EXPECT_TRUE(changed->dataChanged());
    EXPECT_EQ(blocks[2]->dataAsString(), Fill(22, 'h'));
    EXPECT_EQ(blocks[3]->dataAsString(), Fill(23, 'x'));
    EXPECT_EQ(added->data(), nullptr);
    EXPECT_FALSE(blocks[0]->isChanged());
    EXPECT_FALSE(blocks[3]->isChanged());

    // Every block now has its data, so this call must not open the file again.
    document->loadDataForBlocks(blocks);
    EXPECT_EQ(disk.ReadOpens(), 1) << "nothing left to read";
}

}  // namespace
