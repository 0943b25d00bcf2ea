#include "blockfile/XBRecordWalker.h"

#include <algorithm>

namespace blockfile {

namespace {

constexpr int64_t kLengthField = 4;
constexpr int64_t kHeader = 12;
// Ids are chosen by the block file's users; the journal's never come near this.
constexpr int64_t kLargestPlausibleID = 0xFFFFFF;
constexpr int kShortRecordsFollowed = 2;
// Records followed to tell two chains apart; reaching the end of the file counts as all.
constexpr int kChainCompared = 64;

bool IsPrintable(int64_t code) {
    for (int shift = 0; shift < 32; shift += 8) {
        const auto byte = static_cast<uint8_t>(static_cast<uint32_t>(code) >> shift);
        if (byte < 0x20 || byte > 0x7E) {
            return false;
        }
    }
    return true;
}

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
        if (!isWhole(mPosition)) {
            passDamage(mPosition);
            continue;
        }
        const Header header = headerAt(mPosition);
        const int64_t following = mPosition + kLengthField + header.Length;
        if (!leadsOn(following, kShortRecordsFollowed)) {
            // The length leads into the middle of something: it is the damaged one when a
            // readable record lies behind it. Where it leads to a whole record with an odd
            // header, that record may be sound all the same: then the chain of records that
            // starts there goes on at least as far as the one behind the readable record.
            const auto readable = nextReadableRecord(mPosition + 1);
            const bool wholeRecord = isWhole(following) && headerAt(following).Length >= 8;
            if (readable && (!wholeRecord || (*readable < following &&
                                              chainLength(*readable) > chainLength(following)))) {
                mDamage.push_back(Region{mPosition, *readable});
                mPosition = *readable;
                continue;
            }
        }
        const bool typed = header.Length >= 8;
        const Record record{mPosition, header.Length, typed ? header.Type : -1,
                            typed ? header.ID : -1};
        mPosition = following;
        return record;
    }
    return std::nullopt;
}

XBRecordWalker::Header XBRecordWalker::headerAt(int64_t position) {
    // The walk looks at each header twice: once ahead of the record before it.
    if (position == mCachedPosition) {
        return mCached;
    }
    Header header{0, -1, -1, 0};
    if (position < 0 || position >= mLength || !mStream.SetPosition(position)) {
        return header;
    }
    char bytes[kHeader] = {};
    header.Available = mStream.ReadInto(bytes, kHeader);
    const auto field = [&](size_t offset) -> int64_t {
        uint32_t value = 0;
        for (size_t i = 0; i < 4; ++i) {
            const auto byte = static_cast<uint8_t>(bytes[offset + i]);
            value |= static_cast<uint32_t>(byte) << (mStream.BigEndian ? 24 - 8 * i : 8 * i);
        }
        return static_cast<int32_t>(value);
    };
    header.Length = field(0);
    header.Type = field(4);
    header.ID = field(8);
    mCachedPosition = position;
    mCached = header;
    return header;
}

bool XBRecordWalker::isWhole(int64_t position) {
    if (mLength - position < kLengthField) {
        return false;
    }
    const int64_t length = headerAt(position).Length;
    return length >= 0 && position + kLengthField + length <= mLength;
}

// A record whose own length was hit still shows a sound type and id. Records too short for a
// type and an id are seldom real (and zeros look like them): past a few of them, a record must
// follow.
bool XBRecordWalker::leadsOn(int64_t position, int shortRecords) {
    if (position + kHeader > mLength) {
        return true;
    }
    const Header header = headerAt(position);
    if (!isWhole(position) || header.Length >= 8) {
        return isPlausible(header);
    }
    return header.Length > 0 && shortRecords > 0 &&
           leadsOn(position + kLengthField + header.Length, shortRecords - 1);
}

bool XBRecordWalker::isPlausible(const Header& header) {
    if (header.Type == 0 && header.ID == -1) {
        return true;
    }
    return IsPrintable(header.Type) && header.ID >= -1 && header.ID <= kLargestPlausibleID;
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

bool XBRecordWalker::isReadableRecord(int64_t position) {
    const Header header = headerAt(position);
    if (header.Available < kHeader || header.Length < 8 ||
        position + kLengthField + header.Length > mLength || !isPlausible(header)) {
        return false;
    }
    const int64_t following = position + kLengthField + header.Length;
    if (following + kHeader > mLength) {
        return following == mLength || isFreeRecordCutOff(following);
    }
    const Header next = headerAt(following);
    const bool free = next.Type == 0 && next.ID == -1;
    return next.Length >= 8 && isPlausible(next) &&
           (following + kLengthField + next.Length <= mLength || free);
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

std::optional<int64_t> XBRecordWalker::nextReadableRecord(int64_t from) {
    for (int64_t candidate = from; candidate + kHeader <= mLength; ++candidate) {
        if (isReadableRecord(candidate)) {
            return candidate;
        }
    }
    return std::nullopt;
}

void XBRecordWalker::passDamage(int64_t from) {
    if (const auto readable = nextReadableRecord(from + 1)) {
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
