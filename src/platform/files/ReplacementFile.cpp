/*
 * Writes a replacement into a file beside the target, named with the target's name, ".new-" and
 * the writer's process number, and renames it over the target on Commit. Begin opens that file
 * through the installed FileSystem. The destructor removes it unless Commit succeeded.
 * RemoveLeftovers deletes such files whose process no longer exists.
 */
#include "platform/files/ReplacementFile.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>

#include "platform/files/FileError.h"
#include "platform/files/FileLock.h"
#include "platform/files/FileSystem.h"

namespace platform {

namespace {

std::string TemporaryPrefix(const FolderItem& target) {
    return target.Name() + ".new-";
}

// Whether the process of that number is gone; one that merely belongs to somebody else is not.
bool ProcessGone(long pid) {
    // Signal 0 only checks the process: EPERM means it exists under another user, so only ESRCH
    // counts as gone.
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

}  // namespace

void ReplacementFile::RemoveLeftovers(const FolderItem& target) {
    const auto folder = target.Parent();
    if (!folder) {
        return;
    }
    const std::string prefix = TemporaryPrefix(target);
    std::error_code error;
    std::filesystem::directory_iterator entries(folder->Path(), error);
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        const FolderItem item(entries->path());
        const std::string name = item.Name();
        // Clamping the start keeps substr in range for names shorter than the prefix, which then
        // fail the prefix test.
        const std::string number = name.substr(std::min(prefix.size(), name.size()));
        if (name.compare(0, prefix.size(), prefix) != 0 || number.empty() ||
            number.find_first_not_of("0123456789") != std::string::npos || number.size() > 9) {
            continue;
        }
        const long pid = std::stol(number);
        // This process's own file is kept, since it may be a version being written now.
        if (pid != static_cast<long>(::getpid()) && ProcessGone(pid)) {
            FileSystem::Current().Remove(item.Path());
        }
    }
}

std::unique_ptr<ReplacementFile> ReplacementFile::Begin(const FolderItem& target) {
    const auto folder = target.Parent();
    if (!folder) {
        return nullptr;
    }
    if (FileLock::IsHeld(target)) {
        FileError::Record(EBUSY);
        return nullptr;
    }
    FolderItem temporary =
        folder->Child(TemporaryPrefix(target) + std::to_string(static_cast<long>(::getpid())));
    auto stream = FileSystem::Current().Open(temporary.Path(), FileSystem::Access::CreateToRename);
    if (!stream) {
        return nullptr;
    }
    return std::unique_ptr<ReplacementFile>(
        new ReplacementFile(target, std::move(temporary), std::move(stream)));
}

ReplacementFile::ReplacementFile(FolderItem target, FolderItem temporary,
                                 std::unique_ptr<BinaryStream> stream)
    : mTarget(std::move(target)), mTemporary(std::move(temporary)), mStream(std::move(stream)) {}

ReplacementFile::~ReplacementFile() {
    // A version never committed is thrown away, closed or not.
    if (!mCommitted) {
        FileSystem::Current().Remove(mTemporary.Path());
    }
}

bool ReplacementFile::Commit() {
    // Closing first makes the new bytes final before the rename. If either step fails mCommitted
    // stays false and the destructor removes the file beside the target.
    if (!mStream->Close() || !FileSystem::Current().Rename(mTemporary.Path(), mTarget.Path())) {
        return false;
    }
    mCommitted = true;
    return true;
}

}  // namespace platform
