/*
 * Makes a uniquely named folder under the system temp directory when constructed and deletes it,
 * with everything inside, when destroyed. The static helpers read or write a whole file as raw
 * bytes.
 */
#include "support/TemporaryFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testing_support {

namespace {
platform::FolderItem MakeFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "quillory-test-XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in place, so afterwards pattern holds the created
    // folder's path.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder");
    }
    return platform::FolderItem(pattern);
}
}  // namespace

TemporaryFolder::TemporaryFolder() : mFolder(MakeFolder()) {}

TemporaryFolder::~TemporaryFolder() {
    // The error_code overload keeps remove_all from throwing in a destructor, and a failed removal
    // goes unreported.
    std::error_code error;
    std::filesystem::remove_all(mFolder.Path(), error);
}

std::string TemporaryFolder::ReadBytes(const platform::FolderItem& file) {
    std::ifstream in(file.Path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void TemporaryFolder::WriteBytes(const platform::FolderItem& file, const std::string& bytes) {
    std::ofstream out(file.Path(), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace testing_support
