#pragma once

#include <memory>

#include "platform/files/BinaryStream.h"

namespace blockfile {

class XBBlock;

// What a save (XBSave) asks of the document whose blocks it writes: the file, and the two things
// the document keeps of it that a save makes stale. The save owns only its write stream and the
// save under way; everything else about the document stays the document's.
class XBSaveOwner {
public:
    virtual ~XBSaveOwner() = default;

    // The file opened for reading and writing, or created empty when it does not exist; created
    // tells which. None when it can be neither (platform::FileError holds the cause).
    virtual std::unique_ptr<platform::BinaryStream> openForWriting(bool& created) = 0;
    // A save begins: a stream kept open for reads must not outlive the file being cut shorter.
    virtual void closeReadStream() = 0;
    // The block is written anew: what opening read of its record no longer stands, since a later
    // record could come to lie at the same position.
    virtual void recordLeft(const XBBlock& block) = 0;
};

}  // namespace blockfile
