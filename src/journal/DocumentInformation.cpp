#include "journal/DocumentInformation.h"

#include <algorithm>

namespace journal {

namespace {

constexpr int64_t kLastPossibleVersion = 199;
// No journal issues more ids than this; text bytes read as counters are far larger.
constexpr int64_t kLargestPlausibleID = 0xFFFFFF;

int64_t Int32At(std::string_view data, int64_t offset) {
    const auto at = static_cast<size_t>(offset);
    if (data.size() < at + 4) {
        return 0;
    }
    uint32_t value = 0;
    for (size_t i = 4; i-- > 0;) {
        value = value << 8 | static_cast<uint8_t>(data[at + i]);
    }
    return static_cast<int32_t>(value);
}

}  // namespace

bool DocumentInformation::IsVersion(int64_t id) {
    return id >= kFirstVersion && id <= kLastPossibleVersion;
}

bool DocumentInformation::ReadsWhole(std::string_view data) {
    if (static_cast<int64_t>(data.size()) != kSize) {
        return false;
    }
    const int64_t lastUsed = LastUsedBookOf(data);
    if (lastUsed < -1 || lastUsed > kLargestPlausibleID) {
        return false;
    }
    for (const int64_t offset :
         {kBookCounterOffset, kKeywordListCounterOffset, kStyledTextCounterOffset}) {
        const int64_t counter = Int32At(data, offset);
        if (counter < 0 || counter > kLargestPlausibleID) {
            return false;
        }
    }
    const std::string_view password = data.substr(static_cast<size_t>(kPasswordOffset));
    const size_t end = password.find('\0');
    return end == std::string_view::npos ||
           password.find_first_not_of('\0', end) == std::string_view::npos;
}

int64_t DocumentInformation::BookCounterOf(std::string_view data) {
    return Int32At(data, kBookCounterOffset);
}

int64_t DocumentInformation::StyledTextCounterOf(std::string_view data) {
    return Int32At(data, kStyledTextCounterOffset);
}

int64_t DocumentInformation::LastUsedBookOf(std::string_view data) {
    return Int32At(data, kLastUsedBookOffset);
}

std::string DocumentInformation::PasswordOf(std::string_view data) {
    const std::string_view field =
        data.substr(std::min(data.size(), static_cast<size_t>(kPasswordOffset)), kPasswordBytes);
    return std::string(field.substr(0, field.find('\0')));
}

}  // namespace journal
