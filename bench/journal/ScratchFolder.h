#pragma once

#include <filesystem>
#include <string>

// A fresh folder, on a memory-backed file system when asked and there is one, else in the
// temporary folder; removed with its files.
class ScratchFolder {
public:
    explicit ScratchFolder(bool inMemory);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return mPath; }
    std::filesystem::path Path(const std::string& name) const { return mPath / name; }

private:
    std::filesystem::path mPath;
};
