#pragma once

#include <string>

#include "platform/desktop/Canvas.h"

namespace controls {

// A caption bar: one line of black text in the user-interface font on the window's fill colour.
// It paints itself; the owner cannot paint into it. A caption, it never takes the keyboard.
class TextBar : public platform::Canvas {
public:
    TextBar() { AcceptFocus(false); }

    const std::string& Text() const { return mText; }
    // Shows at the next repaint.
    void Text(const std::string& text) { mText = text; }

    // The bar offers no events of its own.
    bool IsEventImplemented(const std::string& /*name*/) const { return false; }

    void Event_Paint(platform::Graphics& g) override;

private:
    std::string mText;
};

}  // namespace controls
