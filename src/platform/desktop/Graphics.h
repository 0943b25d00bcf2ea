#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/ArcShape.h"
#include "platform/desktop/TextLayout.h"
#include "platform/values/Color.h"

namespace platform {

class Picture;

// A drawing context: a widget being painted, a picture, a printer page or a test double.
// Positions and sizes are in pixels (points on a printer page) relative to the context's origin.
// Shapes are aliased with a pen of PenWidth x PenHeight pixels: FillRect(x, y, w, h) covers
// columns x..x+w-1 and rows y..y+h-1, DrawRect outlines that same area, and lines include both
// end points. A width or height of 0 or less draws nothing.
class Graphics {
public:
    virtual ~Graphics() = default;

    // The size of the area the context stands for.
    virtual double Width() const = 0;
    virtual double Height() const = 0;

    // Drawing state. The colour's alpha byte is honoured (0 opaque, 255 invisible).
    Color ForeColor() const { return mForeColor; }
    void ForeColor(Color color) { mForeColor = color; }
    double PenWidth() const { return mPenWidth; }
    void PenWidth(double width) { mPenWidth = width; }
    double PenHeight() const { return mPenHeight; }
    void PenHeight(double height) { mPenHeight = height; }
    // Opacity in percent of everything drawn: 100 opaque, 25 a quarter.
    double Transparency() const { return mTransparency; }
    void Transparency(double opacityPercent) { mTransparency = opacityPercent; }

    // "System" is the application font and "SmallSystem" about 85 % of it; size 0 is the
    // application font's size. Sizes are in pixels (points on a printer page).
    std::string TextFont() const { return mTextFont; }
    void TextFont(const std::string& name) { mTextFont = name; }
    double TextSize() const { return mTextSize; }
    void TextSize(double size) { mTextSize = size; }
    bool Bold() const { return mBold; }
    void Bold(bool bold) { mBold = bold; }
    bool Italic() const { return mItalic; }
    void Italic(bool italic) { mItalic = italic; }
    bool Underline() const { return mUnderline; }
    void Underline(bool underline) { mUnderline = underline; }

    // A context over the rectangle (x, y, w, h) of this one, with its origin at (x, y), drawing
    // only inside that rectangle and this context's own clip, starting with a copy of this
    // context's state.
    virtual std::shared_ptr<Graphics> Clip(double x, double y, double w, double h) = 0;

    // Makes the area fully transparent on a picture, the background colour elsewhere.
    virtual void ClearRect(double x, double y, double w, double h) = 0;
    virtual void FillRect(double x, double y, double w, double h) = 0;
    virtual void DrawRect(double x, double y, double w, double h) = 0;
    virtual void FillRoundRect(double x, double y, double w, double h, double arcWidth,
                               double arcHeight) = 0;
    virtual void DrawRoundRect(double x, double y, double w, double h, double arcWidth,
                               double arcHeight) = 0;
    virtual void FillOval(double x, double y, double w, double h) = 0;
    virtual void DrawOval(double x, double y, double w, double h) = 0;
    virtual void DrawLine(double x1, double y1, double x2, double y2) = 0;
    // Points as x1, y1, x2, y2, ... from index 1; index 0 is not used and an unpaired last
    // coordinate is ignored.
    virtual void FillPolygon(const std::vector<double>& points) = 0;
    virtual void DrawPolygon(const std::vector<double>& points) = 0;
    // The shape centred on (x, y).
    virtual void DrawObject(const ArcShape& shape, double x, double y) = 0;

    // 32 x 32 icons with their top-left corner at (x, y).
    virtual void DrawStopIcon(double x, double y) = 0;
    virtual void DrawCautionIcon(double x, double y) = 0;
    virtual void DrawNoteIcon(double x, double y) = 0;

    // The whole picture at its own size; the whole picture scaled into (x, y, w, h); or the
    // source rectangle (in the picture's own pixels) scaled into (x, y, w, h).
    virtual void DrawPicture(const Picture& picture, double x, double y) = 0;
    virtual void DrawPicture(const Picture& picture, double x, double y, double w, double h) = 0;
    virtual void DrawPicture(const Picture& picture, double x, double y, double w, double h,
                             double sourceX, double sourceY, double sourceW, double sourceH) = 0;

    // Text with its first baseline starting at (x, baseline). wrapWidth <= 0 draws one line per
    // line of text; otherwise condense elides the text to one line of that width, and without
    // condense the text is word-wrapped at it.
    virtual void DrawString(const std::string& text, double x, double baseline,
                            double wrapWidth = 0, bool condense = false) = 0;
    // One line of text that reads in one direction, drawn from its left edge at (x, baseline):
    // right to left, it begins at its right end, and the signs between and around its words
    // read that way too (a full stop stands at its left, brackets face it). Every character
    // takes that direction: marks that set directions (embeddings, overrides, isolates) set
    // nothing, as in a piece cut from a line whose directions are resolved. A context that
    // cannot draw it so draws it with DrawString.
    virtual void DrawStringInDirection(const std::string& text, double x, double baseline,
                                       bool /*rightToLeft*/) {
        DrawString(text, x, baseline);
    }
    // Text shaped once (TextLayout) with its baseline starting at (x, baseline), as shaped; a
    // context that cannot draw it so, or draws in another font, draws its text with DrawString,
    // or a run of one direction with DrawStringInDirection.
    virtual void DrawLayout(const TextLayout& layout, double x, double baseline) {
        if (layout.Order() == TextLayout::Reading::Line) {
            DrawString(layout.Text(), x, baseline);
        } else {
            DrawStringInDirection(layout.Text(), x, baseline,
                                  layout.Order() == TextLayout::Reading::RightToLeft);
        }
    }

    // One pixel of the surface, its alpha byte included (0 opaque). Reading a surface that
    // keeps no pixels (a printer page) answers an opaque white.
    virtual Color Pixel(double x, double y) = 0;
    virtual void Pixel(double x, double y, Color color) = 0;

    // Measurements in the current font, unrounded.
    virtual double StringWidth(const std::string& text) = 0;
    // The height of text word-wrapped at wrapWidth (<= 0: not wrapped).
    virtual double StringHeight(const std::string& text, double wrapWidth) = 0;
    virtual double TextAscent() = 0;
    // The distance between two baselines.
    virtual double TextHeight() = 0;

protected:
    Graphics() = default;
    Graphics(const Graphics&) = default;
    Graphics& operator=(const Graphics&) = default;

private:
    Color mForeColor;
    double mPenWidth = 1;
    double mPenHeight = 1;
    double mTransparency = 100;
    std::string mTextFont = "System";
    double mTextSize = 0;
    bool mBold = false;
    bool mItalic = false;
    bool mUnderline = false;
};

}  // namespace platform
