/*
 * Builds journal files byte by byte in the on-disk layout, writes and reads them through the
 * fixture's file, and parses them back for the tests to inspect. Each record is a big-endian
 * length that counts an 8-byte big-endian type and id plus the data; numbers inside the data are
 * little-endian. Document assembles an info record, one book and its entries from specs. Records
 * and RecordOf read a file back and check its framing. The Expect helpers check a loaded
 * controller's entries for owned text, shared ids and look-up agreement, and Open and Create
 * return a controller even when opening fails, after reporting the dialog messages.
 */
#include "JournalFixture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>

#include "journal/QLStyledText.h"
#include "platform/formats/Base64.h"

// The journal lives as "Quillory Database" inside the fixture's temporary folder.
JournalFixture::JournalFixture() : mFile(mFolder.Child("Quillory Database")) {}

// Keeps only the low 32 bits, high byte first: 24 gives 00 00 00 18, and -1 gives FF FF FF FF.
std::string JournalFixture::Int32BE(int64_t value) {
    const auto bits = static_cast<uint32_t>(value);
    return {static_cast<char>(bits >> 24), static_cast<char>(bits >> 16),
            static_cast<char>(bits >> 8), static_cast<char>(bits)};
}

std::string JournalFixture::Int32LE(int64_t value) {
    const auto bits = static_cast<uint32_t>(value);
    return {static_cast<char>(bits), static_cast<char>(bits >> 8), static_cast<char>(bits >> 16),
            static_cast<char>(bits >> 24)};
}

// Each byte goes through uint8_t before shifting so that a char above 0x7F is not sign-extended
// into the higher bytes.
int32_t JournalFixture::ReadInt32LE(const std::string& bytes, size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) {
        value |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + i])) << (8 * i);
    }
    return static_cast<int32_t>(value);
}

// memcpy takes the IEEE bits without aliasing the double; they are then written lowest byte first.
std::string JournalFixture::DoubleLE(double value) {
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    std::string bytes;
    for (int shift = 0; shift < 64; shift += 8) {
        bytes.push_back(static_cast<char>(bits >> shift));
    }
    return bytes;
}

// The length field counts type and id too: 16 bytes of entry data give a length of 24.
std::string JournalFixture::Record(int64_t type, int64_t id, const std::string& data) {
    return Int32BE(static_cast<int64_t>(data.size()) + 8) + Int32BE(type) + Int32BE(id) + data;
}

// Cuts text longer than size and pads shorter text with NUL bytes to exactly size.
std::string JournalFixture::Padded(const std::string& text, size_t size) {
    std::string field = text;
    field.resize(size, '\0');
    return field;
}

// Four little-endian counters, the third always 0, then a 30-byte password field: 46 bytes in all.
std::string JournalFixture::InfoData(int64_t lastUsedBook, int64_t bookCounter,
                                     int64_t styledCounter, const std::string& password) {
    return Int32LE(lastUsedBook) + Int32LE(bookCounter) + Int32LE(0) + Int32LE(styledCounter) +
           Padded(password, 30);
}

// A 35-byte label field followed by the book's entry counter: 39 bytes.
std::string JournalFixture::BookData(const std::string& label, int64_t entryCounter) {
    return Padded(label, 35) + Int32LE(entryCounter);
}

// 16 bytes: book id, the date's raw double, then the styled text id.
std::string JournalFixture::EntryData(int64_t bookID, double date, int64_t styledTextID) {
    return Int32LE(bookID) + DoubleLE(date) + Int32LE(styledTextID);
}

// Version 102 stores the RTF as plain Base64 with no framing.
std::string JournalFixture::StyledData102(const std::string& rtf) {
    return platform::Base64::Encode(rtf);
}

// Version 101 frames Base64 text, wrapped at 76 characters, and a style blob, each behind its own
// little-endian length.
std::string JournalFixture::StyledData101(const std::string& text, const std::string& style) {
    const std::string encoded = platform::Base64::Encode(text, 76);
    return Int32LE(static_cast<int64_t>(encoded.size())) + encoded +
           Int32LE(static_cast<int64_t>(style.size())) + style;
}

