#include "dialogs/PasswordMatch.h"

#include "platform/values/Text.h"

namespace dialogs {

namespace {

// Whether kept is what an older version kept of typed: its first characters (code points) up
// to the one that would have passed the journal's bytes.
bool IsOlderCut(std::string_view typed, std::string_view kept) {
    if (kept.empty() || typed.size() <= PasswordMatch::kKeptBytes || !typed.starts_with(kept)) {
        return false;
    }
    size_t next = kept.size();
    platform::Text::NextCodePoint(typed, next);
    return next > PasswordMatch::kKeptBytes;
}

}  // namespace

bool PasswordMatch::Opens(std::string_view typed, std::string_view kept) {
    return platform::Text::Same(typed, kept);
}

std::string PasswordMatch::Refusal(std::string_view typed, std::string_view kept) {
    std::string refusal = "Password incorrect.";
    if (IsOlderCut(typed, kept)) {
        const size_t characters = platform::Text::CharacterBoundaries(kept).size() - 1;
        refusal += " This journal keeps only the first " + std::to_string(characters) +
                   " characters of its password: type those alone.";
    }
    return refusal;
}

}  // namespace dialogs
