/*
 * Resolves the program's standard folders, checking a process-wide redirection map before asking
 * Qt's standard locations or the running executable's path. Documents and Preferences are created
 * on every call, redirected or not.
 */
#include "platform/files/SpecialFolder.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <map>

namespace platform {

namespace {

std::map<SpecialFolder::Kind, FolderItem>& Redirections() {
    static std::map<SpecialFolder::Kind, FolderItem> redirections;
    return redirections;
}

std::optional<FolderItem> Redirected(SpecialFolder::Kind kind) {
    const auto found = Redirections().find(kind);
    if (found == Redirections().end()) {
        return std::nullopt;
    }
    return found->second;
}

FolderItem FromQt(const QString& path) {
    const QByteArray utf8 = path.toUtf8();
    return FolderItem(std::filesystem::path(std::u8string(utf8.begin(), utf8.end())));
}

FolderItem Created(FolderItem folder) {
    // A failure to create is ignored: the item is returned whether or not the folder now exists.
    folder.CreateAsFolder();
    return folder;
}

}  // namespace

FolderItem SpecialFolder::Documents() {
    if (auto folder = Redirected(Kind::Documents)) {
        return Created(*folder);
    }
    return Created(FromQt(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)));
}

FolderItem SpecialFolder::Preferences() {
    if (auto folder = Redirected(Kind::Preferences)) {
        return Created(*folder);
    }
    return Created(FromQt(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)));
}

FolderItem SpecialFolder::Executable() {
    if (auto folder = Redirected(Kind::Executable)) {
        return *folder;
    }
    std::error_code error;
    // On Linux /proc/self/exe links to the running program. If it cannot be read, the current
    // working folder is used instead.
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    return FolderItem(error ? std::filesystem::current_path() : program.parent_path());
}

FolderItem SpecialFolder::Resources() {
    if (auto folder = Redirected(Kind::Resources)) {
        return *folder;
    }
    // This goes through Executable, so redirecting Executable alone also moves Resources.
    return Executable().Child("resources");
}

void SpecialFolder::Redirect(Kind kind, std::optional<FolderItem> folder) {
    if (folder) {
        // insert_or_assign replaces an earlier redirection of the same kind.
        Redirections().insert_or_assign(kind, *folder);
    } else {
        Redirections().erase(kind);
    }
}

}  // namespace platform
