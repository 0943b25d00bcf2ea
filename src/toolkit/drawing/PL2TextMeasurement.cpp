#include "toolkit/drawing/PL2TextMeasurement.h"

#include "toolkit/drawing/PL2Graphics.h"
#include "toolkit/drawing/Plinth2Theme.h"

namespace toolkit {

const PL2TextMeasurement::Metrics& PL2TextMeasurement::Measure(PL2Graphics& g,
                                                               const std::string& text,
                                                               const Font& font) {
    g.TextFont(font.Name);
    g.TextSize(font.Size);
    g.Bold(font.Bold);
    g.Italic(font.Italic);
    g.Underline(font.Underline);
    // A new theme may bring the desktop's fonts with it, and "System" with them.
    Key key{text, font, Plinth2Theme::changeCount()};
    if (mKey != key) {
        mMetrics = {g.StringWidth(text), g.TextHeight(), g.TextAscent()};
        mKey = std::move(key);
    }
    return mMetrics;
}

}  // namespace toolkit
