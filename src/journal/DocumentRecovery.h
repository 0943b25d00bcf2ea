#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "journal/IdTally.h"
#include "journal/JournalPicture.h"
#include "journal/RecoveryReport.h"
#include "journal/RecoveryTarget.h"

namespace journal {

// What opening makes of what a save cut short left and of damage: the one place that tells the
// two apart. It judges from one picture of the file, taken before anything is settled (every
// copy of every record, each as its bytes read), and settles the journal through RecoveryTarget.
// It rests on the order in which a save writes (the table of blockfile::XBSave, and the order of
// the journal's own saves: a new entry's text and new book go live before it, its settings with
// it; a delete frees the entry before its text):
//
//   what the file holds                  a cut can leave it     opening
//   two whole copies of the settings,    yes: moved, the old    the later one counts, the other
//   of a book, of an entry or of a text  copy not freed yet     is freed; where the file holds
//                                                               damage nobody can say what it
//                                                               was, copies of a book or a text
//                                                               are each kept and shown
//   a copy of the settings or of a book  no                     damage: the later copy counts,
//   whose type or length was hit, its                           whole or hit; a hit one is read
//   id and data whole                                           all the same, the password and
//                                                               the name with it
//   settings whose id is no version      no                     damage: read all the same, as
//                                                               the current version
//   a book of an id no settings issued   yes, where settings    where none did, damage: its id
//   (their copies in free records too)   in a free record (the  was hit. It is the book of the
//   and no entry names                   cut save's) issued it  one id entries name that no
//                                                               book has, where there is one;
//                                                               else a book of its own
//   a text that no entry names           yes: a new entry's     its words are kept (an empty one
//                                        text goes live before  is freed where nothing else is
//                                        it, a deleted entry    amiss). Where a free record
//                                        leaves before its      holds the data of an entry that
//                                        text; a free record    names it, a cut left it, told as
//                                        then holds the data    one: given back to its book and
//                                        of the entry naming    day where a copy of the
//                                        it                     settings in the file (an older
//                                                               one too) never issued the text
//                                                               (a new entry's), else the
//                                                               entry of that day in
//                                                               "Recovered entries". Otherwise
//                                                               damage: an entry there of today
//   an entry whose text is missing       never                  damage: the entry is kept,
//                                                               given an empty text
//   an entry whose book is missing       never: a new book      damage: the entry goes to the
//                                        goes out before its    book "Recovered entries"
//                                        entries, a deleted
//                                        one after them
//   a record of a type nobody writes     never                  damage: kept as a text, the
//                                                               settings or a book where its
//                                                               data reads as one, else freed
//   stretches that hold no readable      no (a cut-off append   damage, freed; one that begins
//   record                               is no damage)          with the settings or a book is
//                                                               a copy whose length was hit
//   no settings                          no                     damage, made again
//
// Damage is told once, with a copy of the file kept beside it first; a cut alone is told as a
// cut and keeps no copy. "Recovered entries" is one book: the one there is, else one made.
//
// Reading back what opening wrote, the settings are those the journal opened with, whatever the
// file holds: a mend frees, moves and renumbers records, which can make other bytes read as
// settings, later in the file or hit, or hide the copy it wrote. The copy that holds them stays;
// every other copy is let go, and none is taken, repaired or made anew in their place.
class DocumentRecovery {
public:
    static constexpr const char* kRecoveredBookLabel = RecoveryReport::kRecoveredBookLabel;

    // The settings a journal keeps: its version and the data of its settings record.
    struct Settings {
        int64_t Version = 0;
        std::string Data;
    };

    // Judges the picture; now (total seconds) is the day recovered entries are dated from. kept:
    // the settings the journal opened with, where opening reads back what it wrote.
    DocumentRecovery(JournalPicture picture, double now,
                     std::optional<Settings> kept = std::nullopt);

    // What the file held when the picture was taken.
    const JournalPicture& picture() const { return mPicture; }
    // The version the settings that count say, where their header reads right.
    std::optional<int64_t> version() const;
    // No settings whose header reads right; and with DataLost, none at all. Never where the
    // journal's settings are kept.
    bool informationLost() const { return !mKept && (!mSettings || mSettingsHit); }
    bool informationDataLost() const { return !mKept && !mSettings; }
    // The password the journal has once settled: that of the settings that count, read before
    // anything is settled; "" where there is none.
    std::string password() const;
    // Whether the file holds any record of a journal: a book, an entry or a text.
    bool holdsJournalRecords() const;
    // Styled-text ids and book ids the entries name: taken for good, whatever opening does with
    // the entries.
    const IdTally& namedTexts() const { return mNamedTexts; }
    const IdTally& namedBooks() const { return mNamedBooks; }
    // The highest ids of the books and texts opening keeps.
    int64_t highestBookID() const { return mHighestBookID; }
    int64_t highestStyledTextID() const { return mHighestStyledTextID; }

