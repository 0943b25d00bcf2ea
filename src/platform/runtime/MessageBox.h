#pragma once

#include <string>

namespace platform {

// The plain message box with one OK button, and the system beep.
class MessageBox {
public:
    static void Show(const std::string& text);
    static void Beep();
};

}  // namespace platform
