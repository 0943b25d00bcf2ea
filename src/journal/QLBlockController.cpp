/*
 * Binds a journal object to its block and runs opening and deleting through virtual events; the
 * base events do nothing.
 */
#include "journal/QLBlockController.h"

#include "platform/values/RuntimeException.h"

namespace journal {

void QLBlockController::initWithBlock(std::shared_ptr<blockfile::XBBlock> block, bool isNew) {
    Block = std::move(block);
    Event_Open(isNew);
}

void QLBlockController::Delete() {
    Event_WillDeleteSelf();
}

int64_t QLBlockController::id() const {
    if (!Block) {
        throw platform::NilObjectException("The object has no block.");
    }
    return Block->id();
}

void QLBlockController::Event_Open(bool) {}

void QLBlockController::Event_WillDeleteSelf() {}

std::shared_ptr<blockfile::XBBlock> QLBlockController::blockToFree(int64_t type) const {
    return Block && Block->owner() && Block->type() == type ? Block : nullptr;
}

void QLBlockController::freeBlock(int64_t type) {
    if (!blockToFree(type)) {
        return;
    }
    Block->Delete();
    // Checked after Delete: only a block that still has a document and is marked changed gets
    // written.
    if (Block->owner() && Block->isChanged()) {
        Block->saveToFile();
    }
}

}  // namespace journal
