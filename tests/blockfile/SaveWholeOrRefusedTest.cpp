#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BlockFileFixture.h"
#include "blockfile/XBBlock.h"
#include "support/FaultInjectingFileSystem.h"

using blockfile::XBBlock;
using blockfile::XBDocument;

// Whatever a save meets, it makes what it was handed whole on the disk or refuses it, leaving
// each block its change for the next save: no exception leaves it, and it writes no block its
// document let go.
class SaveWholeOrRefused : public BlockFileFixture {
protected:
    struct Kept {
        int64_t Type;
        int64_t ID;
        std::string Data;
    };

    // A free record, and behind it eight bytes of damage too short for a free record of their
    // own (a header whose length leads nowhere, cut short by the record behind it), which the
    // save joins to a free record before them where it can.
    static std::string FreeRecordWithDamageBehind() {
        return FreeRecord("ffff") + Int32(20) + "DMGE";
    }
    static std::string Book() { return Record(kBook, 1, Fill(40, 'b')); }

    // How many blocks of the block list have a type and an id: not those of records too short
    // for them, which is what the save makes of damage too short for a free record.
    static size_t TypedBlocks(XBDocument& document) {
        size_t typed = 0;
        for (int64_t i = 0; i < document.blockCount(); ++i) {
            typed += document.blockByIndex(i)->sizeInFile() >= 0 ? 1 : 0;
        }
        return typed;
    }

    // The free record, taken for a new entry which is freed again before any save.
    static std::shared_ptr<XBBlock> TakenAndFreed(XBDocument& document) {
        const auto entry = document.freeBlockForSize(4);
        EXPECT_EQ(entry->positionInFile(), 0);
        entry->setType(kEntry);
        entry->setID(2);
        entry->setDataFromString("wwww");
        entry->Delete();
        return entry;
    }
};

// A free record whose own free header the save is still to write, with damage behind it that
// it would otherwise take in: the save writes its header as it stands, and mends the damage on
// its own.
TEST_F(SaveWholeOrRefused, AFreeRecordTheSaveRewritesTakesInNoDamage) {
    struct Road {
        const char* Name;
        std::string Before;
        // Changes the document as the road does and saves it; whether the save said so.
        std::function<bool(XBDocument&)> ChangeAndSave;
        // The blocks with a type and an id the file holds after, and no others.
        std::vector<Kept> After;
    };
    const Road roads[] = {
        // What the block-file fuzzer found: the stray byte makes the save rewrite the free
        // record from where the byte lies, while it grows the book and adds a block.
        {"moved over the stray byte before it",
         "x" + FreeRecordWithDamageBehind() + Book(),
         [](XBDocument& document) {
             const auto book = document.findBlockByTypeAndID(kBook, 1);
             book->setDataFromString(book->dataAsString() + "g");
             const auto added = document.freeBlockForSize(5);
             added->setType(kInfo);
             added->setID(3);
             added->data()->SetStringValue(0, "added");
             return document.saveDirtyBlocks();
         },
         {{kBook, 1, Fill(40, 'b') + "g"}, {kInfo, 3, "added"}}},
        {"taken and freed again",
         FreeRecordWithDamageBehind() + Book(),
         [](XBDocument& document) {
             TakenAndFreed(document);
             return document.saveDirtyBlocks();
         },
         {{kBook, 1, Fill(40, 'b')}}},
        {"taken and freed again, saved alone",
         FreeRecordWithDamageBehind() + Book(),
         [](XBDocument& document) { return TakenAndFreed(document)->saveToFile(); },
         {{kBook, 1, Fill(40, 'b')}}},
        {"taken and freed again, waited for by a later free",
         FreeRecordWithDamageBehind() + Book(),
         [](XBDocument& document) {
             TakenAndFreed(document);
             const auto book = document.findBlockByTypeAndID(kBook, 1);
             book->Delete();
             return book->saveToFile();
         },
         {}},
        {"taken and listed as free again",
         FreeRecordWithDamageBehind() + Book(),
         [](XBDocument& document) {
             document.notifyFreeBlockChange(document.freeBlockForSize(4));
             return document.saveDirtyBlocks();
         },
         {{kBook, 1, Fill(40, 'b')}}},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.Name);
        WriteFile(road.Before);
        {
            const auto document = Load();
            EXPECT_TRUE(document->isDamaged());
            bool saved = false;
            EXPECT_NO_THROW(saved = road.ChangeAndSave(*document));
            EXPECT_TRUE(saved);
            EXPECT_FALSE(document->isChanged());
            document->Close();
        }
        const auto reloaded = Load();
        EXPECT_FALSE(reloaded->isDamaged());
        EXPECT_EQ(TypedBlocks(*reloaded), road.After.size());
        for (const Kept& kept : road.After) {
            const auto block = reloaded->findBlockByTypeAndID(kept.Type, kept.ID);
            EXPECT_EQ(block ? block->dataAsString() : "(none)", kept.Data) << kept.ID;
        }
        EXPECT_TRUE(Messages().empty());
    }
}

