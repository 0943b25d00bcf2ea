#include "dialogs/PasswordMatch.h"

#include <algorithm>
#include <vector>

#include "platform/values/Text.h"

namespace dialogs {

namespace {

// Where the character of typed that does not fit whole into what a journal keeps begins: the end
// of what the set-up keeps of typed.
size_t WholeCharactersEnd(std::string_view typed) {
    return platform::Text::CutToBytes(typed, PasswordMatch::kKeptBytes).size();
}

// How many characters of typed a comparison with kept reaches: those that fit whole, and the
// next where kept ends inside it.
size_t CharactersCompared(std::string_view typed, std::string_view kept) {
    const size_t compared = std::max(WholeCharactersEnd(typed), kept.size());
    const std::vector<size_t> boundaries = platform::Text::CharacterBoundaries(typed);
    return static_cast<size_t>(std::lower_bound(boundaries.begin(), boundaries.end(), compared) -
                               boundaries.begin());
}

}  // namespace

bool PasswordMatch::Opens(std::string_view typed, std::string_view kept) {
    if (platform::Text::Same(typed, kept)) {
        return true;
    }
    // Only a text longer than a journal keeps was cut; it was cut at the start of its character
    // that did not fit, or inside that character, never before it or past the bytes kept.
    return typed.size() > kKeptBytes && kept.size() <= kKeptBytes &&
           kept.size() >= WholeCharactersEnd(typed) &&
           platform::Text::Same(typed.substr(0, kept.size()), kept);
}

std::string PasswordMatch::Refusal(std::string_view typed, std::string_view kept) {
    std::string refusal = "Password incorrect.";
    if (typed.size() <= kKeptBytes) {
        return refusal;
    }
    refusal += " A password keeps at most " + std::to_string(kKeptBytes) + " bytes, so ";
    switch (const size_t count = CharactersCompared(typed, kept)) {
        case 0:
            return refusal + "the first character you typed does not fit.";
        case 1:
            return refusal + "only the first character you typed counts.";
        default:
            return refusal + "only the first " + std::to_string(count) +
                   " characters you typed count.";
    }
}

}  // namespace dialogs
