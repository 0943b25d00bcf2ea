#include "blockfile/XBRecordWalker.h"

#include <algorithm>

#include "blockfile/XBRecordFormat.h"

namespace blockfile {

namespace {

using xbformat::kHeader;
using xbformat::kLengthField;
using xbformat::kPage;

constexpr int kShortRecordsFollowed = 2;
// The stray bytes a record sound in its own bytes may have behind it, where a scan meets it.
constexpr int64_t kStrayBytes = 16;
// Records followed to tell two chains apart; reaching the end of the file counts as all.
constexpr int kChainCompared = 64;

}  // namespace

XBRecordWalker::XBRecordWalker(platform::BinaryStream& stream, int64_t start, TypeRules rules)
    : mStream(stream),
      mRules(std::move(rules)),
      mLength(stream.Length()),
      mPosition(start),
      mEnd(start) {}

std::optional<XBRecordWalker::Record> XBRecordWalker::next() {
    while (!mEnded) {
        // The record before asked already whether an append's leftovers lie where it ends.
        const bool judged = mPosition == mNotLeftOfAppendAt && mLastEndsInData == mNotLeftAfterData;
        if (mPosition < 0 || mPosition >= mLength ||
            (!judged && isLeftOfAppend(mPosition, mLastEndsInData))) {
            endAt(mPosition);
            return std::nullopt;
        }
        const Header header = headerAt(mPosition);
        if (!isWhole(mPosition, header)) {
            passDamage(mPosition);
            continue;
        }
        const int64_t following = mPosition + kLengthField + header.Length;
        const bool typed = header.Length >= 8;
        // Zeros at the end of a record of a fixed size may be its own: numbers and padded labels.
        const auto size = typed ? fixedSizeOf(header.Type) : std::nullopt;
        const bool endsInData = !isFree(header) && !size;
        if (size && isFixedSizeHit(header, *size)) {
            // Where the record ends at its own size lies what its length swallowed.
            const int64_t end = mPosition + kHeader + *size;
            if (end == mLength || isReadableRecord(end)) {
                noteDamage(mPosition, end);
                mPosition = end;
            } else {
                passDamage(mPosition);
            }
            continue;
        }
        if (const auto swallowed = typed ? swallowedRecords(header, following) : std::nullopt) {
            noteDamage(mPosition, *swallowed);
            mPosition = *swallowed;
            continue;
        }
        // What a torn append left where the record ends ends the chain, as the end of the file
        // does: its zeros are no sign that the length was hit, and bytes of the record read a
        // byte or two out of step are no record. Only a record in use within the bytes the
        // length claims is.
        const bool leftOfAppend = following < mLength && isLeftOfAppend(following, endsInData);
        if (following < mLength && !leftOfAppend) {
            mNotLeftOfAppendAt = following;
            mNotLeftAfterData = endsInData;
        }
        const bool endsChain =
            leftOfAppend && !holdsRecordInUse(mPosition + kLengthField, following);
        // A sound header whose own length was hit is no proof of the length that leads to it
        // where a readable record lies within the bytes that length claims: the data of a text
        // ends with bytes that read as a type, and the next record's length as an id.
        if (!endsChain &&
            (!leadsOn(following, kChainCompared) || !shortRecordsMayFollow(following) ||
             (following + kHeader <= mLength && !isWhole(following) &&
              !isFreeRecordCutOff(following)))) {
            // The length leads into the middle of something: it is the damaged one when a
            // readable record lies within the bytes it claims, or too close behind them for a
            // record of its own to lie between; a record too short for a type and an id has
            // nothing else to show for itself, so then one further behind it will do. Where
            // the length leads to a whole record, that record may be sound all the same: then
            // the chain of records that starts there goes on at least as far as the one from the
            // readable record (and, where it starts with records too short for a type and an id
            // that a readable record lies among, holds as many typed records until they meet).
            // Otherwise what lies where it leads is the damage, and is judged there. A record
            // sound in its own bytes needs no proof from what follows it: stray bytes there are
            // damage of their own, however close a record lies behind them. Only a record that
            // starts within its bytes, which the two cannot share, puts it in doubt, where that
            // record is sound in its own bytes too and leads on to a record: of two neither of
            // which leads on, the first stands.
            const bool sound = isSoundInItsOwnBytes(mPosition, header);
            const auto readable = readableBehind(mPosition);
            const bool within =
                readable && (sound ? *readable < following && isSoundAndLeadsOn(*readable)
                                   : *readable < following + kLengthField);
            if (readable && (within || (!typed && !sound)) &&
                !leadsOnAfterAll(following, *readable, within)) {
                noteDamage(mPosition, *readable);
                mPosition = *readable;
                continue;
            }
        }
        const Record record{mPosition, header.Length, typed ? header.Type : -1,
                            typed ? header.ID : -1};
        mLastEndsInData = endsInData;
        if (header.Length != 0) {
            mZerosRecordsFrom = -1;
        } else if (mZerosRecordsFrom < 0 || mZerosRecordsEnd != mPosition) {
            mZerosRecordsFrom = mPosition;
        }
        mZerosRecordsEnd = following;
        mPosition = following;
        return record;
    }
    return std::nullopt;
}

XBRecordWalker::Header XBRecordWalker::readHeader(int64_t position) {
    Header header{0, -1, -1, 0};
    if (position < 0 || position >= mLength) {
        return header;
    }
    // Headers are read where the stream holds them when it can lend them: the walk touches
    // every record, and a copy of each header costs more than its reading.
    char copied[kHeader] = {};
    const char* bytes = copied;
    const std::string_view lent =
        mLength - position >= kHeader ? mStream.View(position, kHeader) : std::string_view();
    if (!lent.empty()) {
        bytes = lent.data();
        header.Available = kHeader;
    } else if (mStream.SetPosition(position)) {
        header.Available = mStream.ReadInto(copied, kHeader);
    } else {
        return header;
    }
    const bool bigEndian = mStream.BigEndian;
    const auto field = [bytes, bigEndian](size_t offset) -> int64_t {
        const auto byte = [&](size_t i) {
            return static_cast<uint32_t>(uint8_t(bytes[offset + i]));
        };
        const uint32_t value = bigEndian ? byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3)
                                         : byte(3) << 24 | byte(2) << 16 | byte(1) << 8 | byte(0);
        return static_cast<int32_t>(value);
    };
    header.Length = field(0);
    header.Type = field(4);
    header.ID = field(8);
    // The walk reads the header after this one next; asking for it now lets the processor fetch
    // it while this record is dealt with, instead of waiting for each header in turn.
    if (header.Length >= 0) {
        mStream.WillRead(position + kLengthField + header.Length);
    }
    mCachedPosition = position;
    mCached = header;
    return header;
}

