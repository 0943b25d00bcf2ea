#include <gtest/gtest.h>

#include <functional>

#include "BlockFileFixture.h"
#include "blockfile/XBBlock.h"
#include "blockfile/XBDocument.h"
#include "platform/values/RuntimeException.h"
#include "support/FaultInjectingFileSystem.h"
#include "support/ForwardingFileSystem.h"
#include "support/UnsyncedFileSystem.h"

using blockfile::XBBlock;
using blockfile::XBDocument;

namespace {

// Counts the opens for writing, passing everything to the real disk.
class CountingFileSystem final : public testing_support::ForwardingFileSystem {
public:
    std::unique_ptr<platform::BinaryStream> Open(const std::filesystem::path& path,
                                                 Access access) override {
        mWriteOpens += access == Access::ReadOnly ? 0 : 1;
        return ForwardingFileSystem::Open(path, access);
    }

    int WriteOpens() const { return mWriteOpens; }

private:
    int mWriteOpens = 0;
};

// A new block whose data changed and has no buffer to write.
std::shared_ptr<XBBlock> BlockWithoutBuffer(XBDocument& document, int64_t type, int64_t id) {
    const auto block = document.freeBlockForSize(-1000);
    block->setType(type);
    block->setID(id);
    block->setData(nullptr);
    return block;
}

}  // namespace

using XBDocumentTest = BlockFileFixture;

TEST_F(XBDocumentTest, TheFirstSaveCreatesTheFile) {
    for (const std::string type : {"", "Quillory Document"}) {
        SCOPED_TRACE(type);
        mFile.Delete();
        const auto document = XBDocument::Create();
        document->documentTypeString = type;
        document->setFile(mFile);
        const auto info = document->freeBlockForSize(46);
        info->setType(kInfo);
        info->setID(102);
        EXPECT_TRUE(document->isChanged());

        ASSERT_TRUE(document->saveDirtyBlocks());

        EXPECT_EQ(FileBytes(), Record(kInfo, 102, Fill(46, '\0')));
        EXPECT_EQ(info->positionInFile(), 0);
        EXPECT_EQ(info->sizeInFile(), 46);
        EXPECT_FALSE(document->isChanged());
        EXPECT_EQ(document->documentTypeString, type.empty() ? "XBDocument" : type);
    }
}

TEST_F(XBDocumentTest, AChangedBlockGoesToTheFirstFreeRecordLargeEnoughElseToTheEnd) {
    struct Case {
        const char* Name;
        std::string Before;  // after the information block; the book comes last
        std::string After;   // the same part of the file once the book is saved
    };
    const std::string info = Record(kInfo, 102, Fill(88, 'i'));
    const std::string book = Record(kBook, 7, Fill(39, 'b'));
    const std::string saved = Record(kBook, 7, "label" + Fill(34, 'b'));
    const std::string freed = FreeRecord(Fill(39, '\0'));
    const std::string entry = Record(kEntry, 1, Fill(16, 'e'));
    const std::vector<Case> cases = {
        {"none free: appended", book + entry, freed + entry + saved},
        {"one of the size", FreeRecord(Fill(39, 'f')) + book, saved + freed},
        {"a larger one, split", FreeRecord(Fill(56, 'f')) + book,
         saved + FreeRecord(Fill(5, 'f')) + freed},
        {"too little left to split", FreeRecord(Fill(44, 'f')) + book,
         FreeRecord(Fill(44, 'f')) + freed + saved},
        {"the first that fits", FreeRecord(Fill(20, 'f')) + FreeRecord(Fill(39, 'f')) + book,
         FreeRecord(Fill(20, 'f')) + saved + freed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteFile(info + c.Before);
        const auto document = Load();
        const auto block = document->findBlockByTypeAndID(kBook, 7);
        block->data()->SetStringValue(0, "label");
        block->setChanged(platform::Variant(), true);

        ASSERT_TRUE(block->saveToFile());

        EXPECT_EQ(FileBytes(), info + c.After);
        EXPECT_FALSE(block->isChanged());
        EXPECT_EQ(Load()->findBlockByTypeAndID(kBook, 7)->dataAsString(), "label" + Fill(34, 'b'));
    }
}

// A free record is split only where the rest's header lies within one page: a header across a
// page is never written again (it could reach the disk in part), so such a rest could take no
// data and head no merge, and its room would lie unused for as long as the record before it
// lives. The large block saved next finds that room.
TEST_F(XBDocumentTest, NoSplitLeavesARestWhoseHeaderCrossesAPage) {
    struct Case {
        const char* Name;
        size_t Gap;    // the data of the record before the free record
        bool Crosses;  // whether the book split off at its front would leave such a rest
    };
    const std::vector<Case> cases = {
        {"the rest's header would hold the first byte of the next page", 4022, true},
        {"the rest's header would hold the last byte of a page", 4032, true},
        {"the rest's header would end with the page", 4021, false},
        {"the rest's header would begin the next page", 4033, false},
    };
    const std::string book = Record(kBook, 7, Fill(39, 'b'));
    const std::string entry = Record(kEntry, 1, Fill(16, 'e'));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The free record begins right after the information record.
        const std::string before =
            Record(kInfo, 102, Fill(c.Gap, 'i')) + FreeRecord(Fill(6000, 'f')) + entry + book;
        const int64_t freeAt = static_cast<int64_t>(12 + c.Gap);
        WriteFile(before);
        const auto document = Load();
        document->findBlockByTypeAndID(kBook, 7)->setDataFromString(Fill(39, 'B'));
        ASSERT_TRUE(document->saveDirtyBlocks());
        EXPECT_EQ(document->findBlockByTypeAndID(kBook, 7)->positionInFile() == freeAt, !c.Crosses);

        // The entry grows to most of the free record's size.
        const auto grown = document->findBlockByTypeAndID(kEntry, 1);
        grown->setDataFromString(Fill(5000, 'E'));
        ASSERT_TRUE(document->saveDirtyBlocks());
        EXPECT_EQ(grown->positionInFile(), c.Crosses ? freeAt : freeAt + 12 + 39);
        document->Close();
        EXPECT_LT(FileBytes().size(), before.size() + 39 + 12 + 12) << "the file grew by the entry";

        const auto reloaded = Load();
        EXPECT_EQ(reloaded->findBlockByTypeAndID(kEntry, 1)->dataAsString(), Fill(5000, 'E'));
        EXPECT_EQ(reloaded->findBlockByTypeAndID(kBook, 7)->dataAsString(), Fill(39, 'B'));
        EXPECT_FALSE(reloaded->isDamaged());
    }
}

