// Books: labels, entry ids, loading, lookups by day and deletion.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "JournalFixture.h"
#include "journal/EntryDayIndex.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/ManualClock.h"
#include "platform/values/Date.h"
#include "support/FaultInjectingFileSystem.h"
#include "support/ForwardingFileSystem.h"

namespace {

using journal::QLBook;

// Passes everything to the real disk and notes where each write begins.
class WriteRecordingFileSystem final : public testing_support::ForwardingFileSystem {
public:
    // Offsets where each Write began, in call order, gathered from every stream this file system
    // wrapped.
    const std::vector<int64_t>& Writes() const { return mWrites; }

private:
    // Holds a reference into the owning file system's vector, so a stream must not outlive the
    // WriteRecordingFileSystem that made it.
    class Stream final : public testing_support::ForwardingStream {
    public:
        Stream(std::unique_ptr<platform::BinaryStream> real, std::vector<int64_t>& writes)
            : ForwardingStream(std::move(real)), mWrites(writes) {}
        bool Write(std::string_view bytes) override {
            // The position is read before the inner write moves it, so each value is the offset
            // where that write starts. Only Write is recorded, not reads or seeks.
            mWrites.push_back(Inner().Position());
            return Inner().Write(bytes);
        }

    private:
        std::vector<int64_t>& mWrites;
    };

    // Every opened stream is wrapped whatever its path or access, so writes to any file land in
    // the one list.
    std::unique_ptr<platform::BinaryStream> Wrap(std::unique_ptr<platform::BinaryStream> opened,
                                                 const std::filesystem::path& /*path*/,
                                                 Access /*access*/) override {
        return std::make_unique<Stream>(std::move(opened), mWrites);
    }

    std::vector<int64_t> mWrites;
};
using journal::QLEntry;
using platform::Date;

class BookTest : public JournalFixture {
protected:
    // The installed clock makes Now() a known value, 2026-01-01 12:00:00, which the first- and
    // last-date test compares against.
    BookTest() { platform::Clock::Install(mClock); }
    // Uninstalling in the destructor keeps the manual clock from reaching later tests.
    ~BookTest() override { platform::Clock::Install(nullptr); }

    // A saved entry of book, dated date, with text.
    static std::shared_ptr<QLEntry> AddEntry(journal::QLDocumentController& controller,
                                             QLBook& book, const Date& date,
                                             const std::string& rtf = "{\\rtf1 text}") {
        // Uses the book's own id counter, so each call takes that book's next entry id.
        const auto entry = book.createNewEntry();
        entry->dateOfEntry(date);
        // A fresh styled text from the controller is attached before the RTF is set, so each added
        // entry has a text record of its own holding rtf.
        entry->contents(controller.createNewStyledText());
        entry->setRTFData(rtf);
        return entry;
    }

