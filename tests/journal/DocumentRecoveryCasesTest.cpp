// What opening decides from a picture of a file alone, run on a journal kept in memory: which
// copy of the settings and of a book counts, what a save cut short left (told as a cut, where its
// words go) and what damage left (told, a copy kept), without a file on a disk.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <string>

#include "journal/DocumentInformation.h"
#include "journal/DocumentRecovery.h"
#include "journal/JournalPicture.h"
#include "journal/QLBook.h"
#include "journal/QLEntry.h"
#include "journal/QLStyledText.h"
#include "journal/RecoveryTarget.h"

namespace {

using journal::DocumentInformation;
using journal::DocumentRecovery;
using journal::JournalPicture;
using Found = JournalPicture::Found;

constexpr double kSecondsPerDay = 86400;
// The test's days are numbered from this one.
constexpr double kFirstDay = 44000;
// Day(kToday) is what recovery is given as now; in two cases a recovered text lands on this day.
constexpr int kToday = 30;
// The label of the book that recovery makes, or reuses when it already exists, for the entries it
// places.
constexpr const char* kRecovered = "Recovered entries";

// Noon of the day, so DayNumber's floor gives the day back. Day(1) = 44001 × 86400 + 43200 =
// 3,801,729,600 seconds, and dividing by 86400 gives 44001.5, which floors to day 1.
double Day(int day) {
    return (kFirstDay + day) * kSecondsPerDay + 43200;
}

int DayNumber(double seconds) {
    return static_cast<int>(std::floor(seconds / kSecondsPerDay) - kFirstDay);
}

// The low 32 bits, lowest byte first, so -1 becomes four 0xFF bytes.
std::string Int32LE(int64_t value) {
    const auto bits = static_cast<uint32_t>(value);
    return {static_cast<char>(bits), static_cast<char>(bits >> 8), static_cast<char>(bits >> 16),
            static_cast<char>(bits >> 24)};
}

// Builds the value from the highest byte down and sign-extends through int32_t, so four 0xFF bytes
// give -1. Four bytes must be present from at.
int64_t ReadInt32LE(const std::string& bytes, size_t at) {
    uint32_t value = 0;
    for (size_t i = 4; i-- > 0;) {
        value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    }
    return static_cast<int32_t>(value);
}

// Zero-fills up to size, and also cuts text longer than size.
std::string Padded(std::string text, size_t size) {
    text.resize(size, '\0');
    return text;
}

// Fields in order: last book used, the book counter, a zero field, the text counter, then the
// password in kPasswordBytes. SettingsData(2, 3) counts book ids to 2 and text ids to 3.
std::string SettingsData(int64_t books, int64_t texts, const std::string& password = "",
                         int64_t lastUsed = 1) {
    return Int32LE(lastUsed) + Int32LE(books) + Int32LE(0) + Int32LE(texts) +
           Padded(password, DocumentInformation::kPasswordBytes);
}

// A 35-byte label and a four-byte entry count, 39 bytes in all.
std::string BookData(const std::string& label, int64_t entries = 1) {
    return Padded(label, 35) + Int32LE(entries);
}

// 16 bytes: the book id, the date's double bit pattern lowest byte first, then the text id at
// offset 12, where giveEmptyText and seen look for it.
std::string EntryData(int64_t book, int day, int64_t text) {
    const double seconds = Day(day);
    uint64_t bits = 0;
    std::memcpy(&bits, &seconds, sizeof bits);
    std::string date;
    for (int shift = 0; shift < 64; shift += 8) {
        date.push_back(static_cast<char>(bits >> shift));
    }
    return Int32LE(book) + date + Int32LE(text);
}

// A record of the journal kept in memory, by its place.
struct Record {
    int64_t Type;
    int64_t ID;
    std::string Data;
};

// The records of a file, in file order, and the picture opening takes of them.
class Picture {
public:
    // A settings copy with the given id; Found says whether it was listed, read under another
    // type, or lies in damage.
    Picture& settings(int64_t id, const std::string& data, Found how = Found::Listed) {
        mPicture.Settings.push_back(copy(DocumentInformation::kType, id, data, how));
        return *this;
    }
    Picture& book(int64_t id, const std::string& label, Found how = Found::Listed) {
        mPicture.Books.push_back(copy(journal::QLBook::kBlockType, id, BookData(label), how));
        return *this;
    }
    // The picture keeps the entry's place, its fields and its date, as opening would have read
    // them.
    Picture& entry(int64_t id, int64_t book, int day, int64_t text) {
        const int64_t place =
            add(Record{journal::QLEntry::kBlockType, id, EntryData(book, day, text)});
        mPicture.Entries.push_back({.Place = static_cast<int32_t>(place),
                                    .ID = static_cast<int32_t>(id),
                                    .Book = static_cast<int32_t>(book),
                                    .Text = static_cast<int32_t>(text),
                                    .Date = Day(day)});
        return *this;
    }
    // Position is read after add has stepped it, so it is this record's own position.
    Picture& text(int64_t id, const std::string& words, bool underOtherType = false) {
        const int64_t place = add(Record{journal::QLStyledText::kBlockType, id, words});
        mPicture.Texts.push_back({.Position = mPosition,
                                  .Place = static_cast<int32_t>(place),
                                  .ID = static_cast<int32_t>(id),
                                  .Size = static_cast<int32_t>(words.size()),
                                  .UnderOtherType = underOtherType,
                                  .StoredForm = std::nullopt});
        return *this;
    }
    // A record of a type no one writes, held at the next place.
    Picture& unknown() {
        mPicture.Unknowns.push_back({add(Record{0x4A554E4B, 7, "junk"})});
        return *this;
    }
    // A free record whose data is head.
    Picture& free(const std::string& head) {
        mPicture.FreeRecords.push_back({mPosition += 100, static_cast<int64_t>(head.size()), head});
        return *this;
    }
    Picture& passedOver() {
        mPicture.PassedOver = true;
        return *this;
    }

