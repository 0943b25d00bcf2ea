#include "controls/TextBar.h"

#include "platform/Color.h"
#include "platform/Graphics.h"
#include "platform/SystemColors.h"

namespace controls {

void TextBar::Event_Paint(platform::Graphics& g) {
    g.ForeColor(platform::SystemColors::WindowFill());
    g.FillRect(0, 0, g.Width(), g.Height());
    g.ForeColor(platform::Color::RGB(0, 0, 0));
    g.TextFont("System");
    g.TextSize(0);
    g.Bold(false);
    g.Italic(false);
    g.Underline(false);
    g.DrawString(mText, 6, g.TextHeight());
}

}  // namespace controls
