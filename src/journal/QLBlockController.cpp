#include "journal/QLBlockController.h"

#include "platform/values/RuntimeException.h"

namespace journal {

QLBlockController::QLBlockController(std::shared_ptr<FreeRecordWriter> freeRecords)
    : mFreeRecords(freeRecords ? std::move(freeRecords) : std::make_shared<FreeRecordWriter>()) {}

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

void QLBlockController::freeBlock(int64_t type) {
    if (!Block || !Block->owner() || Block->type() != type) {
        return;
    }
    Block->Delete();
    if (!Block->owner()) {
        return;
    }
    mFreeRecords->Write(Block);
}

}  // namespace journal
