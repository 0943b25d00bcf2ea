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

    // The text after the editor changed the stand-ins it held to held, its caret at caret. Every
    // change of the editor leaves its caret where what went in ends (where what was taken out was,
    // when nothing went in), so what follows the caret is what followed the change before it; of
    // what lies before, the stand-ins at the start stayed and the rest went in. textCaret becomes
    // the byte offset in the text at which what went in ends.
    std::string Edited(const QString& held, qsizetype caret, size_t& textCaret) const;
    // Where the editor's caret goes for a byte offset of the text: after every character that
    // begins before it.
    qsizetype StandInsBefore(size_t textOffset) const;

private:
    std::vector<std::string> mCharacters;
};

}  // namespace platform
