#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace controls {

// The text that names a calendar cell outside the grid: the row, a comma and the column, in
// decimal ("0,0" is the top left cell). "-1,-1" names no cell.
class CalendarCellKey {
public:
    static constexpr std::string_view kNone = "-1,-1";

    static std::string Make(int64_t row, int64_t column);
    // The leading number of the text before the first comma, truncated; 0 without digits.
    static int64_t Row(std::string_view key);
    // The same of the text between the first and the second comma; 0 when there is no comma.
    static int64_t Column(std::string_view key);
};

}  // namespace controls