    // Whether the file holds damage: a copy of it is to be kept before anything is written.
    bool damaged() const { return mDamaged; }
    // Whether the person is told: damage, or a save cut short whose words are placed.
    bool mustTell() const { return mDamaged || !mPlaced.empty(); }

    // Before the settings are read: frees what is no copy of anything any more, gives records
    // read under another type or found in damage their own, and leaves one settings record.
    void settleRecords(RecoveryTarget& journal) const;
    // Once the settings stand: gives the books and texts kept apart ids of their own, entries
    // whose text is missing an empty one, the entries of missing books and the texts no entry
    // names a place.
    void settleJournal(RecoveryTarget& journal) const;
    // What the person is told; copyPath names the copy kept where the file holds damage.
    std::string message(const std::string& copyPath) const;
    // What is told, before it is put in words.
    RecoveryReport report() const;

private:
    // Where a text no entry names goes: a book (none: "Recovered entries") and a day.
    struct Placement {
        size_t Text;
        std::optional<int64_t> Book;
        double Date;
        // A cut left it; else damage did.
        bool Cut;
    };
    // What a save cut short left of the entry naming a text: a free record holding its data.
    // Its book and date where the free records that hold one agree.
    struct EntryLeft {
        std::optional<int64_t> Book;
        std::optional<double> Date;
    };

    void judgeSettings();
    // The highest book id any settings the file holds issued; none where it holds none.
    std::optional<int64_t> booksIssued() const;
    // Books of ids no settings issued and no entry names; one whose id was hit, found by the one
    // id entries name that no book has, is mBookIDHit. Whether an id entries name is missing.
    std::vector<size_t> findStrayBooks(bool& bookMissing);
    void judgeBooks(const std::vector<size_t>& strays);
    void judgeEntries();
    void judgeTexts();
    void placeUnnamedTexts();
    std::optional<EntryLeft> entryLeftFor(int64_t text) const;
    // Whether book (none: "Recovered entries") has an entry on the day of date, or one is placed
    // there.
    bool dayTaken(std::optional<int64_t> book, double date) const;
    bool textFreed(size_t text) const;
    bool textApart(size_t text) const;
    std::string labelOf(size_t book) const;
    // The data of the settings that count; none where there are none.
    std::optional<std::string_view> settingsData() const;

    JournalPicture mPicture;
    double mNow;
    std::optional<Settings> mKept;

    std::optional<size_t> mSettings;
    bool mSettingsHit = false;
    // An older copy of the settings or of a book, let go, was hit.
    bool mOldCopiesHit = false;

    // The copy that is each book, by id.
    std::map<int64_t, size_t> mBooks;
    std::vector<size_t> mBooksFreed;
    std::vector<size_t> mBooksApart;
    std::vector<size_t> mBooksReadHit;
    // A book whose id was hit, and the id its entries name.
    std::optional<std::pair<size_t, int64_t>> mBookIDHit;
    // The existing book "Recovered entries".
    std::optional<int64_t> mRecoveredBook;

    std::vector<size_t> mTextsFreed;
    std::vector<size_t> mTextsApart;
    std::vector<size_t> mTextsUnderOtherType;

    std::vector<size_t> mEntriesFreed;
    std::vector<size_t> mEntriesWithoutText;
    std::vector<size_t> mEntriesOfMissingBooks;
    int64_t mMissingBooks = 0;
    bool mLastUsedMissing = false;

    std::vector<Placement> mPlaced;
    std::vector<size_t> mEmptyTextsFreed;

    IdTally mNamedTexts;
    IdTally mNamedBooks;
    // The books entries name, each once.
    std::vector<int64_t> mBooksNamed;
    // Texts entries name that the file lacks, and whether there are any; whether the file holds
    // texts no entry names, texts that share an id, and entries that name one text (copies of
    // one entry, maybe).
    IdTally mMissingTexts;
    bool mTextMissing = false;
    bool mTextsUnnamed = false;
    bool mTextCopies = false;
    bool mEntryCopies = false;
    int64_t mHighestBookID = 0;
    int64_t mHighestStyledTextID = 0;
    // Damage of which nobody can tell what it was: it may have put a record under another's id.
    bool mDamageUnplaced = false;
    bool mDamaged = false;
};

}  // namespace journal
