#include "blockfile/XBRecordWalker.h"

#include <algorithm>

namespace blockfile {

namespace {

constexpr int kShortRecordsFollowed = 2;
// Records followed to tell two chains apart; reaching the end of the file counts as all.
constexpr int kChainCompared = 64;

}  // namespace

XBRecordWalker::XBRecordWalker(platform::BinaryStream& stream, int64_t start)
    : mStream(stream), mLength(stream.Length()), mPosition(start), mEnd(start) {}

std::optional<XBRecordWalker::Record> XBRecordWalker::next() {
    while (!mEnded) {
        if (mPosition < 0 || mPosition >= mLength) {
            mEnded = true;
            mEnd = mPosition;
            return std::nullopt;
        }
        const Header header = headerAt(mPosition);
        if (!isWhole(mPosition, header)) {
            passDamage(mPosition);
            continue;
        }
        const int64_t following = mPosition + kLengthField + header.Length;
        const bool typed = header.Length >= 8;
        // A sound header whose own length was hit is no proof of the length that leads to it
        // where a readable record lies within the bytes that length claims: the data of a text
        // ends with bytes that read as a type, and the next record's length as an id.
        if (!leadsOn(following, kChainCompared) || !shortRecordsMayFollow(following) ||
            (following + kHeader <= mLength && !isWhole(following) &&
             !isFreeRecordCutOff(following))) {
            // The length leads into the middle of something: it is the damaged one when a
            // readable record lies within the bytes it claims, or too close behind them for a
            // record of its own to lie between; a record too short for a type and an id has
            // nothing else to show for itself, so then one further behind it will do. Where
            // the length leads to a whole record, that record may be sound all the same: then
            // the chain of records that starts there goes on at least as far as the one from the
            // readable record (and, where it starts with records too short for a type and an id
            // that a readable record lies among, holds as many typed records until they meet).
            // Otherwise what lies where it leads is the damage, and is judged there.
            const auto readable = readableBehind(mPosition);
            const bool within = readable && *readable < following + kLengthField;
            if (readable && (within || !typed) && !leadsOnAfterAll(following, *readable, within)) {
                mDamage.push_back(Region{mPosition, *readable});
                mPosition = *readable;
                continue;
            }
        }
        const Record record{mPosition, header.Length, typed ? header.Type : -1,
                            typed ? header.ID : -1};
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
    if (within && headerAt(following).Length < 8) {
        return holdsAsManyTypedRecords(following, readable);
    }
    return chainLength(following) >= chainLength(readable);
}

bool XBRecordWalker::holdsAsManyTypedRecords(int64_t chain, int64_t other) {
    int typed = 0;
    int otherTyped = 0;
    for (int step = 0; step < 2 * kChainCompared && chain != other; ++step) {
        const bool behind = chain < other;
        const int64_t position = behind ? chain : other;
        if (!isWhole(position)) {
            return !behind;
        }
        const Header header = headerAt(position);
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

bool XBRecordWalker::isReadableRecord(int64_t position, bool anyHeader) {
    const Header header = headerAt(position);
    if (header.Available < kHeader || header.Length < 8 ||
        position + kLengthField + header.Length > mLength) {
        return false;
    }
    if (!isPlausible(header)) {
        return anyHeader && chainLength(position) == kChainCompared;
    }
    return isFollowedSoundly(position + kLengthField + header.Length, kShortRecordsFollowed);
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
    for (int64_t candidate = from; candidate < before && candidate + kHeader <= mLength;
         ++candidate) {
        if (isReadableRecord(candidate, anyHeader)) {
            return candidate;
        }
    }
    return std::nullopt;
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

void XBRecordWalker::passDamage(int64_t from) {
    if (const auto readable = readableBehind(from)) {
        mDamage.push_back(Region{from, *readable});
        mPosition = *readable;
        return;
    }
    mEnded = true;
    mEnd = from;
    if (!isFreeRecordCutOff(from)) {
        mDamage.push_back(Region{from, mLength});
    }
}

}  // namespace blockfile
