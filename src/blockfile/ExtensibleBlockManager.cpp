/*
 * Allocates block buffers and turns an allocation failure into NilObjectException naming the
 * requested size.
 */
#include "blockfile/ExtensibleBlockManager.h"

#include <new>

#include "platform/values/RuntimeException.h"

namespace blockfile {

platform::MemoryBlockRef XBNewMemoryBlock(int64_t size) {
    try {
        auto buffer = std::make_shared<platform::MemoryBlock>(size);
        // Numbers in the buffer are kept least significant byte first, as the block file stores
        // them.
        buffer->LittleEndian = true;
        return buffer;
    } catch (const std::bad_alloc&) {
        throw platform::NilObjectException("No memory for a buffer of " + std::to_string(size) +
                                           " bytes.");
    }
}

}  // namespace blockfile
