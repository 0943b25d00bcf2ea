/*
 * Builds the row,column text of a cell and reads each half back on its own: the key is cut at
 * commas before its leading number is taken, so text after a second comma is ignored.
 */
#include "controls/CalendarCellKey.h"

#include "controls/CalendarMetrics.h"
#include "platform/values/Text.h"

namespace controls {

namespace {

int64_t LeadingNumber(std::string_view field) {
    return CalendarMetrics::Truncate(platform::Text::Val(field));
}

}  // namespace

std::string CalendarCellKey::Make(int64_t row, int64_t column) {
    return std::to_string(row) + "," + std::to_string(column);
}

int64_t CalendarCellKey::Row(std::string_view key) {
    return LeadingNumber(key.substr(0, key.find(',')));
}

int64_t CalendarCellKey::Column(std::string_view key) {
    const size_t comma = key.find(',');
    // Without a comma there is no column field at all, whereas Row still reads the whole key.
    if (comma == std::string_view::npos) {
        return 0;
    }
    const std::string_view rest = key.substr(comma + 1);
    return LeadingNumber(rest.substr(0, rest.find(',')));
}

}  // namespace controls
