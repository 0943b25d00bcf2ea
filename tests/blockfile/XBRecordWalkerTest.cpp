// What an append that did not complete leaves behind the last whole record, a page kept or lost
// at a time in any order, is no damage, and the next save cuts it off; what damage leaves that
// looks like it (zeros where records in use were, a length hit to end among its own record's
// zeros) is told.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string_view>

#include "BlockFileFixture.h"
#include "blockfile/XBBlock.h"
#include "blockfile/XBRecordFormat.h"
#include "blockfile/XBRecordWalker.h"
#include "support/CountingFileSystem.h"
#include "support/PowerCutFileSystem.h"
#include "support/TemporaryFolder.h"

namespace {

// The file an append of appended after before leaves where the disk kept only the pages kept of
// it, numbered from the page it starts in, with coverAll the file's length covering the whole
// append all the same.
std::string Torn(const std::string& before, const std::string& appended, const std::set<int>& kept,
                 bool coverAll) {
    using testing_support::PowerCutFileSystem;
    std::string file = before;
    PowerCutFileSystem::Tear(
        file,
        PowerCutFileSystem::Op{PowerCutFileSystem::Op::Kind::Write,
                               static_cast<int64_t>(before.size()), appended},
        [&kept](int page) { return kept.count(page) > 0; }, [coverAll] { return coverAll; });
    return file;
}

class XBRecordWalkerTest : public BlockFileFixture {
protected:
    // A document on the file, told that books hold 39 bytes.
    std::shared_ptr<blockfile::XBDocument> LoadWithSizes() const {
        auto document = blockfile::XBDocument::Create();
        document->TrustData = true;
        document->setFixedRecordSizes({{kBook, 39}});
        document->initWithFile(mFile);
        document->loadBlockList();
        return document;
    }

