/*
 * Tests the record layout of the block file: a 4-byte big-endian length L that counts type, id and
 * data, then type, id and data, with type 0 and id -1 marking a free record. An optional file
 * header of "XBD!" and "0100" gives in its length the offset of the first record. Documents are
 * loaded through the fixture and turned by BlockList into position, data size, type and id for
 * comparison. XBRecordWalker is used directly where the damage it reports matters. The tests cover
 * appends, deletes, the header and trust rules, damaged lengths, and what saves write over damage
 * or a cut-short tail.
 */
#include <gtest/gtest.h>

#include "BlockFileFixture.h"
#include "blockfile/XBBlock.h"
#include "blockfile/XBRecordWalker.h"

using blockfile::XBBlock;
using blockfile::XBDocument;

namespace {

struct Listed {
    int64_t Position;
    int64_t Size;
    int64_t Type;
    int64_t ID;
    bool operator==(const Listed&) const = default;
};

// Lists the blocks in document order, index 0 to blockCount minus 1.
std::vector<Listed> BlockList(const XBDocument& document) {
    std::vector<Listed> list;
    for (int64_t i = 0; i < document.blockCount(); ++i) {
        const auto block = document.blockByIndex(i);
        list.push_back({block->positionInFile(), block->sizeInFile(), block->type(), block->id()});
    }
    return list;
}

// Found by gtest through the namespace, so mismatching lists print field by field.
void PrintTo(const Listed& listed, std::ostream* out) {
    *out << "{" << listed.Position << ", " << listed.Size << ", " << listed.Type << ", "
         << listed.ID << "}";
}

}  // namespace

class BlockFileFormat : public BlockFileFixture {
protected:
    // Whether the file's records, walked from its start, are all whole and end at its end.
    bool WalkEndsAtTheEnd() const {
        auto stream = mFile.OpenAsBinaryFile(false);
        blockfile::XBRecordWalker walker(*stream, 0);
        // next() does the walking, so the loop body stays empty until no record is left.
        while (walker.next()) {
        }
        // True only when no damage was recorded and the walk stopped exactly at the file's length.
        return walker.damage().empty() && walker.endPosition() == stream->Length();
    }
};

TEST_F(BlockFileFormat, ABlockAppendedToAHundredByteFile) {
    // 12 header bytes plus 88 data bytes make exactly 100.
    const std::string before = Record(kInfo, 102, Fill(88, 'i'));
    ASSERT_EQ(before.size(), 100u);
    WriteFile(before);
    const auto document = Load();
    // There is no free record, so the block is appended at 100: 12 header bytes plus 39 data bytes
    // give 151, with a length field of 39 + 8 = 47.
    const auto book = document->freeBlockForSize(39);
    book->setType(kBook);
    book->setID(7);
    book->data()->SetStringValue(0, Fill(39, 'b'));

    ASSERT_TRUE(document->saveDirtyBlocks());

    const std::string after = FileBytes();
    ASSERT_EQ(after.size(), 151u);
    EXPECT_EQ(after.substr(0, 100), before);
    EXPECT_EQ(after.substr(100, 12), Int32(47) + Int32(kBook) + Int32(7));
    EXPECT_EQ(after.substr(112), Fill(39, 'b'));
    EXPECT_EQ(book->positionInFile(), 100);
    EXPECT_EQ(book->sizeInFile(), 39);
    // A successful save leaves nothing marked changed.
    EXPECT_FALSE(document->isChanged());
}

TEST_F(BlockFileFormat, DeletingThenSavingRewritesTheTwelveHeaderBytesOnly) {
    const std::string info = Record(kInfo, 102, Fill(88, 'i'));
    WriteFile(info + Record(kBook, 7, Fill(39, 'b')));
    const auto document = Load();
    const auto book = document->findBlockByTypeAndID(kBook, 7);
    ASSERT_TRUE(book);

    // Delete turns the record free: only its header becomes 47, 0, -1, while the 39 'b' bytes
    // stay, and the same block is then handed back for a 39-byte request.
    book->Delete();
    EXPECT_FALSE(document->findBlockByTypeAndID(kBook, 7));
    ASSERT_TRUE(book->saveToFile());

    EXPECT_EQ(FileBytes(), info + Int32(47) + Int32(0) + Int32(-1) + Fill(39, 'b'));
    EXPECT_EQ(document->freeBlockForSize(39), book);
}