// A save reads the record of a block it moves without a buffer through its own stream, which
// first writes the records appended before it: where the disk refuses them, the save fails,
// and each block keeps its change, which the next save makes.
TEST_F(SaveWholeOrRefused, ARecordTheSaveCannotReadBackFailsTheSave) {
    const std::string before = Record(kBook, 1, Fill(20, 'a')) + Record(kEntry, 2, Fill(20, 'e'));
    WriteFile(before);
    const auto document = Load();
    const auto book = document->findBlockByTypeAndID(kBook, 1);
    const auto entry = document->findBlockByTypeAndID(kEntry, 2);
    book->setDataFromString(Fill(30, 'A'));
    entry->setID(5);
    {
        const testing_support::FaultInjectingFileSystem dead(0);
        bool saved = true;
        EXPECT_NO_THROW(saved = document->saveDirtyBlocks());
        EXPECT_FALSE(saved);
    }
    EXPECT_EQ(FileBytes(), before);
    EXPECT_TRUE(book->isChanged());
    EXPECT_TRUE(entry->isChanged());

    ASSERT_TRUE(document->saveDirtyBlocks());
    const auto reloaded = Load();
    EXPECT_FALSE(reloaded->isDamaged());
    EXPECT_EQ(reloaded->blockCount(), 2);
    EXPECT_EQ(reloaded->findBlockByTypeAndID(kBook, 1)->dataAsString(), Fill(30, 'A'));
    EXPECT_EQ(reloaded->findBlockByTypeAndID(kEntry, 5)->dataAsString(), Fill(20, 'e'));
}

// A block its document let go (freed without a record, held across a new reading of the file) or
// another document's is never written into the file: it has no record there that a new one could
// supersede, and writing it would bring back what was freed or free what another block holds.
TEST_F(SaveWholeOrRefused, ABlockTheDocumentDoesNotHoldIsNeverWritten) {
    struct Road {
        const char* Name;
        // A changed block that document does not hold.
        std::function<std::shared_ptr<XBBlock>(XBDocument&)> NotHeld;
    };
    std::shared_ptr<XBDocument> other;
    const Road roads[] = {
        {"freed without a record",
         [](XBDocument& document) {
             const auto entry = document.freeBlockForSize(4);
             entry->setType(kEntry);
             entry->setID(2);
             entry->setDataFromString("wwww");
             entry->Delete();
             return entry;
         }},
        {"held across a new reading of the file",
         [](XBDocument& document) {
             const auto book = document.findBlockByTypeAndID(kBook, 1);
             book->data();
             document.loadBlockList();
             book->setDataFromString(Fill(20, 'H'));
             return book;
         }},
        {"another document's",
         [&](XBDocument&) {
             other = Load();
             const auto book = other->findBlockByTypeAndID(kBook, 1);
             book->setDataFromString(Fill(20, 'H'));
             return book;
         }},
    };
    const std::string before = Record(kBook, 1, Fill(20, 'a')) + Record(kEntry, 3, Fill(20, 'e'));
    for (const Road& road : roads) {
        SCOPED_TRACE(road.Name);
        WriteFile(before);
        const auto document = Load();
        const auto notHeld = road.NotHeld(*document);
        int64_t written = 0;
        EXPECT_NO_THROW(written = document->writeDataForBlock(notHeld));
        EXPECT_EQ(written, -1);
        EXPECT_TRUE(document->saveDirtyBlocks());
        EXPECT_EQ(FileBytes(), before);
        EXPECT_EQ(document->findBlockByTypeAndID(kBook, 1)->dataAsString(), Fill(20, 'a'));
    }
}

// A freed block its user closed is let go with its free: no save is handed it, later frees do
// not wait for it, and no new block is given it, which would have no document to save it.
TEST_F(SaveWholeOrRefused, AFreedBlockItsUserClosedIsLetGo) {
    struct Road {
        const char* Name;
        // Changes the document after the book was freed and closed, and saves it; whether the
        // save said so.
        std::function<bool(XBDocument&)> ChangeAndSave;
        std::vector<Kept> After;
    };
    const Road roads[] = {
        {"a later free saved alone",
         [](XBDocument& document) {
             const auto entry = document.findBlockByTypeAndID(kEntry, 2);
             entry->Delete();
             return entry->saveToFile();
         },
         {{kEntry, 3, Fill(16, 'f')}}},
        {"a new block of its size",
         [](XBDocument& document) {
             const auto added = document.freeBlockForSize(20);
             added->setType(kInfo);
             added->setID(4);
             added->setDataFromString(Fill(20, 'n'));
             return document.saveDirtyBlocks();
         },
         {{kEntry, 2, Fill(16, 'e')}, {kEntry, 3, Fill(16, 'f')}, {kInfo, 4, Fill(20, 'n')}}},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.Name);
        WriteFile(Record(kBook, 1, Fill(20, 'a')) + Record(kEntry, 2, Fill(16, 'e')) +
                  Record(kEntry, 3, Fill(16, 'f')));
        {
            const auto document = Load();
            const auto book = document->findBlockByTypeAndID(kBook, 1);
            book->Delete();
            book->Close();
            bool saved = false;
            EXPECT_NO_THROW(saved = road.ChangeAndSave(*document));
            EXPECT_TRUE(saved);
            EXPECT_TRUE(document->saveDirtyBlocks());
            EXPECT_FALSE(document->isChanged());
        }
        const auto reloaded = Load();
        EXPECT_FALSE(reloaded->isDamaged());
        for (const Kept& kept : road.After) {
            const auto block = reloaded->findBlockByTypeAndID(kept.Type, kept.ID);
            EXPECT_EQ(block ? block->dataAsString() : "(none)", kept.Data) << kept.ID;
        }
    }
}
