#pragma once

#include <cstdint>

#include "platform/values/MemoryBlock.h"

namespace blockfile {

// Every block data buffer is made here: size bytes, all zero, numbers least significant byte
// first. Raises NilObjectException when the buffer cannot be made (a negative size, no memory).
platform::MemoryBlockRef XBNewMemoryBlock(int64_t size);

}  // namespace blockfile
