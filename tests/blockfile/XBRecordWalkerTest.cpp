// What an append that did not complete leaves behind the last whole record, a page kept or lost
// at a time in any order, is no damage, and the next save cuts it off; what damage leaves that
// looks like it (zeros where records in use were, a length hit to end among its own record's
// zeros) is told.
#include <gtest/gtest.h>

#include <set>

#include "BlockFileFixture.h"
#include "blockfile/XBBlock.h"

namespace {

constexpr int64_t kPage = 4096;

// The file an append of appended after before leaves where the disk kept only the pages kept of
// it, numbered from the page it starts in: a lost page reads as zeros where a later one was
// kept, and with coverAll the file's length covers the whole append all the same.
std::string Torn(const std::string& before, const std::string& appended, const std::set<int>& kept,
                 bool coverAll) {
    std::string file = before;
    const auto start = static_cast<int64_t>(before.size());
    const int64_t end = start + static_cast<int64_t>(appended.size());
    for (int64_t from = start; from < end;) {
        const int64_t to = std::min(end, (from / kPage + 1) * kPage);
        if (kept.count(static_cast<int>(from / kPage - start / kPage)) > 0) {
            file.resize(static_cast<size_t>(to), '\0');
            file.replace(
                static_cast<size_t>(from), static_cast<size_t>(to - from),
                appended.substr(static_cast<size_t>(from - start), static_cast<size_t>(to - from)));
        }
        from = to;
    }
    if (coverAll) {
        file.resize(static_cast<size_t>(std::max<int64_t>(end, file.size())), '\0');
    }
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
        EXPECT_EQ(Blocks(*again), read);
    }
}

}  // namespace