    // Shared, so the object installed as the clock is the one tests read through mClock.
    std::shared_ptr<platform::ManualClock> mClock =
        std::make_shared<platform::ManualClock>(Date::FromFields(2026, 1, 1, 12, 0, 0));
};

// A new entry starts with no styled text and a zero date, and saving appends its record at the end
// of the file.
TEST_F(BookTest, ANewEntryOfBook7) {
    WriteFile(Record(kInfo, 102, InfoData(7, 7, 0)) + Record(kBook, 7, BookData("Seven", 0)));
    const auto controller = Open();
    const auto entry = controller->getBookByID(7)->createNewEntry();
    ASSERT_TRUE(controller->saveToFile());
    const std::string bytes = FileBytes();
    // The last 28 bytes are the new record. Its length of 24 counts the bytes after the length
    // field. Then come the tag and id 1, then 16 data bytes that begin with book id 7,
    // little-endian, and are otherwise zero.
    EXPECT_EQ(
        bytes.substr(bytes.size() - 28),
        Int32BE(24) + "NTRY" + Int32BE(1) + std::string("\x07\0\0\0", 4) + std::string(12, '\0'));
    EXPECT_EQ(entry->bookID(), 7);
    EXPECT_EQ(entry->styledTextID(), 0);
    EXPECT_EQ(entry->dateOfEntry().TotalSeconds(), 0);
}

// Book 1 is the book Create makes, and entry ids come from a counter kept per book.
TEST_F(BookTest, EntryIdsCountPerBookAndAreNeverIssuedTwice) {
    {
        const auto controller = Create();
        const auto book = controller->getBookList().at(0);
        EXPECT_EQ(book->createNewEntry()->id(), 1);
        const auto second = book->createNewEntry();
        EXPECT_EQ(second->id(), 2);
        book->deleteEntry(second);
        // Id 2 is not given back after its deletion; the counter has already moved to 3.
        EXPECT_EQ(book->createNewEntry()->id(), 3);
        book->label("Renamed");
        // Renaming the book leaves its counter alone.
        EXPECT_EQ(book->createNewEntry()->id(), 4);
        const auto other = controller->createNewBook();
        // A second book starts at 1, although book 1 has issued four ids.
        EXPECT_EQ(other->createNewEntry()->id(), 1);
        ASSERT_TRUE(controller->saveToFile());
    }
    const auto reopened = Open();
    // The counter is saved with the book. Ids 1 to 4 were issued, so the reopened book issues 5.
    EXPECT_EQ(reopened->getBookByID(1)->createNewEntry()->id(), 5);
}

// Labels are cut to 30 bytes, and a multi-byte UTF-8 character that would cross the limit is
// dropped whole. For example, 28 letters plus a 3-byte euro sign make 31 bytes, so 28 remain,
// while the 5-byte "Café" stays whole.
TEST_F(BookTest, LabelsKeepAtMost30BytesCutAtACharacter) {
    struct Case {
        std::string Given;
        std::string Kept;
    };
    const std::vector<Case> cases = {
        {"", ""},
        {"Travel", "Travel"},
        {std::string(30, 'L'), std::string(30, 'L')},
        {std::string(31, 'L'), std::string(30, 'L')},
        {std::string(28, 'a') + "\xE2\x82\xAC", std::string(28, 'a')},  // a euro sign would not fit
        {"Caf\xC3\xA9", "Caf\xC3\xA9"},
    };
    {
        const auto controller = Create();
        for (const Case& c : cases) {
            // One new book per case. Book 1 came from Create, so these take ids 2 onward, which
            // the reopen loop relies on as k + 2.
            const auto book = controller->createNewBook();
            book->label(c.Given);
            EXPECT_EQ(book->label(), c.Kept);
        }
        // Saving and reopening shows that the cut label is the one written to the file, not only
        // the one held in memory.
        ASSERT_TRUE(controller->saveToFile());
    }
    const auto reopened = Open();
    for (size_t k = 0; k < cases.size(); ++k) {
        EXPECT_EQ(reopened->getBookByID(static_cast<int64_t>(k) + 2)->label(), cases[k].Kept);
    }
}

// A look-up matches the calendar day of the date given, not its time, and returns the first
// matching entry in the book's list.
TEST_F(BookTest, FindEntryByDateMatchesTheDayAndTakesTheFirst) {
    const auto controller = Create();
    const auto book = controller->getBookList().at(0);
    EXPECT_EQ(book->findEntryByDate(Date::FromFields(2025, 3, 4)), nullptr);
    const auto morning = AddEntry(*controller, *book, Date::FromFields(2025, 3, 4, 8, 0, 0));
    const auto evening = AddEntry(*controller, *book, Date::FromFields(2025, 3, 4, 23, 59, 59));
    AddEntry(*controller, *book, Date::FromFields(2025, 3, 5, 0, 0, 0));
    // Asked at 23:00 on the 4th, both morning and evening match. Morning stands first in the list,
    // so it wins.
    EXPECT_EQ(book->findEntryByDate(Date::FromFields(2025, 3, 4, 23, 0, 0)), morning);
    // One second before the 4th begins finds nothing, so days are compared rather than a window
    // around the time.
    EXPECT_EQ(book->findEntryByDate(Date::FromFields(2025, 3, 3, 23, 59, 59)), nullptr);
    book->deleteEntry(morning);
    // With morning gone, evening is the first entry of the 4th.
    EXPECT_EQ(book->findEntryByDate(Date::FromFields(2025, 3, 4)), evening);
}

// Every road by which a book comes to know its entries, and every change to them after: the
// entry of a day is the first of that day in the book's list, whether the list was read before
// the look-up or not. The file is damaged: one day holds three entries of a book.
TEST_F(BookTest, ALookUpFollowsEveryChangeOnEveryRoadABookReadsItsEntries) {
    const auto at = [](int day, int hour, int minute = 0, int second = 0) {
        return Date::FromFields(2025, 3, day, hour, minute, second);
    };
    struct Written {
        int64_t Book;
        Date When;
        std::string Text;
    };
    // In file order.
    const std::vector<Written> written = {
        {1, at(10, 8), "a"}, {1, at(12, 12), "b"},         {1, at(10, 20), "c"},
        {1, at(11, 0), "d"}, {1, at(10, 23, 59, 59), "e"}, {2, at(10, 9), "x"},
    };
    // Book 1 holds a to e, three of them (a, c, e) on the 10th, and book 2 holds x. Entry k gets
    // record id k + 1 and styled text k + 1. With withEntryOfNoBook, an extra entry names book 9,
    // which has no book record, and a styled text 7 of its own.
    const auto writeFile = [&](bool withEntryOfNoBook) {
        std::string bytes = Record(kInfo, 102, InfoData(1, 2, 7)) +
                            Record(kBook, 1, BookData("One", 5)) +
                            Record(kBook, 2, BookData("Two", 1));
        for (size_t k = 0; k < written.size(); ++k) {
            const auto id = static_cast<int64_t>(k) + 1;
            bytes +=
                Record(kEntry, id, EntryData(written[k].Book, written[k].When.TotalSeconds(), id)) +
                Record(kStyled, id, StyledData102("{\\rtf1 " + written[k].Text + "}"));
        }
        if (withEntryOfNoBook) {
            bytes += Record(kEntry, 1, EntryData(9, at(20, 9).TotalSeconds(), 7)) +
                     Record(kStyled, 7, StyledData102("{\\rtf1 orphan}"));
        }
        WriteFile(bytes);
    };
    struct Road {
        const char* Name;
        std::function<std::unique_ptr<journal::QLDocumentController>()> Read;
    };
    const std::vector<Road> roads = {
        {"opened, looked up before anything lists the book",
         [&] {
             writeFile(false);
             return Open();
         }},
        {"opened, listed first",
         [&] {
             writeFile(false);
             auto controller = Open();
             for (const auto& book : controller->getBookList()) {
                 book->getEntryList();
             }
             return controller;
         }},
        {"opened after recovery moved an entry to a book of its own",
         [&] {
             writeFile(true);
             auto controller = Open();
             // Recovery gives the orphan entry a third book. Books 1 and 2 must still look up as
             // they do on the other roads.
             EXPECT_EQ(controller->getBookCount(), 3);
             return controller;
         }},
        {"made in this session",
         [&] {
             // Deleting the file lets Create start fresh rather than over the file that earlier
             // roads wrote.
             mFile.Delete();
             auto controller = Create();
             controller->getBookByID(1)->label("One");
             // The created book takes id 2, so the getBookByID calls below find the same two books
             // the file holds.
             controller->createNewBook()->label("Two");
             // Entries are made in file order, so the list order matches the roads that read the
             // file.
             for (const Written& entry : written) {
                 AddEntry(*controller, *controller->getBookByID(entry.Book), entry.When,
                          "{\\rtf1 " + entry.Text + "}");
             }
             return controller;
         }},
    };
    using Book = QLBook;
    struct Step {
        const char* Did;
        std::function<void(journal::QLDocumentController&, Book&)> Change;
        // Book one's entry of the 9th to the 13th, by its text; "-" for none.
        std::string Found;
    };
    // Noon is arbitrary, since a look-up matches the whole day.
    const auto firstOf = [&](Book& book, int day) { return book.findEntryByDate(at(day, 12)); };
    // Traced for book 1, days 9 to 13. At first the 10th holds a, c and e in list order, so it
    // gives a. Deleting a leaves c, and moving b to the 13th empties the 12th. Moving c late onto
    // the 11th puts it with d, and c stands before d in the list, so the 11th gives c while e
    // takes the 10th. The new n goes behind e, so deleting e leaves n. Moving c to the 9th hands
    // the 11th back to d.
    const std::vector<Step> steps = {
        {"nothing", [](auto&, Book&) {}, "- a d b -"},
        {"the first of three of a day deleted",
         [&](auto&, Book& book) { book.deleteEntry(firstOf(book, 10)); }, "- c d b -"},
        {"an entry moved a day on",
         [&](auto&, Book& book) { firstOf(book, 12)->dateOfEntry(at(13, 10)); }, "- c d - b"},
        {"an entry moved onto a day whose entry stands later in the list",
         [&](auto&, Book& book) { firstOf(book, 10)->dateOfEntry(at(11, 23, 59, 59)); },
         "- e c - b"},
        {"an entry made on a day that has one",
         [&](auto& controller, Book& book) { AddEntry(controller, book, at(10, 7), "{\\rtf1 n}"); },
         "- e c - b"},
        {"the day's first deleted", [&](auto&, Book& book) { book.deleteEntry(firstOf(book, 10)); },
         "- n c - b"},
        {"an entry's time changed within its day",
         [&](auto&, Book& book) { firstOf(book, 10)->dateOfEntry(at(10, 22)); }, "- n c - b"},
        {"an entry moved onto a day of none",
         [&](auto&, Book& book) { firstOf(book, 11)->dateOfEntry(at(9, 0)); }, "c n d - b"},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.Name);
        const auto controller = road.Read();
        const auto book = controller->getBookByID(1);
        for (const Step& step : steps) {
            // Steps build on one another: each changes the book as the previous step left it.
            step.Change(*controller, *book);
            std::string found;
            for (int day = 9; day <= 13; ++day) {
                const auto entry = firstOf(*book, day);
                found += std::string(day > 9 ? " " : "") + (entry ? entry->getText() : "-");
                // What the calendar marks the day by.
                EXPECT_EQ(book->hasEntryOn(at(day, 0)), entry != nullptr)
                    << "day " << day << " after " << step.Did;
            }
            EXPECT_EQ(found, step.Found) << "after " << step.Did;
        }
        std::string listed;
        for (const auto& entry : book->getEntryList()) {
            listed += entry->getText();
        }
        // Date changes never reorder the list. What remains is b, c, d and n, in the order read or
        // made; a and e were deleted.
        EXPECT_EQ(listed, "bcdn");
        // Book 2's x shares the 10th with book 1's entries but is found only through book 2.
        EXPECT_EQ(controller->getBookByID(2)->findEntryByDate(at(10, 0))->getText(), "x");
    }
}

