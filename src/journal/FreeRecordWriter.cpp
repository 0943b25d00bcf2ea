#include "journal/FreeRecordWriter.h"

#include <algorithm>

namespace journal {

namespace {

// A kept block that was handed out again (retyped by a new object) or left its document is
// saved by the document's own save, or not at all.
bool StillFreeAndUnwritten(const blockfile::XBBlock& block) {
    return block.owner() && block.type() == 0 && block.isChanged();
}

}  // namespace

bool FreeRecordWriter::Write(const std::shared_ptr<blockfile::XBBlock>& block) {
    if (!block || !StillFreeAndUnwritten(*block)) {
        return true;
    }
    if (block->saveToFile()) {
        return true;
    }
    Keep(block);
    return false;
}

void FreeRecordWriter::Keep(const std::shared_ptr<blockfile::XBBlock>& block) {
    if (std::find(mKept.begin(), mKept.end(), block) == mKept.end()) {
        mKept.push_back(block);
    }
}

bool FreeRecordWriter::WriteKept() {
    std::vector<std::shared_ptr<blockfile::XBBlock>> kept;
    kept.swap(mKept);
    bool written = true;
    for (const auto& block : kept) {
        written = Write(block) && written;
    }
    return written;
}

}  // namespace journal