    const JournalPicture& picture() const { return mPicture; }
    const std::map<int64_t, Record>& records() const { return mRecords; }

private:
    // Place is the count before adding, so places run 0, 1, 2 in the order records are added.
    int64_t add(Record record) {
        mPosition += 100;
        const auto place = static_cast<int64_t>(mRecords.size());
        mRecords[place] = std::move(record);
        return place;
    }
    JournalPicture::Copy copy(int64_t type, int64_t id, const std::string& data, Found how) {
        // Position is computed before add steps mPosition, so it equals the position the record
        // takes.
        JournalPicture::Copy copy{std::nullopt, mPosition + 100, id, how, data};
        // A copy in damage gets no place, so recovery has no record to free, retype or renumber
        // for it.
        if (how != Found::InDamage) {
            // Read under another type, it keeps the type that was hit until settled.
            copy.Place = add(Record{how == Found::Listed ? type : 0x4A554E4B, id, data});
        } else {
            mPosition += 100;
        }
        return copy;
    }

    JournalPicture mPicture;
    std::map<int64_t, Record> mRecords;
    int64_t mPosition = 0;
};

// A journal in memory that recovery settles, as the document controller does a file.
class MemoryJournal final : public journal::RecoveryTarget {
public:
    explicit MemoryJournal(std::map<int64_t, Record> records) : mRecords(std::move(records)) {}

