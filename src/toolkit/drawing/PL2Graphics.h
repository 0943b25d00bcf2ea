#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/ArcShape.h"
#include "platform/values/Color.h"

namespace platform {
class Graphics;
class Picture;
class TextLayout;
}  // namespace platform

namespace toolkit {

class PL2Font;
class PL2Point;
class PL2Rect;

// The drawing context every view paints through: a platform graphics context with an origin
// offset added to every drawing position, whole-pixel coordinates, an optional background
// picture, and stacks that save and restore the pen size and the transparency. A measuring
// context draws on the one shared 1 x 1 measuring picture through a platform context of its
// own, starting from "System" at size 0, so what it measures depends on its own font alone.
// Copies made by Copy share the platform context, so a change of colour, font, pen or
// transparency through one is seen by the other.
//
// Positions are offset; sizes, corner sizes, wrap widths, angles and the source rectangle of a
// picture never are. Three operations differ: Clip takes its rectangle unoffset, FillArc offsets
// the centre of its box, and PutBackground offsets the position it copies from.
class PL2Graphics {
public:
    // A measuring context.
    PL2Graphics();
    // A context over g; NilObjectException for a nil g.
    explicit PL2Graphics(std::shared_ptr<platform::Graphics> g);
    PL2Graphics(PL2Graphics&&) = default;
    PL2Graphics& operator=(PL2Graphics&&) = default;
    PL2Graphics(const PL2Graphics&) = delete;
    PL2Graphics& operator=(const PL2Graphics&) = delete;

    // Lies behind what is drawn; read only by PutBackground.
    std::shared_ptr<platform::Picture> Background;
    // The platform context's size, truncated, taken at construction and at Reset.
    int64_t Height = 0;
    int64_t Width = 0;
    int64_t xoffset = 0;
    int64_t yoffset = 0;

    // The platform context itself, which a state guard saves and restores.
    const std::shared_ptr<platform::Graphics>& context() const { return mContext; }

    // A context over the platform context clipped to (x, y, w, h), taken without this context's
    // offset; its own origin at that corner, offset 0 and no background. It shows only what
    // this context shows, and starts at its transparency.
    PL2Graphics Clip(int64_t x, int64_t y, int64_t w, int64_t h) const;
    // A context over the same platform context with this one's offset and background, its own
    // freshly seeded pen stacks and an empty transparency stack.
    PL2Graphics Copy() const;
    // Re-targets this context to g (the measuring picture for nil), offset and background, and
    // seeds both pen stacks afresh with the pen height rounded up. The transparency stack stays.
    void Reset(std::shared_ptr<platform::Graphics> g, int64_t newXOffset, int64_t newYOffset,
               std::shared_ptr<platform::Picture> background);
    // Moves the origin for all later drawing; nothing moves it back.
    void Offset(int64_t dx, int64_t dy);
    // NilObjectException for a nil p.
    void Offset(const std::shared_ptr<PL2Point>& p);

    platform::Color foreColor() const;
    void foreColor(platform::Color color);
    void Bold(bool bold);
    void Italic(bool italic);
    void Underline(bool underline);
    void TextFont(const std::string& name);
    void TextSize(int64_t size);
    // Name, size, bold, italic and underline from f; NilObjectException for a nil f.
    void setFont(const std::shared_ptr<PL2Font>& f);

    // Saves the pen size and sets w x h. Every context starts with one saved pen size, the pen
    // height at construction or Reset, so one PopPenSize more than PushPenSize restores that; a
    // further one raises OutOfBoundsException.
    void PushPenSize(int64_t w, int64_t h);
    void PopPenSize();
    // Saves the transparency (an opacity in percent) and sets t. popTransparency without a saved
    // value raises OutOfBoundsException.
    void pushTransparency(double t);
    void popTransparency();