    // The types and ids of the blocks in use, in list order.
    static std::vector<std::pair<int64_t, int64_t>> Blocks(const blockfile::XBDocument& document) {
        std::vector<std::pair<int64_t, int64_t>> blocks;
        for (int64_t i = 0; i < document.blockCount(); ++i) {
            blocks.emplace_back(document.blockByIndex(i)->type(), document.blockByIndex(i)->id());
        }
        return blocks;
    }
};

TEST_F(XBRecordWalkerTest, WhatAnAppendTornInAnyPageOrderLeftIsCutOffInSilence) {
    const std::string book = Record(kBook, 1, "Personal" + std::string(31, '\0'));
    const std::string before = book + Record(kEntry, 1, Fill(16, 'e'));
    // As a save appends: free records first, in one write across four pages.
    const std::string appended = FreeRecord(Fill(5000, 'a')) + FreeRecord(Fill(3000, 'b')) +
                                 FreeRecord(Fill(39, 'c')) + FreeRecord(Fill(4000, 'd'));
    // A free record of no data where a header would cross a page: the header crosses it.
    const std::string nearTheEnd = book + Record(kEntry, 1, Fill(4096 - 12 - book.size() - 6, 'e'));
    const std::string filled = FreeRecord("") + FreeRecord(Fill(5000, 'a')) + FreeRecord("zz");
    // Its first header a hundred bytes before a page's end: that header read five bytes on is
    // a length of 255 that leads into the next page.
    const std::string beforeAPageEnd =
        book + Record(kEntry, 1, Fill(4096 - 12 - book.size() - 100, 'e'));
    struct Case {
        const char* Name;
        std::string Before;
        std::string Appended;
        std::set<int> Kept;
        bool CoverAll;
    };
    const std::vector<Case> cases = {
        {"the first page lost", before, appended, {1, 2, 3}, false},
        {"a page in the middle lost", before, appended, {0, 2, 3}, false},
        {"only the last page kept", before, appended, {3}, false},
        {"every page lost, the length kept", before, appended, {}, true},
        {"the last pages lost, the length kept", before, appended, {0, 1}, true},
        {"every other page", before, appended, {1, 3}, true},
        {"the filler's first part kept", nearTheEnd, filled, {0, 2}, false},
        {"the filler's second part kept", nearTheEnd, filled, {1}, false},
        {"the page after the first lost, the file cut off in the first record",
         beforeAPageEnd,
         FreeRecord(Fill(10000, 'a')),
         {0, 2},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteFile(Torn(c.Before, c.Appended, c.Kept, c.CoverAll));
        const auto document = LoadWithSizes();
        EXPECT_FALSE(document->isDamaged());
        EXPECT_EQ(Blocks(*document),
                  (std::vector<std::pair<int64_t, int64_t>>{{kBook, 1}, {kEntry, 1}}));
        const auto added = document->freeBlockForSize(5);
        added->setType(kEntry);
        added->setID(2);
        added->setDataFromString("added");
        ASSERT_TRUE(document->saveDirtyBlocks());
        // The new record right behind the old ones, after a free record where its header would
        // cross a page.
        const std::string after = FileBytes();
        EXPECT_TRUE(after.starts_with(c.Before));
        EXPECT_TRUE(after.ends_with(Record(kEntry, 2, "added")));
        EXPECT_LE(after.size(), c.Before.size() + 12 + 17);
        const auto again = LoadWithSizes();
        EXPECT_FALSE(again->isDamaged());
        EXPECT_EQ(Blocks(*again),
                  (std::vector<std::pair<int64_t, int64_t>>{{kBook, 1}, {kEntry, 1}, {kEntry, 2}}));
    }
}

TEST_F(XBRecordWalkerTest, DamageThatLooksLikeWhatAnAppendLeftIsTold) {
    const std::string book = Record(kBook, 1, "Personal" + std::string(31, '\0'));
    std::string entries;
    for (int id = 1; id <= 6; ++id) {
        entries += Record(kEntry, id, Fill(1500, static_cast<char>('0' + id)));
    }
    const auto zeroed = [](std::string bytes, size_t from, size_t to) {
        std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                  bytes.begin() + static_cast<std::ptrdiff_t>(to), '\0');
        return bytes;
    };
    std::string shortened = book;
    shortened[3] = 47 - 8;
    const std::string appended = FreeRecord(Fill(5000, 'a')) + Record(kEntry, 9, Fill(3000, 'b'));
    const std::string oddID = FreeRecord(Fill(5000, 'a')) + Record(kEntry, -2, Fill(3000, 'b'));
    struct Case {
        const char* Name;
        std::string Bytes;
        // The blocks that must still be read.
        std::vector<std::pair<int64_t, int64_t>> Read;
    };
    const std::vector<Case> cases = {
        // The end of record 3, 4 and 5 and the header of 6 lay in it.
        {"a page of records in use read as zeros",
         zeroed(book + entries, 4096, 8192),
         {{kBook, 1}, {kEntry, 1}, {kEntry, 2}}},
        {"a page of records in use read as zeros, one behind it",
         zeroed(book + entries + Record(kEntry, 7, Fill(16, '7')), 4096, 8192),
         {{kBook, 1}, {kEntry, 1}, {kEntry, 2}, {kEntry, 7}}},
        {"a book's length hit to end among its own zeros", shortened, {}},
        {"zeros, then a record in use",
         Torn(book, appended, {1}, false),
         {{kBook, 1}, {kEntry, 9}}},
        {"zeros, then a record in use with an id of its users' choice",
         Torn(book, oddID, {1}, false),
         {{kBook, 1}, {kEntry, -2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteFile(c.Bytes);
        const auto document = LoadWithSizes();
        EXPECT_TRUE(document->isDamaged());
        const auto read = Blocks(*document);
        for (const auto& block : c.Read) {
            EXPECT_NE(std::find(read.begin(), read.end(), block), read.end())
                << block.first << " " << block.second;
        }
        ASSERT_TRUE(document->saveDirtyBlocks());
        const auto again = LoadWithSizes();
        EXPECT_FALSE(again->isDamaged());
        // Zeros read as records too short for a type and an id that ended the chain are cut off
        // by the save with the damage behind them.
        auto kept = read;
        while (!kept.empty() && kept.back() == std::pair<int64_t, int64_t>{-1, -1}) {
            kept.pop_back();
        }
        EXPECT_EQ(Blocks(*again), kept);
    }
}

// Damage that runs to the end of the file, which the walk passes over a piece at a time, taking
// up and then doubting what looked like a record among it: the chain ends where the first piece
// begins. One save frees all of it, and the next opening finds nothing.
TEST_F(XBRecordWalkerTest, DamageToTheEndTakenInPiecesIsFreedByOneSave) {
    const std::string book = Record(kBook, 1, Fill(39, 'b'));
    const std::string stray = Fill(20, '\xA5');
    // A book shorter than books are, which leads on to a book only past records too short for a
    // type; that book is followed by nothing readable.
    const std::string shortBook =
        Record(kBook, 2, Fill(30, 'c')) + Int32(0) + Int32(0) + Record(kBook, 3, Fill(39, 'd'));
    struct Case {
        const char* Name;
        std::string Damage;
    };
    const std::vector<Case> cases = {
        {"one record doubted", stray + shortBook + stray},
        {"two records doubted", stray + shortBook + stray + shortBook + stray},
        {"a record doubted at the end", stray + Record(kBook, 2, Fill(30, 'c')) + Int32(0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteFile(book + c.Damage);
        const auto document = LoadWithSizes();
        EXPECT_TRUE(document->isDamaged());
        ASSERT_TRUE(document->saveDirtyBlocks());
        EXPECT_EQ(FileBytes(), book);
        const auto again = LoadWithSizes();
        EXPECT_FALSE(again->isDamaged());
        EXPECT_EQ(Blocks(*again), (std::vector<std::pair<int64_t, int64_t>>{{kBook, 1}}));
    }
}

// Zeros read as records too short for a type and an id, then damage: a block the save appends
// goes where the zeros began, so that it follows a whole record and is read again, whatever its
// type and id; after the zeros it would read as what a torn append left.
TEST_F(XBRecordWalkerTest, ABlockAppendedWhereZerosEndedTheChainIsReadAgain) {
    WriteFile(Record(kBook, 1, Fill(39, 'b')) + std::string(64, '\0') + std::string(40, '\xff'));
    const auto document = LoadWithSizes();
    EXPECT_TRUE(document->isDamaged());
    const auto added = document->freeBlockForSize(5);
    added->setType(0x4E455721);
    added->setID(-2);
    added->data()->SetStringValue(0, "added");
    ASSERT_TRUE(document->saveDirtyBlocks());
    EXPECT_EQ(added->positionInFile(), 51);
    const auto again = LoadWithSizes();
    EXPECT_FALSE(again->isDamaged());
    EXPECT_EQ(Blocks(*again),
              (std::vector<std::pair<int64_t, int64_t>>{{kBook, 1}, {0x4E455721, -2}}));
}

// A block appended where its header would cross a page goes behind a filler, a free record of
// no data across the page boundary. A whole filler is no page cut off: the block behind it is
// read again, whatever type and id its users gave it and wherever in the filler the boundary
// falls.
TEST_F(XBRecordWalkerTest, ABlockAppendedBehindAFillerIsReadAgainWhateverItsTypeAndID) {
    constexpr int64_t kAdded = 0x4E455721;  // 'NEW!'
    const std::string book = Record(kBook, 1, Fill(39, 'b'));
    const std::vector<std::pair<int64_t, int64_t>> headers = {
        {kAdded, 7}, {kAdded, -2}, {kAdded, INT32_MIN}, {1, 7}};
    for (int64_t beforeTheBoundary = 1; beforeTheBoundary < 12; ++beforeTheBoundary) {
        for (const auto& [type, id] : headers) {
            SCOPED_TRACE(std::to_string(beforeTheBoundary) + " bytes before the boundary, type " +
                         std::to_string(type) + ", id " + std::to_string(id));
            const auto entrySize = static_cast<size_t>(4096 - beforeTheBoundary) - book.size() - 12;
            WriteFile(book + Record(kEntry, 1, Fill(entrySize, 'e')));
            const auto document = LoadWithSizes();
            const auto added = document->freeBlockForSize(5);
            added->setType(type);
            added->setID(id);
            added->setDataFromString("added");
            ASSERT_TRUE(document->saveDirtyBlocks());
            EXPECT_EQ(added->positionInFile(), 4096 - beforeTheBoundary + 12);
            const auto again = LoadWithSizes();
            EXPECT_FALSE(again->isDamaged());
            EXPECT_EQ(Blocks(*again), (std::vector<std::pair<int64_t, int64_t>>{
                                          {kBook, 1}, {kEntry, 1}, {type, id}}));
        }
    }
}

// A stretch of zeros in the middle of a file reads as many records too short for a type and an
// id, and the walk looks behind each for a readable record: it looks once, not once each, so a
// damaged journal opens in time. With a look each, 128 KB took minutes: opening read the rest of
// the stretch again for every record of zeros in it, so four times the zeros read sixteen times
// the bytes.
TEST_F(XBRecordWalkerTest, FourTimesTheZerosReadAboutFourTimesTheBytes) {
    const auto bytesReadToOpen = [&](int64_t zeros) {
        std::string bytes;
        for (int id = 1; id * 512 < zeros + 40000; ++id) {
            bytes += Record(kEntry, id, Fill(500, 'e'));
        }
        std::fill(bytes.begin() + 20000, bytes.begin() + 20000 + zeros, '\0');
        WriteFile(bytes);
        const testing_support::CountingFileSystem disk(mFile.Path());
        const auto document = LoadWithSizes();
        EXPECT_TRUE(document->isDamaged());
        return disk.Counted().BytesRead;
    };
    const int64_t few = 32 * 1024;
    const int64_t fewRead = bytesReadToOpen(few);
    const int64_t manyRead = bytesReadToOpen(4 * few);
    // The walk reads at most a page for each record of zeros (4 bytes each), looking ahead for
    // the end of what an append left.
    EXPECT_LE(manyRead, 4096 * (4 * few / 4));
    EXPECT_LE(manyRead, 5 * fewRead);
}

// A length hit to land exactly on a later record, over records that are sound. Where the record's
// type says what its data can hold, or where it lands inside a record whose bytes there read as a
// record of odd type and id, the record hit is the damage and the ones it swallowed are read; a
// free record whose data holds whole records up to its end is what a merge leaves, and an old
// copy holding one is what a cut save leaves of a copy a later one supersedes: both are sound.
TEST(XBRecordWalkerLengths, ALengthThatLandsOnALaterRecordSwallowsNoSoundRecord) {
    using blockfile::XBRecordWalker;
    constexpr int64_t kBook = 0x424F4F4B;   // 'BOOK'
    constexpr int64_t kEntry = 0x4E545259;  // 'NTRY'
    constexpr int64_t kText = 0x5374796C;   // 'Styl'
    const auto record = [](int64_t type, int64_t id, const std::string& data) {
        return blockfile::xbformat::RecordHeader(static_cast<int64_t>(data.size()) + 8, type, id) +
               data;
    };
    const auto claiming = [](const std::string& bytes, int64_t more) {
        const auto length = static_cast<int64_t>(bytes.size()) - 4 + more;
        return blockfile::xbformat::Int32Bytes(length) + bytes.substr(4);
    };
    const std::string text = record(kText, 1, "e1xydGYxIG9uZX0=");
    const std::string entry = record(kEntry, 2, std::string(16, 'e'));
    const std::string book = record(kBook, 1, std::string(39, 'b'));
    // An entry whose id, read as a length, leads to the book, and whose data reads as an odd type.
    const std::string oddEntry = record(kEntry, 16, std::string(16, '\x01'));
    const std::string freeRecord = record(0, -1, std::string(20, '\0'));
    struct Case {
        const char* Name;
        std::string Bytes;
        std::vector<int64_t> Read;  // the positions of the records returned
        std::vector<XBRecordWalker::Region> Damage;
    };
    const int64_t textSize = static_cast<int64_t>(text.size());
    const int64_t entrySize = static_cast<int64_t>(entry.size());
    const int64_t freeSize = static_cast<int64_t>(freeRecord.size());
    const std::vector<Case> cases = {
        {"a text's, over an entry and a book",
         claiming(text, entrySize + static_cast<int64_t>(book.size())) + entry + book,
         {textSize, textSize + entrySize},
         {{0, textSize}}},
        {"an old text's, zeroed with a free record split off inside, a later copy behind it",
         claiming(record(kText, 1, std::string(16, '\0')), freeSize) + freeRecord + text,
         {0, 28 + freeSize},
         {}},
        {"a free record's, over an entry: a merge not zeroed yet",
         claiming(freeRecord, entrySize) + entry + book,
         {0, freeSize + entrySize},
         {}},
        {"a free record's, into an entry whose id and data read as a record up to the book",
         claiming(freeRecord, 8) + oddEntry + book,
         {freeSize, freeSize + static_cast<int64_t>(oddEntry.size())},
         {{0, freeSize}}},
    };
    testing_support::TemporaryFolder folder;
    const platform::FolderItem file = folder.Child("walked");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        testing_support::TemporaryFolder::WriteBytes(file, c.Bytes);
        auto stream = file.OpenAsBinaryFile(false);
        XBRecordWalker walker(*stream, 0, {{}, {{kText, [](std::string_view data) {
                                                     return data.find('\0') ==
                                                            std::string_view::npos;
                                                 }}}});
        std::vector<int64_t> read;
        while (const auto found = walker.next()) {
            read.push_back(found->Position);
        }
        EXPECT_EQ(read, c.Read);
        ASSERT_EQ(walker.damage().size(), c.Damage.size());
        for (size_t k = 0; k < c.Damage.size(); ++k) {
            EXPECT_EQ(walker.damage()[k].Start, c.Damage[k].Start);
            EXPECT_EQ(walker.damage()[k].End, c.Damage[k].End);
        }
    }
}

// Stray bytes, too few for a record or enough for one, behind a record that vouches for its length
// by its own bytes: one of a type whose records have one size, of that size, or one of a type whose
// data its users judge, with data that can be whole. The record is read and the stray bytes alone
// are damage, whether the walk reaches the record along the chain or by a scan behind other stray
// bytes, and whatever bytes read out of step around it. A record whose bytes cannot tell stray
// bytes behind it from a length hit to end short of its own end is the damage, as before.
TEST(XBRecordWalkerLengths, StrayBytesBehindARecordSoundInItsOwnBytesCostOnlyThemselves) {
    using blockfile::XBRecordWalker;
    constexpr int64_t kBook = 0x424F4F4B;   // 'BOOK'
    constexpr int64_t kEntry = 0x4E545259;  // 'NTRY'
    constexpr int64_t kText = 0x5374796C;   // 'Styl'
    constexpr int64_t kOther = 0x4F746872;  // 'Othr', a type its users tell nothing of
    const auto record = [](int64_t type, int64_t id, const std::string& data) {
        return blockfile::xbformat::RecordHeader(static_cast<int64_t>(data.size()) + 8, type, id) +
               data;
    };
    const std::string book = record(kBook, 1, std::string(39, 'b'));
    const std::string entry = record(kEntry, 2, std::string(16, 'e'));
    const std::string text = record(kText, 1, "e1xydGYxIG9uZX0=");
    const std::string freeRecord = record(0, -1, std::string(20, '\0'));
    // Read nine bytes on, its id and its first byte are a length that ends six bytes behind it.
    const std::string longText = record(kText, 1, "e" + std::string(351, 'x'));
    // A book whose data ends with the first bytes of inner, which runs on past it.
    const auto bookOver = [&record](const std::string& inner) {
        return record(kBook, 1, std::string(20, 'x') + inner.substr(0, 19)) + inner.substr(19);
    };
    struct Case {
        const char* Name;
        std::string Bytes;
        std::vector<int64_t> Read;  // the positions of the records returned
        std::vector<XBRecordWalker::Region> Damage;
    };
    const std::vector<Case> cases = {
        {"a byte behind an entry", entry + "\xA5" + book, {0, 29}, {{28, 29}}},
        {"three zeros behind an entry", entry + std::string(3, '\0') + book, {0, 31}, {{28, 31}}},
        {"a byte behind a text", text + "\xA5" + entry, {0, 29}, {{28, 29}}},
        {"bytes that could be a text's own behind it", text + "xyz" + entry, {0, 31}, {{28, 31}}},
        {"six bytes behind a text at the end, read out of step as a record that ends there",
         longText + std::string(6, '\xA5'),
         {0},
         {{364, 370}}},
        // Read from three bytes before the first, the free record's zeros, the stray bytes and the
        // book's length are a header whose record ends where the last free record's header, read
        // five bytes on, is a length that ends the file.
        {"five bytes on either side of a book, the first four read with its length as a header",
         freeRecord + "AAAAA" + book + "AAAAA" + record(0, -1, std::string(252, '\0')),
         {0, 37, 93},
         {{32, 37}, {88, 93}}},
        {"a byte on either side of an entry",
         book + "\xA5" + entry + "\xA5" + book,
         {0, 52, 81},
         {{51, 52}, {80, 81}}},
        {"a byte behind a record of a type its users tell nothing of",
         record(kOther, 1, "data") + "\xA5" + book,
         {17},
         {{0, 17}}},
        {"a byte behind a text whose data cannot be whole",
         record(kText, 1, std::string("ab\0d", 4)) + "\xA5" + book,
         {17},
         {{0, 17}}},
        // Two records of their one size, the second starting within the first's bytes: they
        // cannot share them.
        {"an entry that leads on, starting within a book",
         bookOver(entry) + book,
         {32, 60},
         {{0, 32}}},
        {"an entry that leads on to stray bytes alone, starting within a book",
         bookOver(entry) + std::string(6, '\xA5'),
         {0},
         {{51, 66}}},
    };
    testing_support::TemporaryFolder folder;
    const platform::FolderItem file = folder.Child("walked");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        testing_support::TemporaryFolder::WriteBytes(file, c.Bytes);
        auto stream = file.OpenAsBinaryFile(false);
        XBRecordWalker walker(*stream, 0,
                              {{{kBook, 39}, {kEntry, 16}}, {{kText, [](std::string_view data) {
                                                                  return data.find('\0') ==
                                                                         std::string_view::npos;
                                                              }}}});
        std::vector<int64_t> read;
        while (const auto found = walker.next()) {
            read.push_back(found->Position);
        }
        EXPECT_EQ(read, c.Read);
        std::vector<std::pair<int64_t, int64_t>> damage;
        for (const XBRecordWalker::Region& region : walker.damage()) {
            damage.emplace_back(region.Start, region.End);
        }
        std::vector<std::pair<int64_t, int64_t>> expected;
        for (const XBRecordWalker::Region& region : c.Damage) {
            expected.emplace_back(region.Start, region.End);
        }
        EXPECT_EQ(damage, expected);
    }
}

// A record whose data reads, out of step, as a chain of records, and behind which a record too
// short for a type and an id leads on to a record of odd type and id, which the journal frees:
// the save that frees it zeroes its data, where the chain read from within runs on as records of
// zeros without end. The record is read alike before that save and after it.
TEST(XBRecordWalkerLengths, AChainReadFromWithinThatRunsIntoZerosOutlastsNoSoundRecord) {
    using blockfile::XBRecordWalker;
    using blockfile::xbformat::RecordHeader;
    constexpr int64_t kEntry = 0x4E545259;  // 'NTRY'
    constexpr int64_t kText = 0x5374796C;   // 'Styl'
    // An entry at 32, then a text's header at 60 whose length leads to 200, within the record at
    // 84 behind the text.
    const std::string inner = RecordHeader(24, kEntry, 1) + std::string(16, 'e') +
                              RecordHeader(136, kText, 1) + std::string(8, 'y');
    const std::string text = RecordHeader(76, kText, 1) + std::string(20, 'x') + inner;
    const std::string tooShort(4, '\0');
    const std::string book = RecordHeader(47, 0x424F4F4B, 1) + std::string(39, 'b');
    const struct {
        const char* Name;
        std::string Behind;
    } cases[] = {
        {"before the save: its data breaks the chain read from within",
         RecordHeader(1008, 0x0C000A00, 0x14010000) + std::string(1000, '\xFF')},
        {"after it: freed and zeroed", RecordHeader(1008, 0, -1) + std::string(1000, '\0')},
    };
    testing_support::TemporaryFolder folder;
    const platform::FolderItem file = folder.Child("walked");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        testing_support::TemporaryFolder::WriteBytes(file, text + tooShort + c.Behind + book);
        auto stream = file.OpenAsBinaryFile(false);
        XBRecordWalker walker(*stream, 0);
        std::vector<int64_t> read;
        while (const auto found = walker.next()) {
            read.push_back(found->Position);
        }
        EXPECT_EQ(read, (std::vector<int64_t>{0, 80, 84, 1096}));
        EXPECT_TRUE(walker.damage().empty());
    }
}

}  // namespace
