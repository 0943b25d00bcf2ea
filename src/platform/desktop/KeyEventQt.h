#pragma once

#include <QKeyEvent>
#include <optional>
#include <string>

namespace platform {

// What a key press means to the program's key handlers: a key text of one character taken from
// the key itself, so Ctrl+C is "c" and never the control code 3.
class KeyEventQt {
public:
    // The key text, or nothing for keys that type nothing (Shift, Home, the function keys).
    static std::optional<std::string> Text(const QKeyEvent& event);
    // The menu shortcut the press stands for ("Ctrl+Shift+P"), or nothing without Ctrl.
    static std::optional<std::string> Shortcut(const QKeyEvent& event);
};

}  // namespace platform