// Version 100 uses the same framing as 101 but stores the text through QLStyledText::scrambleText
// instead of Base64.
std::string JournalFixture::StyledData100(const std::string& text, const std::string& style) {
    const std::string scrambled = journal::QLStyledText::scrambleText(text);
    return Int32LE(static_cast<int64_t>(scrambled.size())) + scrambled +
           Int32LE(static_cast<int64_t>(style.size())) + style;
}

// A big-endian run count, then 20 bytes per run. Each run has its start, two fixed 16-bit fields,
// family, face byte plus a zero byte, and size. Each colour channel is doubled to 16 bits, so 0xAB
// becomes AB AB.
std::string JournalFixture::StyleRuns(const std::vector<Span>& spans) {
    auto int16 = [](int64_t value) {
        return std::string{static_cast<char>(value >> 8), static_cast<char>(value)};
    };
    std::string data = int16(static_cast<int64_t>(spans.size()));
    for (const Span& span : spans) {
        data += Int32BE(span.Start) + int16(12) + int16(10) + int16(span.Family);
        data += std::string{static_cast<char>(span.Face), '\0'} + int16(span.Size);
        for (const uint8_t channel : {span.Red, span.Green, span.Blue}) {
            data += std::string{static_cast<char>(channel), static_cast<char>(channel)};
        }
    }
    return data;
}

// The styled counter is set to the highest styled id used. Entries get ids 1, 2, … in spec order,
// and the book's counter equals the entry count. An entry with styled id 0 gets no styled record.
std::string JournalFixture::Document(int64_t version, const std::vector<EntrySpec>& entries) {
    int64_t styledCounter = 0;
    for (const EntrySpec& entry : entries) {
        styledCounter = std::max(styledCounter, entry.StyledTextID);
    }
    std::string bytes =
        Record(kInfo, version, InfoData(1, 1, styledCounter)) +
        Record(kBook, 1, BookData("Personal", static_cast<int64_t>(entries.size())));
    int64_t entryID = 0;
    for (const EntrySpec& entry : entries) {
        bytes += Record(kEntry, ++entryID, EntryData(entry.BookID, entry.Date, entry.StyledTextID));
        if (entry.StyledTextID != 0) {
            bytes += Record(kStyled, entry.StyledTextID, entry.StyledData);
        }
    }
    return bytes;
}

void JournalFixture::WriteFile(const std::string& bytes) const {
    testing_support::TemporaryFolder::WriteBytes(mFile, bytes);
}

std::string JournalFixture::FileBytes() const {
    return testing_support::TemporaryFolder::ReadBytes(mFile);
}

// Seed files are read from the folder named by the QUILLORY_OPENING_SEEDS build definition.
std::string JournalFixture::OpeningSeed(const std::string& name) {
    return testing_support::TemporaryFolder::ReadBytes(
        platform::FolderItem(std::filesystem::path(QUILLORY_OPENING_SEEDS) / name));
}

std::vector<JournalFixture::FileRecord> JournalFixture::Records(const std::string& bytes) {
    // Reads four bytes high byte first, then sign-extends through int32_t, so FF FF FF FF reads as
    // -1.
    const auto int32 = [&](size_t at) {
        uint32_t value = 0;
        for (size_t i = 0; i < 4; ++i) {
            value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
        }
        return static_cast<int64_t>(static_cast<int32_t>(value));
    };
    std::vector<FileRecord> records;
    size_t position = 0;
    // A tail shorter than four bytes ends the loop, and the final check then fails because the
    // position stops short of the end.
    while (position + 4 <= bytes.size()) {
        const int64_t length = int32(position);
        // A negative length, or one running past the end, adds a failure and stops parsing; the
        // records read so far are still returned.
        if (length < 0 || position + 4 + static_cast<size_t>(length) > bytes.size()) {
            ADD_FAILURE() << "a record that cannot be read at " << position;
            break;
        }
        if (length < 8) {
            // Too short for a type and an id: what a save makes of a span too short for a free
            // record.
            position += 4 + static_cast<size_t>(length);
            continue;
        }
        records.push_back({static_cast<int64_t>(position), int32(position + 4), int32(position + 8),
                           bytes.substr(position + 12, static_cast<size_t>(length) - 8)});
        position += 4 + static_cast<size_t>(length);
    }
    EXPECT_EQ(position, bytes.size()) << "the records end where the file does";
    return records;
}

