// Opening journals that were damaged on the disk: one byte flipped in a record's length, type or
// id, or the file cut off at many places. Nothing crashes; a document is opened, or refused with
// a message and left as it is. What could not be read is never written over unsaid: a copy of
// the document, byte for byte, is kept beside it first and named in one message. Every book and
// entry that the damage did not hit reads as it was, also after the next save; the entries of a
// book that was hit are found in a book made for them.
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "JournalFixture.h"
#include "platform/values/Date.h"

namespace {

using journal::QLDocumentController;
using platform::Date;

Date Day(int day) {
    return Date::FromFields(2026, 3, day, 21, 0, 0);
}

std::string FromHex(std::string_view hex) {
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    }
    return bytes;
}

class DamagedFileTest : public JournalFixture {
protected:
    struct Entry {
        int64_t Book;
        int Day;
        std::string Text;
    };
    // What a damage may cost: books and entries it hit, and whether the document may not open.
    // A book whose header alone was hit is read all the same, with its name and entries.
    struct Hit {
        std::set<int64_t> Books;
        std::set<std::pair<int64_t, int>> Entries;
        bool Information = false;
        bool BooksRead = false;
    };

    // Two books and their entries, saved more than once, so that the file holds moved blocks
    // and free records too.
    void MakeJournal() {
        const auto controller = Create();
        controller->createNewBook()->label("Work");
        for (const Entry& entry : mEntries) {
            const auto added = controller->getBookByID(entry.Book)->createNewEntry();
            added->dateOfEntry(Day(entry.Day));
            added->contents(controller->createNewStyledText());
            added->setRTFData(entry.Text + " first draft, longer than the text that stays");
        }
        ASSERT_TRUE(controller->saveToFile());
        for (const Entry& entry : mEntries) {
            controller->getBookByID(entry.Book)
                ->findEntryByDate(Day(entry.Day))
                ->setRTFData(entry.Text);
        }
        ASSERT_TRUE(controller->saveToFile());
        mOriginal = FileBytes();
    }

    // The books and entries a damaged record stands for.
    Hit HitBy(const FileRecord& record, const std::string& bytes) const {
        Hit hit;
        const auto entryOf = [&](int64_t styledTextID) {
            for (const FileRecord& other : Records(bytes)) {
                if (other.Type == kEntry && ReadInt32LE(other.Data, 12) == styledTextID) {
                    hit.Entries.insert(EntryAt(other));
                }
            }
        };
        if (record.Type == kInfo) {
            hit.Information = true;
        } else if (record.Type == kBook) {
            hit.Books.insert(record.ID);
        } else if (record.Type == kEntry) {
            hit.Entries.insert(EntryAt(record));
        } else if (record.Type == kStyled) {
            entryOf(record.ID);
        }
        return hit;
    }

    std::pair<int64_t, int> EntryAt(const FileRecord& record) const {
        for (const Entry& entry : mEntries) {
            if (DoubleLE(Day(entry.Day).TotalSeconds()) == record.Data.substr(4, 8) &&
                entry.Book == ReadInt32LE(record.Data, 0)) {
                return {entry.Book, entry.Day};
            }
        }
        return {0, 0};
    }

    platform::FolderItem Copy(const std::string& of = "damaged") const {
        return mFolder.Child("Quillory Database (" + of + " copy)");
    }

    // Opens the damaged bytes and checks what the damage may cost; copied tells whether a copy
    // of the document must have been kept, where that is certain.
    void Check(const std::string& damaged, const Hit& hit, std::optional<bool> copied) {
        WriteFile(damaged);
        Copy().Delete();
        mPresenter.Clear();
        {
            QLDocumentController controller;
            if (!controller.openFile(mFile)) {
                EXPECT_TRUE(hit.Information) << "refused with nothing of its own hit";
                EXPECT_FALSE(Messages().empty());
                EXPECT_EQ(FileBytes().substr(0, damaged.size()), damaged)
                    << "a refusal writes nothing";
                return;
            }
            if (copied) {
                EXPECT_EQ(Copy().Exists(), *copied) << testing::PrintToString(Messages());
            }
            if (Copy().Exists()) {
                EXPECT_EQ(testing_support::TemporaryFolder::ReadBytes(Copy()), damaged);
                ASSERT_EQ(Messages().size(), 1u);
                EXPECT_NE(Messages()[0].find(Copy().NativePath()), std::string::npos);
            } else {
                EXPECT_TRUE(Messages().empty());
            }
            ExpectUnhit(controller, hit);
        }
        if (Copy().Exists()) {
            // Opening wrote over what it could not read, so it tells of it only once.
            Records(FileBytes());
            mPresenter.Clear();
            QLDocumentController again;
            ASSERT_TRUE(again.openFile(mFile));
            EXPECT_TRUE(Messages().empty());
        }
        {
            QLDocumentController controller;
            ASSERT_TRUE(controller.openFile(mFile));
            // The next save works, and reads back whole.
            const auto books = controller.getBookList();
            const auto book = books.empty() ? controller.createNewBook() : books.front();
            const auto added = book->createNewEntry();
            added->dateOfEntry(Day(28));
            added->contents(controller.createNewStyledText());
            added->setRTFData("{\\rtf1 after}");
            ASSERT_TRUE(controller.saveToFile());
        }
        Records(FileBytes());
        mPresenter.Clear();
        QLDocumentController reopened;
        ASSERT_TRUE(reopened.openFile(mFile));
        EXPECT_TRUE(Messages().empty()) << "the damage is told once";
        ExpectUnhit(reopened, hit);
    }

