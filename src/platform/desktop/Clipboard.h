#pragma once

#include <string>

namespace platform {

// The desktop clipboard, text only. Tests install a fake.
class Clipboard {
public:
    virtual ~Clipboard() = default;

    // "" when the clipboard holds no text.
    virtual std::string Text() = 0;
    virtual void SetText(const std::string& text) = 0;
    virtual bool HasText() = 0;

    static Clipboard& Current();
    // Installs clipboard (not owned); nullptr puts the system clipboard back.
    static void Install(Clipboard* clipboard);
};

}  // namespace platform
