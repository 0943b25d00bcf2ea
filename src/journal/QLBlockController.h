#pragma once

#include <cstdint>
#include <memory>

#include "blockfile/XBBlock.h"

namespace journal {

// The base of every journal object that lives in one block of the block file: books, entries
// and styled texts. Binding raises Event_Open, where a subclass brings its block to shape;
// Delete raises Event_WillDeleteSelf, where it frees its records. Objects are created unbound
// and bound once, right after they are made.
class QLBlockController {
public:
    QLBlockController() = default;
    virtual ~QLBlockController() = default;
    QLBlockController(const QLBlockController&) = delete;
    QLBlockController& operator=(const QLBlockController&) = delete;

    // Makes block (which may be none) this object's block, replacing an earlier one, and then
    // raises Event_Open.
    void initWithBlock(std::shared_ptr<blockfile::XBBlock> block, bool isNew);
    // Raises Event_WillDeleteSelf; the object keeps its block, now a free one.
    void Delete();
    // The block's id. NilObjectException when no block is bound.
    int64_t id() const;
    // The block deleting this object frees: its own while it has type and a document; none
    // once freed (or handed out again since), or without one.
    std::shared_ptr<blockfile::XBBlock> blockToFree(int64_t type) const;

protected:
    // isNew: the block was made for this object just now, rather than read from the file.
    virtual void Event_Open(bool isNew);
    virtual void Event_WillDeleteSelf();

    // Turns Block into a free block and rewrites its record at once, after any free asked for
    // before it that the disk refused (when the disk refuses, the document's next save writes
    // them in that order); a block without a record just leaves the document. A block
    // that no longer has type (freed already, or handed out again since) is left alone.
    void freeBlock(int64_t type);

    std::shared_ptr<blockfile::XBBlock> Block;
};

}  // namespace journal
