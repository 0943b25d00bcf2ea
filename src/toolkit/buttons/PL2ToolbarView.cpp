/*
 * Draws a toolbar item's caption. The horizontal start centres the string's width in the item, and
 * the baseline is worked out from the item's height and the font's height and ascent.
 */
#include "toolkit/buttons/PL2ToolbarView.h"

#include "toolkit/drawing/PL2Graphics.h"
#include "toolkit/geometry/PL2Arithmetic.h"

namespace toolkit {

void PL2ToolbarView::DrawItemTitle(PL2Graphics& g, const std::string& title,
                                   platform::Color titleColor, int64_t itemWidth,
                                   int64_t itemHeight, bool pressed) {
    const int64_t x = PL2Arithmetic::CentredStart(itemWidth, g.StringWidth(title));
    // For example, with itemHeight 32, text height 16 and ascent 12, the baseline is 32 - 16 + 12
    // - 5 = 23.
    const int64_t baseline = PL2Arithmetic::Subtract(
        PL2Arithmetic::Add(PL2Arithmetic::Subtract(itemHeight, g.TextHeight()), g.TextAscent()), 5);
    if (pressed) {
        g.foreColor(titleColor);
        g.DrawString(title, x, PL2Arithmetic::Add(baseline, 1), itemWidth, true);
    }
    g.foreColor(titleColor);
    g.DrawString(title, x, baseline, itemWidth, true);
}

}  // namespace toolkit
