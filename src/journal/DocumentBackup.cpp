/*
 * Copies a document into a free name in its own folder, and puts such a copy back by renaming it
 * over the document. The copy is written in chunks through a ReplacementFile and becomes visible
 * only on Commit. Every failure ends in an empty result.
 */
#include "journal/DocumentBackup.h"

#include <filesystem>
#include <string>

#include "platform/files/FileSystem.h"
#include "platform/files/ReplacementFile.h"

namespace journal {

namespace {

// With kind "old", document "Journal.qly" tries "Journal (old copy).qly", then "Journal (old copy
// 2).qly", up to "Journal (old copy 100).qly". If all of them exist, no copy is made.
constexpr int kMaxNumber = 100;
// Reads of 1 MiB (1048576 bytes): a 2.5 MiB document is copied in three reads.
constexpr int64_t kChunk = 1 << 20;

std::optional<platform::FolderItem> FreeName(const platform::FolderItem& document,
                                             const std::string& kind) {
    const auto folder = document.Parent();
    if (!folder) {
        return std::nullopt;
    }
    // The parts of the path are turned into std::string through u8string, so non-ASCII names keep
    // their UTF-8 bytes.
    const auto utf8 = [](const std::filesystem::path& part) {
        const std::u8string text = part.u8string();
        return std::string(text.begin(), text.end());
    };
    std::string base = utf8(document.Path().stem());
    base += " (";
    base += kind;
    base += " copy";
    const std::string extension = utf8(document.Path().extension());
    for (int number = 1; number <= kMaxNumber; ++number) {
        std::string name = base;
        if (number > 1) {
            name += ' ';
            name += std::to_string(number);
        }
        name += ')';
        name += extension;
        platform::FolderItem candidate = folder->Child(name);
        if (!candidate.Exists()) {
            return candidate;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<platform::FolderItem> DocumentBackup::Make(const platform::FolderItem& document,
                                                         const std::string& kind) {
    const auto copy = FreeName(document, kind);
    if (!copy) {
        return std::nullopt;
    }
    const auto source = document.OpenAsBinaryFile(false);
    const auto target = platform::ReplacementFile::Begin(*copy);
    if (!source || !target) {
        return std::nullopt;
    }
    const int64_t length = source->Length();
    // The loop runs until the bytes read reach the length found at the start, so a zero-length
    // document commits an empty copy. An empty read before that point, or a failed write, ends the
    // copy without Commit.
    for (int64_t done = 0; done < length;) {
        const std::string bytes = source->Read(kChunk);
        if (bytes.empty() || !target->Stream().Write(bytes)) {
            return std::nullopt;
        }
        done += static_cast<int64_t>(bytes.size());
    }
    if (!target->Commit()) {
        return std::nullopt;
    }
    return copy;
}

bool DocumentBackup::Restore(const platform::FolderItem& copy,
                             const platform::FolderItem& document) {
    return platform::FileSystem::Current().Rename(copy.Path(), document.Path());
}

}  // namespace journal
