/*
 * Checks XBBlock against a small two-record file: which operations set the changed and
 * data-changed flags, how data is read on demand from the record or the buffer, and where a save
 * writes, whether into a free record, appended at the end, or nowhere. Each fixture test loads the
 * file written from mBefore, and comparing FileBytes() with it shows what a save wrote.
 * Free-standing tests cover XBNewMemoryBlock buffers, the four-byte type text and the subscriber
 * list. NotifyingBlock exposes the protected notification call so those tests can send
 * notifications.
 */
#include <gtest/gtest.h>

#include <functional>

#include "BlockFileFixture.h"
#include "blockfile/ExtensibleBlockManager.h"
#include "blockfile/XBBlock.h"
#include "blockfile/XBDataMap.h"
#include "blockfile/XBNotificationProtocol.h"
#include "platform/values/RuntimeException.h"

using blockfile::XBBlock;
using blockfile::XBNewMemoryBlock;
using platform::Variant;

namespace {

// Keeps each block it is told of in Told, so a test can count the notifications and see which
// block sent them.
class Subscriber final : public blockfile::XBNotificationProtocol {
public:
    void XBBlockNotificationOfChange(const std::shared_ptr<XBBlock>& block) override {
        Told.push_back(block);
    }
    std::vector<std::shared_ptr<XBBlock>> Told;
};

// A block that tells its subscribers when asked.
class NotifyingBlock final : public XBBlock {
public:
    // Exposes the protected sendNotificationOfChange to the tests; the subscriber passed as sender
    // is the one left untold.
    void Notify(const std::shared_ptr<blockfile::XBNotificationProtocol>& sender) {
        sendNotificationOfChange(sender);
    }
    // Reads mSubscribers directly, so a test can see that a duplicate subscription was not added
    // and that Close empties the list.
    size_t SubscriberCount() const { return mSubscribers.size(); }
};

}  // namespace

// The buffer starts zeroed and stores its low byte first, so 0x01020304 puts 0x04 at offset 0.
// Zero gives an empty buffer, and a negative size throws instead of giving one.
TEST(XBNewMemoryBlock, IsZeroFilledAndLittleEndian) {
    const auto buffer = XBNewMemoryBlock(8);
    EXPECT_EQ(buffer->ToString(), std::string(8, '\0'));
    buffer->SetInt32Value(0, 0x01020304);
    EXPECT_EQ(buffer->UInt8Value(0), 0x04);
    EXPECT_EQ(XBNewMemoryBlock(0)->Size(), 0);
    EXPECT_THROW(XBNewMemoryBlock(-1), platform::NilObjectException);
}

// Each test starts from the same file: a book with id 1 holding "abcd", then an entry with id 2
// holding "ef". The file is loaded fresh, and the book is held in mBook.
class XBBlockTest : public BlockFileFixture {
protected:
    XBBlockTest() {
        WriteFile(mBefore);
        mDocument = Load();
        mBook = mDocument->findBlockByTypeAndID(kBook, 1);
    }

    const std::string mBefore = Record(kBook, 1, "abcd") + Record(kEntry, 2, "ef");
    std::shared_ptr<blockfile::XBDocument> mDocument;
    std::shared_ptr<XBBlock> mBook;
};

