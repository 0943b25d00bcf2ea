/*
 * Supplies the caption's starting font and size from the current theme, measures caption width
 * with a standalone graphics object, and draws the caption through the toolbar view's item-title
 * drawing in a theme text colour.
 */
#include "toolkit/buttons/PL2ToolbarCaption.h"

#include "platform/values/FourCharCode.h"
#include "platform/values/RuntimeException.h"
#include "toolkit/buttons/PL2ToolbarView.h"
#include "toolkit/drawing/PL2Graphics.h"
#include "toolkit/drawing/PL2Theme.h"
#include "toolkit/drawing/Plinth2Theme.h"
#include "toolkit/views/PL2View.h"

namespace toolkit {

namespace {

// The current theme's information for text under code, or nil.
platform::Variant TextInfo(int64_t code) {
    // With no current theme there is nothing to ask, so both callers take their fallback.
    if (!Plinth2Theme::currentTheme()) {
        return {};
    }
    return Plinth2Theme::PL2Theme_GetPartInfo("text", code);
}

}  // namespace

std::string PL2ToolbarCaption::ThemeTextFont() {
    const platform::Variant font = TextInfo(platform::FourCharCode("rgfn"));
    // A theme with no 'rgfn' answer gives "System".
    return font.IsNil() ? "System" : font.StringValue();
}

int64_t PL2ToolbarCaption::ThemeTextSize() {
    const platform::Variant size = TextInfo(platform::FourCharCode("rgfz"));
    // A theme with no 'rgfz' answer gives 0.
    return size.IsNil() ? 0 : size.IntegerValue();
}

int64_t PL2ToolbarCaption::Width(const std::string& caption, const std::string& font,
                                 int64_t size) {
    // A fresh graphics object does the measuring, so the width is available before the cell is
    // ever painted.
    PL2Graphics measure;
    measure.TextFont(font);
    measure.TextSize(size);
    return measure.StringWidth(caption);
}

void PL2ToolbarCaption::Draw(PL2Graphics& g, const PL2View& cell, const std::string& caption,
                             bool pressed) {
    // The cell's own theme wins; the current theme is used only when the cell has none.
    const auto theme = cell.theme() ? cell.theme() : Plinth2Theme::currentTheme();
    if (!theme) {
        throw platform::NilObjectException("A toolbar cell drawn without a theme.");
    }
    // The text colour is the one the theme pairs with its primary panel colour, so the caption
    // stays readable on the toolbar's background.
    PL2ToolbarView::DrawItemTitle(g, caption, theme->standardTextColor(theme->primaryPanelColor()),
                                  cell.width(), cell.height(), pressed);
}

}  // namespace toolkit