struct HeaderCase {
    const char* Name;
    std::string Bytes;
    bool TrustData;
    std::vector<std::string> Messages;
    std::vector<Listed> Blocks;
};

TEST_F(BlockFileFormat, FileHeaderAndTrustData) {
    const std::string record = Record(kBook, 1, "abc");
    // A header of length 16 puts the first record at 16; in the lookalike, offset 28 holds L = 0,
    // listed as data size 0 - 8 = -8 with type and id -1, and the real record follows at 32.
    const std::string header = Int32(16) + "XBD!" + "0100" + Fill(4, '-');
    // A first record whose type and id read "XBD!" and "0100" is taken for a file header: its
    // length (28) becomes the offset of the first record, where its last four bytes hold L = 0.
    const std::string lookalike = Int32(28) + "XBD!" + "0100" + Fill(16, 'x') + Int32(0) + record;
    // A file without a header is refused with "Bad document type!" unless data is trusted, and a
    // header with another version is refused even when trusted.
    const std::vector<HeaderCase> cases = {
        {"header", header + record, false, {}, {{16, 3, kBook, 1}}},
        {"header, trusted", header + record, true, {}, {{16, 3, kBook, 1}}},
        {"other version",
         Int32(16) + "XBD!" + "0101" + Fill(4, '-') + record,
         true,
         {"Document version not compatible."},
         {}},
        {"no header, trusted", record + record, true, {}, {{0, 3, kBook, 1}, {15, 3, kBook, 1}}},
        {"no header", record, false, {"Bad document type!"}, {}},
        {"empty, trusted", "", true, {}, {}},
        {"empty", "", false, {"Bad document type!"}, {}},
        {"lookalike", lookalike, false, {}, {{28, -8, -1, -1}, {32, 3, kBook, 1}}},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Clears the presenter so each case sees only its own message boxes.
        mPresenter.Clear();
        WriteFile(c.Bytes);
        const auto document = Load(c.TrustData);
        EXPECT_EQ(Messages(), c.Messages);
        EXPECT_EQ(BlockList(*document), c.Blocks);
    }
}

TEST_F(BlockFileFormat, OnlyTypeZeroWithIDMinusOneIsFree) {
    // Records of 16 bytes each sit at 0, 16 and 32; only the first (type 0, id -1) is free, so it
    // is left out of the list and reused at 0.
    WriteFile(FreeRecord("free") + Record(0, 5, "five") + Record(kBook, -1, "book"));
    const auto document = Load();
    EXPECT_EQ(BlockList(*document), (std::vector<Listed>{{16, 4, 0, 5}, {32, 4, kBook, -1}}));
    const auto reused = document->freeBlockForSize(4);
    EXPECT_EQ(reused->positionInFile(), 0);
}

struct WalkCase {
    const char* Name;
    std::string Bytes;
    std::vector<Listed> Blocks;
    std::vector<std::string> Data;  // of each listed block; "-" for none
    bool Damaged;
};