// A header change such as a new type or id marks the block changed but not its data. Moving,
// resizing, reassigning the owner, relocating or reading it sets neither flag. setChanged marks a
// flag only for a boolean true: true in the first place marks the header, true in the second marks
// the data too, and 1 or "yes" mark nothing.
TEST_F(XBBlockTest, EachOperationTouchesItsOwnFlags) {
    struct Case {
        const char* Name;
        std::function<void(XBBlock&)> Operation;
        bool Changed;
        bool DataChanged;
    };
    const std::vector<Case> cases = {
        {"setType", [](XBBlock& b) { b.setType(5); }, true, false},
        {"setID", [](XBBlock& b) { b.setID(5); }, true, false},
        {"setTypeFromString", [](XBBlock& b) { b.setTypeFromString("ABCD"); }, true, false},
        {"setData", [](XBBlock& b) { b.setData(XBNewMemoryBlock(2)); }, true, true},
        {"setDataFromString", [](XBBlock& b) { b.setDataFromString("xy"); }, true, true},
        {"makeBlockDirty", [](XBBlock& b) { b.makeBlockDirty(); }, true, true},
        {"setChanged header", [](XBBlock& b) { b.setChanged(true, "text"); }, true, false},
        {"setChanged data", [](XBBlock& b) { b.setChanged(Variant(), true); }, true, true},
        {"setChanged neither", [](XBBlock& b) { b.setChanged(1, "yes"); }, false, false},
        {"setPositionInFile", [](XBBlock& b) { b.setPositionInFile(99); }, false, false},
        {"setSizeInFile", [](XBBlock& b) { b.setSizeInFile(99); }, false, false},
        {"setOwner", [](XBBlock& b) { b.setOwner(nullptr); }, false, false},
        {"prepareRelocate", [](XBBlock& b) { b.prepareRelocate(); }, false, false},
        {"data", [](XBBlock& b) { b.data(); }, false, false},
        {"loadFromFile", [](XBBlock& b) { b.loadFromFile(); }, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case loads a document of its own, so flags set by one case cannot carry into the
        // next.
        const auto document = Load();
        const auto block = document->findBlockByTypeAndID(kBook, 1);
        c.Operation(*block);
        EXPECT_EQ(block->isChanged(), c.Changed);
        EXPECT_EQ(block->dataChanged(), c.DataChanged);
    }
}

// The first call to data() reads the record and keeps the buffer, so the second call returns the
// same buffer. Reading does not count as a change.
TEST_F(XBBlockTest, DataIsReadOnFirstUseAndCountsAsUnchanged) {
    const auto data = mBook->data();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->ToString(), "abcd");
    EXPECT_EQ(mBook->data(), data);
    EXPECT_EQ(mBook->dataAsString(), "abcd");
    EXPECT_FALSE(mBook->isChanged());

    // A block asked for with a negative size has no buffer, and its text is empty rather than an
    // error.
    const auto fresh = mDocument->freeBlockForSize(-1000);
    EXPECT_FALSE(fresh->data());
    EXPECT_EQ(fresh->dataAsString(), "");
    EXPECT_FALSE(fresh->isChanged());
}

// A field is read where the data is: from the buffer once the block has one, changes and all,
// else from the record without keeping a buffer. A field the data does not hold is not read.
TEST_F(XBBlockTest, AFieldIsReadFromTheBufferOrElseTheRecord) {
    char field[3] = {};
    ASSERT_TRUE(mBook->readData(1, field, 3));
    EXPECT_EQ(std::string(field, 3), "bcd");
    EXPECT_FALSE(mBook->isLoaded());
    // Offset 2 plus 3 bytes runs past the four bytes of "abcd", so the read fails instead of
    // returning part of the field.
    EXPECT_FALSE(mBook->readData(2, field, 3));
    EXPECT_FALSE(mBook->readData(-1, field, 1));

    mBook->setDataFromString("wxyz!");
    // The read now comes from the five-byte buffer holding the unsaved change, not from the
    // record.
    ASSERT_TRUE(mBook->readData(2, field, 3));
    EXPECT_EQ(std::string(field, 3), "yz!");
    EXPECT_FALSE(mBook->readData(3, field, 3));

    EXPECT_FALSE(mDocument->freeBlockForSize(-1000)->readData(0, field, 1));
}

// sizeInFile follows the record on disk: it stays 4 while the buffer holds six bytes and becomes 6
// only after the save.
TEST_F(XBBlockTest, TheSizeInTheFileChangesOnlyWhenSaved) {
    mBook->setDataFromString("longer");
    EXPECT_EQ(mBook->sizeInFile(), 4);
    ASSERT_TRUE(mBook->saveToFile());
    EXPECT_EQ(mBook->sizeInFile(), 6);
}

// data() loads the buffer first, so the save has a block to look at and refuses it only because
// nothing changed.
TEST_F(XBBlockTest, SavingAnUnchangedBlockWritesNothing) {
    mBook->data();
    EXPECT_FALSE(mBook->saveToFile());
    EXPECT_EQ(Messages(), std::vector<std::string>{"Attempting to save an unchanged block!"});
    EXPECT_EQ(FileBytes(), mBefore);
    EXPECT_FALSE(mBook->isChanged());
}