    void freeRecord(int64_t place) override { mRecords.erase(at(place)); }
    void retypeRecord(int64_t place, int64_t type) override { at(place)->second.Type = type; }
    void renumberRecord(int64_t place, int64_t id) override { at(place)->second.ID = id; }
    void remakeRecord(int64_t type, int64_t id, std::string_view data) override {
        add(Record{type, id, std::string(data)});
    }
    // Pre-increment: the first book id issued is 51 and the first text id 81.
    int64_t issueBookID() override { return ++mBookIDs; }
    int64_t issueTextID() override { return ++mTextIDs; }
    // Makes an empty text and points the entry's text field, bytes 12 to 15, at its id.
    void giveEmptyText(int64_t entry) override {
        const int64_t text = issueTextID();
        add(Record{journal::QLStyledText::kBlockType, text, ""});
        at(entry)->second.Data.replace(12, 4, Int32LE(text));
    }
    int64_t makeBook(std::string_view label) override {
        const int64_t id = issueBookID();
        add(Record{journal::QLBook::kBlockType, id, BookData(std::string(label), 0)});
        return id;
    }
    // Rewrites the entry's book field, its first four bytes.
    void moveEntry(int64_t entry, int64_t book) override {
        at(entry)->second.Data.replace(0, 4, Int32LE(book));
    }
    // Here text is a place. The new entry takes that record's id as its text, id 99, and the date
    // brought to noon of its day.
    void addEntry(int64_t book, double date, int64_t text) override {
        add(Record{journal::QLEntry::kBlockType, 99,
                   EntryData(book, DayNumber(date), at(text)->second.ID)});
    }
    void useLastBook(int64_t book) override { mLastUsed = book; }

    // What a person sees: the password, and each book's entries by label and day; an entry with
    // no book or no text says so.
    struct Seen {
        std::string Password;
        std::map<std::string, std::map<int, std::string>> Books;
        bool operator==(const Seen&) const = default;
        friend void PrintTo(const Seen& seen, std::ostream* out) {
            *out << "password \"" << seen.Password << "\", books "
                 << testing::PrintToString(seen.Books);
        }
    };
    // Two passes. The first gathers the password and the book labels and texts by id, checking for
    // one settings record and no repeated book id or label. The second files each entry under its
    // book's label and day.
    Seen seen() const {
        Seen seen;
        std::map<int64_t, std::string> labels;
        std::map<int64_t, std::string> texts;
        int settings = 0;
        for (const auto& [place, record] : mRecords) {
            if (record.Type == DocumentInformation::kType) {
                ++settings;
                // The password starts after the four counters, at offset 16, and ends at the first
                // zero byte.
                const std::string field = record.Data.substr(16);
                seen.Password = field.substr(0, field.find('\0'));
            } else if (record.Type == journal::QLBook::kBlockType) {
                EXPECT_EQ(labels.count(record.ID), 0u) << "two books of one id";
                labels[record.ID] = journal::QLBook::labelOf(record.Data);
                EXPECT_EQ(seen.Books.count(labels[record.ID]), 0u)
                    << "two books named " << labels[record.ID];
                // A book with no entries still shows, as an empty map.
                seen.Books[labels[record.ID]];
            } else if (record.Type == journal::QLStyledText::kBlockType) {
                texts[record.ID] = record.Data;
            }
        }
        EXPECT_EQ(settings, 1) << "one settings record";
        for (const auto& [place, record] : mRecords) {
            if (record.Type == journal::QLEntry::kBlockType) {
                const auto label = labels.find(ReadInt32LE(record.Data, 0));
                const auto text = texts.find(ReadInt32LE(record.Data, 12));
                // An entry whose book or text id finds no record shows under "(no book)" or as
                // "(no text)". Two entries of one book on one day keep only the text of the later
                // place.
                seen.Books[label == labels.end() ? "(no book)" : label->second]
                          [DayNumber(journal::QLEntry::dateOf(record.Data))] =
                    text == texts.end() ? "(no text)" : text->second;
            }
        }
        return seen;
    }
    int64_t lastUsed() const { return mLastUsed; }

private:
    // Reports a test failure when nothing sits at place.
    std::map<int64_t, Record>::iterator at(int64_t place) {
        const auto found = mRecords.find(place);
        EXPECT_NE(found, mRecords.end()) << "no record at " << place;
        return found;
    }
    // Places count up from 1000 and are never reused.
    void add(Record record) { mRecords[mNextPlace++] = std::move(record); }