TEST_F(BlockFileFormat, UntrustedLengthsNeitherLoopNorReadPastTheEnd) {
    const std::string book = Record(kBook, 1, "abc");
    // Claims 108 bytes but only 8 + 5 follow the length field.
    const std::string cutOff = Int32(108) + Int32(kBook) + Int32(2) + "short";
    // In "short length" L = 2 is below 8, so a 6-byte record of data size -6 is listed without
    // damage. A negative L is damage, and the walk resumes at the next whole record: 15 + 4 = 19
    // and 15 + 7 = 22. A tail cut short is damage unless it is a free record or a bare length,
    // which an interrupted append leaves.
    const std::vector<WalkCase> cases = {
        {"short length",
         Int32(2) + "zz" + book,
         {{0, -6, -1, -1}, {6, 3, kBook, 1}},
         {"-", "abc"},
         false},
        // A record is judged by its own bytes, not by what follows it.
        {"backwards length",
         book + Int32(-4) + Record(kBook, 2, "def"),
         {{0, 3, kBook, 1}, {19, 3, kBook, 2}},
         {"abc", "def"},
         true},
        {"negative length",
         book + Int32(-1) + "xyz" + book,
         {{0, 3, kBook, 1}, {22, 3, kBook, 1}},
         {"abc", "abc"},
         true},
        {"cut-off header", book + Int32(20) + "ty", {{0, 3, kBook, 1}}, {"abc"}, true},
        {"data past the end", cutOff, {}, {}, true},
        {"huge length", Int32(0x7FFFFFFF) + Int32(kBook) + Int32(1) + "x", {}, {}, true},
        {"damage passed over",
         book + cutOff + book,
         {{0, 3, kBook, 1}, {32, 3, kBook, 1}},
         {"abc", "abc"},
         true},
        // What an append cut short leaves: a free record first, then its header's start.
        {"free record cut off",
         book + Int32(108) + Int32(0) + Int32(-1) + "data",
         {{0, 3, kBook, 1}},
         {"abc"},
         false},
        {"cut-off free header",
         book + Int32(108) + Int32(0) + "\xFF",
         {{0, 3, kBook, 1}},
         {"abc"},
         false},
        {"cut-off length", book + "ab", {{0, 3, kBook, 1}}, {"abc"}, false},
    };
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteFile(c.Bytes);
        const auto document = Load();
        ASSERT_EQ(BlockList(*document), c.Blocks);
        EXPECT_EQ(document->isDamaged(), c.Damaged);
        for (size_t i = 0; i < c.Data.size(); ++i) {
            const auto data = document->blockByIndex(static_cast<int64_t>(i))->data();
            // A listed block without data, such as the -6 record, is shown as "-".
            EXPECT_EQ(data ? data->ToString() : "-", c.Data[i]);
        }
    }
}

TEST_F(BlockFileFormat, AppendedRecordsAreFoundAgainBehindABrokenTail) {
    const std::string book = Record(kBook, 1, "abc");
    const std::vector<std::pair<const char*, std::string>> tails = {
        {"data past the end", book + Int32(108) + Int32(kBook) + Int32(2) + "short"},
        {"short length past the end", book + Int32(7) + "zz"},
        {"backwards length", book + Int32(-100) + Fill(20, 'j')},
        {"negative length", book + Int32(-1) + "xyz"},
        {"cut-off header", book + Int32(20) + "ty"},
        {"cut-off length", book + "ab"},
    };
    for (const auto& [name, bytes] : tails) {
        SCOPED_TRACE(name);
        WriteFile(bytes);
        const auto document = Load();
        // The walk cases leave no free record of 5 bytes, so the new block is appended behind the
        // broken tail.
        const auto added = document->freeBlockForSize(5);
        added->setType(kEntry);
        added->setID(9);
        added->data()->SetStringValue(0, "added");
        ASSERT_TRUE(document->saveDirtyBlocks());

        // The walk from the start must reach the exact end with no damage, so the tail has been
        // replaced or made readable.
        EXPECT_TRUE(WalkEndsAtTheEnd());
        const auto reloaded = Load();
        const auto found = reloaded->findBlockByTypeAndID(kEntry, 9);
        ASSERT_TRUE(found);
        EXPECT_EQ(found->dataAsString(), "added");
        EXPECT_EQ(reloaded->findBlockByTypeAndID(kBook, 1)->dataAsString(), "abc");
    }
}

// Damage too short for a free record becomes a record too short for a type and an id, of length
// 0 to 7: read back as it was written, between the records it separates, and no damage.
TEST_F(BlockFileFormat, WhatTheSaveWritesOverShortDamageIsReadBack) {
    const std::string first = Record(kBook, 1, "abc");
    const std::string second = Record(kEntry, 2, "defgh");
    // The damage spans 4, 7 and 11 bytes; the save rewrites only its length, to span - 4 (0, 3 and
    // 7), so it reads back as a record of data size span - 12, for example 11 giving -1 at 15.
    for (const std::string& damage : {Int32(-1), Int32(-1) + "xyz", Int32(-2) + "1234567"}) {
        SCOPED_TRACE(damage.size());
        WriteFile(first + damage + second);
        ASSERT_TRUE(Load()->saveDirtyBlocks());
        const auto span = static_cast<int64_t>(damage.size());
        // Bytes after the rewritten length are left as they were.
        EXPECT_EQ(FileBytes(), first + Int32(span - 4) + damage.substr(4) + second);

        const auto reloaded = Load();
        EXPECT_FALSE(reloaded->isDamaged());
        EXPECT_EQ(BlockList(*reloaded),
                  (std::vector<Listed>{
                      {0, 3, kBook, 1}, {15, span - 12, -1, -1}, {15 + span, 5, kEntry, 2}}));
        EXPECT_EQ(reloaded->blockByIndex(0)->dataAsString(), "abc");
        EXPECT_EQ(reloaded->blockByIndex(2)->dataAsString(), "defgh");
        EXPECT_TRUE(WalkEndsAtTheEnd());
    }
}

