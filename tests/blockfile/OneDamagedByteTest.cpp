// A journal's worth of records (its information record, books, entries, styled texts and the free
// records its saves left) with one byte of the file changed, at every position of the file and in
// several ways: every record the byte did not hit is read as before, and the save that writes
// over the damage keeps every one of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <functional>
#include <map>

#include "BlockFileFixture.h"
#include "blockfile/XBBlock.h"
#include "blockfile/XBRecordWalker.h"

namespace {

using blockfile::XBDocument;
using blockfile::XBRecordWalker;

// Writes the low byte first, so value 4 with 4 bytes gives 04 00 00 00; bits above 8 * bytes are
// dropped.
std::string LittleEndian(uint64_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>(value >> (8 * i)));
    }
    return out;
}

// Keyed by position in the file, so a block can be matched with the record the walker found at the
// same place.
std::map<int64_t, std::shared_ptr<blockfile::XBBlock>> ByPosition(const XBDocument& document) {
    std::map<int64_t, std::shared_ptr<blockfile::XBBlock>> listed;
    for (int64_t i = 0; i < document.blockCount(); ++i) {
        const auto block = document.blockByIndex(i);
        listed.emplace(block->positionInFile(), block);
    }
    return listed;
}

class OneDamagedByte : public BlockFileFixture {
protected:
    static constexpr int64_t kStyled = 0x5374796C;  // 'Styl'

    // A record found by walking the file, with the data bytes after its type and id, and whether
    // it is a free record (type 0, id -1).
    struct Sound {
        XBRecordWalker::Record Header;
        std::string Data;
        bool Free;
        // A record too short for a type and an id holds nothing: what a save writes over the
        // damaged record in front of it may take it in.
        bool Short() const { return Header.Length < 8; }
        // True when byte at lies in the record's 4-byte length field or in the Length bytes after
        // it; a record at 100 of length 20 holds bytes 100 to 123.
        bool Holds(size_t at) const {
            return static_cast<int64_t>(at) >= Header.Position &&
                   static_cast<int64_t>(at) < Header.Position + 4 + Header.Length;
        }
        std::string Name() const {
            return Free      ? "the free record at " + std::to_string(Header.Position)
                   : Short() ? "the short record at " + std::to_string(Header.Position)
                             : "the record at " + std::to_string(Header.Position) + " (" +
                                   Int32(Header.Type) + " " + std::to_string(Header.ID) + ")";
        }
    };