// Exactly one match is required. Zero or several add a failure and return a record at position -1
// with empty data.
JournalFixture::FileRecord JournalFixture::RecordOf(const std::string& bytes, int64_t type,
                                                    int64_t id) {
    std::vector<FileRecord> found;
    for (const FileRecord& record : Records(bytes)) {
        if (record.Type == type && record.ID == id) {
            found.push_back(record);
        }
    }
    if (found.size() != 1) {
        ADD_FAILURE() << found.size() << " records of that type and id";
        return {-1, type, id, {}};
    }
    return found.front();
}

// Entries whose date exactly equals one of emptyDays may lack text. No two listed entries may
// share a styled text id, id 0 included. The entries across all books must add up to the
// controller's count.
void JournalFixture::ExpectEveryEntryWhole(journal::QLDocumentController& controller,
                                           const std::vector<double>& emptyDays) {
    std::map<int64_t, std::string> textOwners;
    int64_t inBooks = 0;
    for (const auto& book : controller.getBookList()) {
        for (const auto& entry : book->getEntryList()) {
            ++inBooks;
            const double day = entry->dateOfEntry().TotalSeconds();
            const std::string name = "entry " + std::to_string(book->id()) + "/" +
                                     std::to_string(entry->id()) + " of day " +
                                     std::to_string(static_cast<int64_t>(day / 86400));
            if (std::find(emptyDays.begin(), emptyDays.end(), day) == emptyDays.end()) {
                EXPECT_TRUE(entry->hasContents()) << name << " has no text";
            }
            // emplace keeps the first owner of an id, so a later duplicate reports the entry that
            // already holds it.
            const auto [owner, first] = textOwners.emplace(entry->styledTextID(), name);
            EXPECT_TRUE(first) << name << " shares text " << entry->styledTextID() << " with "
                               << owner->second;
        }
    }
    EXPECT_EQ(inBooks, controller.getEntriesCount()) << "entries without their book";
}

void JournalFixture::ExpectLookUpsAgreeWithLists(journal::QLDocumentController& controller,
                                                 const std::vector<platform::Date>& days) {
    // Floors seconds over 86400, so a negative moment falls on the day before, as in the day
    // index.
    const auto dayOf = [](const platform::Date& date) {
        return std::floor(date.TotalSeconds() / 86400);
    };
    struct LookUp {
        std::shared_ptr<journal::QLBook> Book;
        platform::Date Day;
        std::shared_ptr<journal::QLEntry> Found;
    };
    std::vector<LookUp> lookUps;
    // All look-ups are made before any list is read; each is then compared with the first entry in
    // list order on that day, or null.
    for (const auto& book : controller.getBookList()) {
        for (const platform::Date& day : days) {
            lookUps.push_back({book, day, book->findEntryByDate(day)});
        }
    }
    for (const LookUp& lookUp : lookUps) {
        const auto& entries = lookUp.Book->getEntryList();
        const auto first = std::find_if(entries.begin(), entries.end(), [&](const auto& entry) {
            return dayOf(entry->dateOfEntry()) == dayOf(lookUp.Day);
        });
        EXPECT_EQ(lookUp.Found, first != entries.end() ? *first : nullptr)
            << "book \"" << lookUp.Book->label() << "\", " << lookUp.Day.SQLDate();
    }
    // Every listed entry's day must be among the days looked up, so the check above covers every
    // entry.
    for (const auto& book : controller.getBookList()) {
        for (const auto& entry : book->getEntryList()) {
            EXPECT_TRUE(std::any_of(days.begin(), days.end(),
                                    [&](const platform::Date& day) {
                                        return dayOf(day) == dayOf(entry->dateOfEntry());
                                    }))
                << "book \"" << book->label()
                << "\" lists a day not looked up: " << entry->dateOfEntry().SQLDate();
        }
    }
}

// EXPECT rather than ASSERT: a failed open is reported with the dialog messages, and the
// controller is still returned.
std::unique_ptr<journal::QLDocumentController> JournalFixture::Open() const {
    auto controller = std::make_unique<journal::QLDocumentController>();
    EXPECT_TRUE(controller->openFile(mFile)) << testing::PrintToString(Messages());
    return controller;
}

std::unique_ptr<journal::QLDocumentController> JournalFixture::Create() const {
    auto controller = std::make_unique<journal::QLDocumentController>();
    EXPECT_TRUE(controller->newFile(mFile)) << testing::PrintToString(Messages());
    return controller;
}