bool XBRecordWalker::isWhole(int64_t position) {
    return mLength - position >= kLengthField && isWhole(position, headerAt(position));
}

// A record whose own length was hit, to anything, still shows a sound type and id. Records too
// short for a type and an id (a save makes them of spans too short for a free record) are seldom
// real, and zeros look like them: past shortRecords of them, a record must follow.
bool XBRecordWalker::leadsOn(int64_t position, int shortRecords) {
    const Header header = headerAt(position);
    // Within a header's bytes of the end only the end itself or an append cut short can follow.
    if (position + kHeader > mLength ? position == mLength || isFreeRecordCutOff(position)
                                     : isPlausible(header)) {
        return true;
    }
    return isWhole(position, header) && header.Length < 8 && shortRecords > 0 &&
           leadsOn(position + kLengthField + header.Length, shortRecords - 1);
}

bool XBRecordWalker::shortRecordsMayFollow(int64_t following) {
    if (following + kHeader > mLength) {
        return true;
    }
    const Header header = headerAt(following);
    if (isPlausible(header) || !isWhole(following, header) || header.Length >= 8) {
        return true;
    }
    const auto readable = nextReadableRecord(mPosition + 1, following);
    return !readable || holdsAsManyTypedRecords(following, *readable);
}

bool XBRecordWalker::leadsOnAfterAll(int64_t following, int64_t readable, bool within) {
    if (!isWhole(following)) {
        return false;
    }
    if (within && (headerAt(following).Length < 8 || !isPlausible(headerAt(following)))) {
        return holdsAsManyTypedRecords(following, readable);
    }
    return chainLength(following) >= chainLength(readable);
}

