/*
 * Makes a uniquely named folder, on the memory-backed mount when asked and present, and removes it
 * with everything in it when the object is destroyed.
 */
#include "ScratchFolder.h"

#include <stdlib.h>

#include <stdexcept>

ScratchFolder::ScratchFolder(bool inMemory) {
    const std::filesystem::path memory = "/dev/shm";
    std::error_code error;
    const auto base = inMemory && std::filesystem::is_directory(memory, error)
                          ? memory
                          : std::filesystem::temp_directory_path();
    std::string pattern = (base / "quillory-journal-bench-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so on success pattern holds the made folder's path.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder");
    }
    mPath = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code error;
    std::filesystem::remove_all(mPath, error);
}