// The changed record is appended after the entry, and its old place becomes a free record of four
// zero bytes. The buffer survives the save, so the text still reads back.
TEST_F(XBBlockTest, ANewIDWritesTheWholeRecordAnewAndFreesTheOldOne) {
    mBook->setID(9);
    ASSERT_TRUE(mBook->saveToFile());
    EXPECT_EQ(FileBytes(),
              FreeRecord(Fill(4, '\0')) + Record(kEntry, 2, "ef") + Record(kBook, 9, "abcd"));
    EXPECT_FALSE(mBook->isChanged());
    EXPECT_EQ(mBook->dataAsString(), "abcd");
}

// A block may be written over its record only while the disk holds a free record there: not a live
// record, nor a free record once a block was saved into it; the old copy a save freed is.
TEST_F(XBBlockTest, OnlyAFreeRecordOnTheDiskIsWrittenInto) {
    // A record read from the file is live, so it is not free on disk.
    EXPECT_FALSE(mBook->freeOnDisk());
    mBook->setID(9);
    EXPECT_TRUE(mBook->headerChanged());
    EXPECT_FALSE(mBook->dataChanged());
    ASSERT_TRUE(mBook->saveToFile());
    EXPECT_FALSE(mBook->headerChanged());
    EXPECT_FALSE(mBook->freeOnDisk());

    // After the save freed it, the old place at offset 0 is what a request for four bytes is
    // given.
    const auto oldCopy = mDocument->freeBlockForSize(4);
    ASSERT_EQ(oldCopy->positionInFile(), 0);
    EXPECT_TRUE(oldCopy->freeOnDisk());
    oldCopy->setType(kEntry);
    oldCopy->setID(3);
    // Only the type and id were set, so the record keeps the four zero bytes the free record held.
    ASSERT_TRUE(oldCopy->saveToFile());
    EXPECT_EQ(FileBytes(), Record(kEntry, 3, Fill(4, '\0')) + Record(kEntry, 2, "ef") +
                               Record(kBook, 9, "abcd"));
    EXPECT_FALSE(oldCopy->freeOnDisk());
}

// After setChanged with only the data flag, the purge writes nothing and drops the edited buffer,
// so the next read gives "abcd" from the file. After makeBlockDirty, the purge writes "xbcd" as a
// new record at the end and frees the old place.
TEST_F(XBBlockTest, PurgingWithSaveWritesOnlyAHeaderChange) {
    mBook->data()->SetStringValue(0, "x");
    mBook->setChanged(Variant(), true);
    mBook->purgeDataMemory(true);
    EXPECT_FALSE(mBook->isChanged());
    EXPECT_EQ(FileBytes(), mBefore);
    EXPECT_EQ(mBook->dataAsString(), "abcd");

    mBook->data()->SetStringValue(0, "x");
    mBook->makeBlockDirty();
    mBook->purgeDataMemory(true);
    EXPECT_FALSE(mBook->isChanged());
    EXPECT_EQ(FileBytes(),
              FreeRecord(Fill(4, '\0')) + Record(kEntry, 2, "ef") + Record(kBook, 1, "xbcd"));

    // A write that fails keeps the buffer and the change.
    mBook->setDataFromString("y");
    mBook->setID(3);
    // The file is pointed into a folder that does not exist, so the write inside the purge fails.
    mDocument->setFile(mFolder.Child("missing folder").Child("Blocks"));
    mBook->purgeDataMemory(true);
    EXPECT_TRUE(mBook->dataChanged());
    EXPECT_EQ(mBook->dataAsString(), "y");
}

// After prepareRelocate the save appends a new record at the old file size and leaves the earlier
// record untouched, not freed.
TEST_F(XBBlockTest, PrepareRelocateAppendsANewRecordAndLeavesTheOldOne) {
    mBook->prepareRelocate();
    EXPECT_EQ(mBook->positionInFile(), XBBlock::NotInFile);
    mBook->setDataFromString("moved");
    ASSERT_TRUE(mBook->saveToFile());
    EXPECT_EQ(FileBytes(), mBefore + Record(kBook, 1, "moved"));
    EXPECT_EQ(mBook->positionInFile(), static_cast<int64_t>(mBefore.size()));
}

