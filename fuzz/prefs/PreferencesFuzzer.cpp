// Reads arbitrary bytes as the preferences file and asks every question the program asks of it.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files/FolderItem.h"
#include "platform/runtime/WindowGeometry.h"
#include "prefs/RPreferences.h"

namespace {

// Window geometry kept in plain fields, starting at 10,10 and 640 by 480, so that
// RestoreWindowLocation has a window to read and move; left and width are read back after each
// restore.
struct Window final : platform::WindowGeometry {
    int left = 10, top = 10, width = 640, height = 480;
    int Left() const override { return left; }
    int Top() const override { return top; }
    int Width() const override { return width; }
    int Height() const override { return height; }
    int MinWidth() const override { return 200; }
    int MinHeight() const override { return 100; }
    void SetLeft(int value) override { left = value; }
    void SetTop(int value) override { top = value; }
    void SetWidth(int value) override { width = value; }
    void SetHeight(int value) override { height = value; }
};

// A folder of this run's own, removed when the run ends.
class ScratchFolder {
public:
    // The folder name carries the process id, so fuzz processes running side by side write
    // separate files.
    ScratchFolder()
        : mPath(std::filesystem::temp_directory_path() /
                ("quillory-preferences-fuzzer-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(mPath);
    }
    // Passing an error_code makes remove_all report failure there instead of throwing out of the
    // destructor.
    ~ScratchFolder() {
        std::error_code error;
        std::filesystem::remove_all(mPath, error);
    }
    platform::FolderItem File() const {
        return platform::FolderItem(mPath / "Quillory Preferences");
    }

private:
    std::filesystem::path mPath;
};

// The function-local statics make the folder and the file once per process, on first call, and the
// folder is removed when statics are destroyed; every input overwrites this one file.
const platform::FolderItem& File() {
    static const ScratchFolder folder;
    static const platform::FolderItem file = folder.File();
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        // The inner scope closes the stream, so the bytes are written out before the store opens
        // the file; trunc drops any longer tail of the previous input.
        std::ofstream out(File().Path(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    prefs::RPreferences store;
    store.Open(File());

    size_t answers = 0;
    // Every getter runs on every record, whatever its type, so asking a record for a kind of value
    // it does not hold is exercised too.
    for (const auto& record : store.GetAllData()) {
        answers += record->GetKey().size() + record->GetType().size() + record->GetString().size();
        answers += static_cast<size_t>(record->GetNumber() != 0) + record->GetBoolean();
        answers +=
            record->GetColor().Value() + static_cast<size_t>(record->GetDate().TotalSeconds() > 0);
        answers += record->GetStream().size() + record->GetObject()->GetStream().size();
    }
    answers += store.GetString("defaultTextFont", "System").size();
    answers += static_cast<size_t>(store.GetNumber("defaultTextFontSize", 0));
    answers += store.GetBoolean("browseall", false);
    for (const char* name : {"MainWindow", "PreferencesWindow"}) {
        // A fresh Window for each name, so one restore's result does not carry into the next.
        Window window;
        store.RestoreWindowLocation(window, name);
        answers += static_cast<size_t>(window.left) + static_cast<size_t>(window.width);
    }
    return answers == 0xDEADBEEF ? 1 : 0;  // keeps the answers from being optimised away
}