    void ExpectUnhit(QLDocumentController& controller, const Hit& hit) const {
        const std::map<int64_t, std::string> labels = {{1, "Personal"}, {2, "Work"}};
        for (const auto& [id, label] : labels) {
            if (hit.Books.count(id) == 0 || hit.BooksRead) {
                EXPECT_EQ(controller.getBookByID(id)->label(), label);
            }
        }
        std::shared_ptr<journal::QLBook> recovered;
        for (const auto& book : controller.getBookList()) {
            if (book->label() == "Recovered entries") {
                recovered = book;
            }
        }
        for (const Entry& entry : mEntries) {
            if (hit.Entries.count({entry.Book, entry.Day}) > 0) {
                continue;
            }
            SCOPED_TRACE(entry.Text);
            // The entries of a book that could not be read are kept in a book made for them.
            const auto book = hit.Books.count(entry.Book) > 0 && !hit.BooksRead
                                  ? recovered
                                  : controller.getBookByID(entry.Book);
            ASSERT_NE(book, nullptr) << "no book holds the entries of a book that was hit";
            const auto found = book->findEntryByDate(Day(entry.Day));
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(found->contents_old()->getRTFData(), entry.Text);
        }
    }

    const std::vector<Entry> mEntries = {
        {1, 1, "{\\rtf1 The first of March.}"}, {1, 2, "{\\rtf1 Snow, then rain.}"},
        {1, 3, "{\\rtf1 A letter from Ada.}"},  {1, 4, "{\\rtf1 Bread and soup.}"},
        {2, 1, "{\\rtf1 The budget meeting.}"}, {2, 2, "{\\rtf1 Notes for the talk.}"},
    };
    std::string mOriginal;
};

TEST_F(DamagedFileTest, AFlippedByteInALengthTypeOrIdCostsAtMostWhatItHit) {
    MakeJournal();
    int cases = 0;
    struct Flip {
        const char* Field;
        int Offset;  // in the record
        int Mask;
    };
    // Each byte of the length both ways; the most and the least significant byte of the type
    // and of the id.
    std::vector<Flip> flips;
    for (int offset = 0; offset < 4; ++offset) {
        flips.push_back({"length", offset, 0x80});
        flips.push_back({"length", offset, 0x01});
    }
    for (const auto& [field, at] : {std::pair{"type", 4}, std::pair{"id", 8}}) {
        flips.push_back({field, at, 0x80});
        flips.push_back({field, at + 3, 0x01});
    }
    for (const FileRecord& record : Records(mOriginal)) {
        for (const Flip& flip : flips) {
            SCOPED_TRACE(std::string(flip.Field) + ", byte " + std::to_string(flip.Offset) + " ^ " +
                         std::to_string(flip.Mask) + ", of the record at " +
                         std::to_string(record.Position));
            std::string damaged = mOriginal;
            auto& byte = damaged[static_cast<size_t>(record.Position + flip.Offset)];
            byte = static_cast<char>(byte ^ flip.Mask);
            Hit hit = HitBy(record, mOriginal);
            hit.BooksRead = true;
            // Every length that leads nowhere is damage; so is a type nobody writes, the
            // header of the information block or of a book, whose entries are gathered
            // elsewhere, and a text's id, which leaves its entry without it. Only an entry's id
            // names nothing else. A free record's length may lead into its own zeros, which
            // read as records too short for a type and an id up to the record behind them:
            // nothing is lost, and then nothing is told.
            std::optional<bool> copied = !(flip.Offset >= 8 && record.Type == kEntry);
            if (flip.Offset < 4 && record.Type == 0 && record.ID == -1) {
                copied.reset();
            }
            if (flip.Offset >= 8 && record.Type == kStyled) {
                // An id made equal to another styled text's leaves two texts under it and an
                // entry without one: both texts are kept, but which of them the other entry
                // shows cannot be told, so it may cost both entries.
                const auto id = static_cast<int32_t>(
                    static_cast<uint32_t>(record.ID) ^
                    (static_cast<uint32_t>(flip.Mask) << (8 * (11 - flip.Offset))));
                for (const FileRecord& other : Records(mOriginal)) {
                    if (other.Type == kStyled && other.ID == id) {
                        const Hit also = HitBy(other, mOriginal);
                        hit.Entries.insert(also.Entries.begin(), also.Entries.end());
                    }
                }
            }
            Check(damaged, hit, copied);
            ++cases;
        }
    }
    std::printf("%d flipped bytes\n", cases);
}

