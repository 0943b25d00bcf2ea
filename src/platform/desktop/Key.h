#pragma once

#include <string>

namespace platform {

// Key events reach handlers as the text of one character. Keys without text of their own arrive
// as these control codes; Ctrl with a letter arrives as the letter itself.
class Key {
public:
    static constexpr char32_t Enter = 3;  // the keypad's Enter, not Return
    static constexpr char32_t Help = 5;
    static constexpr char32_t Backspace = 8;
    static constexpr char32_t Tab = 9;
    static constexpr char32_t Return = 13;
    static constexpr char32_t Escape = 27;
    static constexpr char32_t Left = 28;
    static constexpr char32_t Right = 29;
    static constexpr char32_t Up = 30;
    static constexpr char32_t Down = 31;
    static constexpr char32_t Delete = 127;

    // The code point of a key text; 0 for the empty text.
    static char32_t Code(const std::string& key);
    // The key text of a code point, in UTF-8.
    static std::string Text(char32_t code);
};

}  // namespace platform
