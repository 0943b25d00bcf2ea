#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "blockfile/XBRecordWalker.h"
#include "platform/files/BinaryStream.h"

namespace blockfile {

// Where the records of a block file lie: the bytes of its file header, which no write may touch,
// the position of its first record, the end of its chain of whole records (where the next append
// goes), and the stretches opening found that hold no readable record. Opening reads it from the
// file; the save keeps it in line with what it writes.
class XBFileLayout {
public:
    // Nothing known: the next save walks the file for it.
    void forget();
    // A file just created: records from its first byte, nothing else.
    void created();
    // What opening found: the file header's bytes, where the records begin, where their chain
    // ends, and the damage the walk passed over.
    void opened(int64_t headerLength, int64_t firstRecord, int64_t chainEnd,
                std::vector<XBRecordWalker::Region> damage);

    int64_t headerLength() const { return mHeaderLength; }
    int64_t firstRecord() const { return mFirstRecord; }
    // The end of the chain when known.
    std::optional<int64_t> knownEnd() const { return mChainEnd; }
    // The end of the chain, walking the stream's records when it is not known or lies past the
    // stream's end; none when records written there would never be read.
    std::optional<int64_t> chainEnd(platform::BinaryStream& stream);
    // The chain now ends at end (an append, a cut, a failed save's start), or is not known.
    void setEnd(std::optional<int64_t> end) { mChainEnd = end; }

    // The sizes of the record types whose records are always one size: every walk of the file
    // takes a record of such a type whose length says another for damage.
    void setFixedSizes(std::vector<XBRecordWalker::FixedSize> sizes) {
        mTypeRules.FixedSizes = std::move(sizes);
    }
    // How to tell the data of a record of a type that cannot be whole: every walk of the file
    // reads the records such a record's length swallowed as the records they are.
    void setDataChecks(std::vector<XBRecordWalker::DataCheck> checks) {
        mTypeRules.DataChecks = std::move(checks);
    }
    const XBRecordWalker::TypeRules& typeRules() const { return mTypeRules; }

    const std::vector<XBRecordWalker::Region>& damage() const { return mDamage; }
    // The damage is written over.
    void clearDamage() { mDamage.clear(); }

private:
    std::optional<int64_t> mChainEnd;
    int64_t mFirstRecord = 0;
    int64_t mHeaderLength = 0;
    std::vector<XBRecordWalker::Region> mDamage;
    XBRecordWalker::TypeRules mTypeRules;
};

}  // namespace blockfile