bool XBRecordWalker::holdsAsManyTypedRecords(int64_t chain, int64_t other) {
    int typed = 0;
    int otherTyped = 0;
    // Records too short for a type and an id in a row on the chain from other, the one read from
    // within a record: zeros a save wrote over freed data read as such records without end, so
    // that chain would never break off there, and would outlast the comparison. Zeros on the
    // chain from chain may be what a torn append left, and are judged where they lie.
    int otherShortInRow = 0;
    for (int step = 0; step < 2 * kChainCompared && chain != other; ++step) {
        const bool behind = chain < other;
        const int64_t position = behind ? chain : other;
        const Header header = headerAt(position);
        if (!behind) {
            otherShortInRow = header.Length < 8 ? otherShortInRow + 1 : 0;
        }
        if (!isWhole(position, header) || otherShortInRow > kShortRecordsFollowed) {
            return !behind;
        }
        const int64_t length = header.Length;
        // The bytes of a header read a byte or two out of step give a length and odd type and
        // id: only a type and id that could be a record's own count.
        (behind ? typed : otherTyped) += length >= 8 && isPlausible(header) ? 1 : 0;
        (behind ? chain : other) = position + kLengthField + length;
    }
    return typed >= otherTyped;
}

bool XBRecordWalker::isFreeRecordCutOff(int64_t position) {
    if (!mStream.SetPosition(position)) {
        return false;
    }
    const std::string bytes = mStream.Read(kHeader);
    for (size_t i = kLengthField; i < bytes.size(); ++i) {
        const char expected = i < 8 ? '\0' : '\xFF';
        if (bytes[i] != expected) {
            return false;
        }
    }
    return true;
}

std::optional<bool> XBRecordWalker::dataCanBeWhole(int64_t position, const Header& header) {
    const auto check = std::find_if(mRules.DataChecks.begin(), mRules.DataChecks.end(),
                                    [&](const DataCheck& c) { return c.Type == header.Type; });
    if (check == mRules.DataChecks.end()) {
        return std::nullopt;
    }
    const int64_t start = position + kHeader;
    const int64_t size = header.Length - (kHeader - kLengthField);
    std::string copied;
    std::string_view data = size > 0 ? mStream.View(start, size) : std::string_view();
    if (size > 0 && data.empty()) {
        if (!mStream.SetPosition(start)) {
            return std::nullopt;
        }
        copied = mStream.Read(size);
        data = copied;
    }
    return check->CanBeWhole(data);
}

bool XBRecordWalker::isSoundInItsOwnBytes(int64_t position, const Header& header) {
    if (header.Length < 8 || !isWhole(position, header)) {
        return false;
    }
    if (const auto size = fixedSizeOf(header.Type)) {
        return header.Length == *size + 8;
    }
    return dataCanBeWhole(position, header).value_or(false);
}

std::optional<int64_t> XBRecordWalker::swallowedRecords(const Header& header, int64_t following) {
    if (dataCanBeWhole(mPosition, header).value_or(true)) {
        return std::nullopt;
    }
    const int64_t start = mPosition + kHeader;
    for (int64_t candidate = start; candidate + kHeader <= following; ++candidate) {
        if (isReadableRecord(candidate) && chainReaches(candidate, following)) {
            // An old copy that a later one supersedes may hold anything: a save zeroes it, and
            // may split a free record off inside it, before its free header is on the disk.
            return hasLaterCopy(header, following) ? std::nullopt
                                                   : std::optional<int64_t>(candidate);
        }
    }
    return std::nullopt;
}

bool XBRecordWalker::hasLaterCopy(const Header& header, int64_t position) {
    while (position < mLength && isWhole(position)) {
        const Header later = headerAt(position);
        if (later.Length >= 8 && later.Type == header.Type && later.ID == header.ID) {
            return true;
        }
        position += kLengthField + later.Length;
    }
    return false;
}

bool XBRecordWalker::chainReaches(int64_t position, int64_t end) {
    for (int records = 0; records < kChainCompared && position < end; ++records) {
        if (!isWhole(position)) {
            return false;
        }
        position += kLengthField + headerAt(position).Length;
    }
    return position == end;
}

std::optional<int64_t> XBRecordWalker::fixedSizeOf(int64_t type) const {
    for (const FixedSize& fixed : mRules.FixedSizes) {
        if (fixed.Type == type) {
            return fixed.Size;
        }
    }
    return std::nullopt;
}

