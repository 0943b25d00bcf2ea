#include "platform/runtime/ProcessMemory.h"

// Any C library header defines __GLIBC__ where glibc is the allocator.
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

namespace {

// Blocks up to this size come from the heap rather than from a mapping of their own, which
// freeing would unmap.
constexpr int kLargestHeapBlock = 16 * 1024 * 1024;
// The heap keeps up to this much free memory at its end before it shrinks.
constexpr int kKeptFreeMemory = 32 * 1024 * 1024;

}  // namespace

void ProcessMemory::KeepFreedMemoryForReuse() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
    mallopt(M_TRIM_THRESHOLD, kKeptFreeMemory);
#endif
}

}  // namespace platform
