#include "blockfile/XBRecordWalker.h"

#include <algorithm>

namespace blockfile {

namespace {

constexpr int64_t kLengthField = 4;
constexpr int64_t kHeader = 12;
// Ids are chosen by the block file's users; the journal's never come near this.
constexpr int64_t kLargestPlausibleID = 0xFFFFFF;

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
            passDamage(mPosition, true);
            continue;
        }
        const Header header = headerAt(mPosition);
        const int64_t following = mPosition + kLengthField + header.Length;
        // A length that leads into the middle of something, where no header could be, is the
        // damaged one when a readable record can be found behind it; a record whose own
        // length was hit still shows its type and id.
        if (following + kHeader <= mLength && !isWhole(following) &&
            !isPlausible(headerAt(following)) && passDamage(mPosition, false)) {
            continue;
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
    Header header{0, -1, -1, 0};
    if (position < 0 || position >= mLength || !mStream.SetPosition(position)) {
        return header;
    }
    const std::string bytes = mStream.Read(kHeader);
    header.Available = static_cast<int64_t>(bytes.size());
    const auto field = [&](size_t offset) -> int64_t {
        uint32_t value = 0;
        for (size_t i = 0; i < 4; ++i) {
            const auto byte =
                offset + i < bytes.size() ? static_cast<uint8_t>(bytes[offset + i]) : 0;
            value |= static_cast<uint32_t>(byte) << (mStream.BigEndian ? 24 - 8 * i : 8 * i);
        }
        return static_cast<int32_t>(value);
    };
    header.Length = field(0);
    header.Type = field(4);
    header.ID = field(8);
    return header;
}

bool XBRecordWalker::isWhole(int64_t position) {
    if (mLength - position < kLengthField) {
        return false;
    }
    const int64_t length = headerAt(position).Length;
    return length >= 0 && position + kLengthField + length <= mLength;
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

bool XBRecordWalker::passDamage(int64_t from, bool endHere) {
    for (int64_t candidate = from + 1; candidate + kHeader <= mLength; ++candidate) {
        if (isReadableRecord(candidate)) {
            mDamage.push_back(Region{from, candidate});
            mPosition = candidate;
            return true;
        }
    }
    if (endHere) {
        mEnded = true;
        mEnd = from;
        if (!isFreeRecordCutOff(from)) {
            mDamage.push_back(Region{from, mLength});
        }
    }
    return false;
}

}  // namespace blockfile