// A look-up finds its day in the index at once, never walking the book: looking days up in a
// journal just opened passes over about the same slots of the index at 50 entries and at 20,000.
TEST_F(BookTest, LookingUpADayProbesTheSameSlotsInABookOfAnySize) {
    constexpr int kLookUps = 50;
    // Writes one book with an entry each day at 21:00 from 2000-01-01. It then opens the book and
    // counts the index slots passed over by kLookUps look-ups.
    const auto slotsLookedAt = [&](int entries) {
        const double first = Date::FromFields(2000, 1, 1, 21, 0, 0).TotalSeconds();
        std::string bytes =
            Record(kInfo, 102, InfoData(1, 1, 0)) + Record(kBook, 1, BookData("One", entries));
        for (int k = 0; k < entries; ++k) {
            bytes += Record(kEntry, k + 1, EntryData(1, first + k * 86400.0, 0));
        }
        WriteFile(bytes);
        const auto controller = Open();
        const auto book = controller->getBookByID(1);
        // A running count, so only the difference across these look-ups is measured.
        const int64_t before = journal::EntryDayIndex::SlotsLookedAt();
        // Days spread over the whole book.
        for (int k = 0; k < kLookUps; ++k) {
            // Spreads look-ups evenly from the first day to the last. With 50 entries day equals
            // k; with 20,000 the days run 0, 408, 816 and so on up to 19,999.
            const int day = (entries - 1) * k / (kLookUps - 1);
            // Each date is exactly an entry's time, so every look-up must hit.
            EXPECT_NE(book->findEntryByDate(Date(first + day * 86400.0)), nullptr);
        }
        return journal::EntryDayIndex::SlotsLookedAt() - before;
    };
    const int64_t few = slotsLookedAt(kLookUps);
    const int64_t many = slotsLookedAt(20000);
    // An index at most half full passes over a slot or two a look-up; one that walks the book,
    // or whose days crowd into a run of slots, passes over thousands.
    EXPECT_GE(many, kLookUps);
    // An average of four slots per look-up bounds both sizes alike, so the cost does not grow with
    // the book.
    EXPECT_LE(few, 4 * kLookUps);
    EXPECT_LE(many, 4 * kLookUps);
}

