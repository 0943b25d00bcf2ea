/*
 * Holds what is known of a block file's layout. chainEnd refreshes it from the stream when the
 * cached chain end is missing or lies past the stream's end, rereading the header and walking
 * every record.
 */
#include "blockfile/XBFileLayout.h"

#include <utility>

#include "blockfile/XBRecordFormat.h"

namespace blockfile {

using namespace xbformat;

void XBFileLayout::forget() {
    mChainEnd.reset();
    mFirstRecord = 0;
    mHeaderLength = 0;
    mDamage.clear();
}

void XBFileLayout::created() {
    mChainEnd = 0;
    mFirstRecord = 0;
    mHeaderLength = 0;
}

void XBFileLayout::opened(int64_t headerLength, int64_t firstRecord, int64_t chainEnd,
                          std::vector<XBRecordWalker::Region> damage) {
    mHeaderLength = headerLength;
    mFirstRecord = firstRecord;
    mChainEnd = chainEnd;
    mDamage = std::move(damage);
}

std::optional<int64_t> XBFileLayout::chainEnd(platform::BinaryStream& stream) {
    const int64_t length = stream.Length();
    if (!mChainEnd || *mChainEnd > length) {
        const FileHeader header = ReadFileHeader(stream);
        // Without a signature the file has no header, and records are walked from byte 0.
        mHeaderLength = HasSignature(header) ? kFileHeader : 0;
        mFirstRecord = HasSignature(header) ? header.FirstRecord : 0;
        XBRecordWalker walker(stream, mFirstRecord, mTypeRules);
        while (walker.next()) {
        }
        mChainEnd = walker.endPosition();
    }
    // The walked end stays cached even when it is rejected here. A first record inside the header,
    // or an end before it or past the stream, yields none.
    if (mFirstRecord < mHeaderLength || *mChainEnd < mFirstRecord || *mChainEnd > length) {
        return std::nullopt;
    }
    return mChainEnd;
}

}  // namespace blockfile
