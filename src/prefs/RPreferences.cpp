/*
 * Keeps the settings as an ordered list of records bound to one file, found by key through
 * GetDataFromKey. Open and Rollback fill the list by cutting the file's bytes into top-level tags,
 * each read as one record; setters add a record at the end when the key has none. Commit writes
 * every record into a replacement file and clears the changed flags only once it is in place, and
 * mFileNotWhollyRead, set by Rollback, keeps Commit from replacing a file that was only partly
 * read.
 */
#include "prefs/RPreferences.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/files/ErrorLog.h"
#include "platform/files/ReplacementFile.h"
#include "platform/files/UserCancel.h"
#include "platform/values/Text.h"

namespace prefs {

namespace {

constexpr int kMinimisedPosition = -32000;

// value truncated toward zero and held within Int, so a damaged number cannot overflow.
template <typename Int>
Int Truncate(double value) {
    // Int's maximum plus one is a power of two that a double holds exactly, and anything at or
    // above it would not fit: for int, 2147483647.5 still casts to 2147483647 while 2147483648.0
    // is clamped.
    constexpr double above = static_cast<double>(std::numeric_limits<Int>::max()) + 1.0;
    constexpr double lowest = static_cast<double>(std::numeric_limits<Int>::min());
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= above) {
        return std::numeric_limits<Int>::max();
    }
    if (value < lowest) {
        return std::numeric_limits<Int>::min();
    }
    return static_cast<Int>(value);
}

// Whether the reader takes text back as exactly one record: a "<" only at the start and a ">"
// only at the end.
bool ReadsBackWhole(std::string_view text) {
    // For <a b="1"> the first "<" or ">" after the start is the ">" at the end, so it is true; a
    // record with children, such as <a><b></b></a>, finds the ">" at index 2 and is false.
    return text.size() >= 2 && text.front() == '<' &&
           text.find_first_of("<>", 1) == text.size() - 1;
}

std::vector<std::string> Fields(std::string_view text) {
    std::vector<std::string> fields;
    // Splits at every comma and keeps empty fields: "10,20" gives two fields, "1,,2" three, and an
    // empty text one empty field. When no comma is left, comma - start runs past the end and
    // substr stops at the end of text.
    for (size_t start = 0;;) {
        const size_t comma = text.find(',', start);
        fields.emplace_back(text.substr(start, comma - start));
        if (comma == std::string_view::npos) {
            return fields;
        }
        start = comma + 1;
    }
}

}  // namespace

RPreferences::RPreferences() = default;

RPreferences::RPreferences(const platform::FolderItem& file) {
    Open(file);
}

RPreferences::~RPreferences() {
    // A store is let go while the program goes on with another or ends: nobody can act here.
    // A store without a file was reported when it was opened.
    if (mFile && isChanged() && !Commit()) {
        platform::ErrorLog::Report("The preferences could not be saved to " + mFile->NativePath() +
                                   ".");
    }
}

bool RPreferences::Open(const std::optional<platform::FolderItem>& file) {
    if (!file) {
        return false;
    }
    // Cleared before reading so that the state of an earlier binding cannot block Commit on this
    // file; Rollback sets it again when this file is not wholly read.
    mFile = file;
    mFileNotWhollyRead = false;
    platform::ReplacementFile::RemoveLeftovers(*file);
    Rollback();
    return true;
}

void RPreferences::SetFile(const platform::FolderItem& file) {
    mFile = file;
    mFileNotWhollyRead = false;
}

void RPreferences::Rollback() {
    if (!mFile) {
        return;
    }
    // A missing file holds nothing unread, so Commit may create it.
    if (!mFile->Exists()) {
        mFileNotWhollyRead = false;
        return;
    }
    const auto stream = mFile->OpenAsBinaryFile(false);
    if (!stream) {
        mFileNotWhollyRead = true;
        return;
    }
    // Cleared only once the stream is open, so a failed open keeps the records in memory.
    mData.clear();
    // A record runs from the "<" that lifts the depth from 0 to the ">" that brings it back.
    int depth = 0;
    // A nested "<" lifts the depth to 2, so a text such as <a<b>> becomes one record that ends at
    // the second ">".
    std::string pending;
    bool cancelled = false;
    for (int byte = stream->ReadByte(); byte >= 0; byte = stream->ReadByte()) {
        pending += static_cast<char>(byte);
        if (byte == '<') {
            ++depth;
        } else if (byte == '>' && depth > 0) {
            if (--depth == 0) {
                mData.push_back(std::make_shared<RPreferenceData>(pending));
                mData.back()->SetChanged(false);
                pending.clear();
            }
        } else if (depth < 1) {
            // Outside any tag, a stray ">" included.
            pending.clear();
        }
        if (stream->EndOfFile()) {
            break;
        }
        if (platform::UserCancel::Requested()) {
            cancelled = true;
            break;
        }
    }
    // Reading stops at the end of the file, at a cancel or at a negative byte; only the first is a
    // whole read, so a cancel or a read that failed before the end blocks Commit.
    mFileNotWhollyRead = cancelled || !stream->EndOfFile();
}