// A save of the block list leaves free records where the blocks were, merges those side by side
// in the next save, reuses them, and cuts those at the end of the file off.
TEST_F(XBDocumentTest, SavesMergeFreeRecordsReuseThemAndCutThemOffTheEnd) {
    const std::string info = Record(kInfo, 102, Fill(88, 'i'));
    WriteFile(info + Record(kEntry, 1, Fill(16, 'e')) + Record(kBook, 7, Fill(39, 'b')));
    const auto document = Load();
    const auto entry = document->findBlockByTypeAndID(kEntry, 1);
    const auto book = document->findBlockByTypeAndID(kBook, 7);
    const auto change = [](const std::shared_ptr<XBBlock>& block, char letter) {
        block->data()->SetStringValue(0, std::string(1, letter));
        block->setChanged(platform::Variant(), true);
    };
    change(entry, 'E');
    change(book, 'B');
    ASSERT_TRUE(document->saveDirtyBlocks());
    EXPECT_EQ(entry->positionInFile(), 179);
    EXPECT_EQ(book->positionInFile(), 207);
    EXPECT_EQ(FileBytes().substr(100, 79), FreeRecord(Fill(16, '\0')) + FreeRecord(Fill(39, '\0')));

    // Both old places, side by side, are one free record after the next save.
    const auto info2 = document->findBlockByTypeAndID(kInfo, 102);
    change(info2, 'I');
    ASSERT_TRUE(document->saveDirtyBlocks());
    EXPECT_EQ(FileBytes().substr(100, 79), FreeRecord(Fill(67, '\0')));
    EXPECT_EQ(Load()->freeBlockForSize(67)->positionInFile(), 100);

    // Reused, and the old places at the end cut off.
    change(entry, 'F');
    change(book, 'C');
    change(info2, 'J');
    ASSERT_TRUE(document->saveDirtyBlocks());
    const auto reloaded = Load();
    EXPECT_EQ(reloaded->findBlockByTypeAndID(kEntry, 1)->dataAsString(), "F" + Fill(15, 'e'));
    EXPECT_EQ(reloaded->findBlockByTypeAndID(kBook, 7)->dataAsString(), "C" + Fill(38, 'b'));
    EXPECT_EQ(FileBytes().size(), 179u) << "as large as it began";
    EXPECT_FALSE(reloaded->isDamaged());
}

// A save merges only around free records new since the last merges; one new between two older
// ones, each of which an earlier save looked at alone, joins both into the first, in the save
// that frees it.
TEST_F(XBDocumentTest, AFreeRecordBetweenOlderOnesMergesThemAllIntoTheFirst) {
    WriteFile(Record(kEntry, 1, Fill(16, 'a')) + Record(kEntry, 2, Fill(16, 'b')) +
              Record(kEntry, 3, Fill(16, 'c')) + Record(kEntry, 4, Fill(16, 'd')) +
              Record(kBook, 7, Fill(39, 'k')));
    const auto document = Load();
    // Each save frees one and looks at it, with nothing free beside it that can merge, until
    // the third.
    for (const int64_t id : {2, 4, 3}) {
        document->deleteBlock(document->findBlockByTypeAndID(kEntry, id));
        ASSERT_TRUE(document->saveDirtyBlocks()) << id;
    }
    // One header over all three (a deleted block's data stays as it was).
    EXPECT_EQ(FileBytes().substr(28, 12), FreeRecord(Fill(72, '\0')).substr(0, 12));
    EXPECT_EQ(Load()->freeBlockForSize(72)->positionInFile(), 28);
}