// In these cases the first date is the earlier of now and the earliest entry, and the last date is
// the later of now and the latest entry. An empty book gives now for both.
TEST_F(BookTest, FirstAndLastEntryDatesAreWeighedAgainstNow) {
    const Date now = mClock->Now();
    const Date past = Date::FromFields(2020, 6, 1, 9, 30, 0);
    const Date future = Date::FromFields(2027, 2, 2);
    {
        const auto controller = Create();
        const auto empty = controller->getBookList().at(0);
        EXPECT_EQ(empty->getFirstEntryDate(), now);
        EXPECT_EQ(empty->getLastEntryDate(), now);

        const auto futureOnly = controller->createNewBook();
        AddEntry(*controller, *futureOnly, future);
        EXPECT_EQ(futureOnly->getFirstEntryDate(), now);
        EXPECT_EQ(futureOnly->getLastEntryDate(), future);

        const auto pastOnly = controller->createNewBook();
        AddEntry(*controller, *pastOnly, past);
        EXPECT_EQ(pastOnly->getFirstEntryDate(), past);
        EXPECT_EQ(pastOnly->getLastEntryDate(), now);
        ASSERT_TRUE(controller->saveToFile());
    }
    // Never loaded before: the dates load the entries first.
    const auto reopened = Open();
    // Book 3 holds only the past entry and book 2 only the future one.
    EXPECT_EQ(reopened->getBookByID(3)->getFirstEntryDate(), past);
    EXPECT_EQ(reopened->getBookByID(2)->getLastEntryDate(), future);
}

