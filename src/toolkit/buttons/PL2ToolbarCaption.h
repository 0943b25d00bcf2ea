#pragma once

#include <cstdint>
#include <string>

namespace toolkit {

class PL2Graphics;
class PL2View;

// The caption of a toolbar cell: the font it starts with, its width and its drawing along the
// cell's bottom edge, shared by the button cell and the host cell.
class PL2ToolbarCaption {
public:
    // The current theme's font for text ("text" 'rgfn' and 'rgfz'); "System" at the default size
    // when no theme is current or the theme has no answer.
    static std::string ThemeTextFont();
    static int64_t ThemeTextSize();
    // The caption's width in that font, measured outside any paint.
    static int64_t Width(const std::string& caption, const std::string& font, int64_t size);
    // Draws the caption in g's font centred along the bottom of cell (PL2ToolbarView's
    // DrawItemTitle) in the text colour that cell's theme (else the current one) gives for its
    // primary panel colour, which stays the drawing colour. NilObjectException without a theme.
    static void Draw(PL2Graphics& g, const PL2View& cell, const std::string& caption, bool pressed);
};

}  // namespace toolkit
