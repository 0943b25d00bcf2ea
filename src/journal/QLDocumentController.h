#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "blockfile/XBBlock.h"
#include "blockfile/XBDocument.h"
#include "journal/DocumentInformation.h"
#include "journal/IdTally.h"
#include "journal/QLBook.h"
#include "journal/QLStyledText.h"
#include "journal/StyledTextArea.h"
#include "platform/files/FileLock.h"
#include "platform/files/FolderItem.h"

namespace journal {

// An open journal document: its file, the block file over it, the document-information block and
// the books by id. It opens a document (converting versions 100 and 101 after asking), creates a
// new one, issues book and styled-text ids, keeps the last used book and the password, creates
// and deletes books, creates styled texts and writes every changed block on request. It shows
// the messages of opening and creating itself; callers only look at the Boolean. A document is
// held by one controller at a time: a lock on the document file itself refuses every other
// controller, of this copy of the program or another, whatever name it reaches the file by, for
// as long as the controller lives.
//
// The document-information block (DocumentInformation) is the last one in the file.
class QLDocumentController {
public:
    // Makes the styled text area that a conversion takes every entry's text through, for the
    // length of one conversion: the area is dropped when the conversion ends.
    using ConversionAreaMaker = std::function<std::shared_ptr<StyledTextArea>()>;
    // Asks the person for a protected journal's password, given the one it keeps: true once it
    // was given, false when the person gave up.
    using PasswordCheck = std::function<bool(const std::string& kept)>;

    static constexpr int64_t kInfoType = DocumentInformation::kType;
    static constexpr int64_t kInfoSize = DocumentInformation::kSize;
    static constexpr int64_t kCurrentVersion = DocumentInformation::kCurrentVersion;
    static constexpr size_t kPasswordBytes = DocumentInformation::kPasswordBytes;

    QLDocumentController();
    ~QLDocumentController();
    QLDocumentController(const QLDocumentController&) = delete;
    QLDocumentController& operator=(const QLDocumentController&) = delete;

    // Opens the journal in f, an existing file, through a JournalOpening. Versions 100 and 101
    // are converted when the user agrees, after a copy of the file was made beside it (unless
    // every text is in the current form already); a version above 102 is refused.
    // What a save cut short left and what damage left are told apart by DocumentRecovery: the
    // first is settled silently, or told as a cut where it held words; the second is copied
    // beside the file and told, and written over so that the next opening tells nothing; nothing
    // that holds words is thrown away; what opening found is told in one message. A copy is
    // kept only where it is told of: a refused or failed conversion leaves none of a damaged
    // journal. A version this program cannot read is refused, naming the version read.
    // A protected journal is opened only once unlock said its password was given (none: not
    // asked). Where opening has something to tell, unlock is asked first, with the password
    // the journal will have once settled, and nothing is told, copied or written before it
    // answers; otherwise it is asked after a conversion, before anything else is written. False
    // when the password was not given: the file is as it was, or as a conversion the person
    // agreed to left it. The journal keeps the password it was unlocked with, and every setting
    // it opened with, whatever reading back what opening wrote finds.
    // NilObjectException without f.
    bool openFile(const std::optional<platform::FolderItem>& f, const PasswordCheck& unlock = {});
    // Creates a version-102 journal in f, a file that does not exist yet, with the one book
    // "Personal", and writes it; openFile does the same in an empty file, and says so.
    // NilObjectException without f.
    bool newFile(const std::optional<platform::FolderItem>& f);
    std::optional<platform::FolderItem> getFile() const { return mFile; }
    // Where the conversion of a version-101 document turns each entry's plain text and style
    // data into RTF: the model's own ModelTextArea, unless the application hands in another
    // before opening.
    void conversionArea(ConversionAreaMaker maker) { mConversionArea = std::move(maker); }

    // A new book with the next book id, filed under it; its label is empty. Nothing is written.
    std::shared_ptr<QLBook> createNewBook();
    // A new styled text with the next styled-text id, in a new block that gets data once text is
    // stored. Filed nowhere: the caller gives it to an entry.
    std::shared_ptr<QLStyledText> createNewStyledText();
    // Takes the book out of the table and deletes it with its entries and their texts, in one
    // save (saveToFile) whose syncs do not grow with the book. Whether that save is on the
    // disk; where it is not, the file still holds the book (whole, or as a cut leaves it) and
    // the next save writes the frees again. The last used book is left as it is.
    // KeyNotFoundException, changing nothing, for a book that is not filed.
    bool deleteBook(const std::shared_ptr<QLBook>& book);
    // KeyNotFoundException when no book has id.
    std::shared_ptr<QLBook> getBookByID(int64_t id) const;
    int64_t getBookCount() const;
    // Every book, by id.
    std::vector<std::shared_ptr<QLBook>> getBookList() const;
    // The number of entries of all books: the document's 'NTRY' blocks.
    int64_t getEntriesCount() const;

    int64_t getLastBookUsed() const;
    void setLastUsedBook(int64_t id);
    void setLastUsedBook(const std::shared_ptr<QLBook>& book);

    // Each issues the next id of its counter, from 1, and marks the block changed. A book or
    // styled-text id that a block of the document already has, or that an entry of the file
    // named when it was opened, whether or not its block is there, is passed over (a damaged
    // counter, or one a save cut short left behind, would hand it out), so no two objects ever
    // share a block.
    int64_t getNextBookID();
    int64_t getNextKeywordListID();
    int64_t getNextStyledTextID();

    // "" when there is none.
    std::string password() const;
    // Keeps at most 30 bytes of pw, cut between characters as the eye sees them; "" removes the
    // password. Written by the next save.
    void password(std::string_view pw);
    bool passwordProtect() const;

    // Does nothing; false.
    bool saveFile();
    // Writes every changed block, and every freed record an earlier write could not rewrite, in
    // one save. New styled texts and books that a changed entry may name go live and are synced
    // before the rest of that save: an entry never stands on the disk before the text it names.
    // True only when all of it reached the disk.
    bool saveToFile();
    // The system's cause of the last failed save (for platform::FileError), 0 when none.
    int failureCode() const;

private:
    // Opening takes the file and settles the journal in this controller's members.
    friend class JournalOpening;

    // Says why when the document is not held.
    static bool Held(const std::unique_ptr<platform::FileLock>& lock);
    // A new journal in file, held by the lock: the information block and the book "Personal",
    // written.
    bool startJournal(const platform::FolderItem& file);

    int64_t issueID(int64_t offset, const std::function<bool(int64_t)>& taken);
    // NilObjectException until a document is opened or created.
    blockfile::XBDocument& document() const;
    platform::MemoryBlockRef information() const;

    // Released last, once the document is closed.
    std::unique_ptr<platform::FileLock> mLock;
    std::map<int64_t, std::shared_ptr<QLBook>> mBook;
    std::shared_ptr<blockfile::XBDocument> mDocument;
    std::shared_ptr<blockfile::XBBlock> mDocumentInformation;
    std::optional<platform::FolderItem> mFile;
    ConversionAreaMaker mConversionArea;
    // What the file's entries named when it was opened: taken for good.
    IdTally mNamedStyledTextIDs;
    IdTally mNamedBookIDs;
    // The blocks of the styled texts created since the last save that wrote them.
    std::vector<std::weak_ptr<blockfile::XBBlock>> mNewStyledTexts;
    // The blocks of the books created since the last save that wrote them: made live before the
    // entries that stand in them.
    std::vector<std::weak_ptr<blockfile::XBBlock>> mNewBooks;
};

}  // namespace journal