TEST_F(BookTest, EntriesLoadInFileOrderAndOnlyTheBooksOwn) {
    std::string texts;
    for (int64_t text = 1; text <= 4; ++text) {
        texts += Record(kStyled, text, StyledData102("{\\rtf1 x}"));
    }
    // File order is book 1's id 3, book 2's id 1, book 1's id 1, then book 1's id 2. Book 1's
    // entries are dated 300, 100 and 200.
    WriteFile(Record(kInfo, 102, InfoData(1, 2, 4)) + Record(kBook, 1, BookData("One", 3)) +
              Record(kBook, 2, BookData("Two", 1)) + Record(kEntry, 3, EntryData(1, 300, 1)) +
              Record(kEntry, 1, EntryData(2, 100, 2)) + Record(kEntry, 1, EntryData(1, 100, 3)) +
              Record(kEntry, 2, EntryData(1, 200, 4)) + texts);
    const auto controller = Open();
    // The count spans every book.
    EXPECT_EQ(controller->getEntriesCount(), 4);
    std::vector<double> dates;
    for (const auto& entry : controller->getBookByID(1)->getEntryList()) {
        dates.push_back(entry->dateOfEntry().TotalSeconds());
    }
    // Neither id nor date sorts the list, and book 2's entry, though it shares id 1, stays with
    // book 2.
    EXPECT_EQ(dates, (std::vector<double>{300, 100, 200}));
    EXPECT_EQ(controller->getBookByID(2)->getEntryList().size(), 1u);
}

TEST_F(BookTest, CreatingAnEntryFirstLoadsTheBooksEntries) {
    {
        const auto controller = Create();
        AddEntry(*controller, *controller->getBookByID(1), Date::FromFields(2025, 1, 1));
        ASSERT_TRUE(controller->saveToFile());
    }
    const auto controller = Open();
    const auto book = controller->getBookByID(1);
    // The book's entries have not been read yet. Creating one reads them first, so the saved entry
    // comes first and the new one is appended behind it.
    const auto added = book->createNewEntry();
    const auto& entries = book->getEntryList();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries.back(), added);
    EXPECT_EQ(entries.front()->dateOfEntry(), Date::FromFields(2025, 1, 1));
}

