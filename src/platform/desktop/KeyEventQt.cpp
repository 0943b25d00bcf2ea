/*
 * Turns Qt key presses into the program's one-character key texts and its menu shortcut names.
 * Text tries three sources in turn: keys that Key names, then the typed text, then the key code
 * itself when Ctrl left the text empty or made it a control character. Shortcut builds
 * "Ctrl+"-prefixed names only for presses that have Ctrl held.
 */
#include "platform/desktop/KeyEventQt.h"

#include "platform/desktop/Key.h"

namespace platform {

namespace {

// Keys that have no text map to Key's control codes. Backtab (Shift+Tab) also gives Tab, and the
// Shift shows only in the modifier state.
std::optional<char32_t> NamedKey(int key) {
    switch (key) {
        case Qt::Key_Enter:
            return Key::Enter;
        case Qt::Key_Help:
            return Key::Help;
        case Qt::Key_Backspace:
            return Key::Backspace;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return Key::Tab;
        case Qt::Key_Return:
            return Key::Return;
        case Qt::Key_Escape:
            return Key::Escape;
        case Qt::Key_Left:
            return Key::Left;
        case Qt::Key_Right:
            return Key::Right;
        case Qt::Key_Up:
            return Key::Up;
        case Qt::Key_Down:
            return Key::Down;
        case Qt::Key_Delete:
            return Key::Delete;
        default:
            return std::nullopt;
    }
}

bool IsPrintableAscii(int key) {
    return key >= 0x20 && key < 0x7f;
}

}  // namespace

std::optional<std::string> KeyEventQt::Text(const QKeyEvent& event) {
    const int key = event.key();
    if (const auto named = NamedKey(key)) {
        return Key::Text(*named);
    }
    const QString text = event.text();
    // A control character is anything below 0x20, or DEL (0x7f). Ctrl+C, for example, types 0x03
    // and is handled in the branch below.
    const bool controlText =
        !text.isEmpty() && (text.front().unicode() < 0x20 || text.front().unicode() == 0x7f);
    if (text.isEmpty() || controlText) {
        // Ctrl with a key types a control code or nothing; the key itself is what counts.
        if (!IsPrintableAscii(key) || !event.modifiers().testFlag(Qt::ControlModifier)) {
            return std::nullopt;
        }
        char32_t code = static_cast<char32_t>(key);
        // Qt reports letters by their upper-case code. So Ctrl+C arrives as key 'C' (67) and
        // becomes 'c' (99), unless Shift is held, in which case it stays 'C'.
        if (key >= 'A' && key <= 'Z' && !event.modifiers().testFlag(Qt::ShiftModifier)) {
            code = static_cast<char32_t>(key - 'A' + 'a');
        }
        return Key::Text(code);
    }
    // The text is non-empty at this point, and only its first code point is kept.
    const QList<uint> codes = text.toUcs4();
    return Key::Text(static_cast<char32_t>(codes.first()));
}

std::optional<std::string> KeyEventQt::Shortcut(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if (!modifiers.testFlag(Qt::ControlModifier)) {
        return std::nullopt;
    }
    const int key = event.key();
    std::string keyName;
    // Letters keep Qt's upper-case key code, so Ctrl+Shift+p names its key "P".
    if (IsPrintableAscii(key)) {
        keyName = std::string(1, static_cast<char>(key));
    } else {
        // Keys outside printable ASCII take Qt's portable name, such as "F5". A key that has no
        // name gives an empty name and so no shortcut.
        keyName = QKeySequence(key).toString(QKeySequence::PortableText).toStdString();
    }
    if (keyName.empty()) {
        return std::nullopt;
    }
    // Modifiers are always written in the order Ctrl, Shift, Alt, for example "Ctrl+Shift+Alt+P".
    std::string shortcut = "Ctrl+";
    if (modifiers.testFlag(Qt::ShiftModifier)) {
        shortcut += "Shift+";
    }
    if (modifiers.testFlag(Qt::AltModifier)) {
        shortcut += "Alt+";
    }
    return shortcut + keyName;
}

}  // namespace platform
