/*
 * Checks whether bytes can be a document-information record, and reads its fields at fixed offsets
 * through JournalBytes.
 */
#include "journal/DocumentInformation.h"

#include <algorithm>

#include "journal/JournalBytes.h"

namespace journal {

namespace {

// Versions 100 through 199 count: 102 passes, while 99 and 200 fail.
constexpr int64_t kLastPossibleVersion = 199;

}  // namespace

bool DocumentInformation::IsVersion(int64_t id) {
    return id >= kFirstVersion && id <= kLastPossibleVersion;
}

bool DocumentInformation::ReadsWhole(std::string_view data) {
    if (static_cast<int64_t>(data.size()) != kSize) {
        return false;
    }
    const int64_t lastUsed = LastUsedBookOf(data);
    // -1 means no last used book, so it passes without the plausibility check the counters get.
    if (lastUsed != -1 && !JournalBytes::IsPlausibleCount(lastUsed)) {
        return false;
    }
    for (const int64_t offset :
         {kBookCounterOffset, kKeywordListCounterOffset, kStyledTextCounterOffset}) {
        if (!JournalBytes::IsPlausibleCount(JournalBytes::Int32At(data, offset))) {
            return false;
        }
    }
    const std::string_view password = data.substr(static_cast<size_t>(kPasswordOffset));
    // The password field may have no NUL at all (30 non-NUL bytes pass). Otherwise everything
    // after its first NUL must be NUL: "ab" followed by NULs passes, while "ab", NUL, "c" fails,
    // as does any stray byte after the end. An all-NUL field passes, with end at 0.
    const size_t end = password.find('\0');
    return end == std::string_view::npos ||
           password.find_first_not_of('\0', end) == std::string_view::npos;
}

int64_t DocumentInformation::BookCounterOf(std::string_view data) {
    return JournalBytes::Int32At(data, kBookCounterOffset);
}

int64_t DocumentInformation::StyledTextCounterOf(std::string_view data) {
    return JournalBytes::Int32At(data, kStyledTextCounterOffset);
}

int64_t DocumentInformation::LastUsedBookOf(std::string_view data) {
    return JournalBytes::Int32At(data, kLastUsedBookOffset);
}

std::string DocumentInformation::PasswordOf(std::string_view data) {
    return JournalBytes::TextAt(data, kPasswordOffset, kPasswordBytes);
}

}  // namespace journal
