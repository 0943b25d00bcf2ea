// What a block held does not stay readable in the file once the block is freed: a deleted entry's
// words, or the old copy of a block that moved, are zeros on the disk after the save that frees
// them, whichever way the free reaches the disk.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BlockFileFixture.h"
#include "blockfile/XBBlock.h"
#include "support/UnsyncedFileSystem.h"

namespace {

using blockfile::XBDocument;

class FreedDataTest : public BlockFileFixture {
protected:
    const std::string mSecret = "words nobody may read again once deleted";
};

TEST_F(FreedDataTest, AFreedBlocksDataIsZerosOnTheDiskAfterTheSaveThatFreesIt) {
    const std::string book = Record(kBook, 1, Fill(30, 'b'));
    // Behind the freed record, so that it is not cut off the end of the file.
    const std::string info = Record(kInfo, 3, Fill(8, 'i'));
    const auto deleteEntry = [](XBDocument& document) {
        document.findBlockByTypeAndID(kEntry, 2)->Delete();
    };
    struct Case {
        const char* Name;
        std::string Before;
        std::function<void(XBDocument&)> SaveChange;
        // What the file holds of the words afterwards, once: none, or the new copy's.
        std::string Kept = {};
    };
    const std::vector<Case> cases = {
        {"a deleted block saved with the block list", book + Record(kEntry, 2, mSecret) + info,
         [&](XBDocument& document) {
             deleteEntry(document);
             EXPECT_TRUE(document.saveDirtyBlocks());
         }},
        {"a deleted block saved on its own", book + Record(kEntry, 2, mSecret),
         [&](XBDocument& document) {
             const auto entry = document.findBlockByTypeAndID(kEntry, 2);
             entry->Delete();
             EXPECT_TRUE(entry->saveToFile());
         }},
        {"a deleted block that merges with the free record before it",
         FreeRecord(Fill(20, 'f')) + Record(kEntry, 2, mSecret) + book,
         [&](XBDocument& document) {
             deleteEntry(document);
             EXPECT_TRUE(document.saveDirtyBlocks());
         }},
        {"a deleted block whose first save did not reach the disk",
         book + Record(kEntry, 2, mSecret) + info,
         [&](XBDocument& document) {
             deleteEntry(document);
             {
                 testing_support::UnsyncedFileSystem disk;
                 EXPECT_FALSE(document.saveDirtyBlocks());
             }
             EXPECT_TRUE(document.saveDirtyBlocks());
         }},
        {"the old copy of a block that grew", Record(kEntry, 2, mSecret) + book,
         [&](XBDocument& document) {
             document.findBlockByTypeAndID(kEntry, 2)->setDataFromString(mSecret + " and more");
             EXPECT_TRUE(document.saveDirtyBlocks());
         },
         mSecret + " and more"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteFile(c.Before);
        {
            const auto document = Load();
            c.SaveChange(*document);
            document->Close();
        }
        const std::string bytes = FileBytes();
        const size_t kept = c.Kept.empty() ? std::string::npos : bytes.find(c.Kept);
        EXPECT_EQ(bytes.find(mSecret), kept) << "the freed data is still in the file";
        EXPECT_EQ(bytes.rfind(mSecret), kept) << "the freed data is still in the file";
        EXPECT_FALSE(Load()->isDamaged());
    }
}

}  // namespace
