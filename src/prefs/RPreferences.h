#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/FolderItem.h"
#include "platform/runtime/WindowGeometry.h"
#include "platform/values/Color.h"
#include "platform/values/Date.h"
#include "prefs/RPreferenceData.h"

namespace prefs {

// The settings store: an ordered list of records bound to one file, with typed access by key.
// Keys are compared whole with platform::Text; when a key occurs more than once the first
// record is read and changed, and all of them are written back. Changes stay in memory until
// Commit, which replaces the file whole: the text forms of the records, one after another.
class RPreferences {
public:
    using DataList = std::vector<std::shared_ptr<RPreferenceData>>;

    RPreferences();
    // A store opened on file.
    explicit RPreferences(const platform::FolderItem& file);
    // Commits changes not yet written, so that a store that is replaced loses none. A store
    // that replaces this one must therefore open the file only after this one is gone.
    ~RPreferences();
    RPreferences(const RPreferences&) = delete;
    RPreferences& operator=(const RPreferences&) = delete;

    // Binds file and reads it (Rollback), first removing what commits of killed processes left
    // beside it. False, changing nothing, when there is no file.
    bool Open(const std::optional<platform::FolderItem>& file);
    // Binds file without reading it.
    void SetFile(const platform::FolderItem& file);
    void SetFileCreator(const std::string& creator) { mFileCreator = creator; }
    void SetFileType(const std::string& type) { mFileType = type; }

    // Reads the bound file anew, dropping the records in memory. A missing file, or one that
    // cannot be opened, leaves the records as they are. Bytes outside tags, stray ">" and a tag
    // cut off by the end of the file are dropped. Stops early when the user asks to cancel.
    void Rollback();
    // Writes every record to the bound file, replacing it only once the new file is whole on the
    // disk. False when nothing was written: no file is bound, the disk failed, or the file was
    // not wholly read (an early stop or an unreadable file), which writing would cut short. A
    // record whose text would not read back as one record (possible only from a damaged file)
    // is left out, since it would swallow the records after it.
    [[nodiscard]] bool Commit();

    std::shared_ptr<RPreferenceData> GetDataFromKey(const std::string& key) const;
    bool KeyExists(const std::string& key) const;
    // The record of key, which takes the caller's form of the key; a new record at the end of
    // the list when there is none.
    std::shared_ptr<RPreferenceData> CreateNewPreferenceData(const std::string& key);
    // The store's own list.
    DataList& GetAllData() { return mData; }
    // Whether any record has changed since it was read or written.
    bool isChanged() const;

    // Each getter answers fallback when there is no record of key, and the record's value,
    // however malformed, when there is.
    std::string GetString(const std::string& key, const std::string& fallback) const;
    // Truncated toward zero, and held within the range of the result.
    int64_t GetNumber(const std::string& key, int64_t fallback) const;
    bool GetBoolean(const std::string& key, bool fallback) const;
    platform::Color GetColor(const std::string& key, platform::Color fallback = {}) const;
    std::optional<platform::Date> GetDate(const std::string& key) const;
    platform::Date GetDate(const std::string& key, const platform::Date& fallback) const;

    void SetString(const std::string& key, const std::string& value);
    void SetNumber(const std::string& key, int64_t value);
    void SetBoolean(const std::string& key, bool value);
    void SetColor(const std::string& key, platform::Color value);
    void SetDate(const std::string& key, const platform::Date& value);

    // Stores "left,top,width,height" (or "left,top" when positionOnly) under name + ".window";
    // nothing for a minimised window (left or top -32000).
    void SaveWindowLocation(const platform::WindowGeometry& window, const std::string& name,
                            bool positionOnly = false);
    // Moves the window to the stored place unless left or top is negative, and with four fields
    // sizes it too, never below its minimum size. Screen bounds are not checked.
    void RestoreWindowLocation(platform::WindowGeometry& window, const std::string& name) const;

private:
    DataList mData;
    std::optional<platform::FolderItem> mFile;
    std::string mFileCreator;
    std::string mFileType;
    // The bound file holds records that are not in memory, so Commit must not replace it.
    bool mFileNotWhollyRead = false;
};

}  // namespace prefs
