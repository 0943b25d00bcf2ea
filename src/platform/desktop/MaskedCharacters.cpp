#include "platform/desktop/MaskedCharacters.h"

#include <algorithm>

#include "platform/values/Text.h"

namespace platform {

namespace {

// Any one unit that is no half of a pair does: the editor shows bullets whatever it holds.
constexpr char16_t kStandIn = u'*';

}  // namespace

QString MaskedCharacters::Hold(const std::string& text) {
    mCharacters.clear();
    const std::vector<size_t> boundaries = Text::CharacterBoundaries(text);
    for (size_t i = 0; i + 1 < boundaries.size(); ++i) {
        mCharacters.push_back(text.substr(boundaries[i], boundaries[i + 1] - boundaries[i]));
    }
    return QString(static_cast<qsizetype>(mCharacters.size()), QChar(kStandIn));
}

std::string MaskedCharacters::TextOf(size_t first, size_t count) const {
    std::string text;
    for (size_t i = first; i < first + count && i < mCharacters.size(); ++i) {
        text += mCharacters[i];
    }
    return text;
}

std::string MaskedCharacters::Edited(const QString& held, qsizetype from, qsizetype to,
                                     size_t& textFrom, size_t& textTo) const {
    const auto heldCount = static_cast<size_t>(held.size());
    const size_t end = std::min(static_cast<size_t>(std::max<qsizetype>(to, 0)), heldCount);
    // The units after the edited range and the stored characters before it are kept unchanged.
    // Only the middle of held is taken as new text. Example: stored "aéb", held "*x**", from 1, to
    // 2 gives after 2 and before 1, so the result is "a" + "x" + "éb".
    const size_t after = std::min(heldCount - end, mCharacters.size());
    const size_t before = std::min(
        {static_cast<size_t>(std::max<qsizetype>(from, 0)), end, mCharacters.size() - after});
    std::string text = TextOf(0, before);
    textFrom = text.size();
    text +=
        held.mid(static_cast<qsizetype>(before), static_cast<qsizetype>(heldCount - after - before))
            .toStdString();
    textTo = text.size();
    text += TextOf(mCharacters.size() - after, after);
    return text;
}

// A character starting before the offset counts even when the offset lies inside it.
qsizetype MaskedCharacters::StandInsBefore(size_t textOffset) const {
    qsizetype count = 0;
    size_t start = 0;
    for (const std::string& character : mCharacters) {
        if (start >= textOffset) {
            break;
        }
        start += character.size();
        ++count;
    }
    return count;
}

}  // namespace platform