TEST_F(XBDocumentTest, AGrownBlockMovesAndItsOldPlaceBecomesAZeroFilledFreeRecord) {
    const std::string book = Record(kBook, 2, "xxxxx");
    WriteFile(Record(kEntry, 1, Fill(16, 'e')) + book);
    const auto document = Load();
    const auto entry = document->findBlockByTypeAndID(kEntry, 1);
    entry->data()->Resize(20);
    entry->setChanged(platform::Variant(), true);
    EXPECT_EQ(entry->sizeInFile(), 16);

    ASSERT_TRUE(document->saveDirtyBlocks());

    EXPECT_EQ(FileBytes(),
              FreeRecord(Fill(16, '\0')) + book + Record(kEntry, 1, Fill(16, 'e') + Fill(4, '\0')));
    EXPECT_EQ(entry->positionInFile(), 45);
    EXPECT_EQ(entry->sizeInFile(), 20);
    // The old record is offered at once.
    EXPECT_EQ(document->freeBlockForSize(16)->positionInFile(), 0);
}

TEST_F(XBDocumentTest, FreeRecordsAreReusedAtExactlyTheirSizeFirstFit) {
    struct Case {
        const char* Name;
        std::string Bytes;
        int64_t Size;
        int64_t Position;
    };
    const std::vector<Case> cases = {
        {"smaller after larger", FreeRecord(Fill(20, 'f')) + FreeRecord(Fill(16, 'f')), 16, 32},
        {"two alike", FreeRecord(Fill(16, 'f')) + FreeRecord(Fill(16, 'f')), 16, 0},
        {"none that size", FreeRecord(Fill(20, 'f')), 16, XBBlock::NotInFile},
        {"no data wanted", FreeRecord(""), -1000, XBBlock::NotInFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteFile(c.Bytes);
        const auto document = Load();
        const auto block = document->freeBlockForSize(c.Size);
        EXPECT_EQ(block->positionInFile(), c.Position);
        EXPECT_EQ(document->blockByIndex(document->blockCount() - 1), block);
        EXPECT_EQ(block->type(), 0);
        EXPECT_EQ(block->id(), -1);
        const auto data = block->data();
        EXPECT_EQ(data ? data->ToString() : "none", c.Size > 0 ? Fill(16, '\0') : "none");
    }
}

// Of free records of one size, the one listed first is reused: those found on opening, then
// those freed, in the order they were freed, wherever they lie. One whose free is still to be
// written waits while a free asked for after it does.
TEST_F(XBDocumentTest, FreeRecordsOfOneSizeAreReusedInTheOrderTheyWereListed) {
    struct Case {
        const char* Name;
        bool SavedEach;
        std::vector<int64_t> Positions;
    };
    const std::vector<Case> cases = {
        {"each free saved", true, {79, 158, 0, XBBlock::NotInFile}},
        {"the frees waiting", false, {79, 0, 158, XBBlock::NotInFile}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Books between them, so that no two merge.
        WriteFile(Record(kEntry, 1, Fill(16, 'a')) + Record(kBook, 7, Fill(39, 'k')) +
                  FreeRecord(Fill(16, 'f')) + Record(kBook, 8, Fill(39, 'l')) +
                  Record(kEntry, 2, Fill(16, 'b')) + Record(kInfo, 102, Fill(46, 'i')));
        const auto document = Load();
        for (const int64_t id : {2, 1}) {
            document->deleteBlock(document->findBlockByTypeAndID(kEntry, id));
            if (c.SavedEach) {
                ASSERT_TRUE(document->saveDirtyBlocks()) << id;
            }
        }
        std::vector<int64_t> positions;
        for (size_t k = 0; k < c.Positions.size(); ++k) {
            positions.push_back(document->freeBlockForSize(16)->positionInFile());
        }
        EXPECT_EQ(positions, c.Positions);
    }
}

// A listed free record whose size changes while the document is open is offered at its size
// then, and no longer at the one it had (where another free record may lie).
TEST_F(XBDocumentTest, AFreeRecordWhoseSizeChangedIsOfferedAtItsSizeNow) {
    struct Case {
        const char* Name;
        std::string Bytes;
        std::function<void(XBDocument&)> Change;
        int64_t SizeBefore;
        int64_t SizeNow;
        int64_t Position;
        int64_t AtSizeBefore;
    };
    const std::string book = Record(kBook, 7, Fill(39, 'k'));
    const auto save = [](XBDocument& document) { ASSERT_TRUE(document.saveDirtyBlocks()); };
    const std::vector<Case> cases = {
        {"merged with the free record behind it",
         FreeRecord(Fill(16, 'f')) + FreeRecord(Fill(20, 'f')) + book,
         [](XBDocument& document) {
             // A save of a block changed, which moves to the end of the file.
             document.findBlockByTypeAndID(kBook, 7)->setDataFromString(Fill(39, 'K'));
             ASSERT_TRUE(document.saveDirtyBlocks());
         },
         16, 48, 0, XBBlock::NotInFile},
        {"grown over stray bytes before it", "xx" + FreeRecord(Fill(30, 'f')) + book, save, 30, 32,
         0, XBBlock::NotInFile},
        {"grown over stray bytes before it by a save that failed",
         "xx" + FreeRecord(Fill(30, 'f')) + book,
         [](XBDocument& document) {
             testing_support::FaultInjectingFileSystem disk(0);
             ASSERT_FALSE(document.saveDirtyBlocks());
         },
         32, 30, 2, XBBlock::NotInFile},
        {"given a type, grown and deleted again",
         Record(kEntry, 1, Fill(16, 'e')) + book + FreeRecord(Fill(20, 'f')) +
             Record(kInfo, 102, Fill(46, 'i')),
         [](XBDocument& document) {
             const auto entry = document.findBlockByTypeAndID(kEntry, 1);
             document.deleteBlock(entry);
             entry->setType(kEntry);
             entry->setDataFromString(Fill(20, 'E'));
             ASSERT_TRUE(document.saveDirtyBlocks());
             document.deleteBlock(entry);
             ASSERT_TRUE(document.saveDirtyBlocks());
         },
         // Its old copy is a free record of the size it had.
         16, 20, 79, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteFile(c.Bytes);
        const auto document = Load();
        c.Change(*document);
        EXPECT_EQ(document->freeBlockForSize(c.SizeNow)->positionInFile(), c.Position);
        EXPECT_EQ(document->freeBlockForSize(c.SizeBefore)->positionInFile(), c.AtSizeBefore);
    }
}

// A listed free record whose extent changes while the document is open is found where it lies
// now and at its size now by a save looking for room by position: a changed block of exactly that
// size goes into it.
TEST_F(XBDocumentTest, AFreeRecordWhoseExtentChangedIsFilledWhereItLiesNow) {
    struct Case {
        const char* Name;
        std::string Bytes;
        std::function<void(XBDocument&)> Change;
        int64_t Position;
        int64_t Size;
    };
    // The block filled last, a free record's size now.
    const std::string info = Record(kInfo, 102, Fill(46, 'i'));
    const std::string book = Record(kBook, 7, Fill(39, 'k'));
    const auto save = [](XBDocument& document) { ASSERT_TRUE(document.saveDirtyBlocks()); };
    const std::vector<Case> cases = {
        {"grown backwards over stray bytes before it",
         "xx" + FreeRecord(Fill(30, 'f')) + book + info, save, 0, 32},
        {"grown backwards by a save that failed, then by one that did not",
         "xx" + FreeRecord(Fill(30, 'f')) + book + info,
         [](XBDocument& document) {
             {
                 testing_support::FaultInjectingFileSystem disk(0);
                 ASSERT_FALSE(document.saveDirtyBlocks());
             }
             ASSERT_TRUE(document.saveDirtyBlocks());
         },
         0, 32},
        {"merged with the free record behind it",
         FreeRecord(Fill(16, 'f')) + FreeRecord(Fill(20, 'f')) + book + info,
         [](XBDocument& document) {
             document.findBlockByTypeAndID(kBook, 7)->setDataFromString(Fill(39, 'K'));
             ASSERT_TRUE(document.saveDirtyBlocks());
         },
         0, 48},
        {"given a type while listed, moved and deleted again",
         Record(kEntry, 1, Fill(16, 'e')) + book + FreeRecord(Fill(20, 'f')) + info,
         [](XBDocument& document) {
             const auto entry = document.findBlockByTypeAndID(kEntry, 1);
             document.deleteBlock(entry);
             entry->setType(kEntry);
             entry->setDataFromString(Fill(20, 'E'));
             ASSERT_TRUE(document.saveDirtyBlocks());
             document.deleteBlock(entry);
             ASSERT_TRUE(document.saveDirtyBlocks());
         },
         79, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteFile(c.Bytes);
        const auto document = Load();
        c.Change(*document);
        const auto filled = document->findBlockByTypeAndID(kInfo, 102);
        filled->setDataFromString(Fill(static_cast<size_t>(c.Size), 'I'));
        ASSERT_TRUE(document->saveDirtyBlocks());
        EXPECT_EQ(filled->positionInFile(), c.Position);
        document->Close();
        const auto reloaded = Load();
        EXPECT_FALSE(reloaded->isDamaged());
        EXPECT_EQ(reloaded->findBlockByTypeAndID(kInfo, 102)->dataAsString(),
                  Fill(static_cast<size_t>(c.Size), 'I'));
    }
}

TEST_F(XBDocumentTest, AFreeBlockGivenATypeIsNoLongerOffered) {
    WriteFile(Record(kBook, 1, "abc") + Record(kBook, 2, "def"));
    const auto document = Load();
    const auto first = document->findBlockByTypeAndID(kBook, 1);
    first->Delete();
    first->setType(kEntry);
    EXPECT_EQ(document->freeBlockForSize(3)->positionInFile(), XBBlock::NotInFile);
    document->findBlockByTypeAndID(kBook, 2)->Delete();
    EXPECT_EQ(document->freeBlockForSize(3)->positionInFile(), 15);
}

TEST_F(XBDocumentTest, DeletingTwiceListsTheFreeBlockOnce) {
    WriteFile(Record(kBook, 1, "abc"));
    const auto document = Load();
    const auto book = document->findBlockByTypeAndID(kBook, 1);
    document->deleteBlock(book);
    document->deleteBlock(book);
    EXPECT_EQ(document->freeBlockForSize(3), book);
    EXPECT_EQ(document->freeBlockForSize(3)->positionInFile(), XBBlock::NotInFile);
}

TEST_F(XBDocumentTest, DeletingABlockThatWasNeverSavedLeavesNoTrace) {
    WriteFile(Record(kBook, 1, "abc"));
    const auto document = Load();
    const auto block = document->freeBlockForSize(10);
    block->setType(kEntry);
    ASSERT_EQ(document->blockCount(), 2);

    block->Delete();

    EXPECT_EQ(document->blockCount(), 1);
    EXPECT_FALSE(block->owner());
    EXPECT_FALSE(document->isChanged());
    EXPECT_TRUE(document->saveDirtyBlocks());
    EXPECT_EQ(FileBytes(), Record(kBook, 1, "abc"));
}

TEST_F(XBDocumentTest, AFreeBlockNeverGivenATypeIsSavedAsAFreeRecordAndStaysInUse) {
    WriteFile(FreeRecord("ffffffff"));
    const auto document = Load();
    const auto block = document->freeBlockForSize(8);
    EXPECT_EQ(block->positionInFile(), 0);
    ASSERT_TRUE(document->saveDirtyBlocks());
    EXPECT_EQ(FileBytes(), FreeRecord(Fill(8, '\0')));
    EXPECT_EQ(document->blockCount(), 1);
    EXPECT_EQ(document->blockByIndex(0), block);
}

TEST_F(XBDocumentTest, LookupsWalkTheBlockListInFileOrder) {
    WriteFile(Record(kBook, 1, "first") + Record(kEntry, 1, "entry") + Record(kBook, 1, "second") +
              Record(kBook, 2, "other"));
    const auto document = Load();
    ASSERT_EQ(document->blockCount(), 4);
    EXPECT_EQ(document->findBlockByTypeAndID(kBook, 1)->dataAsString(), "first");
    EXPECT_FALSE(document->findBlockByTypeAndID(kBook, 3));

    const auto books = document->getBlockListByType(kBook);
    ASSERT_EQ(books.size(), 3u);
    EXPECT_EQ(books[1]->dataAsString(), "second");
    EXPECT_EQ(document->getBlockListByTypeAndID(kBook, 1).size(), 2u);
    EXPECT_TRUE(document->getBlockListByType(kInfo).empty());

    EXPECT_EQ(document->blockByIndex(3)->dataAsString(), "other");
    EXPECT_THROW(document->blockByIndex(4), platform::OutOfBoundsException);
    EXPECT_THROW(document->blockByIndex(-1), platform::OutOfBoundsException);
}

// Lookups go through an index: it follows every change of a type or an id and every block that
// joins or leaves the list, and keeps the block list's order.
TEST_F(XBDocumentTest, LookupsFollowEveryChangeOfTheBlockList) {
    WriteFile(Record(kBook, 1, "a") + Record(kEntry, 1, "b") + Record(kBook, 2, "c") +
              Record(kEntry, 2, "d"));
    const auto document = Load();
    const auto first = document->findBlockByTypeAndID(kBook, 1);
    const auto entry = document->findBlockByTypeAndID(kEntry, 1);
    const auto texts = [&](int64_t type) {
        std::string found;
        for (const auto& block : document->getBlockListByType(type)) {
            found += block->dataAsString();
        }
        return found;
    };

    entry->setType(kBook);
    EXPECT_EQ(texts(kBook), "abc") << "a retyped block keeps its place in the list";
    EXPECT_EQ(texts(kEntry), "d");
    EXPECT_EQ(document->findBlockByTypeAndID(kBook, 1), first) << "the first one in the list";
    ASSERT_EQ(document->getBlockListByTypeAndID(kBook, 1).size(), 2u);
    EXPECT_EQ(document->getBlockListByTypeAndID(kBook, 1).back(), entry);

    first->setID(9);
    EXPECT_EQ(document->findBlockByTypeAndID(kBook, 1), entry);
    EXPECT_EQ(document->findBlockByTypeAndID(kBook, 9), first);
    EXPECT_EQ(document->getBlockListByTypeAndID(kBook, 1).size(), 1u);

    entry->Delete();
    EXPECT_FALSE(document->findBlockByTypeAndID(kBook, 1));
    EXPECT_EQ(texts(kBook), "ac");
    ASSERT_EQ(document->blockCount(), 3);
    EXPECT_EQ(document->blockByIndex(1)->dataAsString(), "c");
    EXPECT_EQ(document->blockByIndex(2)->dataAsString(), "d");

    const auto added = document->freeBlockForSize(1);
    EXPECT_EQ(document->blockByIndex(3), added);
    added->setType(kEntry);
    added->setID(2);
    EXPECT_EQ(document->getBlockListByTypeAndID(kEntry, 2).back(), added);
    EXPECT_EQ(document->findBlockByTypeAndID(kEntry, 2)->dataAsString(), "d");
    document->convertBlock(first, added);
    EXPECT_EQ(document->findBlockByTypeAndID(kBook, 9), first);
    EXPECT_EQ(document->getBlockListByTypeAndID(kBook, 9).back(), added);
    EXPECT_EQ(document->getBlockListByType(kEntry).size(), 1u);
}

// Blocks under one type and id stay in list order however they join it or leave it: in the
// middle, at the front or at the end.
TEST_F(XBDocumentTest, BlocksSharingATypeAndAnIDKeepTheirListOrder) {
    WriteFile(Record(kBook, 1, "a") + Record(kBook, 1, "b") + Record(kEntry, 1, "c") +
              Record(kBook, 1, "d"));
    const auto document = Load();
    const auto copies = [&] {
        std::string found;
        for (const auto& block : document->getBlockListByTypeAndID(kBook, 1)) {
            found += block->dataAsString();
        }
        return found;
    };
    EXPECT_EQ(copies(), "abd");
    const auto b = document->getBlockListByTypeAndID(kBook, 1)[1];
    b->setID(2);
    EXPECT_EQ(copies(), "ad");
    document->findBlockByTypeAndID(kEntry, 1)->setType(kBook);
    EXPECT_EQ(copies(), "acd");
    b->setID(1);
    EXPECT_EQ(copies(), "abcd");
    EXPECT_EQ(document->getBlockListByTypeAndID(kBook, 1).size(), 4u);

    document->findBlockByTypeAndID(kBook, 1)->Delete();
    EXPECT_EQ(copies(), "bcd");
    EXPECT_EQ(document->findBlockByTypeAndID(kBook, 1), b);
    document->getBlockListByTypeAndID(kBook, 1).back()->Delete();
    EXPECT_EQ(copies(), "bc");
    EXPECT_EQ(document->getBlockListByType(kBook).size(), 2u);
    EXPECT_TRUE(document->getBlockListByType(kEntry).empty());
}

TEST_F(XBDocumentTest, LoadingTwiceGivesTheSameLists) {
    WriteFile(Record(kBook, 1, "abc") + FreeRecord("xy") + Record(kEntry, 4, ""));
    const auto document = Load();
    document->loadBlockList();
    ASSERT_EQ(document->blockCount(), 2);
    EXPECT_EQ(document->blockByIndex(0)->type(), kBook);
    EXPECT_EQ(document->blockByIndex(1)->positionInFile(), 29);
    EXPECT_EQ(document->freeBlockForSize(2)->positionInFile(), 15);
}

TEST_F(XBDocumentTest, WithoutAFile) {
    const auto document = XBDocument::Create();
    EXPECT_FALSE(document->file());
    EXPECT_THROW(document->loadBlockList(), platform::NilObjectException);
    const auto block = document->freeBlockForSize(4);
    block->setType(kBook);
    EXPECT_EQ(document->writeDataForBlock(block), -1);
    EXPECT_FALSE(block->saveToFile());
    EXPECT_FALSE(document->saveDirtyBlocks());
    EXPECT_TRUE(block->isChanged());
    document->loadDataAsChanged(block);
    EXPECT_EQ(block->data()->Size(), 4);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(XBDocumentTest, AFileThatCannotBeOpenedOrCreated) {
    const auto document = XBDocument::Create();
    document->initWithFile(mFolder.Child("missing folder").Child("Blocks"));
    document->loadBlockList();
    EXPECT_EQ(document->blockCount(), 0);
    EXPECT_TRUE(Messages().empty());

    const auto block = document->freeBlockForSize(4);
    block->setType(kBook);
    EXPECT_FALSE(document->saveDirtyBlocks());
    EXPECT_EQ(document->writeDataForBlock(block), -1);
    EXPECT_EQ(Messages(), std::vector<std::string>(2,
                                                   "XBDocument::writeDataForBlock\rio is nil. The "
                                                   "system reported: No such file or "
                                                   "directory."));
    EXPECT_TRUE(block->isChanged());
    EXPECT_EQ(block->positionInFile(), XBBlock::NotInFile);
}

TEST_F(XBDocumentTest, AFileThatVanishedCannotGiveData) {
    WriteFile(Record(kBook, 1, Fill(20, 'a')));
    const auto document = Load();
    // Bound again, the document no longer holds the file open.
    document->initWithFile(mFile);
    mFile.Delete();
    const auto book = document->blockByIndex(0);
    EXPECT_THROW(book->data(), platform::NilObjectException);
    char field = 0;
    EXPECT_THROW(book->readData(0, &field, 1), platform::NilObjectException);
    EXPECT_THROW(
        document->selectBlocksByType(kBook, 1, [](int64_t, std::string_view) { return true; }),
        platform::NilObjectException);
}

TEST_F(XBDocumentTest, AChangedBlockWithoutBufferGetsItsHeaderWritten) {
    WriteFile(Record(kBook, 1, "abc"));
    const auto document = Load();
    const auto block = BlockWithoutBuffer(*document, kEntry, 3);

    EXPECT_EQ(document->writeDataForBlock(block), 0);

    EXPECT_EQ(Messages(),
              std::vector<std::string>{"Memory block, mb, was nil in writeDataForBlock method."});
    EXPECT_EQ(FileBytes(), Record(kBook, 1, "abc") + Record(kEntry, 3, ""));
    EXPECT_TRUE(block->dataChanged());
}

// A message box runs the program's events, a timed save among them: what a save tells is told
// once it is on the disk, so that a save under the message is one of its own.
TEST_F(XBDocumentTest, ASaveTellsWhatWentWrongOnceItIsOnTheDisk) {
    WriteFile(Record(kBook, 1, "abc"));
    const auto document = Load();
    const auto block = BlockWithoutBuffer(*document, kEntry, 3);
    std::string whileTold;
    bool savedUnderTheMessage = false;
    mPresenter.WhileNextMessage([&] {
        whileTold = FileBytes();
        const auto timed = document->freeBlockForSize(2);
        timed->setType(kInfo);
        timed->setID(4);
        savedUnderTheMessage = timed->saveToFile();
    });

    EXPECT_EQ(document->writeDataForBlock(block), 0);

    EXPECT_EQ(whileTold, Record(kBook, 1, "abc") + Record(kEntry, 3, ""));
    EXPECT_TRUE(savedUnderTheMessage);
    EXPECT_EQ(FileBytes(),
              Record(kBook, 1, "abc") + Record(kEntry, 3, "") + Record(kInfo, 4, Fill(2, '\0')));
}

TEST_F(XBDocumentTest, ARecordTooShortForAHeaderIsNeverWrittenOver) {
    const std::string bytes = Int32(2) + "zz" + Record(kBook, 1, "abc");
    WriteFile(bytes);
    const auto document = Load();
    const auto shortRecord = document->blockByIndex(0);
    ASSERT_EQ(shortRecord->sizeInFile(), -6);
    shortRecord->setType(kEntry);
    ASSERT_TRUE(shortRecord->saveToFile());
    EXPECT_EQ(FileBytes(), bytes + Record(kEntry, -1, ""));

    const auto reloaded = Load();
    const auto again = reloaded->blockByIndex(0);
    again->Delete();
    EXPECT_FALSE(again->owner());
    EXPECT_TRUE(reloaded->saveDirtyBlocks());
    EXPECT_EQ(FileBytes(), bytes + Record(kEntry, -1, ""));
}

TEST_F(XBDocumentTest, ASaveOpensTheFileOnce) {
    WriteFile(Record(kBook, 1, "abc") + Record(kBook, 2, "def"));
    const auto document = Load();
    for (const auto& block : document->getBlockListByType(kBook)) {
        block->data()->SetStringValue(0, "x");
        block->makeBlockDirty();
    }
    document->freeBlockForSize(2)->setType(kEntry);

    CountingFileSystem disk;
    ASSERT_TRUE(document->saveDirtyBlocks());
    EXPECT_EQ(disk.WriteOpens(), 1);
    // The two old places, side by side, are free records, which the next save merges.
    EXPECT_EQ(FileBytes().substr(0, 30), FreeRecord(Fill(3, '\0')) + FreeRecord(Fill(3, '\0')));
    EXPECT_EQ(FileBytes().substr(30), Record(kBook, 1, "xbc") + Record(kBook, 2, "xef") +
                                          Record(kEntry, -1, Fill(2, '\0')));
}

TEST_F(XBDocumentTest, ConvertBlockHandsTheRecordOver) {
    WriteFile(Record(kBook, 1, "abc") + Record(kBook, 2, "def"));
    const auto document = Load();
    const auto unchanged = document->findBlockByTypeAndID(kBook, 1);
    const auto changed = document->findBlockByTypeAndID(kBook, 2);
    changed->setDataFromString("xyz");

    const auto target = document->freeBlockForSize(5);
    EXPECT_EQ(document->convertBlock(unchanged, target), target);
    EXPECT_EQ(target->positionInFile(), 0);
    EXPECT_EQ(target->sizeInFile(), 3);
    EXPECT_EQ(target->type(), kBook);
    EXPECT_TRUE(target->isChanged());
    EXPECT_FALSE(target->dataChanged());
    EXPECT_EQ(target->dataAsString(), "abc");

    const auto other = document->freeBlockForSize(-1000);
    document->convertBlock(changed, other);
    EXPECT_EQ(other->data(), changed->data());
    EXPECT_TRUE(other->dataChanged());

    EXPECT_FALSE(document->convertBlock(nullptr, other));
    EXPECT_FALSE(document->convertBlock(changed, nullptr));
}

TEST_F(XBDocumentTest, NotifyFreeBlockChangeFollowsTheType) {
    WriteFile(Record(kBook, 1, "abc"));
    const auto document = Load();
    const auto book = document->findBlockByTypeAndID(kBook, 1);
    book->setType(0);
    document->notifyFreeBlockChange(book);
    document->notifyFreeBlockChange(book);
    book->setType(kEntry);
    document->notifyFreeBlockChange(book);
    book->setType(0);
    EXPECT_EQ(document->freeBlockForSize(3)->positionInFile(), XBBlock::NotInFile);
    document->notifyFreeBlockChange(book);
    EXPECT_EQ(document->freeBlockForSize(3), book);
}

TEST_F(XBDocumentTest, CloseReleasesEveryBlockAndTheFile) {
    WriteFile(Record(kBook, 1, "abc") + FreeRecord("xyz"));
    const auto document = Load();
    const auto book = document->blockByIndex(0);
    const auto free = document->freeBlockForSize(3);
    document->Close();
    EXPECT_EQ(document->blockCount(), 0);
    EXPECT_FALSE(document->file());
    EXPECT_FALSE(book->owner());
    EXPECT_FALSE(free->owner());
    book->setID(5);
    EXPECT_THROW(book->saveToFile(), platform::NilObjectException);
}

TEST_F(XBDocumentTest, BlocksDoNotKeepTheirDocumentAlive) {
    WriteFile(Record(kBook, 1, "abc"));
    auto document = Load();
    const std::weak_ptr<XBDocument> watch = document;
    const auto book = document->blockByIndex(0);
    document.reset();
    EXPECT_TRUE(watch.expired());
    EXPECT_FALSE(book->owner());
    EXPECT_THROW(book->data(), platform::NilObjectException);
}

TEST_F(XBDocumentTest, ASaveThatDoesNotReachTheDiskClaimsNothing) {
    WriteFile(Record(kBook, 1, "abc") + Record(kBook, 2, "def"));
    const auto document = Load();
    const auto inPlace = document->findBlockByTypeAndID(kBook, 1);
    const auto grown = document->findBlockByTypeAndID(kBook, 2);
    inPlace->setDataFromString("xyz");
    grown->setDataFromString("longer");
    {
        testing_support::UnsyncedFileSystem disk;
        EXPECT_FALSE(document->saveDirtyBlocks());
        EXPECT_EQ(document->writeDataForBlock(inPlace), -1);
    }
    EXPECT_TRUE(inPlace->isChanged());
    EXPECT_TRUE(grown->isChanged());
    // The old record is given up only once the new record is on disk.
    EXPECT_EQ(grown->positionInFile(), 15);

    ASSERT_TRUE(document->saveDirtyBlocks());
    const auto reloaded = Load();
    EXPECT_EQ(reloaded->getBlockListByType(kBook).size(), 2u);
    EXPECT_EQ(reloaded->findBlockByTypeAndID(kBook, 1)->dataAsString(), "xyz");
    EXPECT_EQ(reloaded->findBlockByTypeAndID(kBook, 2)->dataAsString(), "longer");
}

TEST_F(XBDocumentTest, AFreedBlockMarkedChangedHasTheBytesOfItsRecordZeroed) {
    const std::string entry = Record(kEntry, 2, "ef");
    WriteFile(Record(kBook, 1, "abc") + entry);
    const auto document = Load();
    const auto book = document->findBlockByTypeAndID(kBook, 1);
    book->Delete();
    book->makeBlockDirty();
    ASSERT_TRUE(book->saveToFile());
    EXPECT_EQ(FileBytes(), FreeRecord(Fill(3, '\0')) + entry);
}

// One to three stray bytes can be no record, not even one too short for a type and an id. The
// save that mends them frees them with the record behind them, which it moves (a free record
// stays where it is), so that the file reads back whole and no block is lost.
TEST_F(XBDocumentTest, StrayBytesTooShortForALengthAreFreedWithTheRecordBehindThem) {
    const std::string info = Record(kInfo, 102, Fill(46, 'i'));
    const std::string entry = Record(kEntry, 1, Fill(16, 'e'));
    const std::string book = Record(kBook, 7, Fill(39, 'b'));
    struct Case {
        const char* Name;
        std::string Before;
        std::string After;
    };
    const std::vector<Case> cases = {
        {"before a record in use", "", info + entry + book},
        {"before a free record", "", FreeRecord(Fill(30, 'f')) + info + entry + book},
    };
    for (const Case& c : cases) {
        for (size_t count = 1; count <= 3; ++count) {
            SCOPED_TRACE(testing::Message() << c.Name << ", " << count);
            WriteFile(c.Before + Fill(count, 'x') + c.After);
            {
                const auto document = Load();
                ASSERT_TRUE(document->isDamaged());
                ASSERT_TRUE(document->saveDirtyBlocks());
                document->Close();
            }
            const std::string mended = FileBytes();
            const auto reloaded = Load();
            EXPECT_FALSE(reloaded->isDamaged());
            EXPECT_EQ(reloaded->findBlockByTypeAndID(kInfo, 102)->dataAsString(), Fill(46, 'i'));
            EXPECT_EQ(reloaded->findBlockByTypeAndID(kEntry, 1)->dataAsString(), Fill(16, 'e'));
            EXPECT_EQ(reloaded->findBlockByTypeAndID(kBook, 7)->dataAsString(), Fill(39, 'b'));
            // The stray bytes begin a free record now.
            EXPECT_EQ(mended.substr(4, 8), Int32(0) + Int32(-1));
        }
    }
}