bool XBRecordWalker::isFixedSizeHit(const Header& header, int64_t size) {
    if (header.Length == size + 8) {
        return false;
    }
    if (header.Length > size + 8) {
        return isReadableRecord(mPosition + kHeader + size);
    }
    const int64_t following = mPosition + kLengthField + header.Length;
    return following != mLength && !isReadableRecord(following);
}

bool XBRecordWalker::isLeftOfAppend(int64_t position, bool afterData) {
    // Records never start with zeros: only where a page was lost does the walk meet them. An
    // append puts a free record of no data where a header would cross a page boundary; of it the
    // page before may have been kept, and the one after lost.
    const int64_t pageEnd = std::min(mLength, (position / kPage + 1) * kPage);
    int64_t zerosFrom = position;
    int64_t zerosTo = pageEnd;
    if (position + kHeader > pageEnd && pageEnd < mLength) {
        // A whole filler is no cut page: both its pages were kept, and what follows it is judged
        // where it lies.
        const Header header = headerAt(position);
        if (!isFillerCut(position, pageEnd) ||
            (header.Available == kHeader && header.Length == 8 && isFree(header))) {
            return false;
        }
        if (zerosEnd(position) < pageEnd) {
            zerosFrom = pageEnd;
            zerosTo = std::min(mLength, pageEnd + kPage);
        }
    } else {
        const Header header = headerAt(position);
        if (isFree(header) && header.Available == kHeader && !isWhole(position, header)) {
            // A free record the end of the file cut off: the rest of its page is its data,
            // whatever the block it was written for holds.
            return !recordInUseFrom(position) && holdsOnlyFreePieces(pageEnd);
        }
        if (header.Length != 0 || header.Type != 0 || header.ID != 0) {
            return false;
        }
    }
    if (zerosEnd(zerosFrom) < zerosTo) {
        return false;
    }
    // What lay before the append on its first page was on the disk before it: zeros there, from
    // the page's start on over the data of a record in use that holds none of its own, are a
    // page of records lost.
    const int64_t pageStart = position / kPage * kPage;
    if (afterData && pageStart < position && zerosEnd(pageStart) >= position) {
        return false;
    }
    return !recordInUseFrom(position) && holdsOnlyFreePieces(zerosTo);
}

bool XBRecordWalker::holdsOnlyFreePieces(int64_t page) {
    // Pages of zeros only are passed over: from the first page that holds more, the answer is
    // the same, and the walk asks again for each record too short for a type and an id that
    // zeros read as.
    int64_t at = std::max(page, zerosEnd(page) / kPage * kPage);
    if (at == mPiecesFrom) {
        return mOnlyPieces;
    }
    mPiecesFrom = at;
    mOnlyPieces = false;
    // A header's position, once known; else the page to look in.
    std::optional<int64_t> header;
    while (at < mLength) {
        const int64_t pageEnd = std::min(mLength, (at / kPage + 1) * kPage);
        if (header) {
            const Header found = headerAt(at);
            if (found.Available == kHeader && isFree(found)) {
                at += kLengthField + found.Length;
                continue;
            }
            // A header on a page that was lost, one across a page boundary whose second part
            // was, or one cut off by the end of the file.
            const bool crosses = at + kHeader > pageEnd && pageEnd < mLength;
            if (zerosEnd(at) < pageEnd && !(crosses && isFillerCut(at, pageEnd)) &&
                !(at + kHeader > mLength && isFreeRecordCutOff(at))) {
                return false;
            }
            header.reset();
            at = pageEnd;
            continue;
        }
        if (zerosEnd(at) >= pageEnd) {
            at = pageEnd;
            continue;
        }
        // The page goes on from a record whose header was lost: its data runs to the first free
        // header, or over the whole page.
        header = firstFreeHeader(at, pageEnd);
        at = header ? *header : pageEnd;
    }
    mOnlyPieces = true;
    return true;
}

bool XBRecordWalker::isFillerCut(int64_t position, int64_t pageEnd) {
    static constexpr char kFiller[] = {0, 0, 0, 8, 0, 0, 0, 0, -1, -1, -1, -1};
    if (zerosEnd(position) >= pageEnd) {
        return true;
    }
    return mStream.SetPosition(position) &&
           mStream.Read(pageEnd - position) ==
               std::string_view(kFiller, static_cast<size_t>(pageEnd - position));
}