bool RPreferences::Commit() {
    if (!mFile || mFileNotWhollyRead) {
        return false;
    }
    const auto replacement = platform::ReplacementFile::Begin(*mFile);
    if (!replacement) {
        return false;
    }
    for (const auto& record : mData) {
        const std::string text = record->GetStream();
        // A record that fails ReadsBackWhole is skipped and the loop goes on; only a failed write
        // ends the commit.
        if (ReadsBackWhole(text) && !replacement->Stream().Write(text)) {
            return false;
        }
    }
    if (!replacement->Commit()) {
        return false;
    }
    // Flags clear only after the file is in place, so after a failure isChanged stays true and the
    // destructor tries again.
    for (const auto& record : mData) {
        record->SetChanged(false);
    }
    return true;
}

std::shared_ptr<RPreferenceData> RPreferences::GetDataFromKey(const std::string& key) const {
    for (const auto& record : mData) {
        if (platform::Text::Same(record->GetKey(), key)) {
            return record;
        }
    }
    return nullptr;
}

bool RPreferences::KeyExists(const std::string& key) const {
    return GetDataFromKey(key) != nullptr;
}

std::shared_ptr<RPreferenceData> RPreferences::CreateNewPreferenceData(const std::string& key) {
    auto record = GetDataFromKey(key);
    if (!record) {
        record = std::make_shared<RPreferenceData>();
        mData.push_back(record);
    }
    // Runs for a found record too; SetKey leaves the changed flag alone, so a record counts as
    // changed only once a value setter runs on it.
    record->SetKey(key);
    return record;
}

bool RPreferences::isChanged() const {
    return std::any_of(mData.begin(), mData.end(),
                       [](const auto& record) { return record->isChanged(); });
}

std::string RPreferences::GetString(const std::string& key, const std::string& fallback) const {
    const auto record = GetDataFromKey(key);
    return record ? record->GetString() : fallback;
}

int64_t RPreferences::GetNumber(const std::string& key, int64_t fallback) const {
    const auto record = GetDataFromKey(key);
    // A stored 2.7 gives 2, and a value beyond the int64_t range gives the nearest limit.
    return record ? Truncate<int64_t>(record->GetNumber()) : fallback;
}

bool RPreferences::GetBoolean(const std::string& key, bool fallback) const {
    const auto record = GetDataFromKey(key);
    return record ? record->GetBoolean() : fallback;
}

platform::Color RPreferences::GetColor(const std::string& key, platform::Color fallback) const {
    const auto record = GetDataFromKey(key);
    return record ? record->GetColor() : fallback;
}

std::optional<platform::Date> RPreferences::GetDate(const std::string& key) const {
    const auto record = GetDataFromKey(key);
    if (!record) {
        return std::nullopt;
    }
    return record->GetDate();
}

platform::Date RPreferences::GetDate(const std::string& key, const platform::Date& fallback) const {
    return GetDate(key).value_or(fallback);
}

void RPreferences::SetString(const std::string& key, const std::string& value) {
    CreateNewPreferenceData(key)->SetString(value);
}

void RPreferences::SetNumber(const std::string& key, int64_t value) {
    CreateNewPreferenceData(key)->SetNumber(static_cast<double>(value));
}

void RPreferences::SetBoolean(const std::string& key, bool value) {
    CreateNewPreferenceData(key)->SetBoolean(value);
}

void RPreferences::SetColor(const std::string& key, platform::Color value) {
    CreateNewPreferenceData(key)->SetColor(value);
}

void RPreferences::SetDate(const std::string& key, const platform::Date& value) {
    CreateNewPreferenceData(key)->SetDate(value);
}

void RPreferences::SaveWindowLocation(const platform::WindowGeometry& window,
                                      const std::string& name, bool positionOnly) {
    // Left or top at kMinimisedPosition marks the window minimised, and the stored place then
    // stays as it was.
    if (window.Left() == kMinimisedPosition || window.Top() == kMinimisedPosition) {
        return;
    }
    // A window at 100,50 sized 800 by 600 gives "100,50,800,600", or "100,50" with positionOnly.
    std::string text = std::to_string(window.Left()) + "," + std::to_string(window.Top());
    if (!positionOnly) {
        text += "," + std::to_string(window.Width()) + "," + std::to_string(window.Height());
    }
    SetString(name + ".window", text);
}

void RPreferences::RestoreWindowLocation(platform::WindowGeometry& window,
                                         const std::string& name) const {
    const std::string key = name + ".window";
    if (!KeyExists(key)) {
        return;
    }
    const std::vector<std::string> fields = Fields(GetString(key, ""));
    const auto field = [&](size_t index) {
        // A field beyond the list reads as the empty text, and every field goes through Truncate,
        // so a huge number cannot overflow int.
        return Truncate<int>(platform::Text::Val(index < fields.size() ? fields[index] : ""));
    };
    const int left = field(0);
    const int top = field(1);
    if (left < 0 || top < 0) {
        return;
    }
    window.SetLeft(left);
    window.SetTop(top);
    // Only exactly four fields size the window: "100,50" or a damaged "100,50,800" just move it. A
    // stored width of 10 with MinWidth 200 gives 200.
    if (fields.size() != 4) {
        return;
    }
    window.SetWidth(std::max(field(2), window.MinWidth()));
    window.SetHeight(std::max(field(3), window.MinHeight()));
}

}  // namespace prefs
