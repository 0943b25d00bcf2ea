#include "journal/JournalOpening.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "blockfile/ExtensibleBlockManager.h"
#include "journal/DocumentBackup.h"
#include "journal/JournalConversion.h"
#include "journal/JournalPicture.h"
#include "journal/QLEntry.h"
#include "journal/QLStyledText.h"
#include "platform/files/BinaryStream.h"
#include "platform/files/ErrorLog.h"
#include "platform/files/FileError.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/MessageBox.h"

namespace journal {

namespace {

constexpr int64_t kInfoType = QLDocumentController::kInfoType;
constexpr int64_t kInfoSize = QLDocumentController::kInfoSize;
constexpr int64_t kCurrentVersion = QLDocumentController::kCurrentVersion;
constexpr int64_t kVersion100 = 100;
constexpr int64_t kVersion101 = 101;

// Read through the file system in use; a file that cannot be read is not taken for empty.
bool IsEmpty(const platform::FolderItem& file) {
    const auto stream = file.OpenAsBinaryFile(false);
    return stream && stream->Length() == 0;
}

// Whether a journal that keeps password may be opened: one without a password may, and so may
// any where nobody asks for it.
bool Unlocked(const QLDocumentController::PasswordCheck& unlock, const std::string& password) {
    return password.empty() || !unlock || unlock(password);
}

}  // namespace

JournalOpening::JournalOpening(QLDocumentController& journal, const platform::FolderItem& file,
                               const PasswordCheck& unlock)
    : mJournal(journal), mFile(file), mUnlock(unlock) {}

bool JournalOpening::run() {
    if (!lock()) {
        return false;
    }
    if (IsEmpty(mFile)) {
        return startOver();
    }
    load();
    judge();
    if (!readable() || !unlockedToTell()) {
        return false;
    }
    settleRecords();
    takeSettings();
    if (!agreedToConvert() || !keepCopy() || !convert()) {
        return false;
    }
    settleCounters();
    settleJournal();
    noteWhatWasFound();
    if (!unlocked()) {
        return false;
    }
    save();
    if (!settleWhatTheMendLeft()) {
        return false;
    }
    tell();
    return true;
}

bool JournalOpening::lock() {
    mJournal.mLock = platform::FileLock::Acquire(mFile);
    if (!QLDocumentController::Held(mJournal.mLock)) {
        return false;
    }
    mJournal.mFile = mFile;
    return true;
}

bool JournalOpening::startOver() {
    // There is nothing in it to keep.
    platform::MessageBox::Show("The journal \"" + mFile.Name() +
                               "\" was empty: it was made but never saved, or it was "
                               "damaged. A new journal was started in it.");
    return mJournal.startJournal(mFile);
}

void JournalOpening::load() {
    auto document = blockfile::XBDocument::Create();
    document->TrustData = true;
    document->setFixedRecordSizes({{kInfoType, kInfoSize},
                                   {QLBook::kBlockType, QLBook::kDataSize},
                                   {QLEntry::kBlockType, QLEntry::kDataSize}});
    document->setRecordDataChecks({{QLStyledText::kBlockType, &QLStyledText::CanBeWholeData}});
    document->initWithFile(mFile);
    document->loadBlockList();
    mJournal.mDocument = std::move(document);
    mRepairs.emplace(mJournal, *mJournal.mDocument);
}

void JournalOpening::judge() {
    mRecovery.emplace(JournalPicture::Of(*mJournal.mDocument),
                      platform::Clock::Current().Now().TotalSeconds(), mKept);
    // Taken for good, even where opening gives the entry that names one another text.
    mJournal.mNamedStyledTextIDs = mRecovery->namedTexts();
    mJournal.mNamedBookIDs = mRecovery->namedBooks();
}

bool JournalOpening::readable() const {
    if (const auto read = mRecovery->version(); read && *read > kCurrentVersion) {
        platform::MessageBox::Show(
            "This version of Quillory cannot open the document. The document says it is of "
            "version " +
            std::to_string(*read) + ", and this version reads versions " +
            std::to_string(kVersion100) + " to " + std::to_string(kCurrentVersion) +
            ": it may have been made by a newer version of Quillory, or it may be damaged. "
            "Nothing in it was changed. The help topic \"" +
            std::string(RecoveryReport::kDamageHelpTopic) + "\" tells what you can do.");
        return false;
    }
    if (mRecovery->informationDataLost() && !mRecovery->holdsJournalRecords()) {
        platform::MessageBox::Show(
            "The document cannot be opened: it is damaged, or it is not a Quillory document.");
        return false;
    }
    return true;
}

bool JournalOpening::unlockedToTell() {
    // What opening tells names books and days, and the copy and the save that follow it write.
    if (!mRecovery->mustTell()) {
        return true;
    }
    mUnlocked = Unlocked(mUnlock, mRecovery->password());
    return mUnlocked;
}

void JournalOpening::settleRecords() {
    mRecovery->settleRecords(*mRepairs);
}

void JournalOpening::takeSettings() {
    blockfile::XBDocument& document = *mJournal.mDocument;
    const auto information = document.getBlockListByType(kInfoType);
    auto& settings = mJournal.mDocumentInformation;
    settings = information.empty() ? nullptr : information.back();
    if (mKept) {
        // The bytes read back may hold other settings, or none: the journal's stand.
        if (!settings) {
            settings = document.freeBlockForSize(kInfoSize);
            settings->setType(kInfoType);
        }
        if (settings->id() != mKept->Version) {
            settings->setID(mKept->Version);
        }
        if (settings->dataAsString() != mKept->Data) {
            settings->setDataFromString(mKept->Data);
        }
        return;
    }
    if (!mRecovery->informationLost()) {
        return;
    }
    // A readable information block in place of one whose header was hit, or of none.
    if (!settings) {
        settings = document.freeBlockForSize(kInfoSize);
        settings->setType(kInfoType);
        settings->setID(kCurrentVersion);
        mJournal.setLastUsedBook(-1);
    }
    if (!settings->data()) {
        settings->setData(blockfile::XBNewMemoryBlock(kInfoSize));
    }
    const auto data = mJournal.information();
    if (data->Size() < kInfoSize) {
        data->Resize(kInfoSize);
    }
    settings->makeBlockDirty();
}

bool JournalOpening::agreedToConvert() {
    const int64_t version = mJournal.mDocumentInformation->id();
    if (version != kVersion100 && version != kVersion101) {
        return true;
    }
    if (JournalConversion::TextsInCurrentForm(*mJournal.mDocument)) {
        // Converted already, whatever the header says: its id was hit, or a conversion was cut
        // short after its last text. Converting again would take every text apart.
        mJournal.mDocumentInformation->setID(kCurrentVersion);
        mTakenAsConverted = true;
        return true;
    }
    if (!JournalConversion::AskToConvert()) {
        return false;
    }
    mVersionToConvert = version;
    return true;
}

bool JournalOpening::keepCopy() {
    if (!mRecovery->damaged() || mCopy) {
        return true;
    }
    platform::FileError::Clear();
    mCopy = DocumentBackup::Make(mFile, "damaged");
    if (!mCopy) {
        platform::MessageBox::Show(platform::FileError::Explain(
            "Part of the document could not be read or placed, and a copy of it could not be "
            "kept beside it, so it was not opened.",
            platform::FileError::Code()));
    }
    return mCopy.has_value();
}

bool JournalOpening::convert() {
    if (!mVersionToConvert) {
        return true;
    }
    const int64_t version = *mVersionToConvert;
    // The copy kept of a damaged journal is named only once it opens: where it does not, the
    // file is as it was, or the copy of the conversion keeps it.
    const auto dropDamagedCopy = [this] {
        if (mCopy && !mCopy->Delete()) {
            platform::MessageBox::Show("A copy of the document as it was is kept as \"" +
                                       mCopy->NativePath() + "\".");
        }
        mCopy.reset();
    };
    platform::FileError::Clear();
    const auto copy = DocumentBackup::Make(mFile, "version " + std::to_string(version));
    if (!copy) {
        platform::MessageBox::Show(platform::FileError::Explain(
            "The document was not converted: a copy of it could not be saved beside it first.",
            platform::FileError::Code()));
        dropDamagedCopy();
        return false;
    }
    JournalConversion conversion(*mJournal.mDocument, *mJournal.mDocumentInformation,
                                 mJournal.mConversionArea);
    bool converted = false;
    try {
        converted =
            version == kVersion100 ? conversion.convertFrom100() : conversion.convertFrom101();
    } catch (const std::exception&) {
        converted = false;
    }
    if (!converted) {
        const int cause = mJournal.mDocument->failureCode();
        // The copy becomes the document by rename, leaving the file held so far behind: it is
        // held before it takes the document's name, so that the name is never left unheld.
        auto restored = platform::FileLock::Acquire(*copy);
        if (restored && DocumentBackup::Restore(*copy, mFile)) {
            mJournal.mLock = std::move(restored);
            platform::MessageBox::Show(platform::FileError::Explain(
                "The document could not be converted, so it was left as it was.", cause));
        } else {
            platform::MessageBox::Show(platform::FileError::Explain(
                "The document could not be converted. A copy of it as it was before is kept "
                "as \"" +
                    copy->NativePath() + "\".",
                cause));
        }
        dropDamagedCopy();
        return false;
    }
    platform::MessageBox::Show(
        "The document was converted. A copy of it as it was before converting is kept as \"" +
        copy->NativePath() + "\".");
    mWritten = true;
    mConversionCopy = copy;
    return true;
}

void JournalOpening::settleCounters() {
    // Brought to size in memory only: the full block reaches the file with its next change.
    const auto data = mJournal.mDocumentInformation->data();
    if (data && data->Size() != kInfoSize) {
        data->Resize(kInfoSize);
    }
    // No id in use may be issued again, whatever the counters held: a save cut short leaves
    // books and texts live whose ids its settings were to record, and the next opening judges
    // ids by the counters.
    const auto information = mJournal.information();
    for (const auto& [offset, highest] :
         {std::pair{DocumentInformation::kBookCounterOffset, mRecovery->highestBookID()},
          std::pair{DocumentInformation::kStyledTextCounterOffset,
                    mRecovery->highestStyledTextID()}}) {
        if (information->Int32Value(offset) < highest) {
            information->SetInt32Value(offset, static_cast<int32_t>(highest));
            mJournal.mDocumentInformation->makeBlockDirty();
        }
    }
}

void JournalOpening::settleJournal() {
    mRecovery->settleJournal(*mRepairs);
    auto& books = mJournal.mBook;
    books.clear();
    for (const auto& block : mJournal.mDocument->getBlockListByType(QLBook::kBlockType)) {
        auto book = std::make_shared<QLBook>();
        book->initWithBlock(block, false);
        books[book->id()] = std::move(book);
    }
    // Where recovery moved, made or freed records, the picture no longer says which entries a
    // book holds: each book then reads its own the first time it needs them.
    if (!mRepairs->changedRecords()) {
        tellBooksTheirEntries();
    }
    if (mRecovery->informationDataLost() && !books.empty()) {
        mJournal.setLastUsedBook(books.begin()->second);
    }
}

void JournalOpening::tellBooksTheirEntries() {
    // A journal has a few books and thousands of entries: each entry finds its book in a short
    // list, and each book makes room for its own at once.
    struct Told {
        int64_t ID;
        QLBook* Book;
        size_t Records;
    };
    std::vector<Told> books;
    books.reserve(mJournal.mBook.size());
    for (const auto& [id, book] : mJournal.mBook) {
        books.push_back(Told{id, book.get(), 0});
    }
    const auto bookOf = [&books](int64_t id) {
        const auto found = std::find_if(books.begin(), books.end(),
                                        [id](const Told& told) { return told.ID == id; });
        return found != books.end() ? &*found : nullptr;
    };
    const std::vector<JournalPicture::Entry>& entries = mRecovery->picture().Entries;
    for (const JournalPicture::Entry& entry : entries) {
        if (Told* told = bookOf(entry.Book)) {
            ++told->Records;
        }
    }
    for (const Told& told : books) {
        told.Book->expectEntryRecords(told.Records);
    }
    for (const JournalPicture::Entry& entry : entries) {
        if (Told* told = bookOf(entry.Book)) {
            told->Book->addEntryRecord(entry.Place, entry.Date);
        }
    }
}

bool JournalOpening::unlocked() {
    mUnlocked = mUnlocked || Unlocked(mUnlock, mJournal.password());
    return mUnlocked;
}

void JournalOpening::save() {
    if (!mRecovery->mustTell() && !mTakenAsConverted) {
        return;
    }
    // Reading back what is written may find damage, which is told naming the file as it was.
    if (!mCopy && !mConversionCopy) {
        mCopyInCase = DocumentBackup::Make(mFile, "damaged");
    }
    // What could not be read is written over now (a copy is kept), and what was placed is
    // written where it was placed.
    mWritten = mJournal.saveToFile();
}

bool JournalOpening::settleWhatTheMendLeft() {
    // A record is judged by its neighbours too, and a mend changes them: a record freed, moved or
    // renumbered can make the bytes of another read as records in their own right, settings
    // among them. What was written is read back as the next opening will read it, and what that
    // reading finds is settled and written now. Each round settles what the one before left; a
    // few are enough.
    constexpr int kRounds = 3;
    for (int round = 0; round < kRounds && mWritten; ++round) {
        mWritten = false;
        const auto& settings = mJournal.mDocumentInformation;
        mKept = DocumentRecovery::Settings{settings->id(), settings->dataAsString()};
        // Closed as a quit closes it: what its last save left to write goes out first.
        mJournal.mBook.clear();
        mJournal.mDocumentInformation.reset();
        mJournal.mDocument->Close();
        load();
        judge();
        // The file as it was before anything was written, where a copy of it was kept.
        if (mRecovery->damaged() && !mCopy) {
            mCopy = mConversionCopy ? mConversionCopy : mCopyInCase;
        }
        if (mRecovery->mustTell() && !keepCopy()) {
            tell();
            return false;
        }
        settleRecords();
        takeSettings();
        settleCounters();
        settleJournal();
        noteWhatWasFound();
        if (mRecovery->mustTell() || mRepairs->changedRecords() ||
            mJournal.mDocument->isChanged()) {
            mWritten = mJournal.saveToFile();
        }
    }
    if (mWritten) {
        platform::ErrorLog::Report(
            "Opening read back what it wrote " + std::to_string(kRounds) +
            " times and still found something to settle: the next opening may tell of it.");
    }
    // Kept in case, and no damage was read back to name it for.
    if (mCopyInCase && !mCopy && !mCopyInCase->Delete()) {
        platform::MessageBox::Show("A copy of the document as it was is kept as \"" +
                                   mCopyInCase->NativePath() + "\".");
    }
    return true;
}

void JournalOpening::noteWhatWasFound() {
    if (!mRecovery->mustTell()) {
        return;
    }
    if (mFound) {
        mFound->add(mRecovery->report());
    } else {
        mFound = mRecovery->report();
    }
    mFoundDamage = mFoundDamage || mRecovery->damaged();
}

void JournalOpening::tell() {
    if (!mFound) {
        return;
    }
    platform::MessageBox::Show(
        mFoundDamage ? mFound->damage(mCopy ? mCopy->NativePath() : std::string()) : mFound->cut());
}

}  // namespace journal
