/*
 * Repaints the whole bar each time: the fill first, then mText, with the font style reset so
 * earlier settings on g don't carry over.
 */
#include "controls/TextBar.h"

#include "platform/desktop/Graphics.h"
#include "platform/desktop/SystemColors.h"
#include "platform/values/Color.h"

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
    // The text is drawn 6 pixels in, with its baseline one text height down.
    g.DrawString(mText, 6, g.TextHeight());
}

}  // namespace controls