    // Shapes in the offset box (x, y, w, h); a nil rectangle raises NilObjectException.
    void ClearRect(int64_t x, int64_t y, int64_t w, int64_t h);
    void DrawRect(int64_t x, int64_t y, int64_t w, int64_t h);
    void DrawRect(const std::shared_ptr<PL2Rect>& r);
    void FillRect(int64_t x, int64_t y, int64_t w, int64_t h);
    void FillRect(const std::shared_ptr<PL2Rect>& r);
    void DrawRoundRect(int64_t x, int64_t y, int64_t w, int64_t h, int64_t arcW, int64_t arcH);
    void FillRoundRect(int64_t x, int64_t y, int64_t w, int64_t h, int64_t arcW, int64_t arcH);
    void DrawOval(int64_t x, int64_t y, int64_t w, int64_t h);
    void FillOval(int64_t x, int64_t y, int64_t w, int64_t h);
    void DrawLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2);
    // Points as x1, y1, x2, y2, ... from element 1; element 0 is not used. The list stays as it
    // is; an unpaired last coordinate is offset like the others.
    void DrawPolygon(const std::vector<int64_t>& points);
    void FillPolygon(const std::vector<int64_t>& points);
    // A triangle in the box with its tip toward direction: 0 down, 1 up, 2 left, 3 right. Any
    // other direction draws nothing.
    void DrawArrow(int64_t x, int64_t y, int64_t w, int64_t h, int64_t direction);
    void FillArrow(int64_t x, int64_t y, int64_t w, int64_t h, int64_t direction);
    // An arc outline in the drawing colour whose ellipse (w x h) is centred on (x, y).
    void DrawArc(int64_t x, int64_t y, int64_t w, int64_t h, double startAngle, double arcAngle);
    // A filled arc in the drawing colour in the box (x, y, w, h): centred on its middle, which
    // may fall on a half pixel.
    void FillArc(int64_t x, int64_t y, int64_t w, int64_t h, double startAngle, double arcAngle);
    void DrawObject(const platform::ArcShape& shape, int64_t x, int64_t y);
    void DrawCautionIcon(int64_t x, int64_t y);
    void DrawNoteIcon(int64_t x, int64_t y);
    void DrawStopIcon(int64_t x, int64_t y);
    // The picture at its own size, scaled into the offset box, or its part (srcX, srcY, srcW,
    // srcH) scaled into the offset box. A nil picture raises NilObjectException.
    void DrawPicture(const std::shared_ptr<platform::Picture>& p, int64_t x, int64_t y);
    void DrawPicture(const std::shared_ptr<platform::Picture>& p, int64_t x, int64_t y, int64_t w,
                     int64_t h);
    void DrawPicture(const std::shared_ptr<platform::Picture>& p, int64_t x, int64_t y, int64_t w,
                     int64_t h, int64_t srcX, int64_t srcY, int64_t srcW, int64_t srcH);
    // s with its baseline starting at the offset (x, y), wrapped at wrapWidth; a wrap width of -1
    // draws one line, neither wrapped nor condensed.
    void DrawString(const std::string& s, int64_t x, int64_t y, int64_t wrapWidth, bool condense);
    // Text shaped once, with its baseline starting at the offset (x, y), as shaped.
    void DrawLayout(const platform::TextLayout& layout, int64_t x, int64_t y);
    // s placed in r as alignment says (PL2Alignment), wrapped at r's width: a string as wide as r
    // or wider starts at r's left edge. The line is centred vertically in r.
    void DrawString(const std::string& s, const std::shared_ptr<PL2Rect>& r, int64_t alignment,
                    bool condense);
    // One-pixel lines from startColor toward endColor: columns left to right when horizontal,
    // else rows top to bottom. endColor itself is never drawn, and the drawing colour stays at
    // the last line's. Lines this context does not show (outside it or its clips) are skipped,
    // so a long run costs only what shows.
    void FillGradientRect(int64_t x, int64_t y, int64_t w, int64_t h, platform::Color startColor,
                          platform::Color endColor, bool horizontal);
    void Pixel(int64_t x, int64_t y, platform::Color color);
    // Copies the part of Background at the offset (x, y), of p's size, onto p at (0, 0). Does
    // nothing without a background; a nil p raises NilObjectException then.
    void PutBackground(const std::shared_ptr<platform::Picture>& p, int64_t x, int64_t y);

    // Measured in the current font: widths and heights rounded up, ascent and line height
    // truncated.
    int64_t StringWidth(const std::string& s);
    int64_t StringHeight(const std::string& s, int64_t wrapWidth);
    int64_t TextAscent();
    int64_t TextHeight();

private:
    // Makes g the context, takes its size, and seeds both pen stacks with its pen height,
    // truncated or rounded up.
    void Target(std::shared_ptr<platform::Graphics> g, bool penRoundedUp);
    // The platform context; NilObjectException when there is none.
    platform::Graphics& Context() const;
    double X(int64_t x) const;
    double Y(int64_t y) const;
    std::vector<double> OffsetPoints(const std::vector<int64_t>& points) const;
    // The arrow's triangle in the polygon convention; empty for an unknown direction.
    std::vector<double> ArrowPoints(int64_t x, int64_t y, int64_t w, int64_t h,
                                    int64_t direction) const;
    platform::ArcShape Arc(int64_t w, int64_t h, double startAngle, double arcAngle,
                           double fillOpacity) const;

    // A stretch of platform coordinates, from inclusive to exclusive.
    struct Span {
        double from = 0;
        double to = 0;
        // The part of this span that lies in outer, outer given shift further along.
        Span Within(Span outer, double shift) const;
    };

    std::shared_ptr<platform::Graphics> mContext;
    // What the platform context shows: its own extent within every clip it was made through.
    Span mShownColumns;
    Span mShownRows;
    std::vector<int64_t> mPenHeight;
    std::vector<int64_t> mPenWidth;
    std::vector<double> mTransparency;
};

}  // namespace toolkit
