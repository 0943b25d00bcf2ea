// What one save of many new blocks costs as the number of blocks grows: a journal's first save,
// an import or a journal written in one go writes every entry and text at once, many of them
// blocks that others name, which go live first. The save must cost each block the same however
// many there are: eight times the blocks take about eight times the look-ups, never sixty-four.
// The look-ups are counted, not timed, so that the figure is the same on every machine and build;
// the journal benchmark times such saves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BlockFileFixture.h"
#include "blockfile/XBBlock.h"

namespace {

using blockfile::XBBlock;
using blockfile::XBDocument;

class SaveCostTest : public BlockFileFixture {
protected:
    static constexpr int64_t kText = 0x5374796C;  // 'Styl'

    // The blocks one save of count new blocks into an empty file looked at, every named-th one a
    // text its entry names.
    int64_t BlocksLookedAtToSave(int count, int named) {
        auto document = XBDocument::Create();
        document->TrustData = true;
        const platform::FolderItem file = mFolder.Child("New " + std::to_string(count));
        document->setFile(file);
        std::vector<std::shared_ptr<XBBlock>> first;
        for (int i = 0; i < count; ++i) {
            const bool text = i % named == named - 1;
            const auto block = document->freeBlockForSize(text ? 96 : 16);
            block->setType(text ? kText : kEntry);
            block->setID(i);
            if (text) {
                first.push_back(block);
            }
        }
        const int64_t before = document->blocksLookedAt();
        EXPECT_TRUE(document->saveDirtyBlocks(first));
        const int64_t lookedAt = document->blocksLookedAt() - before;
        EXPECT_FALSE(document->isChanged());
        document->Close();
        EXPECT_TRUE(file.Delete());
        return lookedAt;
    }
};

TEST_F(SaveCostTest, ASaveOfEightTimesTheNewBlocksLooksAtAboutEightTimesAsMany) {
    struct Case {
        const char* What;
        int Named;  // every named-th block is one that others name
    };
    const Case cases[] = {
        {"every other block named, as a journal's first save", 2},
        {"every block named", 1},
        {"one block in ten named", 10},
    };
    const int few = 1000;
    for (const Case& c : cases) {
        const int64_t fewLookedAt = BlocksLookedAtToSave(few, c.Named);
        const int64_t manyLookedAt = BlocksLookedAtToSave(8 * few, c.Named);
        // A look-up in a set passes over a block or two; one that walks a list of the blocks
        // others name passes over hundreds for each block, and grows with the square. The same
        // bound for each block at both sizes is what says the save grows linearly: how many a
        // look-up passes over depends on where the blocks were allocated, so the two totals'
        // ratio wanders around eight from run to run.
        EXPECT_GT(fewLookedAt, 0) << c.What;
        EXPECT_LE(fewLookedAt, 8 * few) << c.What;
        EXPECT_LE(manyLookedAt, 8 * 8 * few) << c.What;
    }
}

// Deleting many blocks in turns, as a book with its entries and texts is deleted, and saving
// them: the free space looks at each free a few times, and the index of the block list moves each
// of its places a few times, so ten times the blocks look at and move about ten times as many,
// never a hundred.
class DeletionCostTest : public SaveCostTest {
protected:
    // What the free space looked at: deleting count entries and their texts, with a block kept
    // between each pair and the next, from asking for the frees to the end of their save, which
    // merges each pair's records; the next save of one block changed, and the one after it,
    // with count free records in the file; and then making a new block of a size no free record
    // has, and one of the size of the free record listed last among those of a size of their
    // own. And the places the index of the block list moved while the blocks were deleted.
    struct Looked {
        int64_t IndexMoved = 0;
        int64_t Deleting = 0;
        int64_t FirstSave = 0;
        int64_t LaterSave = 0;
        int64_t NewOfNoFreeSize = 0;
        int64_t NewOfOneFreeSize = 0;
    };

    Looked FreeBlocksLookedAt(int count) {
        const platform::FolderItem file = mFolder.Child("Deleted " + std::to_string(count));
        {
            auto document = XBDocument::Create();
            document->TrustData = true;
            document->setFile(file);
            for (int i = 0; i < count; ++i) {
                for (const auto& [type, size] : {std::pair{kEntry, 16}, {kText, 96}, {kBook, 39}}) {
                    const auto block = document->freeBlockForSize(size);
                    block->setType(type);
                    block->setID(i);
                }
            }
            EXPECT_TRUE(document->saveDirtyBlocks());
            document->Close();
        }
        auto document = XBDocument::Create();
        document->TrustData = true;
        document->initWithFile(file);
        document->loadBlockList();
        const int64_t before = document->freeBlocksLookedAt();
        const int64_t movedBefore = document->indexPlacesMoved();
        for (const int64_t type : {kEntry, kText}) {
            document->deleteBlocks(document->getBlockListByType(type));
        }
        EXPECT_TRUE(document->saveDirtyBlocks());
        Looked looked;
        looked.IndexMoved = document->indexPlacesMoved() - movedBefore;
        looked.Deleting = document->freeBlocksLookedAt() - before;
        EXPECT_EQ(document->blockCount(), count);
        // Each pair's records merged by the deletion's own save: about one free record a pair
        // is left (records whose header crosses a page stay as they are).
        const auto expectMerged = [&] {
            int frees = 0;
            document->surveyFreeRecords(0, [&frees](const auto&) { ++frees; });
            EXPECT_GE(frees, count - 1);
            EXPECT_LE(frees, count + count / 50 + 3);
        };
        expectMerged();
        const auto kept = document->getBlockListByType(kBook);
        for (int64_t* save : {&looked.FirstSave, &looked.LaterSave}) {
            // A book in the middle, changed in place, which moves to a free record.
            const auto book = kept.at(kept.size() / 2);
            book->setDataFromString(
                std::string(39, static_cast<char>('a' + (save - &looked.FirstSave))));
            const int64_t from = document->freeBlocksLookedAt();
            EXPECT_TRUE(document->saveDirtyBlocks());
            *save = document->freeBlocksLookedAt() - from;
        }
        expectMerged();
        looked.NewOfNoFreeSize = FreeBlocksLookedAtToMake(*document, kEntrySize);
        looked.NewOfOneFreeSize =
            FreeBlocksLookedAtToMake(*document, LastOfASizeOfItsOwn(*document));
        document->Close();
        EXPECT_TRUE(file.Delete());
        return looked;
    }