TEST_F(DamagedFileTest, AFileCutOffKeepsEveryRecordBeforeTheCut) {
    MakeJournal();
    const auto records = Records(mOriginal);
    int cases = 0;
    for (size_t length = 1; length < mOriginal.size(); length += 13) {
        SCOPED_TRACE("cut at " + std::to_string(length));
        Hit hit;
        bool copied = false;
        for (const FileRecord& record : records) {
            const auto end = static_cast<size_t>(record.Position) + 12 + record.Data.size();
            if (end <= length) {
                continue;
            }
            const Hit lost = HitBy(record, mOriginal);
            hit.Books.insert(lost.Books.begin(), lost.Books.end());
            hit.Entries.insert(lost.Entries.begin(), lost.Entries.end());
            hit.Information = hit.Information || lost.Information;
            // A free record cut off is what an append cut short leaves, nothing was lost; so
            // may be a record of which only the length is left.
            copied = copied || (static_cast<size_t>(record.Position) + 4 < length &&
                                !(record.Type == 0 && record.ID == -1));
        }
        // The information block cut off is told, and so is a book whose entries were not, an
        // entry whose text was, and a text whose entry was.
        copied = copied || hit.Information;
        const auto survives = [&](const FileRecord& record) {
            return static_cast<size_t>(record.Position) + 12 + record.Data.size() <= length;
        };
        for (const FileRecord& entry : records) {
            for (const FileRecord& text : records) {
                if (entry.Type == kEntry && text.Type == kStyled &&
                    ReadInt32LE(entry.Data, 12) == text.ID && survives(entry) != survives(text)) {
                    copied = true;
                }
            }
        }
        for (const Entry& entry : mEntries) {
            copied = copied || (hit.Books.count(entry.Book) > 0 &&
                                hit.Entries.count({entry.Book, entry.Day}) == 0);
        }
        Check(mOriginal.substr(0, length), hit, copied);
        ++cases;
    }
    std::printf("%d cuts\n", cases);
}

