#pragma once

#include <memory>
#include <vector>

#include "blockfile/XBBlock.h"

namespace journal {

// Writes the records of blocks that the journal has just freed. Deleting a book, an entry or a
// styled text rewrites the freed records at once; a record the disk refused is kept here and
// written again by the document's next save, so that save never claims a deletion that did not
// reach the file.
class FreeRecordWriter {
public:
    // Writes the freed block's record when the block still has one in its document. False when
    // the write failed; the block is then kept.
    bool Write(const std::shared_ptr<blockfile::XBBlock>& block);
    // Keeps a freed block for the document's next save to write.
    void Keep(const std::shared_ptr<blockfile::XBBlock>& block);
    // Writes every kept record again; true once none is left.
    bool WriteKept();

private:
    std::vector<std::shared_ptr<blockfile::XBBlock>> mKept;
};

}  // namespace journal
