#include "journal/DocumentRecovery.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <limits>
#include <tuple>
#include <utility>

#include "journal/DocumentInformation.h"
#include "journal/QLBook.h"
#include "journal/QLEntry.h"
#include "journal/QLStyledText.h"

namespace journal {

namespace {

using Found = JournalPicture::Found;

constexpr double kSecondsPerDay = 86400;

double DayOf(double seconds) {
    return std::floor(seconds / kSecondsPerDay);
}

bool Hit(const JournalPicture::Copy& copy) {
    return copy.How != Found::Listed;
}

bool Contains(const std::vector<size_t>& items, size_t item) {
    return std::find(items.begin(), items.end(), item) != items.end();
}

// The records of count whose keys are shared, one group per key, each in file order; without a
// look at the others beyond sorting them, as a journal's many entries and texts share none.
template <typename Key>
std::vector<std::vector<size_t>> SharedKeys(size_t count, const std::function<Key(size_t)>& key) {
    std::vector<std::pair<Key, size_t>> keys;
    keys.reserve(count);
    for (size_t k = 0; k < count; ++k) {
        keys.emplace_back(key(k), k);
    }
    std::sort(keys.begin(), keys.end());
    std::vector<std::vector<size_t>> groups;
    for (size_t from = 0; from < keys.size();) {
        size_t to = from + 1;
        while (to < keys.size() && keys[to].first == keys[from].first) {
            ++to;
        }
        if (to - from > 1) {
            auto& group = groups.emplace_back();
            for (size_t k = from; k < to; ++k) {
                group.push_back(keys[k].second);
            }
        }
        from = to;
    }
    return groups;
}

}  // namespace

DocumentRecovery::DocumentRecovery(JournalPicture picture, double now, std::optional<Settings> kept)
    : mPicture(std::move(picture)), mNow(now), mKept(std::move(kept)) {
    // A journal holds thousands of entries and texts, and nearly always one text for each entry:
    // what needs a look is found from tallies of ids, and only that is looked at.
    IdTally texts;
    for (const JournalPicture::Text& text : mPicture.Texts) {
        texts.add(text.ID);
        mTextCopies = mTextCopies || texts.count(text.ID) > 1;
        mHighestStyledTextID = std::max<int64_t>(mHighestStyledTextID, text.ID);
    }
    for (const JournalPicture::Entry& entry : mPicture.Entries) {
        mNamedTexts.add(entry.Text);
        // Copies of one entry name one text.
        mEntryCopies = mEntryCopies || mNamedTexts.count(entry.Text) > 1;
        if (mNamedBooks.count(entry.Book) == 0) {
            mBooksNamed.push_back(entry.Book);
        }
        mNamedBooks.add(entry.Book);
        if (texts.count(entry.Text) == 0) {
            mMissingTexts.add(entry.Text);
            mTextMissing = true;
        }
        mHighestStyledTextID = std::max<int64_t>(mHighestStyledTextID, entry.Text);
        mHighestBookID = std::max<int64_t>(mHighestBookID, entry.Book);
    }
    for (const JournalPicture::Text& text : mPicture.Texts) {
        mTextsUnnamed = mTextsUnnamed || mNamedTexts.count(text.ID) == 0;
    }

    judgeSettings();
    // Damage nobody can say what it was is judged before copies are: it may have put a record
    // under another's id.
    bool bookMissing = false;
    const std::vector<size_t> strays = findStrayBooks(bookMissing);
    mDamageUnplaced = mPicture.PassedOver || !mPicture.Unknowns.empty() ||
                      (mPicture.Settings.empty() && !mKept) || mTextMissing || bookMissing;
    judgeBooks(strays);
    judgeEntries();
    judgeTexts();
    mDamaged = mDamageUnplaced || mSettingsHit || mOldCopiesHit || !mBooksReadHit.empty() ||
               !mBooksApart.empty() || !mTextsUnderOtherType.empty() || !mTextsApart.empty();
    placeUnnamedTexts();

    for (const auto& [id, book] : mBooks) {
        mHighestBookID = std::max(mHighestBookID, id);
    }
    for (const size_t k : mBooksApart) {
        mHighestBookID = std::max(mHighestBookID, mPicture.Books[k].ID);
    }
}

std::optional<int64_t> DocumentRecovery::version() const {
    if (mKept) {
        return mKept->Version;
    }
    if (!mSettings || !DocumentInformation::IsVersion(mPicture.Settings[*mSettings].ID)) {
        return std::nullopt;
    }
    return mPicture.Settings[*mSettings].ID;
}

std::string DocumentRecovery::password() const {
    const std::optional<std::string_view> data = settingsData();
    return data ? DocumentInformation::PasswordOf(*data) : "";
}

std::optional<std::string_view> DocumentRecovery::settingsData() const {
    if (mKept) {
        return mKept->Data;
    }
    if (mSettings) {
        return mPicture.Settings[*mSettings].Data;
    }
    return std::nullopt;
}

bool DocumentRecovery::holdsJournalRecords() const {
    return !mPicture.Books.empty() || !mPicture.Entries.empty() || !mPicture.Texts.empty();
}

void DocumentRecovery::judgeSettings() {
    const auto& copies = mPicture.Settings;
    if (copies.empty()) {
        return;
    }
    const auto hit = [](const JournalPicture::Copy& copy) {
        return Hit(copy) || !DocumentInformation::IsVersion(copy.ID);
    };
    if (mKept) {
        // The copy that holds the journal's settings whole, the later of two, is kept.
        for (size_t k = copies.size(); k-- > 0 && !mSettings;) {
            if (copies[k].How == Found::Listed && copies[k].ID == mKept->Version &&
                copies[k].Data == mKept->Data) {
                mSettings = k;
            }
        }
        for (size_t k = 0; k < copies.size(); ++k) {
            mOldCopiesHit = mOldCopiesHit || (k != mSettings && hit(copies[k]));
        }
        return;
    }
    // The later copy is the newer, whether its header was hit or not; an older one is let go.
    mSettings = copies.size() - 1;
    mSettingsHit = hit(copies.back());
    mOldCopiesHit = std::any_of(copies.begin(), copies.end() - 1, hit);
}

std::optional<int64_t> DocumentRecovery::booksIssued() const {
    if (mKept) {
        return DocumentInformation::BookCounterOf(mKept->Data);
    }
    // Those a save cut short wrote into a free record before making them live among them.
    std::optional<int64_t> issued;
    const auto note = [&issued](std::string_view data) {
        issued = std::max(issued.value_or(0), DocumentInformation::BookCounterOf(data));
    };
    for (const JournalPicture::Copy& copy : mPicture.Settings) {
        note(copy.Data);
    }
    for (const JournalPicture::Free& free : mPicture.FreeRecords) {
        const std::string_view head =
            std::string_view(free.Data).substr(0, static_cast<size_t>(DocumentInformation::kSize));
        if (DocumentInformation::ReadsWhole(head)) {
            note(head);
        }
    }
    return issued;
}

std::vector<size_t> DocumentRecovery::findStrayBooks(bool& bookMissing) {
    std::map<int64_t, int> copies;
    for (const JournalPicture::Copy& book : mPicture.Books) {
        ++copies[book.ID];
    }
    std::vector<int64_t> missing;
    std::copy_if(mBooksNamed.begin(), mBooksNamed.end(), std::back_inserter(missing),
                 [&copies](int64_t id) { return copies.count(id) == 0; });
    std::vector<size_t> strays;
    const std::optional<int64_t> issued = booksIssued();
    for (size_t k = 0; k < mPicture.Books.size(); ++k) {
        const JournalPicture::Copy& book = mPicture.Books[k];
        // No counter issues an id below 1, settings or none: judged so only once the settings
        // are made anew, such a book would be told at the next opening instead of this one.
        const bool neverIssued = book.ID < 1 || (issued && book.ID > *issued);
        if (!Hit(book) && copies[book.ID] == 1 && mNamedBooks.count(book.ID) == 0 && neverIssued) {
            strays.push_back(k);
        }
    }
    // One such book, and one id entries name that no book has: one id hit, the book whole.
    if (strays.size() == 1 && missing.size() == 1) {
        mBookIDHit = std::pair{strays.front(), missing.front()};
        missing.clear();
        strays.clear();
    }
    bookMissing = !missing.empty();
    return strays;
}

void DocumentRecovery::judgeBooks(const std::vector<size_t>& strays) {
    std::map<int64_t, std::vector<size_t>> byID;
    for (size_t k = 0; k < mPicture.Books.size(); ++k) {
        if (mBookIDHit && mBookIDHit->first == k) {
            mBooks[mBookIDHit->second] = k;
            mBooksReadHit.push_back(k);
        } else if (Contains(strays, k)) {
            // Somebody's book whose id was hit: kept as a book of its own.
            mBooksApart.push_back(k);
        } else {
            byID[mPicture.Books[k].ID].push_back(k);
        }
    }
    for (const auto& [id, copies] : byID) {
        const size_t kept = copies.back();
        if (id < 1 && mNamedBooks.count(id) == 0 && !Hit(mPicture.Books[kept])) {
            // No counter issues such an id, as for a stray of one copy.
            mBooksApart.push_back(kept);
        } else {
            mBooks[id] = kept;
        }
        if (Hit(mPicture.Books[kept])) {
            mBooksReadHit.push_back(kept);
        }
        for (size_t k = 0; k + 1 < copies.size(); ++k) {
            const JournalPicture::Copy& older = mPicture.Books[copies[k]];
            // Damage nobody can place may have put another book under this id.
            if (mDamageUnplaced && older.Place) {
                mBooksApart.push_back(copies[k]);
            } else {
                mBooksFreed.push_back(copies[k]);
                mOldCopiesHit = mOldCopiesHit || Hit(older);
            }
        }
    }
    for (const auto& [id, book] : mBooks) {
        if (labelOf(book) == kRecoveredBookLabel) {
            mRecoveredBook = id;
            break;
        }
    }
}

void DocumentRecovery::judgeEntries() {
    const auto& entries = mPicture.Entries;
    // Entry ids are counted per book, and an entry keeps its text for good: copies of one entry
    // share all three, and the later one is the entry.
    if (mEntryCopies) {
        for (const auto& copies : SharedKeys<std::tuple<int64_t, int64_t, int64_t>>(
                 entries.size(), [&entries](size_t k) {
                     return std::tuple{entries[k].Book, entries[k].ID, entries[k].Text};
                 })) {
            mEntriesFreed.insert(mEntriesFreed.end(), copies.begin(), copies.end() - 1);
        }
    }
    const bool bookMissing = std::any_of(mBooksNamed.begin(), mBooksNamed.end(),
                                         [this](int64_t id) { return mBooks.count(id) == 0; });
    if (!mTextMissing && !bookMissing) {
        return;
    }
    std::vector<int64_t> missing;
    for (size_t k = 0; k < entries.size(); ++k) {
        if (Contains(mEntriesFreed, k)) {
            continue;
        }
        if (mMissingTexts.count(entries[k].Text) > 0) {
            mEntriesWithoutText.push_back(k);
        }
        if (mBooks.count(entries[k].Book) == 0) {
            mEntriesOfMissingBooks.push_back(k);
            missing.push_back(entries[k].Book);
        }
    }
    std::sort(missing.begin(), missing.end());
    missing.erase(std::unique(missing.begin(), missing.end()), missing.end());
    mMissingBooks = static_cast<int64_t>(missing.size());
    const std::optional<std::string_view> settings = settingsData();
    mLastUsedMissing =
        settings && std::binary_search(missing.begin(), missing.end(),
                                       DocumentInformation::LastUsedBookOf(*settings));
}

void DocumentRecovery::judgeTexts() {
    const auto& texts = mPicture.Texts;
    // A document without a readable version is opened as the current one, whose texts are whole
    // only as Base64; older forms are read as they are.
    const bool current = !version() || *version() == DocumentInformation::kCurrentVersion;
    for (const auto& copies :
         mTextCopies ? SharedKeys<int64_t>(texts.size(), [&texts](size_t k) { return texts[k].ID; })
                     : std::vector<std::vector<size_t>>()) {
        const auto whole = std::find_if(copies.rbegin(), copies.rend(), [&](size_t k) {
            return !current || texts[k].StoredForm.value_or(true);
        });
        const size_t kept = whole != copies.rend() ? *whole : copies.back();
        for (const size_t k : copies) {
            // Damage nobody can place may have put another entry's text under this id.
            if (k != kept) {
                (mDamageUnplaced ? mTextsApart : mTextsFreed).push_back(k);
            }
        }
    }
    for (size_t k = 0; k < texts.size(); ++k) {
        if (texts[k].UnderOtherType && !textFreed(k)) {
            mTextsUnderOtherType.push_back(k);
        }
    }
}

void DocumentRecovery::placeUnnamedTexts() {
    if (!mTextsUnnamed && mTextsApart.empty()) {
        return;
    }
    // The fewest texts any copy of the settings in the file issued. An older copy is still there
    // only where the save that replaced it was cut short before its free reached the disk: a
    // text that copy never issued is that save's new entry's, even where the copy in use issued
    // it. Reading back, the journal's own settings are the only ones.
    std::optional<int64_t> issued;
    if (mKept) {
        issued = DocumentInformation::StyledTextCounterOf(mKept->Data);
    } else {
        for (const JournalPicture::Copy& settings : mPicture.Settings) {
            issued = std::min(issued.value_or(std::numeric_limits<int64_t>::max()),
                              DocumentInformation::StyledTextCounterOf(settings.Data));
        }
    }
    const int64_t textsIssued = issued.value_or(0);
    // Those a cut left first, on the days their entries hold; then the others.
    std::vector<std::pair<size_t, bool>> unplaced;
    for (size_t k = 0; k < mPicture.Texts.size(); ++k) {
        const JournalPicture::Text& text = mPicture.Texts[k];
        const bool apart = textApart(k);
        if (textFreed(k) || (!apart && mNamedTexts.count(text.ID) > 0)) {
            continue;
        }
        const std::optional<EntryLeft> left = apart ? std::nullopt : entryLeftFor(text.ID);
        if (!left) {
            // An empty text holds no words to show: where nothing else is amiss, a leftover.
            if (!apart && !mDamaged && text.Size == 0) {
                mEmptyTextsFreed.push_back(k);
            } else {
                unplaced.emplace_back(k, false);
            }
        } else if (left->Date && text.ID > textsIssued && mBooks.count(*left->Book) > 0 &&
                   !dayTaken(*left->Book, *left->Date)) {
            // A text settings in the file never issued is a new entry's, whose save was cut
            // short: its entry goes where it was being saved. One they all issued may be a
            // deleted entry's.
            mPlaced.push_back(Placement{k, *left->Book, *left->Date, true});
        } else if (left->Date && !dayTaken(std::nullopt, *left->Date)) {
            mPlaced.push_back(Placement{k, std::nullopt, *left->Date, true});
        } else {
            unplaced.emplace_back(k, true);
        }
    }
    // From today back, each a day of its own.
    double seconds = mNow;
    for (const auto& [k, cut] : unplaced) {
        while (dayTaken(std::nullopt, seconds)) {
            seconds -= kSecondsPerDay;
        }
        mPlaced.push_back(Placement{k, std::nullopt, seconds, cut});
        mDamaged = mDamaged || !cut;
    }
}

std::optional<DocumentRecovery::EntryLeft> DocumentRecovery::entryLeftFor(int64_t text) const {
    // The save writes an entry's 16 bytes where a free record begins, or behind another record
    // it put there, the rest split off: wherever the text's id stands, 12 bytes in.
    constexpr size_t kTextIDOffset = 12;
    const auto size = static_cast<size_t>(QLEntry::kDataSize);
    std::string id(4, '\0');
    for (size_t i = 0; i < id.size(); ++i) {
        id[i] = static_cast<char>(static_cast<uint32_t>(text) >> (8 * i));
    }
    std::optional<EntryLeft> left;
    for (const JournalPicture::Free& free : mPicture.FreeRecords) {
        for (size_t at = free.Data.find(id, kTextIDOffset); at != std::string::npos;
             at = free.Data.find(id, at + 1)) {
            const std::string_view data =
                std::string_view(free.Data).substr(at - kTextIDOffset, size);
            const int64_t book = QLEntry::bookIDOf(data);
            const double date = QLEntry::dateOf(data);
            // The settings' new copy begins with numbers that read as a text id and a date of
            // 1904 (the bits of small counters): no day anybody writes on.
            if (data.size() < size || book < 1 || std::fpclassify(date) != FP_NORMAL) {
                continue;
            }
            if (!left) {
                left = EntryLeft{book, date};
            } else if (left->Book != book || !left->Date || DayOf(*left->Date) != DayOf(date)) {
                // Entries that disagree tell no day.
                left = EntryLeft{};
            }
        }
    }
    return left;
}

bool DocumentRecovery::dayTaken(std::optional<int64_t> book, double date) const {
    const double day = DayOf(date);
    const auto inRecovered = [this](const JournalPicture::Entry& entry) {
        return mBooks.count(entry.Book) == 0 || (mRecoveredBook && entry.Book == *mRecoveredBook);
    };
    for (size_t k = 0; k < mPicture.Entries.size(); ++k) {
        const JournalPicture::Entry& entry = mPicture.Entries[k];
        if ((book ? entry.Book == *book : inRecovered(entry)) && DayOf(entry.Date) == day &&
            !Contains(mEntriesFreed, k)) {
            return true;
        }
    }
    return std::any_of(mPlaced.begin(), mPlaced.end(), [&](const Placement& placed) {
        return placed.Book == book && DayOf(placed.Date) == day;
    });
}

bool DocumentRecovery::textFreed(size_t text) const {
    return Contains(mTextsFreed, text);
}

bool DocumentRecovery::textApart(size_t text) const {
    return Contains(mTextsApart, text);
}

void DocumentRecovery::settleRecords(RecoveryTarget& journal) const {
    const auto copyOf = [&journal](const JournalPicture::Copy& copy, int64_t type) {
        if (copy.How == Found::UnderOtherType) {
            journal.retypeRecord(*copy.Place, type);
        } else if (copy.How == Found::InDamage) {
            journal.remakeRecord(type, copy.ID, copy.Data);
        }
    };
    for (size_t k = 0; k < mPicture.Settings.size(); ++k) {
        if (k != mSettings && mPicture.Settings[k].Place) {
            journal.freeRecord(*mPicture.Settings[k].Place);
        }
    }
    if (mSettings) {
        const JournalPicture::Copy& settings = mPicture.Settings[*mSettings];
        copyOf(settings, DocumentInformation::kType);
        // A version its header does not tell is the current one.
        if (settings.How == Found::Listed && !DocumentInformation::IsVersion(settings.ID)) {
            journal.renumberRecord(*settings.Place, DocumentInformation::kCurrentVersion);
        }
    }
    for (const JournalPicture::Unknown& unknown : mPicture.Unknowns) {
        journal.freeRecord(unknown.Place);
    }
    for (const size_t k : mBooksFreed) {
        if (mPicture.Books[k].Place) {
            journal.freeRecord(*mPicture.Books[k].Place);
        }
    }
    for (const std::vector<size_t>* books : {&mBooksReadHit, &mBooksApart}) {
        for (const size_t k : *books) {
            copyOf(mPicture.Books[k], QLBook::kBlockType);
        }
    }
    if (mBookIDHit) {
        journal.renumberRecord(*mPicture.Books[mBookIDHit->first].Place, mBookIDHit->second);
    }
    for (const size_t k : mEntriesFreed) {
        journal.freeRecord(mPicture.Entries[k].Place);
    }
    for (const std::vector<size_t>* texts : {&mTextsFreed, &mEmptyTextsFreed}) {
        for (const size_t k : *texts) {
            journal.freeRecord(mPicture.Texts[k].Place);
        }
    }
    for (const size_t k : mTextsUnderOtherType) {
        journal.retypeRecord(mPicture.Texts[k].Place, QLStyledText::kBlockType);
    }
}

void DocumentRecovery::settleJournal(RecoveryTarget& journal) const {
    for (const size_t k : mBooksApart) {
        // An id of its own is kept, unless it is none a book is given; the counters are raised
        // above it, so that it is judged once.
        const JournalPicture::Copy& book = mPicture.Books[k];
        if (book.ID < 1 || mBooks.count(book.ID) > 0) {
            journal.renumberRecord(*book.Place, journal.issueBookID());
        }
    }
    for (const size_t k : mTextsApart) {
        journal.renumberRecord(mPicture.Texts[k].Place, journal.issueTextID());
    }
    for (const size_t k : mEntriesWithoutText) {
        journal.giveEmptyText(mPicture.Entries[k].Place);
    }
    std::optional<int64_t> recovered = mRecoveredBook;
    if (!recovered && (!mEntriesOfMissingBooks.empty() ||
                       std::any_of(mPlaced.begin(), mPlaced.end(),
                                   [](const Placement& placed) { return !placed.Book; }))) {
        recovered = journal.makeBook(kRecoveredBookLabel);
    }
    for (const size_t k : mEntriesOfMissingBooks) {
        journal.moveEntry(mPicture.Entries[k].Place, *recovered);
    }
    if (mLastUsedMissing) {
        journal.useLastBook(*recovered);
    }
    for (const Placement& placed : mPlaced) {
        journal.addEntry(placed.Book ? *placed.Book : *recovered, placed.Date,
                         mPicture.Texts[placed.Text].Place);
    }
}

std::string DocumentRecovery::labelOf(size_t book) const {
    return QLBook::labelOf(mPicture.Books[book].Data);
}

std::string DocumentRecovery::message(const std::string& copyPath) const {
    const RecoveryReport told = report();
    return mDamaged ? told.damage(copyPath) : told.cut();
}

RecoveryReport DocumentRecovery::report() const {
    RecoveryReport report;
    report.PassedOver = mPicture.PassedOver || !mPicture.Unknowns.empty() || mOldCopiesHit;
    report.TextsReadAllTheSame = static_cast<int64_t>(mTextsUnderOtherType.size());
    for (const size_t k : mBooksReadHit) {
        report.BooksReadAllTheSame.push_back(labelOf(k));
    }
    for (const size_t k : mBooksApart) {
        report.BooksApart.push_back(labelOf(k));
    }
    for (const size_t k : mEntriesWithoutText) {
        report.EntriesEmptied.push_back(mPicture.Entries[k].Date);
    }
    report.MissingBooks = mMissingBooks;
    report.EntriesOfMissingBooks = static_cast<int64_t>(mEntriesOfMissingBooks.size());
    report.RecoveredBookMade = !mRecoveredBook;
    for (const Placement& placed : mPlaced) {
        if (!placed.Cut) {
            report.UnnamedTexts.push_back(placed.Date);
        } else if (placed.Book) {
            report.EntriesGivenBack.emplace_back(placed.Date, labelOf(mBooks.at(*placed.Book)));
        } else {
            report.TextsCutShort.push_back(placed.Date);
        }
    }
    report.SettingsMadeAnew = informationDataLost();
    report.SettingsRepaired = informationLost() && !informationDataLost();
    return report;
}

}  // namespace journal