std::optional<int64_t> XBRecordWalker::firstFreeHeader(int64_t from, int64_t before) {
    for (int64_t candidate = from; candidate + kHeader <= before; ++candidate) {
        const Header header = readHeader(candidate);
        if (isFree(header)) {
            return candidate;
        }
    }
    return std::nullopt;
}

int64_t XBRecordWalker::zerosEnd(int64_t position) {
    if (position >= mZerosFrom && position < mZerosEnd) {
        return mZerosEnd;
    }
    int64_t end = position;
    if (mStream.SetPosition(position)) {
        constexpr int64_t kChunk = 512;
        while (end < mLength) {
            const std::string bytes = mStream.Read(std::min(kChunk, mLength - end));
            const auto nonZero = bytes.find_first_not_of('\0');
            if (bytes.empty() || nonZero != std::string::npos) {
                end += nonZero == std::string::npos ? 0 : static_cast<int64_t>(nonZero);
                break;
            }
            end += static_cast<int64_t>(bytes.size());
        }
    }
    mZerosFrom = position;
    mZerosEnd = end;
    return end;
}

bool XBRecordWalker::recordInUseFrom(int64_t position) {
    if (mInUseFrom >= 0 && position >= mInUseFrom && (!mInUseAt || position <= *mInUseAt)) {
        return mInUseAt.has_value();
    }
    mInUseFrom = position;
    mInUseAt.reset();
    for (int64_t candidate = position; candidate + kHeader <= mLength; ++candidate) {
        if (isRecordInUse(candidate)) {
            mInUseAt = candidate;
            break;
        }
    }
    return mInUseAt.has_value();
}

bool XBRecordWalker::isRecordInUse(int64_t position) {
    const Header header = headerAt(position);
    if (!isWhole(position, header) || header.Length < 8 || isFree(header)) {
        return false;
    }
    return isPlausible(header) || (isPrintable(header.Type) && typedChainRunsToTheEnd(position));
}

bool XBRecordWalker::typedChainRunsToTheEnd(int64_t position) {
    for (int records = 0; records < kChainCompared && position < mLength; ++records) {
        const Header header = headerAt(position);
        if (!isWhole(position, header) || header.Length < 8) {
            return false;
        }
        position += kLengthField + header.Length;
    }
    return position == mLength;
}

bool XBRecordWalker::holdsRecordInUse(int64_t from, int64_t to) {
    for (int64_t candidate = from; candidate < to && candidate + kHeader <= mLength; ++candidate) {
        if (isRecordInUse(candidate)) {
            return true;
        }
    }
    return false;
}

bool XBRecordWalker::isReadableRecord(int64_t position, bool anyHeader) {
    const Header header = headerAt(position);
    if (header.Available < kHeader || header.Length < 8 ||
        position + kLengthField + header.Length > mLength) {
        return false;
    }
    if (!isPlausible(header)) {
        return anyHeader && chainLength(position) == kChainCompared;
    }
    const int64_t end = position + kLengthField + header.Length;
    return isFollowedSoundly(end, kShortRecordsFollowed) ||
           (isSoundInItsOwnBytes(position, header) && strayBytesLeadOn(end));
}

bool XBRecordWalker::isSoundAndLeadsOn(int64_t position) {
    const Header header = headerAt(position);
    return isSoundInItsOwnBytes(position, header) &&
           isFollowedSoundly(position + kLengthField + header.Length, kShortRecordsFollowed);
}

bool XBRecordWalker::leadsOnSoundly(int64_t position) {
    const Header header = headerAt(position);
    return header.Available == kHeader && header.Length >= 8 && isPlausible(header) &&
           isWhole(position, header) &&
           isFollowedSoundly(position + kLengthField + header.Length, kShortRecordsFollowed);
}

bool XBRecordWalker::strayBytesLeadOn(int64_t position) {
    const int64_t last = std::min(mLength, position + kStrayBytes);
    for (int64_t candidate = position + 1; candidate <= last; ++candidate) {
        if (candidate == mLength || leadsOnSoundly(candidate)) {
            return true;
        }
    }
    return false;
}

