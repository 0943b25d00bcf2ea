#include "blockfile/XBRecordWalker.h"

namespace blockfile {

namespace {
constexpr int64_t kLengthField = 4;
constexpr int64_t kHeader = 12;
}  // namespace

XBRecordWalker::XBRecordWalker(platform::BinaryStream& stream, int64_t start)
    : mStream(stream), mLength(stream.Length()), mPosition(start) {}

std::optional<XBRecordWalker::Record> XBRecordWalker::next() {
    if (mEnded || mPosition < 0 || mPosition >= mLength) {
        return std::nullopt;
    }
    const int64_t left = mLength - mPosition;
    if (left < kLengthField || !mStream.SetPosition(mPosition)) {
        mEnded = true;
        return std::nullopt;
    }
    Record record{mPosition, mStream.ReadInt32(), -1, -1};
    if (record.Length < 0 || (record.Length >= 8 && left < kHeader)) {
        mEnded = true;
        return std::nullopt;
    }
    if (record.Length >= 8) {
        record.Type = mStream.ReadInt32();
        record.ID = mStream.ReadInt32();
    }
    mLastRecord = mPosition;
    mPosition += kLengthField + record.Length;
    return record;
}

}  // namespace blockfile
