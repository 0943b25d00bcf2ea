// The record a block moved from is a zero-filled free record once the save that moved it is done,
// wherever the new copy went and however many tries the save took: a block's old words are not
// left behind in the file as a second copy.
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
    // The block's data before the save; grown begins with these words, so a search for them also
    // finds the new copy.
    const std::string mOld = "what the block held before it moved";
};

TEST_F(FreedDataTest, TheOldCopyOfABlockThatMovedIsZerosOnTheDiskWhereverTheNewOneWent) {
    const std::string book = Record(kBook, 1, Fill(30, 'b'));
    // Longer than mOld and starting with it: the first and last matches of mOld in the saved file
    // can both fall where the new copy starts only if the old record no longer holds those words.
    const std::string grown = mOld + " and more";
    const auto grow = [&](XBDocument& document) {
        document.findBlockByTypeAndID(kEntry, 2)->setDataFromString(grown);
        EXPECT_TRUE(document.saveDirtyBlocks());
    };
    struct Case {
        const char* Name;
        std::string Before;
        std::function<void(XBDocument&)> SaveChange;
    };
    // Each free record is filled with 'f' bytes and sized to grown, so that it can take the new
    // copy either after or before the entry's old record.
    const std::vector<Case> cases = {
        {"appended", Record(kEntry, 2, mOld) + book, grow},
        {"into a free record after the old copy",
         Record(kEntry, 2, mOld) + book + FreeRecord(std::string(grown.size(), 'f')) + book, grow},
        {"into a free record before the old copy",
         FreeRecord(std::string(grown.size(), 'f')) + Record(kEntry, 2, mOld) + book, grow},
        {"after a first save that did not reach the disk", Record(kEntry, 2, mOld) + book,
         [&](XBDocument& document) {
             document.findBlockByTypeAndID(kEntry, 2)->setDataFromString(grown);
             {
                 // While this file system is in scope the save does not reach the disk and fails;
                 // leaving the scope restores the disk, and the second save must still zero the
                 // old record.
                 testing_support::UnsyncedFileSystem disk;
                 EXPECT_FALSE(document.saveDirtyBlocks());
             }
             EXPECT_TRUE(document.saveDirtyBlocks());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteFile(c.Before);
        {
            // The document is closed in its own scope, so the file's bytes are read only after it
            // is done with them.
            const auto document = Load();
            c.SaveChange(*document);
            document->Close();
        }
        const std::string bytes = FileBytes();
        const size_t kept = bytes.find(grown);
        EXPECT_NE(kept, std::string::npos) << "the new copy is in the file";
        EXPECT_EQ(bytes.find(mOld), kept) << "the old copy is still in the file";
        EXPECT_EQ(bytes.rfind(mOld), kept) << "the old copy is still in the file";
        const auto reloaded = Load();
        // Reloading shows that the zeroed old record reads as a free record and not as damage.
        EXPECT_FALSE(reloaded->isDamaged());
        EXPECT_EQ(reloaded->findBlockByTypeAndID(kEntry, 2)->data()->ToString(), grown);
    }
}

}  // namespace
