#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "blockfile/XBBlock.h"
#include "blockfile/XBDocument.h"
#include "platform/values/Date.h"

namespace journal {

class QLBook;
class QLDocumentController;

// What opening a journal does with what a save cut short left behind and with damage: the one
// place that tells the two apart. It rests on the order in which a save writes (the table of
// blockfile::XBSave, and the order of the journal's own saves):
//
//   what the file holds                      a cut can leave it    opening
//   two whole copies of one block            yes: a block moved,   the later one counts; the
//                                            its old copy not      others are freed, unless the
//                                            freed yet             file holds damage (an id hit
//                                                                  makes two books or texts
//                                                                  share one): then each is
//                                                                  kept and shown
//   a text that no entry names               yes: a new entry's    kept, never freed, and shown
//                                            text goes out before  as an entry of the book
//                                            it, a deleted entry   "Recovered entries" (told);
//                                            before its text       an empty one holds no words:
//                                                                  freed where nothing else is
//                                                                  amiss
//   an entry whose text is missing           never                 damage: the entry is kept,
//                                                                  given an empty text (told)
//   an entry whose book is missing           never: a new book     damage: the entry goes to the
//                                            goes out before its   book "Recovered entries"
//                                            entries, a deleted    (told)
//                                            one after them
//   a record of a type the journal does not  never: a header is    damage (told); its data is
//   write (type 0 with an id other than -1   made live whole, type kept as a text where it reads
//   included)                                and id together       as one, else freed
//   stretches that hold no readable record   no (a cut-off append  damage (told), freed
//                                            is no damage)
//   no information block with a readable     no                    damage (told), made again
//   header
//
// Whatever is told is told once, with a copy of the file kept beside it first: what could not be
// placed is made reachable, and the save that ends opening writes it so.
class DocumentRecovery {
public:
    // The name of the book that takes in what opening could not place.
    static constexpr const char* kRecoveredBookLabel = "Recovered entries";

    explicit DocumentRecovery(blockfile::XBDocument& document);
    DocumentRecovery(const DocumentRecovery&) = delete;
    DocumentRecovery& operator=(const DocumentRecovery&) = delete;

    // Looks at the records of the document just loaded, settles in memory what only a cut leaves
    // and notes the damage. Writes nothing.
    void examine();

    // Styled-text ids the entries name, sorted, and book ids, sorted and each once: taken for
    // good, whatever opening does with the entries.
    const std::vector<int64_t>& namedTexts() const { return mNamedTexts; }
    const std::vector<int64_t>& namedBooks() const { return mNamedBooks; }
    int64_t highestBookID() const { return mHighestBookID; }
    int64_t highestStyledTextID() const { return mHighestStyledTextID; }
    // Whether the file holds any record of a journal: a book, an entry or a styled text.
    bool holdsJournalRecords() const { return mJournalRecords; }
    // The information block that counts: the last whole one; none when no header could be read.
    const std::shared_ptr<blockfile::XBBlock>& information() const { return mInformation; }
    // No information block with a readable header; and with DataLost, nor its data either.
    bool informationLost() const { return mInformationLost; }
    bool informationDataLost() const { return mInformation == nullptr; }

    // Whether opening must keep a copy of the file and tell the person: damage, or something it
    // moves.
    bool mustTell() const;

    // Before the books are read, with a readable information block: gives the books and texts
    // that damage may have put under one id ids of their own, and the entries whose text is
    // missing an empty one.
    void prepare(QLDocumentController& controller);
    // Once the books are read: the book "Recovered entries", made when needed, takes in the
    // entries of missing books and an entry for each text no entry names.
    void recover(QLDocumentController& controller);
    // What the person is told, naming the copy kept at copyPath.
    std::string message(const std::string& copyPath) const;

private:
    using Blocks = std::vector<std::shared_ptr<blockfile::XBBlock>>;

    // Records of types the journal does not write; those whose data reads as a text become texts
    // again, the others are freed.
    void settleUnknownRecords();
    void surveyEntries();
    // Keeps the last whole copy of each block; the other copies are freed, or, where the file
    // holds damage that may explain them, kept apart to be shown.
    void settleCopies();
    void findUnnamedTexts();
    void findMissingBooks();
    bool damaged() const;
    // The days the texts no entry names are shown on: from today back, each a day of its own in
    // the book that takes them in.
    std::vector<platform::Date> daysForUnnamedTexts() const;

    blockfile::XBDocument& mDocument;
    std::shared_ptr<blockfile::XBBlock> mInformation;
    bool mInformationLost = false;

    std::vector<int64_t> mNamedTexts;
    std::vector<int64_t> mNamedBooks;
    // Whether an entry names a text, or a book, that the file lacks.
    bool mTextMissing = false;
    bool mBookMissing = false;
    int64_t mHighestBookID = 0;
    int64_t mHighestStyledTextID = 0;
    bool mJournalRecords = false;

    // Stretches of the file that hold no readable record.
    bool mPassedOver = false;
    // Records of unknown type: freed, and kept as texts.
    int64_t mUnknownRecordsFreed = 0;
    int64_t mUnknownRecordsKeptAsTexts = 0;
    // Entries whose text is missing, and the dates they hold.
    Blocks mEntriesWithoutText;
    std::vector<platform::Date> mDatesWithoutText;
    // Copies of books and of texts kept apart, to be given ids of their own.
    Blocks mBookCopiesKept;
    Blocks mTextCopiesKept;
    // Texts no entry names, and the days they are shown on.
    Blocks mUnnamedTexts;
    std::vector<platform::Date> mUnnamedDays;
    // Books that entries name but the file lacks, their entries, and the days those hold.
    std::vector<int64_t> mMissingBooks;
    int64_t mEntriesOfMissingBooks = 0;
    std::vector<double> mDaysOfMissingBooks;
};

}  // namespace journal
