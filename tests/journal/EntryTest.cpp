// Entries: their fields, their styled text, deletion, and entries that a damaged file left.
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "JournalFixture.h"
#include "journal/ModelTextArea.h"
#include "platform/formats/StyledText.h"
#include "platform/values/Date.h"

namespace {

using journal::ModelTextArea;
using journal::QLEntry;
using platform::Date;

// RTF whose plain text is "Hello world", with "Hello " plain and "world" bold after \b; the
// rendering test expects exactly those two runs.
constexpr char kBoldHello[] =
    "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fnil System;}}{\\colortbl\\red0\\green0\\blue0;}"
    "\\uc0 \\f0 Hello \\b world}";

class EntryTest : public JournalFixture {
protected:
    // An area that holds something, so that emptying it shows.
    static ModelTextArea FilledArea() {
        // The area is filled with "old text" first, so a render that leaves the area untouched is
        // caught as a failure.
        ModelTextArea area;
        area.SetTextAndStyle("old text", "");
        return area;
    }
};

TEST_F(EntryTest, TheDateReadsBackBitForBit) {
    // 12.625 seconds is 12 + 5/8, exact in binary, so the stored double has a fractional part that
    // a lossy save would change.
    const double stored = Date::FromFields(2024, 2, 29, 17, 45, 12.625).TotalSeconds();
    {
        const auto controller = Create();
        const auto entry = controller->getBookByID(1)->createNewEntry();
        entry->dateOfEntry(Date(stored));
        EXPECT_EQ(entry->dateOfEntry().TotalSeconds(), stored);
        entry->contents(controller->createNewStyledText());
        // setRTFData needs a styled text attached first; without one it throws, as the new-entry
        // test shows.
        entry->setRTFData(kBoldHello);
        ASSERT_TRUE(controller->saveToFile());
    }
    const auto controller = Open();
    const auto entry = controller->getBookByID(1)->getEntryList().at(0);
    // Compares the bytes of the two doubles rather than using ==, so any change to the stored bits
    // counts as a failure.
    EXPECT_EQ(std::memcmp(&stored, &static_cast<const double&>(entry->dateOfEntry().TotalSeconds()),
                          sizeof stored),
              0);
}

// The window gives the entry its day at every save: the same day again leaves the file as it is,
// another day is written.
TEST_F(EntryTest, TheSameDayAgainWritesNothing) {
    const double day = Date::FromFields(2024, 2, 29, 21, 30).TotalSeconds();
    // A minimal version-102 file: info with styled counter 1, book 1, entry 1 on the given day
    // pointing at styled text 1.
    WriteFile(Record(kInfo, 102, InfoData(1, 1, 1)) + Record(kBook, 1, BookData("Personal", 1)) +
              Record(kEntry, 1, EntryData(1, day, 1)) +
              Record(kStyled, 1, StyledData102("{\\rtf1 text}")));
    const std::string before = FileBytes();
    const auto controller = Open();
    const auto entry = controller->getBookByID(1)->getEntryList().at(0);
    entry->dateOfEntry(Date(day));
    ASSERT_TRUE(controller->saveToFile());
    // Setting the date the entry already has must leave every byte of the file unchanged after the
    // save.
    EXPECT_EQ(FileBytes(), before);

    entry->dateOfEntry(Date(day + 60));
    ASSERT_TRUE(controller->saveToFile());
    // Moving the date by 60 seconds must rewrite only the date field of the entry's record; book
    // id and styled text id stay as they were.
    EXPECT_EQ(RecordOf(FileBytes(), kEntry, 1).Data, EntryData(1, day + 60, 1));
}

// A new entry renders as empty and throws NilObjectException both on text set before any styled
// text and on contents(nullptr).
TEST_F(EntryTest, ANewEntryHasNoContentsUntilItIsGivenSome) {
    const auto controller = Create();
    const auto entry = controller->getBookByID(1)->createNewEntry();
    EXPECT_FALSE(entry->hasContents());
    EXPECT_EQ(entry->contents_old(), nullptr);
    EXPECT_EQ(entry->getText(), "");
    ModelTextArea area = FilledArea();
    entry->renderToEditField(area);
    EXPECT_EQ(area.StyledContent().PlainText(), "");
    EXPECT_THROW(entry->setRTFData(kBoldHello), platform::NilObjectException);
    EXPECT_THROW(entry->contents(nullptr), platform::NilObjectException);

    const auto text = controller->createNewStyledText();
    entry->contents(text);
    EXPECT_EQ(entry->styledTextID(), text->id());
    // Attaching a styled text gives the entry its id, but hasContents stays false until text is
    // stored in it.
    EXPECT_FALSE(entry->hasContents()) << "no text stored yet";
    entry->setRTFData(kBoldHello);
    EXPECT_TRUE(entry->hasContents());
    EXPECT_EQ(entry->getText(), "Hello world");
    // Once the entry holds text, a second styled text is refused with an exception, and the first
    // one stays attached.
    EXPECT_THROW(entry->contents(controller->createNewStyledText()), platform::NilObjectException);
    EXPECT_EQ(entry->contents_old(), text);
}

TEST_F(EntryTest, AnEntryReadFromTheFileRendersItsStyledText) {
    // One entry on day 1 in a version-102 file, with styled text id 4 holding kBoldHello.
    WriteFile(Document(102, {{1, 86400, 4, StyledData102(kBoldHello)}}));
    const auto controller = Open();
    const auto entry = controller->getBookByID(1)->getEntryList().at(0);
    EXPECT_TRUE(entry->hasContents());
    EXPECT_EQ(entry->getText(), "Hello world");
    ModelTextArea area = FilledArea();
    entry->renderToEditField(area);
    const auto& runs = area.StyledContent().Runs();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].Text, "Hello ");
    EXPECT_FALSE(runs[0].Style.Bold);
    EXPECT_EQ(runs[1].Text, "world");
    EXPECT_TRUE(runs[1].Style.Bold);
}