// A book whose header was hit keeps its name and its entries, its label being whole; a book that
// is gone leaves its entries in the file: they are gathered in a book made for them. The message
// names the book where it can, never by an id.
TEST_F(DamagedFileTest, EntriesOfABookThatCannotBeReadGoToABookMadeForThem) {
    const std::string info = Record(kInfo, 102, InfoData(2, 2, 4));
    const std::string personal = Record(kBook, 1, BookData("Personal", 1));
    const std::string work = Record(kBook, 2, BookData("Work", 2));
    std::string entries;
    const std::vector<Entry> written = {{1, 1, "{\\rtf1 one}"},
                                        {2, 2, "{\\rtf1 two}"},
                                        {2, 3, "{\\rtf1 three}"},
                                        {9, 4, "{\\rtf1 four}"}};
    for (size_t k = 0; k < written.size(); ++k) {
        const auto text = static_cast<int64_t>(k + 1);
        entries += Record(kEntry, 1,
                          EntryData(written[k].Book, Day(written[k].Day).TotalSeconds(), text)) +
                   Record(kStyled, text, StyledData102(written[k].Text));
    }
    // The last entry's book is 9 only in the rows that say so.
    const auto without9 = [&] {
        std::string bytes;
        for (size_t k = 0; k + 1 < written.size(); ++k) {
            const auto text = static_cast<int64_t>(k + 1);
            bytes += Record(kEntry, 1,
                            EntryData(written[k].Book, Day(written[k].Day).TotalSeconds(), text)) +
                     Record(kStyled, text, StyledData102(written[k].Text));
        }
        return bytes;
    }();
    const auto hit = [&](size_t at, int mask) {
        std::string bytes = work;
        bytes[at] = static_cast<char>(bytes[at] ^ mask);
        return bytes;
    };
    struct Case {
        const char* Name;
        std::string Bytes;
        std::string Told;
        std::set<int> Recovered;  // days
    };
    const std::string readAllTheSame =
        "The record of the book \"Work\" was damaged; the book was read all the same.";
    const std::vector<Case> cases = {
        {"its type hit", info + personal + hit(4, 0x80) + without9, readAllTheSame, {}},
        {"its id hit", info + personal + hit(8, 0x80) + without9, readAllTheSame, {}},
        {"its length hit", info + personal + hit(0, 0x80) + without9, readAllTheSame, {}},
        {"gone",
         info + personal + FreeRecord(BookData("", 0).size()) + without9,
         "A book could not be read; its 2 entries are in the new book \"Recovered entries\".",
         {2, 3}},
        {"one never there",
         info + personal + work + entries,
         "A book could not be read; its entry is in the new book \"Recovered entries\".",
         {4}},
        {"two of them",
         info + personal + FreeRecord(BookData("", 0).size()) + entries,
         "2 books could not be read; their 3 entries are in the new book \"Recovered entries\".",
         {2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteFile(c.Bytes);
        Copy().Delete();
        mPresenter.Clear();
        for (const bool again : {false, true}) {
            const auto controller = Open();
            if (!again) {
                ASSERT_TRUE(Copy().Exists());
                EXPECT_EQ(testing_support::TemporaryFolder::ReadBytes(Copy()), c.Bytes);
                EXPECT_EQ(Messages(),
                          std::vector<std::string>{
                              c.Told + " A copy of the document as it was is kept as \"" +
                              Copy().NativePath() +
                              "\". The help topic \"When a journal does not open\" tells what "
                              "to do."});
                mPresenter.Clear();
            } else {
                EXPECT_TRUE(Messages().empty()) << "told once";
            }
            std::map<std::string, std::shared_ptr<journal::QLBook>> books;
            for (const auto& book : controller->getBookList()) {
                ASSERT_TRUE(books.emplace(book->label(), book).second) << "one book of each name";
            }
            // Every entry of the file is in some book.
            int64_t listed = 0;
            for (const auto& book : controller->getBookList()) {
                listed += static_cast<int64_t>(book->getEntryList().size());
            }
            EXPECT_EQ(controller->getEntriesCount(), listed);
            for (const Entry& e : written) {
                const bool recovered = c.Recovered.count(e.Day) > 0;
                const std::string label = recovered     ? "Recovered entries"
                                          : e.Book == 1 ? "Personal"
                                                        : "Work";
                if (!recovered && e.Book == 9) {
                    continue;
                }
                ASSERT_EQ(books.count(label), 1u) << label;
                const auto found = books.at(label)->findEntryByDate(Day(e.Day));
                ASSERT_NE(found, nullptr) << label << " " << e.Day;
                EXPECT_EQ(found->contents_old()->getRTFData(), e.Text);
            }
            EXPECT_EQ(books.count("Recovered entries"), c.Recovered.empty() ? 0u : 1u);
            EXPECT_EQ(controller->getLastBookUsed(),
                      c.Recovered.count(2) > 0 ? books.at("Recovered entries")->id() : 2);
        }
    }
}

// The information block's header, byte by byte: each with its top bit flipped, and set to 0; and
// the block gone. The journal opens, a copy is kept, and the counters stand above every id in use
// (a text named by an entry too), so that no id is issued twice. Where the header alone was hit,
// the data is the document's, its password among it; where the block is gone, so is the
// password, and the person is told.
TEST_F(DamagedFileTest, AnInformationBlockWhoseHeaderWasHitIsMadeAgain) {
    const std::string info = Record(kInfo, 102, InfoData(5, 1, 2, "secret"));
    const std::string rest =
        Record(kBook, 1, BookData("Personal", 1)) + Record(kBook, 5, BookData("Work", 1)) +
        Record(kEntry, 1, EntryData(1, Day(1).TotalSeconds(), 3)) +
        Record(kStyled, 3, StyledData102("{\\rtf1 one}")) +
        Record(kEntry, 1, EntryData(5, Day(2).TotalSeconds(), 7)) +
        Record(kStyled, 7, StyledData102("{\\rtf1 two}")) +
        // This entry's text is gone: the entry is kept, with an empty text of its own, and the
        // id its text had stays taken.
        Record(kEntry, 2, EntryData(5, Day(3).TotalSeconds(), 12)) + FreeRecord(20);
    struct Case {
        std::string Name;
        std::string Bytes;
        bool DataKept;
    };
    std::vector<Case> cases = {{"gone", FreeRecord(info.size() - 12) + rest, false}};
    for (size_t at = 0; at < 12; ++at) {
        for (const bool zero : {false, true}) {
            std::string damaged = info + rest;
            const char before = damaged[at];
            damaged[at] = zero ? '\0' : static_cast<char>(before ^ 0x80);
            if (damaged[at] != before) {
                cases.push_back({"byte " + std::to_string(at) + (zero ? " set to 0" : " flipped"),
                                 damaged, true});
            }
        }
    }
    ASSERT_EQ(cases.size(), 19u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string password = c.DataKept ? "secret" : "";
        WriteFile(c.Bytes);
        Copy().Delete();
        mPresenter.Clear();
        {
            const auto controller = Open();
            ASSERT_TRUE(Copy().Exists());
            EXPECT_EQ(testing_support::TemporaryFolder::ReadBytes(Copy()), c.Bytes);
            ASSERT_EQ(Messages().size(), 1u);
            EXPECT_NE(Messages()[0].find(Copy().NativePath()), std::string::npos);
            EXPECT_EQ(
                Messages()[0].find("if it had a password, it has none now") != std::string::npos,
                !c.DataKept)
                << Messages()[0];
            EXPECT_EQ(controller->password(), password);
            EXPECT_EQ(controller->getBookByID(1)->getEntryList().at(0)->getText(), "one");
            EXPECT_EQ(controller->getBookByID(5)->getEntryList().at(0)->getText(), "two");
            EXPECT_EQ(controller->getEntriesCount(), 3);
            EXPECT_EQ(controller->getBookByID(5)->getEntryList().at(1)->getText(), "");
            EXPECT_EQ(controller->getLastBookUsed(), c.DataKept ? 5 : 1);
        }
        mPresenter.Clear();
        const auto reopened = Open();
        EXPECT_TRUE(Messages().empty()) << "told once";
        EXPECT_EQ(reopened->password(), password);
        EXPECT_EQ(reopened->getNextBookID(), 6);
        EXPECT_EQ(reopened->getNextStyledTextID(), 14);
    }
}

// A length hit so that it lands exactly on a later record, swallowing the records between: a
// book's, an entry's or the information record's, whose records always have one size, or a
// text's, whose data holds no header's bytes. The record hit is the damage; every record it
// swallowed is read, and still there after the next save; a book or the settings hit are read all
// the same, a book with its name, the settings with the password.
TEST_F(DamagedFileTest, ALengthThatLandsOnALaterRecordSwallowsNothing) {
    const std::string info = Record(kInfo, 102, InfoData(2, 2, 2, "secret"));
    const std::string personal = Record(kBook, 1, BookData("Personal", 1));
    const std::string text1 = Record(kStyled, 1, StyledData102("{\\rtf1 one}"));
    const std::string entry1 = Record(kEntry, 1, EntryData(1, Day(1).TotalSeconds(), 1));
    const std::string work = Record(kBook, 2, BookData("Work", 1));
    const std::string entry2 = Record(kEntry, 1, EntryData(2, Day(2).TotalSeconds(), 2));
    const std::string text2 = Record(kStyled, 2, StyledData102("{\\rtf1 two}"));
    // The record's length made to claim the ones after it too.
    const auto swallowing = [](std::string record, const std::string& swallowed) {
        return Int32BE(static_cast<int64_t>(record.size() + swallowed.size()) - 4) +
               record.substr(4);
    };
    struct Case {
        const char* Name;
        std::string Bytes;
        std::vector<std::string> Labels;  // of the books that must be read
        bool TextOneHit = false;          // its words are lost, its entry kept
    };
    const std::vector<Case> cases = {
        {"a book's, over a text",
         info + swallowing(personal, text1) + text1 + entry1 + work + entry2 + text2,
         {"Personal", "Work"}},
        {"a book's, over a book",
         info + text1 + entry1 + swallowing(personal, work) + work + entry2 + text2,
         {"Personal", "Work"}},
        {"a book's, over a book and an entry",
         info + personal + text1 + entry1 + swallowing(work, work + entry2) + work + entry2 + text2,
         {"Personal", "Work"}},
        {"the information record's, over a book",
         swallowing(info, personal) + personal + text1 + entry1 + work + entry2 + text2,
         {"Personal", "Work"}},
        {"an entry's, over a book",
         info + personal + text1 + swallowing(entry1, work) + work + entry2 + text2,
         {"Personal", "Work"}},
        {"a text's, over an entry and a book",
         info + personal + swallowing(text1, entry1 + work) + entry1 + work + entry2 + text2,
         {"Personal", "Work"},
         true},
    };
    const auto texts = [](QLDocumentController& controller) {
        std::set<std::string> found;
        for (const auto& book : controller.getBookList()) {
            for (const auto& entry : book->getEntryList()) {
                found.insert(entry->getText());
            }
        }
        return found;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteFile(c.Bytes);
        Copy().Delete();
        mPresenter.Clear();
        {
            const auto controller = Open();
            ASSERT_EQ(Messages().size(), 1u) << "the damage is told";
            EXPECT_NE(Messages()[0].find(Copy().NativePath()), std::string::npos) << Messages()[0];
            EXPECT_EQ(testing_support::TemporaryFolder::ReadBytes(Copy()), c.Bytes);
            EXPECT_EQ(texts(*controller).count("two"), 1u);
            EXPECT_EQ(texts(*controller).count("one"), c.TextOneHit ? 0u : 1u);
            const auto entry = controller->getBookList().front()->createNewEntry();
            entry->dateOfEntry(Day(9));
            entry->contents(controller->createNewStyledText());
            entry->setRTFData("{\\rtf1 nine}");
            ASSERT_TRUE(controller->saveToFile());
        }
        Records(FileBytes());
        mPresenter.Clear();
        const auto reopened = Open();
        EXPECT_TRUE(Messages().empty()) << "told once";
        EXPECT_EQ(texts(*reopened).count("two") + texts(*reopened).count("nine"), 2u);
        EXPECT_EQ(texts(*reopened).count("one"), c.TextOneHit ? 0u : 1u)
            << "an entry that was hit leaves its text to the recovered entries";
        std::set<std::string> labels;
        for (const auto& book : reopened->getBookList()) {
            labels.insert(book->label());
        }
        for (const std::string& label : c.Labels) {
            EXPECT_EQ(labels.count(label), 1u) << label;
        }
        EXPECT_EQ(reopened->password(), "secret");
        ExpectEveryEntryWhole(*reopened, c.TextOneHit ? std::vector<double>{Day(1).TotalSeconds()}
                                                      : std::vector<double>{});
    }
}

// An empty file is what a start cut off between making the journal and its first save leaves;
// damage may leave it too. It opens as a new journal, and the person is told; there is nothing in
// it to copy.
TEST_F(DamagedFileTest, AnEmptyFileOpensAsANewJournalAndIsTold) {
    WriteFile("");
    {
        const auto controller = Open();
        ASSERT_NE(controller, nullptr);
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_NE(Messages()[0].find("was empty"), std::string::npos) << Messages()[0];
        EXPECT_FALSE(Copy().Exists());
        ASSERT_EQ(controller->getBookList().size(), 1u);
        EXPECT_EQ(controller->getBookList().front()->label(), "Personal");
    }
    mPresenter.Clear();
    const auto reopened = Open();
    ASSERT_NE(reopened, nullptr);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(reopened->getBookList().front()->label(), "Personal");
}

// Bytes before the first record, too few for a record of their own or enough for one: the first
// opening tells of them once, keeps one copy and mends the file without losing a record, so that
// every later opening tells nothing and writes nothing, however often the journal is opened.
TEST_F(DamagedFileTest, StrayBytesBeforeTheFirstRecordAreToldAndMendedOnce) {
    MakeJournal();
    const auto folder = [&] {
        std::map<std::string, std::string> files;
        for (const auto& item : std::filesystem::directory_iterator(mFolder.Folder().Path())) {
            files[item.path().filename().string()] =
                testing_support::TemporaryFolder::ReadBytes(platform::FolderItem(item.path()));
        }
        return files;
    };
    for (const char stray : {'x', '\xFF', '\x01'}) {
        for (size_t count = 1; count <= 16; ++count) {
            SCOPED_TRACE(testing::Message() << count << " bytes of " << int(stray));
            const std::string damaged = std::string(count, stray) + mOriginal;
            WriteFile(damaged);
            Copy().Delete();
            mPresenter.Clear();
            {
                const auto controller = Open();
                ASSERT_EQ(Messages().size(), 1u);
                EXPECT_NE(Messages()[0].find(Copy().NativePath()), std::string::npos);
                EXPECT_EQ(testing_support::TemporaryFolder::ReadBytes(Copy()), damaged);
                ExpectUnhit(*controller, Hit{});
            }
            // Read as the documented layout has it, record after record to the end.
            Records(FileBytes());
            const auto mended = folder();
            for (int again = 0; again < 2; ++again) {
                mPresenter.Clear();
                const auto controller = Open();
                EXPECT_TRUE(Messages().empty()) << Messages().front();
                ExpectUnhit(*controller, Hit{});
            }
            EXPECT_EQ(folder(), mended) << "opened again, the journal wrote or copied something";
        }
    }
}

// Without settings, no counter says which book ids were issued; but none issues an id below 1, so
// a book of such an id is told at once and given an id of its own, not left for the settings made
// anew to tell of at the next opening.
TEST_F(DamagedFileTest, ABookOfAnIdNoCounterIssuesIsToldEvenWithoutSettings) {
    WriteFile(Record(kBook, 1, BookData("Personal", 1)) + Record(kBook, 0, BookData("Lost", 0)) +
              Record(kEntry, 1, EntryData(1, Day(1).TotalSeconds(), 1)) +
              Record(kStyled, 1, StyledData102("{\\rtf1 one}")));
    {
        const auto controller = Open();
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_NE(Messages()[0].find("The book \"Lost\" is kept as a book of its own"),
                  std::string::npos)
            << Messages()[0];
        std::set<int64_t> ids;
        for (const auto& book : controller->getBookList()) {
            EXPECT_GE(book->id(), 1) << book->label();
            ids.insert(book->id());
        }
        EXPECT_EQ(ids.size(), 2u);
    }
    mPresenter.Clear();
    const std::string mended = FileBytes();
    Open();
    EXPECT_TRUE(Messages().empty()) << Messages().front();
    EXPECT_EQ(FileBytes(), mended);
}

}  // namespace

// Damage that opening passes over in two steps, one stray byte and then what follows it, is one
// stretch: freed as one record by the mend, with no byte left between two pieces for the next
// opening to read as the start of a header. The bytes behind the journal's own records were found
// by fuzzing: a text whose data reads as pieces of headers, the stray byte, a book header whose
// length was hit, pieces of entries and texts, then a text and an entry.
TEST_F(DamagedFileTest, AStrayByteBesideDamageIsFreedWithItAndToldOnce) {
    const std::string found = FromHex(
        "000000d45374796c000000016531787964475978584746717200000036516c72790000006501000000010000"
        "00000000000300000000000001006040000bb9b7000000000000000000000000000000000000000000000000"
        "0000000000002f424f4f4b00000001506572736f6e616c000000000000000000000000000000000000000000"
        "00000000000003310000000000184e54525900000001010000000000000036516c7279000000660100000001"
        "000000000000000400000073656301006040000bb9b700000000000000000000000000000000000000000000"
        "2b424f4f4b00000001506572736f000000000000000000000000000000000000000000000000000000000000"
        "000000184e5452590000000101000000000000000000f87d090000000000000e00544e525900000201000000"
        "9c75000000085374796c000000030000000000a03091eb4101184e4446000000000000105374796c00000001"
        "f9ffffff6a756e6b000000184e54525900000002010000000000000036516c7279000000");
    const std::string journal = Record(kInfo, 102, InfoData(1, 2, 3)) +
                                Record(kBook, 1, BookData("Personal", 2)) +
                                Record(kEntry, 1, EntryData(1, Day(1).TotalSeconds(), 1));
    // The stray byte ends the text the found bytes begin with.
    const size_t stray = journal.size() + 216;
    WriteFile(journal + found);
    {
        const auto controller = Open();
        EXPECT_EQ(Messages().size(), 1u);
        EXPECT_EQ(testing_support::TemporaryFolder::ReadBytes(Copy()), journal + found);
    }
    const std::string mended = FileBytes();
    EXPECT_EQ(mended.substr(stray + 4, 8), Int32BE(0) + Int32BE(-1))
        << "no free record begins at the stray byte";
    for (int again = 0; again < 2; ++again) {
        mPresenter.Clear();
        const auto controller = Open();
        EXPECT_TRUE(Messages().empty()) << Messages().front();
        EXPECT_EQ(FileBytes(), mended);
    }
}

// A record is judged by what lies around it too, and what opening writes changes that. In this
// older, damaged journal (found by fuzzing) the settings' data holds bytes that read as a
// settings record reaching past its end; converting frees a record of no type the journal knows,
// whose free header then lets those bytes read as the record they look like. Opening reads back
// what it wrote and settles what that reading finds: the person is told once, and the next
// opening tells nothing and writes nothing.
TEST_F(DamagedFileTest, WhatAWriteOfOpeningLetsTheNextOpeningReadOtherwiseIsSettledByTheFirst) {
    const std::string older = FromHex(
        "00000036516c727900000064010000000100000000000000020000000000000000000036516c727900000066"
        "0100000002000000000000000200000000000000000000000000000000000000000000000000000000000000"
        "00000000002f6f72672e71742d70726f6a6563742e5174000000000000000000000000000036516c72790000"
        "0000000000000000000000000000000000000000000000002f424f4f4b000000015065727e512072736f6e61"
        "6c00000000000000000000000000000000000000000000000000000002000000000000184e54525900000001"
        "01000000000000a03091eb41010000000042ffffffffffffffffffff4f4f4b00000001506572736f6e616c00"
        "0000000000000000000000000000000000000000000065010000000100000000000000030000000000000100"
        "6040000bb9b70000000000000000000000");
    WriteFile(older);
    mPresenter.Answer(platform::MessageDialog::Choice::Action);
    {
        const auto controller = Open();
        ASSERT_NE(controller, nullptr);
        ASSERT_EQ(Messages().size(), 2u);
        EXPECT_NE(Messages()[0].find("The document was converted."), std::string::npos);
        EXPECT_NE(Messages()[1].find("Part of the document could not be read"), std::string::npos)
            << Messages()[1];
        EXPECT_NE(Messages()[1].find(Copy().NativePath()), std::string::npos) << Messages()[1];
        EXPECT_EQ(testing_support::TemporaryFolder::ReadBytes(Copy()), older);
        EXPECT_EQ(testing_support::TemporaryFolder::ReadBytes(Copy("version 100")), older);
    }
    const std::string mended = FileBytes();
    for (int again = 0; again < 2; ++again) {
        mPresenter.Clear();
        const auto controller = Open();
        EXPECT_TRUE(Messages().empty()) << Messages().front();
        EXPECT_EQ(FileBytes(), mended);
    }
}

// What opening reads back of its own mend holds other settings than the journal opened with: in
// both journals (found by fuzzing) a book's name holds the bytes of a settings record, which the
// mend's frees let read as a later copy of the settings. The journal keeps its own: a locked one
// the password it was unlocked with, an older one the version it was opened as. What opening
// found is told in one message, and the next openings ask only for that password, tell nothing
// and write nothing. In the seed, every copy of the settings starts within a book's bytes, a
// book of its one size: the settings are read, not the book that cannot share its bytes.
TEST_F(DamagedFileTest, ReadingBackTheMendKeepsThePasswordTheJournalWasUnlockedWith) {
    const std::string booksNameHoldsSettings = FromHex(
        "00000036516c7279000000660100000001000000000000000400000073656372657400000000000000000000"
        "4f4b00000001506572736f000000000000000000000000002f424f4f4b00000001506572736f6e616c000000"
        "000000000000000000000000000000000000000000000000020000000000002f424f4f4b00000002576f526b"
        "0000000000000000000000090007000000000000000000000036516c727900000000000000002f424f4f4b00"
        "000001506572736f6e616c000000000000000000000000000000000000000000000000000000000200000000"
        "002f424f4f4b00000002576f726b000000000000000000000000000000000000000000000000000000000000"
        "0001000000000000184e545259000000010100005d7949474e68000000000000000000002f424f4f4b000000"
        "01506572736f6e616c000000000000000000000000000000000000000000000000000000020000000000002f"
        "424f4f4b00000002576f526b65741d1d1d1d1d1d1d1d1d1d1d1d1d1d1d1d1d1d1d30206300000000000000ff"
        "ff5f");
    const std::pair<const char*, std::string> journals[] = {
        {"a book's name holds the settings' bytes", booksNameHoldsSettings},
        {"the settings start within books' bytes",
         OpeningSeed("ffdc88ad1827cc4c29c7b6e0d6b81b27a69a4504")},
    };
    for (const auto& [name, locked] : journals) {
        SCOPED_TRACE(name);
        WriteFile(locked);
        Copy().Delete();
        std::string mended;
        for (int opening = 0; opening < 3; ++opening) {
            SCOPED_TRACE(opening);
            mPresenter.Clear();
            std::vector<std::string> asked;
            QLDocumentController controller;
            ASSERT_TRUE(controller.openFile(mFile, [&](const std::string& kept) {
                asked.push_back(kept);
                return kept == "secret";
            }));
            EXPECT_EQ(asked, std::vector<std::string>{"secret"});
            EXPECT_EQ(controller.password(), "secret");
            if (opening == 0) {
                ASSERT_EQ(Messages().size(), 1u) << testing::PrintToString(Messages());
                EXPECT_NE(Messages()[0].find(Copy().NativePath()), std::string::npos)
                    << Messages()[0];
                EXPECT_EQ(testing_support::TemporaryFolder::ReadBytes(Copy()), locked);
                mended = FileBytes();
            } else {
                EXPECT_TRUE(Messages().empty()) << Messages().front();
                EXPECT_EQ(FileBytes(), mended);
            }
        }
    }
}

// An older journal whose settings of version 101 stand behind a copy of no version and damage:
// its first opening asks to convert it, once, and writes it as the current version; the next
// openings ask nothing and change nothing. The seed, an older journal whose texts are all in the
// current form behind damage, is taken as converted without a question and written so.
TEST_F(DamagedFileTest, AnOlderJournalBehindDamageIsAskedAboutOnceAndWrittenAsConverted) {
    const std::string settingsBehindACopyOfNoVersion = FromHex(
        "00000036516c7279000000000000000000000000000000000000000000000000004f4b00000001506572736f"
        "6e616c000000000000000000000000000001000000000000184e5452590000000101000000000000a03091eb"
        "4101000000000000d45374796c0000000165317879644759785847467563326c635957357a61574e775a7a45"
        "794e544a3958475a76626e5230596d78375847597758475a756157776755336c7a644756744f333139653178"
        "6a62327876636e5269624678795a575177584764795a5756754d46786962485644464b616953686f2d534255"
        "31584764795a5756754d4678696248566c4d447066722d6d6574726963737400000036516c72790000006501"
        "00000001000000000000000000000000000000000000000000000000000000000000000001000000000000a0"
        "3091eb4101000000000000105374796c00000001f9ffffff6a752e6b000000184e5452590000000201000000"
        "000000000000000000000000000000");
    const std::tuple<const char*, std::string, bool> journals[] = {
        {"its settings behind a copy of no version", settingsBehindACopyOfNoVersion, true},
        {"its texts all in the current form",
         OpeningSeed("c7d9fef1fb682b6a76a5fec239210c3946782776"), false},
    };
    for (const auto& [name, damaged, asks] : journals) {
        SCOPED_TRACE(name);
        WriteFile(damaged);
        Copy().Delete();
        std::string mended;
        for (int opening = 0; opening < 3; ++opening) {
            SCOPED_TRACE(opening);
            mPresenter.Clear();
            if (opening == 0 && asks) {
                mPresenter.Answer(platform::MessageDialog::Choice::Action);
            }
            Open();
            int asked = 0;
            for (const auto& shown : mPresenter.Log()) {
                asked += shown.Kind != "message";
            }
            EXPECT_EQ(asked, opening == 0 && asks ? 1 : 0);
            if (opening == 0) {
                // Told of the conversion, where it asked, and of the damage.
                ASSERT_EQ(Messages().size(), asks ? 2u : 1u) << testing::PrintToString(Messages());
                if (asks) {
                    EXPECT_NE(Messages()[0].find("was converted"), std::string::npos)
                        << Messages()[0];
                }
                EXPECT_EQ(testing_support::TemporaryFolder::ReadBytes(Copy()), damaged);
                mended = FileBytes();
                int settings = 0;
                for (const FileRecord& record : Records(mended)) {
                    settings += record.Type == kInfo;
                }
                EXPECT_EQ(settings, 1);
                EXPECT_EQ(RecordOf(mended, kInfo, 102).Data.size(), 46u);
            } else {
                EXPECT_TRUE(Messages().empty()) << Messages().front();
                EXPECT_EQ(FileBytes(), mended);
            }
        }
    }
}
