#pragma once

namespace platform {

// How the process gives memory back to the system. Closing a journal frees what opening built, a
// few megabytes for the largest; by default the allocator hands blocks that large back at once,
// and the next opening starts on fresh pages, each a page fault (10-16 µs on a virtual machine)
// before any work is done on it.
class ProcessMemory {
public:
    // Keeps what is freed, up to what opening the largest journal builds, for the next allocation
    // in this process. Call first thing in main; does nothing where the allocator has no such
    // settings (or a sanitizer stands in for it).
    static void KeepFreedMemoryForReuse();
};

}  // namespace platform