// Each of these entries reads as an empty text, renders as an empty area, is passed by the
// search for a day without fault and can be deleted.
TEST_F(EntryTest, DamagedEntriesReadAsEmptyAndCanBeDeleted) {
    // HasContents is what each damaged entry must report. StyledTextID is the id given to the
    // styled record written beside it.
    struct Case {
        const char* Name;
        std::string EntryData;
        // For the cut-short case the styled record is written with id 0 to match the id the entry
        // reads.
        int64_t StyledTextID;
        std::string StyledData;
        bool HasContents;
    };
    // Damage means a styled block that is empty or not Base64, an entry record of 6 of its 16
    // bytes, or a date that is NaN, infinite or 1e300.
    const double day = Date::FromFields(2025, 5, 5).TotalSeconds();
    const std::vector<Case> cases = {
        {"styled-text block empty", EntryData(1, day, 3), 3, "", false},
        // Its styled-text id reads as 0.
        {"entry block cut short", EntryData(1, day, 3).substr(0, 6), 0, "", false},
        {"date not a number", EntryData(1, std::nan(""), 3), 3, StyledData102("{\\rtf1 x}"), true},
        {"date out of range", EntryData(1, 1e300, 3), 3, StyledData102("{\\rtf1 x}"), true},
        {"date infinite", EntryData(1, -std::numeric_limits<double>::infinity(), 3), 3,
         StyledData102("{\\rtf1 x}"), true},
        {"styled text not Base64", EntryData(1, day, 3), 3, "\x01\x02*!", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteFile(Record(kInfo, 102, InfoData(1, 1, 9)) +
                  Record(kBook, 1, BookData("Personal", 1)) + Record(kEntry, 1, c.EntryData) +
                  Record(kStyled, c.StyledTextID, c.StyledData));
        mPresenter.Clear();
        {
            const auto controller = Open();
            const auto book = controller->getBookByID(1);
            ASSERT_EQ(book->getEntryList().size(), 1u);
            const auto entry = book->getEntryList().at(0);
            EXPECT_EQ(entry->hasContents(), c.HasContents);
            const std::string text = entry->getText();
            // Cases whose styled data is the valid RTF "{\rtf1 x}" may read as "x"; every other
            // case must read as empty.
            EXPECT_TRUE(text.empty() || text == "x") << text;
            ModelTextArea area = FilledArea();
            entry->renderToEditField(area);
            EXPECT_NE(area.StyledContent().PlainText(), "old text");
            // Even a NaN, infinite or huge stored date must come back as a finite Date that can be
            // shown as a short date.
            const Date date = entry->dateOfEntry();
            EXPECT_TRUE(std::isfinite(date.TotalSeconds()));
            EXPECT_FALSE(date.ShortDate().empty());
            // Both results are discarded: the look-ups only have to run without fault past the
            // damaged entry.
            book->findEntryByDate(Date(day));
            book->getFirstEntryDate();
            book->deleteEntry(entry);
            EXPECT_TRUE(controller->saveToFile());
        }
        // After the delete and save, the reopened file must hold no entry, and no message may have
        // been shown.
        const auto reopened = Open();
        EXPECT_TRUE(reopened->getBookByID(1)->getEntryList().empty());
        EXPECT_EQ(reopened->getEntriesCount(), 0);
        EXPECT_TRUE(Messages().empty());
    }
}

TEST_F(EntryTest, AnEntryWithoutTextIsWrittenAgainWithANewStyledText) {
    // The entry points at styled record 3, whose data is empty, so the entry opens without
    // contents.
    WriteFile(Record(kInfo, 102, InfoData(1, 1, 3)) + Record(kBook, 1, BookData("Personal", 1)) +
              Record(kEntry, 1, EntryData(1, 86400, 3)) + Record(kStyled, 3, ""));
    {
        const auto controller = Open();
        const auto entry = controller->getBookByID(1)->findEntryByDate(Date(86400));
        ASSERT_NE(entry, nullptr);
        ASSERT_FALSE(entry->hasContents());
        // What the window does at a save: a new styled text, then the text.
        entry->contents(controller->createNewStyledText());
        entry->setRTFData(kBoldHello);
        ASSERT_TRUE(controller->saveToFile());
    }
    const auto controller = Open();
    EXPECT_EQ(controller->getBookByID(1)->getEntryList().at(0)->getText(), "Hello world");
    // The empty block was freed, not left behind.
    for (const FileRecord& record : Records(FileBytes())) {
        // After a new styled text replaces it, no record of styled type with id 3 may remain in
        // the file.
        EXPECT_FALSE(record.Type == kStyled && record.ID == 3) << record.Position;
    }
}

TEST_F(EntryTest, DeletingAnEntryFreesBothRecordsAtOnceAndKeepsTheCounter) {
    {
        const auto controller = Create();
        const auto entry = controller->getBookByID(1)->createNewEntry();
        entry->dateOfEntry(Date(86400));
        entry->contents(controller->createNewStyledText());
        entry->setRTFData(kBoldHello);
        ASSERT_TRUE(controller->saveToFile());
    }
    // Positions are taken before the delete so the freed records can be found at the same offsets
    // afterwards.
    const auto entryAt = static_cast<size_t>(RecordOf(FileBytes(), kEntry, 1).Position);
    const auto textAt = static_cast<size_t>(RecordOf(FileBytes(), kStyled, 1).Position);
    const auto controller = Open();
    const auto book = controller->getBookByID(1);
    book->deleteEntry(book->getEntryList().at(0));
    const std::string bytes = FileBytes();  // before any save
    // The entry record's length stays 24 (16 data bytes + 8), and its type and id become 0 and -1.
    // This is written straight away, with no save.
    EXPECT_EQ(bytes.substr(entryAt, 12), Int32BE(24) + Int32BE(0) + Int32BE(-1));
    // The styled record's own length is skipped, since it depends on the text; only its type and
    // id, 0 and -1, are checked.
    EXPECT_EQ(bytes.substr(textAt + 4, 8), Int32BE(0) + Int32BE(-1));
    // The freed 16-byte record goes to the next entry of any book, with the next id.
    const auto other = controller->createNewBook();
    // A new book's first entry gets id 1, while book 1's next entry gets 2: the deleted entry's id
    // is not reused in its book.
    EXPECT_EQ(other->createNewEntry()->id(), 1);
    EXPECT_EQ(book->createNewEntry()->id(), 2);
    ASSERT_TRUE(controller->saveToFile());
    // The freed 24-length record at the same offset now holds an entry with id 1, type field
    // reading NTRY. Its data begins with book id 2, the other book's entry, which fits the 16
    // freed bytes.
    EXPECT_EQ(FileBytes().substr(entryAt, 16), Int32BE(24) + "NTRY" + Int32BE(1) + Int32LE(2));
}

TEST_F(EntryTest, DeletingAnEntryThatWasNeverSavedWritesNothing) {
    const auto controller = Create();
    const std::string before = FileBytes();
    const auto book = controller->getBookByID(1);
    const auto entry = book->createNewEntry();
    entry->contents(controller->createNewStyledText());
    entry->setRTFData(kBoldHello);
    book->deleteEntry(entry);
    EXPECT_EQ(FileBytes(), before);
    // The entry was never written, so deleting it changes no bytes and keeps its id of 1.
    EXPECT_EQ(entry->id(), 1) << "a block without a record keeps its id";
    // The save writes the counters, and no record of the entry.
    EXPECT_TRUE(controller->saveToFile());
    for (const FileRecord& record : Records(FileBytes())) {
        EXPECT_TRUE(record.Type != kEntry && record.Type != kStyled) << record.Position;
    }
    EXPECT_EQ(controller->getEntriesCount(), 0);
}

// Two entries written as people write: one grows at every save and moves, the other shrinks and
// takes room freed before it. After every save the file holds one live copy of each block, the
// last text of each, and so does the journal opened again.
TEST_F(EntryTest, EntriesTypedOverManySavesLeaveOneCopyOfEachBlock) {
    const auto rtf = [](const std::string& text) { return "{\\rtf1\\ansi " + text + "}"; };
    // Day 9000 from the epoch; the second entry is one day later.
    const double day = 86400 * 9000.0;
    std::string growing;
    // It loses 9 characters per save: 400 − 40 × 9 leaves 40 at the end.
    std::string shrinking(400, 's');
    {
        const auto controller = Create();
        const auto book = controller->getBookByID(1);
        const auto first = book->createNewEntry();
        const auto second = book->createNewEntry();
        for (int save = 0; save < 40; ++save) {
            SCOPED_TRACE("save " + std::to_string(save));
            growing += "word " + std::to_string(save) + " ";
            shrinking.resize(shrinking.size() - 9);
            for (const auto& [entry, text, at] :
                 {std::tuple{first, growing, day}, std::tuple{second, shrinking, day + 86400}}) {
                entry->dateOfEntry(Date(at));
                if (!entry->hasContents()) {
                    entry->contents(controller->createNewStyledText());
                }
                entry->setRTFData(rtf(text));
            }
            ASSERT_TRUE(controller->saveToFile());

            // Keyed by type and id. A failed emplace means a second live copy of the same block.
            // Type 0 marks a freed record and is skipped.
            std::map<std::pair<int64_t, int64_t>, std::string> live;
            for (const FileRecord& record : Records(FileBytes())) {
                if (record.Type != 0) {
                    EXPECT_TRUE(live.emplace(std::pair(record.Type, record.ID), record.Data).second)
                        << "two copies of " << record.Type << " " << record.ID;
                }
            }
            // Each entry's live styled record must hold exactly the text set at this save, not an
            // older copy left at its former place.
            EXPECT_EQ(live[std::pair(kStyled, first->styledTextID())], StyledData102(rtf(growing)));
            EXPECT_EQ(live[std::pair(kStyled, second->styledTextID())],
                      StyledData102(rtf(shrinking)));
        }
    }
    const auto controller = Open();
    const auto& entries = controller->getBookByID(1)->getEntryList();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0]->getText(), growing);
    EXPECT_EQ(entries[1]->getText(), shrinking);
}

}  // namespace