TEST_F(BookTest, ANewEntryReusesAFree16ByteRecordElseGoesWhereItFits) {
    WriteFile(Record(kInfo, 102, InfoData(1, 1, 0)) + Record(kBook, 1, BookData("One", 0)) +
              FreeRecord(20) + FreeRecord(16));
    // The book record at 58 is 51 bytes and ends at 109. The 20-byte free record there takes 12
    // header bytes plus 20, so the 16-byte free record starts at 141.
    const std::size_t freeAt = 109 + 32;
    {
        const auto controller = Open();
        controller->getBookByID(1)->createNewEntry();
        controller->getBookByID(1)->createNewEntry();
        ASSERT_TRUE(controller->saveToFile());
    }
    // The book, its counter changed, moved to the end, ahead of the second entry, for which
    // the 20-byte record was too small; its old place and that record are free records side by
    // side, for the next save to merge.
    const std::string bytes = FileBytes();
    // The book's old place is now a free record: length 47 kept, type 0, id -1.
    EXPECT_EQ(bytes.substr(58, 12), Int32BE(47) + Int32BE(0) + Int32BE(-1));
    // The 20-byte free record is untouched. Its length of 28 counts the bytes after the length
    // field.
    EXPECT_EQ(bytes.substr(109, 12), Int32BE(28) + Int32BE(0) + Int32BE(-1));
    // The first entry, 28 bytes, fills the 16-data-byte free record exactly. The book then follows
    // at 169, and the second entry at 220 ends the file at 248.
    EXPECT_EQ(bytes.substr(freeAt, 12), Int32BE(24) + "NTRY" + Int32BE(1));
    EXPECT_EQ(bytes.substr(freeAt + 28, 12), Int32BE(47) + "BOOK" + Int32BE(1));
    EXPECT_EQ(bytes.substr(freeAt + 79, 12), Int32BE(24) + "NTRY" + Int32BE(2));
    EXPECT_EQ(bytes.size(), freeAt + 107);
}

// Seven records: three entries, the book, and three styled texts.
TEST_F(BookTest, DeletingABookWithThreeEntriesRewritesSevenRecordsInOneSave) {
    {
        const auto controller = Create();
        const auto book = controller->createNewBook();
        book->label("Doomed");
        for (int day = 1; day <= 3; ++day) {
            AddEntry(*controller, *book, Date::FromFields(2025, 1, day));
        }
        // Behind the book's records, so that they are not cut off the end of the file.
        AddEntry(*controller, *controller->getBookByID(1), Date::FromFields(2025, 1, 4));
        ASSERT_TRUE(controller->saveToFile());
    }
    const std::string before = FileBytes();
    const auto controller = Open();
    const auto book = controller->getBookByID(2);  // its entries not loaded yet
    std::vector<int64_t> writes;
    {
        const WriteRecordingFileSystem disk;
        EXPECT_TRUE(controller->deleteBook(book));
        // Copied out while disk is alive, since its streams hold references into its vector.
        writes = disk.Writes();
    }
    const std::string after = FileBytes();
    // Freeing rewrites records in place, so the file keeps its size.
    ASSERT_EQ(after.size(), before.size());

    // The entries are freed first, then the book, then the texts; the data bytes of every
    // record stay, and no other record is freed. The save then merges the free records side by
    // side, those it freed among them: the headers a merge took in are zeroed, within the free
    // record that took them in.
    const std::vector<FileRecord> records = Records(before);
    // Offset of the first record in the old file with this type and id, or -1.
    const auto place = [&](int64_t type, int64_t id) {
        // The book's entries lie before Personal's, whose ids they share.
        const auto first = std::find_if(records.begin(), records.end(), [&](const auto& record) {
            return record.Type == type && record.ID == id;
        });
        return first == records.end() ? -1 : first->Position;
    };
    std::vector<int64_t> freed;
    for (int64_t entry = 1; entry <= 3; ++entry) {
        freed.push_back(place(kEntry, entry));
    }
    freed.push_back(place(kBook, 2));
    for (int64_t text = 1; text <= 3; ++text) {
        freed.push_back(place(kStyled, text));
    }
    // Guards the slice of seven below.
    ASSERT_GE(writes.size(), freed.size());
    // The first seven writes go to the freed records' own offsets, in this order.
    EXPECT_EQ(std::vector<int64_t>(writes.begin(), writes.begin() + 7), freed);
    const std::vector<FileRecord> left = Records(after);
    // The record of after that holds position, from its header on.
    const auto holding = [&](int64_t position) {
        // upper_bound finds the first record starting after position, and the one before it holds
        // position. This needs left in file order and position not before the first record.
        return *std::prev(std::upper_bound(
            left.begin(), left.end(), position,
            [](int64_t at, const FileRecord& record) { return at < record.Position; }));
    };
    for (const FileRecord& record : records) {
        const bool isFreed = std::find(freed.begin(), freed.end(), record.Position) != freed.end();
        const auto at = static_cast<size_t>(record.Position);
        const FileRecord now = holding(record.Position);
        // Records that held data before are now free with id -1 exactly when they were freed.
        if (record.Type != 0) {
            EXPECT_EQ(now.Type == 0 && now.ID == -1, isFreed) << "record at " << record.Position;
        }
        // A record whose offset now lies inside an earlier record was taken in by a merge, so its
        // old header must read as 12 zero bytes.
        if (now.Position != record.Position) {
            EXPECT_EQ(after.substr(at, 12), std::string(12, '\0')) << "taken in at " << at;
        }
        // This holds whether the record was freed, merged or kept.
        EXPECT_EQ(after.substr(at + 12, record.Data.size()), record.Data) << "the data bytes stay";
    }
    EXPECT_EQ(controller->getBookCount(), 1);
    // Book 1 stays the last used once book 2 is gone.
    EXPECT_EQ(controller->getLastBookUsed(), 1);
    EXPECT_EQ(book->getEntryList().size(), 0u);
    // The deleted book object the test still holds is emptied, and its id set to -1.
    EXPECT_EQ(book->id(), -1);
}

