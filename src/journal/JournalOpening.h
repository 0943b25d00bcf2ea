#pragma once

#include <cstdint>
#include <optional>

#include "journal/DocumentRecovery.h"
#include "journal/JournalRepairs.h"
#include "journal/QLDocumentController.h"
#include "journal/RecoveryReport.h"
#include "platform/files/FolderItem.h"

namespace journal {

// The opening of an existing journal file, for the controller that is to hold it: it takes the
// file, judges what a cut or damage left, asks what it must ask, settles the journal and hands
// the controller an open journal, or nothing that was written. run takes the steps below in
// their order; each step's rule says why it stands where it does. This is the one description
// of the steps. Used once.
class JournalOpening {
public:
    using PasswordCheck = QLDocumentController::PasswordCheck;

    // journal has no file yet.
    JournalOpening(QLDocumentController& journal, const platform::FolderItem& file,
                   const PasswordCheck& unlock);

    // The contract of QLDocumentController::openFile.
    bool run();

private:
    // First: holds the file for the controller, so that no other opening reads it while this one
    // judges it. False (told) when it is held elsewhere.
    bool lock();
    // An empty file is what a start cut off before its first save leaves: a new journal is
    // started in it, and the person told, since damage may leave it too.
    bool startOver();
    // Reads the record headers (XBDocument::loadBlockList, by the rules of BLOCKFILE.md,
    // "Opening"); nothing of the file is trusted.
    void load();
    // One picture of the file (JournalPicture), judged (DocumentRecovery) before anything is
    // settled: copies of one record are judged together, and reading back, with the settings the
    // journal opened with. The ids the entries name are taken for good from here on.
    void judge();
    // A version newer than this program's, or a file with no settings and no journal record, is
    // refused before anything is asked, told or written.
    bool readable() const;
    // Before anything of what opening found is told, copied or written: a protected journal
    // with something to tell asks for the password its settings will keep.
    bool unlockedToTell();
    // In memory only: frees what is no copy of anything, gives records found elsewhere their
    // own, and leaves one settings record.
    void settleRecords();
    // The settings record that counts once the records are settled, made again where none can
    // be read. Reading back, the settings are those the journal opened with, written again
    // where what was read back holds others.
    void takeSettings();
    // Whether an older journal may be converted: asked before a copy of a damaged one is kept,
    // so that a refusal leaves nothing beside it. A journal whose texts are all in the current
    // form is converted already, whatever its settings say: it is taken so, not asked about,
    // and written so.
    bool agreedToConvert();
    // Before anything is written, once every question is answered: the file as it was, kept
    // beside it where it holds damage, to be named when opening tells. False (told) when no copy
    // could be made.
    bool keepCopy();
    // The conversion the person agreed to (JournalConversion), after its own copy of the file;
    // it writes the journal. A failed one leaves the file as it was and keeps no untold copy.
    bool convert();
    // Once the settings stand: their size, and counters above every id in use, so that no id is
    // issued twice by what follows.
    void settleCounters();
    // Once the counters stand: gives what was kept apart ids of its own and places what no book
    // holds (through JournalRepairs), then reads the books, telling each the entries opening
    // found where nothing moved.
    void settleJournal();
    // What the judgement in hand has to tell, kept to be told with the rest.
    void noteWhatWasFound();
    // Before opening writes what it settled: a protected journal that did not ask before asks now
    // (after the conversion the person agreed to), for the password it has.
    bool unlocked();
    // Writes what was settled where opening has something to tell, so that it is told only
    // once, and where it took an older journal as converted, so that the file says so. Where no
    // copy of the file as it was is kept yet, one is, in case reading back finds damage.
    void save();
    // After a mend or a conversion wrote the file: reads it back as the next opening will, and
    // settles and writes now what that reading finds, so that the next opening tells nothing. A
    // mend frees, moves and renumbers records, but the journal keeps the settings it opened with
    // (the password, the version, the last used book, the counters opening raised), whatever
    // the bytes read back hold. The journal is left holding what was read back. False (the
    // journal is not to open) where damage read back needs a copy that cannot be kept.
    bool settleWhatTheMendLeft();
    // Last: tells in one message what a cut or damage left, and what reading back found with
    // it, naming the copy.
    void tell();
    // The entry records the picture found, to each book in block-list order.
    void tellBooksTheirEntries();

    QLDocumentController& mJournal;
    const platform::FolderItem& mFile;
    const PasswordCheck& mUnlock;
    std::optional<DocumentRecovery> mRecovery;
    std::optional<JournalRepairs> mRepairs;
    // The version of an older journal the person agreed to convert.
    std::optional<int64_t> mVersionToConvert;
    // The copy of a damaged journal.
    std::optional<platform::FolderItem> mCopy;
    // The copy a conversion kept of the journal as it was before.
    std::optional<platform::FolderItem> mConversionCopy;
    // The journal as it was, kept before opening wrote where it had no copy of it: named where
    // reading back what was written finds damage, removed otherwise.
    std::optional<platform::FolderItem> mCopyInCase;
    // Whether the person gave the password of a protected journal, or it has none.
    bool mUnlocked = false;
    // Whether an older journal was taken as converted without asking.
    bool mTakenAsConverted = false;
    // Whether opening wrote the file since it last read it.
    bool mWritten = false;
    // Reading back: the settings the journal opened with, as opening last wrote them.
    std::optional<DocumentRecovery::Settings> mKept;
    // What opening found to tell, and whether any of it was damage.
    std::optional<RecoveryReport> mFound;
    bool mFoundDamage = false;
};

}  // namespace journal