// A failed or cut-short append never becomes part of a record that looks whole: the next save
// cuts what it left off before it appends.
TEST_F(BlockFileFormat, WhatAnAppendCutShortLeftIsCutOffBeforeTheNextAppend) {
    const std::string book = Record(kBook, 1, "abc");
    // One tail is a free header and one a book header, each claiming 108 bytes with only 5
    // present.
    for (const std::string& tail : {Int32(108) + Int32(0) + Int32(-1) + "short",
                                    Int32(108) + Int32(kBook) + Int32(2) + "short"}) {
        WriteFile(book + tail);
        const auto document = Load();
        ASSERT_EQ(document->blockCount(), 1);
        const auto added = document->freeBlockForSize(5);
        added->setType(kEntry);
        added->setID(9);
        added->data()->SetStringValue(0, "added");
        ASSERT_TRUE(document->saveDirtyBlocks());

        // The tail is gone and the new record starts at 15, where the tail began.
        EXPECT_EQ(FileBytes(), book + Record(kEntry, 9, "added"));
        EXPECT_FALSE(Load()->isDamaged());
    }
}

TEST_F(BlockFileFormat, NothingIsWrittenWhereItCouldNeverBeRead) {
    // Records that start past the end of the file, or inside its header.
    for (const int64_t first : {1000, 4, 8}) {
        SCOPED_TRACE(first);
        const std::string bytes = Int32(first) + "XBD!" + "0100" + Record(kBook, 1, "abc");
        WriteFile(bytes);
        const auto document = Load(false);
        const auto added = document->freeBlockForSize(5);
        added->setType(kEntry);
        added->setID(9);
        // Sets the type on every block but the last, the one just added, so the save also has the
        // existing blocks to handle.
        for (int64_t i = 0; i + 1 < document->blockCount(); ++i) {
            document->blockByIndex(i)->setType(kBook);
        }
        // The save fails, the new block stays changed, and the file keeps every byte it had.
        EXPECT_FALSE(document->saveDirtyBlocks());
        EXPECT_TRUE(added->isChanged());
        EXPECT_EQ(FileBytes(), bytes);
    }
}

// A length hit by one that leads a byte short of a free record: the free record's header read out
// of step gives a record of odd type and id, and its zeros records too short for a type and an id,
// whose chain meets the free record's. The record hit is the damage, and every neighbour is read.
TEST_F(BlockFileFormat, ALengthThatLeadsIntoAFreeHeaderOutOfStepIsTheDamage) {
    const std::string before = Record(kBook, 1, Fill(39, 'a'));
    // The first record ends at 51, and the second, 12 + 39, ends at 102; the free record of 12 +
    // 628 ends at 742, where the info record of 58 bytes starts, ending at 800.
    std::string bytes = before + Record(kBook, 2, Fill(38, 'b') + std::string(1, '\0')) +
                        FreeRecord(std::string(628, '\0')) + Record(kInfo, 102, Fill(46, 'i'));
    // Flips the low bit of the second record's length: 47 becomes 46, so that record claims to end
    // at 101, one byte short of the free record at 102.
    bytes[before.size() + 3] ^= 1;
    WriteFile(bytes);
    auto stream = mFile.OpenAsBinaryFile(false);
    blockfile::XBRecordWalker walker(*stream, 0);
    std::vector<int64_t> positions;
    while (const auto record = walker.next()) {
        positions.push_back(record->Position);
    }
    EXPECT_EQ(positions, (std::vector<int64_t>{0, 102, 742}));
    ASSERT_EQ(walker.damage().size(), 1u);
    // The walk marks the second record (51 to 102) as the damage and still finds the records at 0,
    // 102 and 742.
    EXPECT_EQ(walker.damage()[0].Start, 51);
    EXPECT_EQ(walker.damage()[0].End, 102);
    EXPECT_EQ(walker.endPosition(), static_cast<int64_t>(bytes.size()));
}
