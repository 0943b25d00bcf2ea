#pragma once

namespace prefs {

// The keys of the settings that the main window reads and the preferences window writes.
inline constexpr const char* kDefaultTextFontKey = "defaultTextFont";
inline constexpr const char* kDefaultTextFontSizeKey = "defaultTextFontSize";
inline constexpr const char* kBrowseAllKey = "browseall";

}  // namespace prefs