    std::map<int64_t, Record> mRecords;
    int64_t mNextPlace = 1000;
    int64_t mBookIDs = 50;
    int64_t mTextIDs = 80;
    int64_t mLastUsed = 0;
};

// Nothing means no message. Cut means a message not counted as damage. Damage means a message that
// also names the kept copy.
enum class Told { Nothing, Cut, Damage };

struct Case {
    const char* Name;
    Picture File;
    MemoryJournal::Seen Seen;
    Told How;
    // What the message says, in part.
    std::string Says;
};

// For each case, the picture and its records alone decide what the journal ends as and what is
// told.
TEST(DocumentRecoveryCases, EachFileIsSettledAsACutOrAsDamageFromItsPictureAlone) {
    const std::string old = SettingsData(2, 3);
    const std::string newer = SettingsData(2, 3, "secret");
    // Two books, each with an entry numbered 1: Personal's on day 1 with text 1, Work's on day 2
    // with text 2.
    const auto twoBooks = [](Picture picture) {
        return picture.entry(1, 1, 1, 1).text(1, "one").entry(1, 2, 2, 2).text(2, "two");
    };
    const MemoryJournal::Seen both = {"", {{"Personal", {{1, "one"}}}, {"Work", {{2, "two"}}}}};
    const auto with = [](MemoryJournal::Seen seen, const std::string& password) {
        seen.Password = password;
        return seen;
    };
    const auto withBook = [](MemoryJournal::Seen seen, const std::string& book) {
        seen.Books[book];
        return seen;
    };
    const auto plus = [](MemoryJournal::Seen seen, const std::string& book, int day,
                         const std::string& words) {
        seen.Books[book][day] = words;
        return seen;
    };
    // Settings with id 102 and the books Personal and Work; cases append later copies after them.
    const auto base = [&](const std::string& settings) {
        return Picture().settings(102, settings).book(1, "Personal").book(2, "Work");
    };
    // A new entry's save cut after its text went live: the entry's data in a free record.
    const std::string newEntry = EntryData(2, 5, 4);
    // A hit id is the right id with one bit flipped: 102 ^ 0x80 is 230 and 2 ^ 0x40 is 66, so the
    // copy no longer carries the id of its settings or book.
    const std::vector<Case> cases = {
        {"two whole settings copies, a save cut short", twoBooks(base(old).settings(102, newer)),
         with(both, "secret"), Told::Nothing, ""},
        {"the newer settings' id hit", twoBooks(base(old).settings(102 ^ 0x80, newer)),
         with(both, "secret"), Told::Damage,
         "The document's settings were damaged and have been repaired."},
        {"the newer settings' type hit",
         twoBooks(base(old).settings(102, newer, Found::UnderOtherType)), with(both, "secret"),
         Told::Damage, "The document's settings were damaged and have been repaired."},
        {"the newer settings' length hit",
         twoBooks(base(old).settings(102, newer, Found::InDamage)), with(both, "secret"),
         Told::Damage, "The document's settings were damaged and have been repaired."},
        {"the older settings' id hit",
         twoBooks(
             Picture().settings(7, old).settings(102, newer).book(1, "Personal").book(2, "Work")),
         with(both, "secret"), Told::Damage,
         "Part of the document could not be read and was passed over; everything else is there."},
        {"a rename cut short",
         twoBooks(base(old).book(2, "Trips")),
         {"", {{"Personal", {{1, "one"}}}, {"Trips", {{2, "two"}}}}},
         Told::Nothing,
         ""},
        {"a rename cut short, the new copy's id hit", twoBooks(base(old).book(2 ^ 0x40, "Trips")),
         withBook(both, "Trips"), Told::Damage,
         "The book \"Trips\" is kept as a book of its own, without entries"},
        {"a rename cut short, the new copy's length hit",
         twoBooks(base(old).book(2, "Trips", Found::InDamage)),
         {"", {{"Personal", {{1, "one"}}}, {"Trips", {{2, "two"}}}}},
         Told::Damage,
         "The record of the book \"Trips\" was damaged; the book was read all the same."},
        {"a book's type hit",
         twoBooks(Picture()
                      .settings(102, old)
                      .book(1, "Personal")
                      .book(2, "Work", Found::UnderOtherType)),
         both, Told::Damage,
         "The record of the book \"Work\" was damaged; the book was read all the same."},
        {"a new book's save cut short, its settings in a free record",
         twoBooks(base(old).book(3, "Travel")).free(SettingsData(3, 3)), withBook(both, "Travel"),
         Told::Nothing, ""},
        {"a new entry's save cut short before the entry",
         twoBooks(base(old)).text(4, "four").free(newEntry).free(SettingsData(2, 4)),
         plus(both, "Work", 5, "four"), Told::Cut,
         "The last save was cut short. The entry it was saving, of "},
        {"a new entry's save cut short after its settings, the older copy not freed yet",
         twoBooks(base(old).settings(102, SettingsData(2, 4))).text(4, "four").free(newEntry),
         plus(both, "Work", 5, "four"), Told::Cut,
         "The last save was cut short. The entry it was saving, of "},
        {"a delete cut short, both settings copies having issued its text",
         twoBooks(base(SettingsData(2, 4)).settings(102, SettingsData(2, 4, "secret")))
             .text(4, "four")
             .free(newEntry),
         plus(with(both, "secret"), kRecovered, 5, "four"), Told::Cut,
         "The text it was saving or deleting is kept as the entry of "},
        {"a delete cut short between its frees",
         twoBooks(base(SettingsData(2, 4))).text(4, "four").free(newEntry),
         plus(both, kRecovered, 5, "four"), Told::Cut,
         "The last save was cut short. The text it was saving or deleting is kept as the entry "
         "of "},
        {"a delete cut short, with a book of recovered entries there",
         twoBooks(base(SettingsData(3, 5)).book(3, kRecovered))
             .entry(1, 3, 5, 5)
             .text(5, "recovered before")
             .text(4, "four")
             .free(newEntry),
         plus(plus(both, kRecovered, 5, "recovered before"), kRecovered, kToday, "four"), Told::Cut,
         "kept as the entry of "},
        {"a text no entry names, and nothing tells of a cut",
         twoBooks(base(SettingsData(2, 4))).text(4, "four"), plus(both, kRecovered, kToday, "four"),
         Told::Damage, "A text that no entry named is kept as the entry of "},
        {"an empty text no entry names", twoBooks(base(SettingsData(2, 4))).text(4, ""), both,
         Told::Nothing, ""},
        {"an entry whose book is missing",
         Picture()
             .settings(102, old)
             .book(1, "Personal")
             .entry(1, 1, 1, 1)
             .text(1, "one")
             .entry(1, 2, 2, 2)
             .text(2, "two"),
         {"", {{"Personal", {{1, "one"}}}, {kRecovered, {{2, "two"}}}}},
         Told::Damage,
         "A book could not be read; its entry is in the new book \"Recovered entries\"."},
        {"a record of a type nobody writes", twoBooks(base(old)).unknown(), both, Told::Damage,
         "Part of the document could not be read and was passed over; everything else is there."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Recovery is judged from the picture and today's date alone, before any record is
        // touched.
        const DocumentRecovery recovery(c.File.picture(), Day(kToday));
        MemoryJournal journal(c.File.records());
        recovery.settleRecords(journal);
        recovery.settleJournal(journal);
        EXPECT_EQ(journal.seen(), c.Seen);
        EXPECT_EQ(recovery.password(), c.Seen.Password) << "judged before it is settled";
        EXPECT_EQ(recovery.damaged(), c.How == Told::Damage);
        EXPECT_EQ(recovery.mustTell(), c.How != Told::Nothing);
        // The name given to message must appear in what is told only when damage was told.
        const std::string told = recovery.mustTell() ? recovery.message("the copy") : "";
        EXPECT_NE(told.find(c.Says), std::string::npos) << told;
        EXPECT_EQ(told.find("the copy") != std::string::npos, c.How == Told::Damage) << told;
        EXPECT_EQ(told.find(" id"), std::string::npos) << "a message names no id: " << told;
    }
}

}  // namespace