TEST_F(BookTest, DeletingABookKeepsTheLastUsedBook) {
    const auto controller = Create();
    const auto book = controller->createNewBook();
    controller->setLastUsedBook(book);
    controller->deleteBook(book);
    // The last-used id stays 2 although book 2 no longer exists. Deleting the same book again
    // throws as an unknown book.
    EXPECT_EQ(controller->getLastBookUsed(), 2);
    EXPECT_THROW(controller->deleteBook(book), platform::KeyNotFoundException);
}

TEST_F(BookTest, DeletingAnEntryNotInTheBookChangesNothing) {
    const auto controller = Create();
    const auto entry = AddEntry(*controller, *controller->createNewBook(), Date(86400));
    ASSERT_TRUE(controller->saveToFile());
    const std::string before = FileBytes();
    // The entry belongs to book 2, so book 1 refuses it and neither the file bytes nor book 2's
    // list change.
    EXPECT_THROW(controller->getBookByID(1)->deleteEntry(entry), platform::OutOfBoundsException);
    EXPECT_EQ(FileBytes(), before);
    EXPECT_EQ(controller->getBookByID(2)->getEntryList().size(), 1u);
}

TEST_F(BookTest, AShortBookBlockIsBroughtTo39BytesAndMovedAtTheNextSave) {
    // Cut to 35 data bytes, the block has length 43. Its label and counter still read back.
    WriteFile(Record(kInfo, 102, InfoData(1, 1, 0)) +
              Record(kBook, 1, BookData("Short", 0).substr(0, 35)));
    {
        const auto controller = Open();
        EXPECT_EQ(controller->getBookByID(1)->label(), "Short");
        EXPECT_EQ(controller->getBookByID(1)->createNewEntry()->id(), 1);
        ASSERT_TRUE(controller->saveToFile());
    }
    const std::string bytes = FileBytes();
    // The short block's place becomes a free record of the same length, 43, or 47 bytes in all.
    EXPECT_EQ(bytes.substr(58, 12), Int32BE(43) + Int32BE(0) + Int32BE(-1));
    // The full block follows at 105, with length 47 for 39 data bytes.
    EXPECT_EQ(bytes.substr(58 + 47, 12), Int32BE(47) + "BOOK" + Int32BE(1));
    EXPECT_EQ(Open()->getBookByID(1)->label(), "Short");
}

TEST_F(BookTest, TwoBookBlocksWithOneIdGiveOneBookBoundToTheLater) {
    WriteFile(Record(kInfo, 102, InfoData(1, 1, 0)) + Record(kBook, 1, BookData("Earlier", 0)) +
              Record(kBook, 1, BookData("Later", 0)));
    const auto controller = Open();
    EXPECT_EQ(controller->getBookCount(), 1);
    // The later record is the one read. The next book id is one past the shared id 1.
    EXPECT_EQ(controller->getBookByID(1)->label(), "Later");
    EXPECT_EQ(controller->getNextBookID(), 2);
}