    // Laid out as a journal's saves lay it out: written once, then the texts rewritten at other
    // sizes and an entry deleted (their old places freed, zero-filled), then a book relabelled
    // (the free records the save before left side by side merged).
    void MakeJournal() {
        const auto document = Load();
        // Asks for a block of the data's size, then sets its type, id and data for the next
        // saveDirtyBlocks to write.
        const auto add = [&](int64_t type, int64_t id, const std::string& data) {
            const auto block = document->freeBlockForSize(static_cast<int64_t>(data.size()));
            block->setType(type);
            block->setID(id);
            block->setDataFromString(data);
            return block;
        };
        // A length byte, the text, zeros up to 35 bytes, then a 4-byte 4, for 39 bytes in all; for
        // example, "Work" takes 5 bytes and 30 zeros before the 4.
        const auto label = [](const std::string& text) {
            std::string bytes = static_cast<char>(text.size()) + text;
            bytes.resize(35, '\0');
            return bytes + LittleEndian(4, 4);
        };
        // 16 bytes: the book's id, a double of seconds stepped by 86400 a day, and the text's id.
        const auto entry = [](int book, int day, int text) {
            const double seconds = 3855000000.0 + 86400.0 * day;
            return LittleEndian(static_cast<uint64_t>(book), 4) +
                   LittleEndian(std::bit_cast<uint64_t>(seconds), 8) +
                   LittleEndian(static_cast<uint64_t>(text), 4);
        };
        add(kInfo, 0, LittleEndian(101, 4) + LittleEndian(1, 4) + LittleEndian(5, 4) + label("x"));
        const std::vector books = {add(kBook, 1, label("Personal")), add(kBook, 2, label("Work"))};
        std::vector<std::shared_ptr<blockfile::XBBlock>> texts;
        std::vector<std::shared_ptr<blockfile::XBBlock>> entries;
        // Four texts and four entries, the text written first in each pair; entries 1 to 3 name
        // book 1 and entry 4 names book 2.
        for (int i = 1; i <= 4; ++i) {
            texts.push_back(add(kStyled, i,
                                "{\\rtf1 The first draft of day " + std::to_string(i) +
                                    ", longer than what stays.}"));
            entries.push_back(add(kEntry, i, entry(i < 4 ? 1 : 2, i, i)));
        }
        ASSERT_TRUE(document->saveDirtyBlocks());
        // Text 3 grows and the other three shrink, so this save frees their old records, as it
        // does entry 2's.
        for (int i = 0; i < 4; ++i) {
            texts[static_cast<size_t>(i)]->setDataFromString(
                i == 2 ? std::string("{\\rtf1 Day three, rewritten at length, a good deal longer "
                                     "than its first draft was.}")
                       : "{\\rtf1 Day " + std::to_string(i + 1) + ".}");
        }
        entries[1]->Delete();
        ASSERT_TRUE(document->saveDirtyBlocks());
        books[0]->setDataFromString(label("Private"));
        ASSERT_TRUE(document->saveDirtyBlocks());
        // And the records too short for a type and an id that a save leaves where it wrote over
        // damage too short for a free record: one of 4 bytes before the last entry, one of 9
        // bytes before the second book.
        mOriginal = FileBytes();
        // Each inserted record goes in front of a block's record and shifts the bytes after it:
        // Int32(0) is a record of length 0 (4 bytes), and Int32(5) with five bytes is one of
        // length 5 (9 bytes).
        for (const auto& [before, record] :
             {std::pair{entries[3], Int32(0)},
              std::pair{books[1], Int32(5) + std::string("\xFF\0zz\x01", 5)}}) {
            mOriginal.insert(static_cast<size_t>(before->positionInFile()), record);
        }
        // Walk also writes mOriginal to the file, so the fixture's file holds it from here on.
        mRecords = Walk(mOriginal);
    }

    // Writes bytes to the fixture's file and walks them from position 0. A record's data starts 12
    // bytes in, after its 4-byte length, type and id, so it is Length - 8 bytes long; a record of
    // Length under 8 gets no data.
    std::vector<Sound> Walk(const std::string& bytes) const {
        WriteFile(bytes);
        auto stream = mFile.OpenAsBinaryFile(false);
        XBRecordWalker walker(*stream, 0);
        std::vector<Sound> records;
        while (const auto record = walker.next()) {
            const auto data = record->Length < 8
                                  ? std::string()
                                  : bytes.substr(static_cast<size_t>(record->Position + 12),
                                                 static_cast<size_t>(record->Length - 8));
            records.push_back({*record, data, record->Type == 0 && record->ID == -1});
        }
        return records;
    }

    std::string mOriginal;
    std::vector<Sound> mRecords;
};