bool XBRecordWalker::isFollowedSoundly(int64_t position, int shortRecords) {
    if (position == mLength) {
        return true;
    }
    const Header next = headerAt(position);
    if (isWhole(position, next) && next.Length < 8) {
        return shortRecords > 0 &&
               isFollowedSoundly(position + kLengthField + next.Length, shortRecords - 1);
    }
    if (position + kHeader > mLength) {
        return isFreeRecordCutOff(position);
    }
    if (next.Length < 8) {
        return false;
    }
    if (position + kLengthField + next.Length > mLength) {
        return next.Type == 0 && next.ID == -1;
    }
    // A record of any type and id is the block file's users' choice: one whose chain runs to the
    // end of the file, or as far as the walk compares, is sound.
    return isPlausible(next) || chainLength(position) == kChainCompared;
}

int XBRecordWalker::chainLength(int64_t position) {
    for (int records = 0; records < kChainCompared; ++records) {
        if (position == mLength) {
            return kChainCompared;
        }
        if (!isWhole(position)) {
            return records;
        }
        position += kLengthField + headerAt(position).Length;
    }
    return kChainCompared;
}

std::optional<int64_t> XBRecordWalker::nextReadableRecord(int64_t from, int64_t before,
                                                          bool anyHeader) {
    // Whether a position holds a readable record depends on the file's bytes alone: a scan to the
    // end answers every later one that starts before what it found. Damage that reads as many
    // short records (zeros) asks from each of them.
    const bool toTheEnd = before == std::numeric_limits<int64_t>::max();
    ReadableScan& last = mLastScans[anyHeader ? 1 : 0];
    if (toTheEnd && last.From >= 0 && from >= last.From && (!last.Found || from <= *last.Found)) {
        return last.Found;
    }
    std::optional<int64_t> found;
    for (int64_t candidate = from; candidate < before && candidate + kHeader <= mLength;
         ++candidate) {
        if (isReadableRecord(candidate, anyHeader)) {
            found = soundOneOverlapping(candidate, before);
            break;
        }
    }
    if (toTheEnd) {
        last = ReadableScan{from, found};
    }
    return found;
}

int64_t XBRecordWalker::soundOneOverlapping(int64_t readable, int64_t before) {
    if (isSoundInItsOwnBytes(readable, headerAt(readable))) {
        return readable;
    }
    for (int64_t candidate = readable + 1; candidate < std::min(readable + kHeader, before);
         ++candidate) {
        if (isReadableRecord(candidate) && isSoundInItsOwnBytes(candidate, headerAt(candidate))) {
            return candidate;
        }
    }
    return readable;
}

std::optional<int64_t> XBRecordWalker::readableBehind(int64_t position) {
    // Type and id are the block file's users' choice: where no record with a sound header lies
    // behind, one with odd ones will do when the chain of records from it runs to the end of the
    // file, or as far as the walk compares.
    if (const auto readable = nextReadableRecord(position + 1)) {
        return readable;
    }
    return nextReadableRecord(position + 1, mLength, true);
}

void XBRecordWalker::endAt(int64_t position) {
    mEnded = true;
    // The records of zeros that end the chain were not written as records: an append that
    // followed them would read, once the disk lost a page of it, as the zeros before it.
    mEnd = mZerosRecordsFrom >= 0 && mZerosRecordsEnd == position ? mZerosRecordsFrom : position;
}

void XBRecordWalker::passDamage(int64_t from) {
    if (const auto readable = readableBehind(from)) {
        noteDamage(from, *readable);
        mPosition = *readable;
        return;
    }
    if (isFreeRecordCutOff(from)) {
        endAt(from);
        return;
    }
    // Damage that runs to the end of the file, with no record read since the damage before it,
    // is one stretch with that damage: the chain ends where the stretch begins. Ended here, the
    // save would cut the file here and leave the stretch before it as damage for every later
    // opening to find, a piece at a time.
    noteDamage(from, mLength);
    endAt(mDamage.back().Start);
}

void XBRecordWalker::noteDamage(int64_t from, int64_t to) {
    // Two stretches side by side are one: a piece too short for a record of its own would
    // otherwise be left between them, where the next walk reads it as the start of a header.
    if (!mDamage.empty() && mDamage.back().End == from) {
        mDamage.back().End = to;
        return;
    }
    mDamage.push_back(Region{from, to});
}

}  // namespace blockfile