TEST_F(BookTest, ADocumentWithoutBooksOpens) {
    WriteFile(Record(kInfo, 102, InfoData(4, 4, 0)));
    const auto controller = Open();
    EXPECT_TRUE(controller->getBookList().empty());
    // The last-used id is kept as read, though there is no book 4.
    EXPECT_EQ(controller->getLastBookUsed(), 4);
    EXPECT_THROW(controller->getBookByID(4), platform::KeyNotFoundException);
}

TEST_F(BookTest, ADamagedCounterNeverHandsOutAnIdInUse) {
    // Counters of 0 while book 1, book 2 and styled text 1 exist.
    WriteFile(Record(kInfo, 102, InfoData(1, 0, 0)) + Record(kBook, 1, BookData("One", 0)) +
              Record(kBook, 2, BookData("Two", 0)) + Record(kEntry, 1, EntryData(1, 0, 1)) +
              Record(kStyled, 1, StyledData102("{\\rtf1 kept}")));
    const auto controller = Open();
    const auto book = controller->createNewBook();
    // Ids are raised past those in use: book 3 rather than 1, and styled text 2 rather than 1.
    EXPECT_EQ(book->id(), 3);
    EXPECT_EQ(controller->getBookCount(), 3);
    EXPECT_EQ(controller->createNewStyledText()->id(), 2);
    EXPECT_EQ(controller->getBookByID(1)->getEntryList().at(0)->getText(), "kept");
}

TEST_F(BookTest, ANewBookReusesAFree39ByteRecordAndOtherBlocksTheFirstThatFits) {
    // Layout: information record 0 to 58, book 58 to 109, free 39-byte record 109 to 160, free
    // 100-byte record 160 to 272.
    WriteFile(Record(kInfo, 102, InfoData(1, 1, 0)) + Record(kBook, 1, BookData("One", 0)) +
              FreeRecord(39) + FreeRecord(100));
    {
        const auto controller = Open();
        controller->createNewBook()->label("Two");
        const auto text = controller->createNewStyledText();
        text->setRTFData(std::string(75, 'x'));  // 100 bytes of Base64
        ASSERT_TRUE(controller->saveToFile());
    }
    // The information block, its counters changed, took the first free record large enough
    // and left the rest as a free record; the styled text no longer fitted there.
    const std::string bytes = FileBytes();
    // The information record moved out, and its old place at 0 is free with length 54.
    EXPECT_EQ(bytes.substr(0, 12), Int32BE(54) + Int32BE(0) + Int32BE(-1));
    // The new book, 51 bytes, exactly fills the 39-data-byte free record.
    EXPECT_EQ(bytes.substr(109, 12), Int32BE(47) + "BOOK" + Int32BE(2));
    // The 58-byte information record took the first free place large enough, at 160.
    EXPECT_EQ(bytes.substr(160, 12), Int32BE(54) + "Qlry" + Int32BE(102));
    // The remaining 112 - 58 = 54 bytes at 218 form a free record of length 50.
    EXPECT_EQ(bytes.substr(218, 12), Int32BE(50) + Int32BE(0) + Int32BE(-1));
    // With a record length of 108, or 112 bytes, the styled text is too big for the 54 left, so it
    // goes at the end, at 272.
    EXPECT_EQ(bytes.substr(272, 12), Int32BE(108) + "Styl" + Int32BE(1));
}

// An entry whose book is not in the file (a save cut short, or damage) names the book's id: no
// new book is given it, so none takes in entries it never had.
TEST_F(BookTest, ABookIDThatAnEntryNamesIsNeverGivenToANewBook) {
    // Book 5 has no record; only this entry names it.
    WriteFile(Document(102, {{5, 86400, 1, StyledData102("{\\rtf1 left behind}")}}));
    const auto controller = Open();
    for (int k = 0; k < 6; ++k) {
        const auto book = controller->createNewBook();
        EXPECT_NE(book->id(), 5);
        // No new book takes id 5, and none shows the orphan entry.
        EXPECT_TRUE(book->getEntryList().empty()) << "book " << book->id();
    }
}

}  // namespace