TEST_F(OneDamagedByte, CostsOnlyTheRecordItHit) {
    MakeJournal();
    // By type; the records too short for a type and an id under -1.
    std::map<int64_t, int> kinds;
    for (const Sound& record : mRecords) {
        ++kinds[record.Header.Type];
    }
    ASSERT_EQ(kinds, (std::map<int64_t, int>{
                         {-1, 2}, {0, 4}, {kBook, 2}, {kEntry, 3}, {kInfo, 1}, {kStyled, 4}}));
    // The last record ends exactly where the file does, so no damaged byte falls past the records.
    ASSERT_EQ(mRecords.back().Header.Position + 4 + mRecords.back().Header.Length,
              static_cast<int64_t>(mOriginal.size()));

    // Flipping all bits, zeroing, flipping the low bit and flipping the high bit; zeroing a byte
    // that is already zero changes nothing and is skipped below.
    const std::vector<std::pair<std::string, std::function<char(char)>>> changes = {
        {"^ 0xFF", [](char byte) { return static_cast<char>(byte ^ 0xFF); }},
        {"= 0", [](char) { return '\0'; }},
        {"^ 0x01", [](char byte) { return static_cast<char>(byte ^ 0x01); }},
        {"^ 0x80", [](char byte) { return static_cast<char>(byte ^ 0x80); }},
    };
    std::vector<std::string> failures;
    int cases = 0;
    // Each byte is tried with each change, and cases counts the ones that altered the file.
    for (size_t at = 0; at < mOriginal.size(); ++at) {
        for (const auto& [how, change] : changes) {
            std::string damaged = mOriginal;
            damaged[at] = change(damaged[at]);
            if (damaged == mOriginal) {
                continue;
            }
            ++cases;
            const std::string where = "byte " + std::to_string(at) + " " + how + ": ";
            const auto fail = [&](const Sound& record, const std::string& what) {
                failures.push_back(where + record.Name() + " " + what);
            };

            std::map<int64_t, Sound> walked;
            // Walk writes damaged to the file, so the Load below reads the damaged bytes.
            for (const Sound& record : Walk(damaged)) {
                walked.emplace(record.Header.Position, record);
            }
            const auto document = Load();
            const auto listed = ByPosition(*document);
            for (const Sound& record : mRecords) {
                // The record the byte hit may read as anything, and records too short for a type
                // and an id are not checked before the save.
                if (record.Holds(at) || record.Short()) {
                    continue;
                }
                const auto found = walked.find(record.Header.Position);
                // A record the byte did not hit must still be found at its old position with its
                // old length, type and id.
                if (found == walked.end() || found->second.Header.Length != record.Header.Length ||
                    found->second.Header.Type != record.Header.Type ||
                    found->second.Header.ID != record.Header.ID) {
                    fail(record, "is not walked over as before");
                } else if (!record.Free) {
                    const auto block = listed.find(record.Header.Position);
                    if (block == listed.end() || block->second->type() != record.Header.Type ||
                        block->second->id() != record.Header.ID ||
                        block->second->dataAsString() != record.Data) {
                        fail(record, "is not listed as before");
                    }
                }
            }

            // The save must succeed over the damage; when it fails, the after-save checks for this
            // case are skipped.
            if (!document->saveDirtyBlocks()) {
                failures.push_back(where + "the save failed");
                continue;
            }
            const std::string saved = FileBytes();
            const auto again = Load();
            if (again->isDamaged()) {
                failures.push_back(where + "the save left damage");
            }
            const auto reloaded = ByPosition(*again);
            const auto savedRecords = Walk(saved);
            for (const Sound& record : mRecords) {
                // The save may reuse free records, so only records that held something must
                // survive it.
                if (record.Holds(at) || record.Free) {
                    continue;
                }
                // The save may take in a short record with what it writes. The record is excused
                // when some free or short record in the saved file holds both its first byte and
                // its last byte, at Position + Length + 3; for the 4-byte record of length 0 at p,
                // those are bytes p and p + 3.
                if (record.Short() &&
                    std::any_of(savedRecords.begin(), savedRecords.end(), [&](const Sound& empty) {
                        return (empty.Free || empty.Short()) &&
                               empty.Holds(static_cast<size_t>(record.Header.Position)) &&
                               empty.Holds(static_cast<size_t>(record.Header.Position +
                                                               record.Header.Length + 3));
                    })) {
                    continue;
                }
                const auto start = static_cast<size_t>(record.Header.Position);
                const auto size = static_cast<size_t>(record.Header.Length + 4);
                const auto found = reloaded.find(record.Header.Position);
                // The record's 4 + Length bytes must be unchanged byte for byte, and the reloaded
                // document must list its block at the same place with the same type, id and data.
                if (saved.substr(start, size) != mOriginal.substr(start, size)) {
                    fail(record, "was written over by the save");
                } else if (found == reloaded.end() || found->second->type() != record.Header.Type ||
                           found->second->id() != record.Header.ID ||
                           found->second->dataAsString() != record.Data) {
                    fail(record, "is not read again after the save");
                }
            }
        }
    }
    // At most 40 failures are reported one by one; the count check below still covers all of them.
    for (size_t i = 0; i < std::min<size_t>(failures.size(), 40); ++i) {
        ADD_FAILURE() << failures[i];
    }
    EXPECT_EQ(failures.size(), 0u);
    std::printf("%d changed bytes of a file of %zu bytes with %zu records\n", cases,
                mOriginal.size(), mRecords.size());
}

}  // namespace
