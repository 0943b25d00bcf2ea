#pragma once

#include <QString>
#include <cstddef>
#include <string>
#include <vector>

namespace platform {

// The text of a masked field as Qt's line editor holds it. The editor shows a bullet for each
// UTF-16 unit it holds and moves its caret unit by unit, so it is given one stand-in unit for each
// character as the eye sees it (a flag, a family emoji, a letter with its accents): it then shows
// one bullet a character and never puts its caret inside one. The characters are kept here.
class MaskedCharacters {
public:
    // Keeps text; answers the stand-ins the editor is to hold for it.
    QString Hold(const std::string& text);
    // The text the stand-ins stand for.
    std::string Text() const { return TextOf(0, mCharacters.size()); }
    // The text of count stand-ins from first on.
    std::string TextOf(size_t first, size_t count) const;
    size_t Count() const { return mCharacters.size(); }

    // The text after the editor changed the stand-ins it held to held, where what went in is
    // held[from, to) and every stand-in outside it is one that was there before, in its order.
    // The stand-ins tell nothing of what they stand for, so the caller knows the change by where
    // it was made: a '*' typed or pasted is taken as typed. textFrom and textTo become the byte
    // offsets in the text of what went in.
    std::string Edited(const QString& held, qsizetype from, qsizetype to, size_t& textFrom,
                       size_t& textTo) const;
    // Where the editor's caret goes for a byte offset of the text: after every character that
    // begins before it.
    qsizetype StandInsBefore(size_t textOffset) const;

private:
    std::vector<std::string> mCharacters;
};

}  // namespace platform