    static constexpr int64_t kEntrySize = 16;

    // The size of the free record listed last of those no other free record shares.
    static int64_t LastOfASizeOfItsOwn(XBDocument& document) {
        std::map<int64_t, int> bySize;
        std::vector<int64_t> listed;
        document.surveyFreeRecords(0, [&](const XBDocument::FreeRecord& record) {
            ++bySize[record.Size];
            listed.push_back(record.Size);
        });
        const auto last = std::find_if(listed.rbegin(), listed.rend(),
                                       [&](int64_t size) { return bySize[size] == 1; });
        EXPECT_NE(last, listed.rend());
        return last == listed.rend() ? kEntrySize : *last;
    }

    // What making a new block of size looked at; checks that it took the free record of that
    // size, when there is one.
    static int64_t FreeBlocksLookedAtToMake(XBDocument& document, int64_t size) {
        int64_t freeAt = XBBlock::NotInFile;
        document.surveyFreeRecords(0, [&](const XBDocument::FreeRecord& record) {
            if (record.Size == size && freeAt == XBBlock::NotInFile) {
                freeAt = record.Position;
            }
        });
        const int64_t before = document.freeBlocksLookedAt();
        const auto block = document.freeBlockForSize(size);
        const int64_t lookedAt = document.freeBlocksLookedAt() - before;
        EXPECT_EQ(block->positionInFile(), freeAt) << size;
        return lookedAt;
    }
};

TEST_F(DeletionCostTest, DeletingTenTimesTheBlocksLooksAtAndMovesAboutTenTimesAsMuch) {
    const int few = 300;
    const Looked one = FreeBlocksLookedAt(few);
    const Looked three = FreeBlocksLookedAt(3 * few);
    const Looked ten = FreeBlocksLookedAt(10 * few);
    for (const auto& [what, figure] :
         {std::pair{"places the block index moved in deleting them", &Looked::IndexMoved},
          {"free blocks looked at in deleting them", &Looked::Deleting},
          {"free blocks looked at in the next save of one block", &Looked::FirstSave},
          {"free blocks looked at in a later save of one block", &Looked::LaterSave},
          {"free blocks looked at in making a block of a size no free record has",
           &Looked::NewOfNoFreeSize},
          {"free blocks looked at in making a block of a size one free record has",
           &Looked::NewOfOneFreeSize}}) {
        std::printf("%s, %d / %d / %d pairs deleted: %lld, %lld, %lld\n", what, few, 3 * few,
                    10 * few, static_cast<long long>(one.*figure),
                    static_cast<long long>(three.*figure), static_cast<long long>(ten.*figure));
    }
    // Each of the 2n blocks leaves its type's list and joins and leaves that of free blocks,
    // each place moved a few times (the lists tidied, the keys of the free blocks placed as the
    // table grows); erased one at a time, a list of n shifts about n * n / 2.
    EXPECT_GT(one.IndexMoved, 0);
    EXPECT_LE(one.IndexMoved, 8 * 2 * few);
    EXPECT_LE(three.IndexMoved, 8 * 2 * 3 * few);
    EXPECT_LE(ten.IndexMoved, 8 * 2 * 10 * few);
    // Each of the 2n frees is looked at a few times (putting them in turns, merging each pair);
    // a search of the list from its start for each would look at about n * n.
    EXPECT_GT(one.Deleting, 0);
    EXPECT_LE(one.Deleting, 8 * 2 * few);
    EXPECT_LE(three.Deleting, 8 * 2 * 3 * few);
    EXPECT_LE(ten.Deleting, 8 * 2 * 10 * few);
    // The deletion's save merged the pairs: the saves of one block after it look at a few free
    // records, however many the file holds; a save that merged the pairs, or searched them all,
    // would look at each of the n once or twice.
    for (const Looked& looked : {one, three, ten}) {
        for (const int64_t save : {looked.FirstSave, looked.LaterSave}) {
            EXPECT_GT(save, 0);
            EXPECT_LE(save, 20);
        }
        // A new block of a size that one free record has, or none, looks at that one at most;
        // a walk of the list would pass over the others first.
        EXPECT_LE(looked.NewOfNoFreeSize, 2);
        EXPECT_LE(looked.NewOfOneFreeSize, 2);
        EXPECT_GT(looked.NewOfOneFreeSize, 0);
    }
}

}  // namespace
