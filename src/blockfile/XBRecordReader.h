#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "blockfile/XBExtent.h"
#include "platform/files/BinaryStream.h"
#include "platform/files/FolderItem.h"

namespace blockfile {

class XBSave;

// How a block file's records are read: through one stream kept open until the next save (the
// save's write stream while it holds one), and from the copies opening kept of the data of small
// records, read while the walk was beside their headers. A record's bytes are read by one road:
// opening's copy while the record still lies where opening found it (which the block list
// keeps), else the file.
class XBRecordReader {
public:
    // Records whose data is this small have it kept by opening: it lies beside the header, and
    // there are many of them (a journal's entries), each needed whole.
    static constexpr int64_t kSmallData = 16;
    // A record with no copy to read from: not in the block list, or no longer where opening
    // found it.
    static constexpr int64_t kNoPlace = -1;

    // Reads file, which its owner binds; through save's write stream while that holds one.
    XBRecordReader(const std::optional<platform::FolderItem>& file, XBSave& save);

    // Opening begins: forgets every copy and opens a fresh stream (the file may have changed
    // since the last one was opened), kept for the reads that follow; none when the file cannot
    // be opened.
    platform::BinaryStream* openForOpening();
    // Opening found the record at the next place of the block list (places are counted from 0)
    // at extent: keeps a copy of its data, read from stream, when it is small.
    void opened(platform::BinaryStream& stream, const XBExtent& extent);
    // Opening found this many records in use: room for them all, so that keeping them copies
    // nothing.
    void reserve(size_t records) { mCopies.reserve(records); }
    // The record at place is written anew: what opening read of it no longer stands, since a later
    // record could come to lie at the same position.
    void recordLeft(int64_t place);
    void forgetCopies() { mCopies.clear(); }
    void closeStream() { mStream.reset(); }

    // count bytes of the data of the record at extent from offset, fewer where the file holds
    // fewer: the copy opening kept of the record at place, which the caller names only while the
    // record still lies where opening found it (kNoPlace otherwise), else the file's, lent where
    // the stream can lend them, else read into copy. Valid until the reader or copy is used
    // again. NilObjectException when the file is to be read and cannot be.
    std::string_view recordData(int64_t place, const XBExtent& extent, int64_t offset,
                                int64_t count, std::string& copy);
    // Up to count bytes of the file from start, fewer at its end; read as recordData reads.
    // NilObjectException when the file cannot be read.
    std::string_view fileBytes(int64_t start, int64_t count, std::string& copy);

private:
    // The data of a small record as opening read it, while Held: as many bytes as its extent,
    // which the block list keeps, has.
    struct Copy {
        bool Held;
        std::array<char, kSmallData> Data;
    };

    // The stream reads go through: the write stream while one is open, else a read stream kept
    // open; NilObjectException when the file cannot be opened.
    platform::BinaryStream& stream();

    const std::optional<platform::FolderItem>& mFile;
    XBSave& mSave;
    std::unique_ptr<platform::BinaryStream> mStream;
    uint64_t mGeneration = 0;
    // By place in the block list; the records opening found only.
    std::vector<Copy> mCopies;
};

}  // namespace blockfile