// Close drops the owner but keeps the position. Every call that needs the document then throws,
// while setID, which only changes the block, still succeeds.
TEST_F(XBBlockTest, AClosedBlockHasNoOwner) {
    mBook->data();
    mBook->Close();
    EXPECT_FALSE(mBook->owner());
    EXPECT_EQ(mBook->positionInFile(), 0);
    EXPECT_THROW(mBook->data(), platform::NilObjectException);
    EXPECT_THROW(mBook->loadFromFile(), platform::NilObjectException);
    EXPECT_THROW(mBook->Delete(), platform::NilObjectException);
    mBook->setID(4);
    EXPECT_THROW(mBook->saveToFile(), platform::NilObjectException);
}

// Up to four bytes of the text are packed with the first in the low byte: "AB" gives 0x41 plus
// 0x42 shifted by 8, which is 0x4241, and reads back padded with zero bytes. A longer text such as
// "dmapXYZ" keeps its first four bytes, which here give the map type code.
TEST_F(XBBlockTest, TypeText) {
    XBBlock block;
    block.setTypeFromString("AB");
    EXPECT_EQ(block.type(), 0x4241);
    EXPECT_EQ(block.typeAsString(), std::string("AB\0\0", 4));
    block.setTypeFromString("BOOK");
    EXPECT_EQ(block.type(), 0x4B4F4F42);
    block.setType(kBook);
    EXPECT_EQ(block.typeAsString(), "KOOB");
    block.setTypeFromString("dmapXYZ");
    EXPECT_EQ(block.type(), blockfile::XBDataMap::getMapTypeCode());
    // A character is never cut in half: "é" is two bytes.
    block.setTypeFromString("abc\xC3\xA9");
    EXPECT_EQ(block.typeAsString(), std::string("abc\0", 4));
}

// Values go through DataMap, so both calls throw while it is unset. With a Short and then a Byte
// over "abcd", the Short takes 'a' as its low byte and 'b' as its high byte, giving 0x6261, and
// the Byte at offset 2 is 'c'. setValue only shows its message and leaves the data and flags
// alone.
TEST_F(XBBlockTest, ValuesGoThroughTheDataMap) {
    mBook->data();
    EXPECT_THROW(mBook->getValue(0), platform::NilObjectException);
    EXPECT_THROW(mBook->setValue(0, 1), platform::NilObjectException);

    mBook->DataMap = std::make_shared<blockfile::XBDataMap>();
    mBook->DataMap->Map = {blockfile::XBDataMap::Short, blockfile::XBDataMap::Byte};
    EXPECT_EQ(mBook->getValue(0), Variant(int64_t{0x6261}));
    EXPECT_EQ(mBook->getValue(1), Variant(int64_t{'c'}));
    mBook->setValue(1, 7);
    EXPECT_EQ(Messages(),
              std::vector<std::string>{"Setting data through the MAP isn't supported yet!"});
    EXPECT_EQ(mBook->dataAsString(), "abcd");
    EXPECT_FALSE(mBook->isChanged());
}

// Subscribing first twice adds it once, so three subscribers are counted. After unsubscribing,
// first is not told again while second, no longer the sender, is told. Close empties the list even
// after a new subscription.
TEST(XBBlockSubscribers, AreToldOnceExceptTheSenderAndDroppedOnClose) {
    const auto block = std::make_shared<NotifyingBlock>();
    const auto first = std::make_shared<Subscriber>();
    const auto second = std::make_shared<Subscriber>();
    auto gone = std::make_shared<Subscriber>();
    block->subscribeForChanges(first);
    block->subscribeForChanges(second);
    block->subscribeForChanges(first);
    block->subscribeForChanges(gone);
    EXPECT_EQ(block->SubscriberCount(), 3u);
    gone.reset();

    block->Notify(second);
    EXPECT_EQ(first->Told, std::vector<std::shared_ptr<XBBlock>>{block});
    EXPECT_TRUE(second->Told.empty());

    block->unsubscribeForChanges(first);
    block->Notify(nullptr);
    EXPECT_EQ(first->Told.size(), 1u);
    EXPECT_EQ(second->Told.size(), 1u);

    block->subscribeForChanges(first);
    block->Close();
    EXPECT_EQ(block->SubscriberCount(), 0u);
}
