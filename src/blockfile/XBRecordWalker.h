#pragma once

#include <cstdint>
#include <optional>

#include "platform/files/BinaryStream.h"

namespace blockfile {

// Walks the record headers of a block file from a start offset, trusting no length: the walk
// ends at the end of the file, at a header cut off by the end of the file, and at a negative
// length, which would start the next record inside this one's length field (so nothing readable
// can follow it, and a write there would change this length). Records are read in the stream's
// byte order.
class XBRecordWalker {
public:
    struct Record {
        int64_t Position;
        int64_t Length;  // L: the bytes after the length field
        int64_t Type;    // -1 when L < 8
        int64_t ID;      // -1 when L < 8
    };

    XBRecordWalker(platform::BinaryStream& stream, int64_t start);

    // The next record, or none once the walk has ended.
    std::optional<Record> next();

    // Where the walk ended: the file's length for a sound file; before it where a header is cut
    // off or a length does not move forward; past it when the last record claims more bytes than
    // the file holds.
    int64_t endPosition() const { return mPosition; }
    // The last record returned, or -1.
    int64_t lastRecordPosition() const { return mLastRecord; }

private:
    platform::BinaryStream& mStream;
    int64_t mLength;
    int64_t mPosition;
    int64_t mLastRecord = -1;
    bool mEnded = false;
};

}  // namespace blockfile
