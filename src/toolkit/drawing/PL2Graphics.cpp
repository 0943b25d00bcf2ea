/*
 * Wraps a platform graphics context for integer drawing. Every coordinate is shifted by xoffset
 * and yoffset and converted to double before it reaches the context. Measurements come back as
 * integers: widths and heights rounded up, ascent and text height truncated. Target binds a
 * context and resets the size, pen stacks and shown spans; the constructors, Clip, Copy and Reset
 * all go through it. Pen size and transparency are saved on stacks, so each push needs a matching
 * pop. The shown spans record which part of the context's coordinates survives clipping, so that
 * FillGradientRect draws only visible lines.
 */
#include "toolkit/drawing/PL2Graphics.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/desktop/Graphics.h"
#include "platform/desktop/Picture.h"
#include "platform/values/RuntimeException.h"
#include "platform/values/ValueConversion.h"
#include "toolkit/drawing/PL2Alignment.h"
#include "toolkit/drawing/PL2Font.h"
#include "toolkit/geometry/PL2Arithmetic.h"
#include "toolkit/geometry/PL2Gradient.h"
#include "toolkit/geometry/PL2Point.h"
#include "toolkit/geometry/PL2Rect.h"

namespace toolkit {

namespace {

using platform::ValueConversion;

double D(int64_t value) {
    return static_cast<double>(value);
}

int64_t Truncated(double value) {
    return ValueConversion::DoubleToInteger(value);
}

// Ceiling first, so 12.2 becomes 13 and a measured width never comes out short.
int64_t RoundedUp(double value) {
    return ValueConversion::DoubleToInteger(std::ceil(value));
}

template <typename T>
T& Checked(const std::shared_ptr<T>& object) {
    // Rejects an empty pointer before it is dereferenced.
    if (!object) {
        throw platform::NilObjectException();
    }
    return *object;
}

template <typename T>
T Pop(std::vector<T>& stack) {
    // Guards back() and pop_back(), which are undefined on an empty vector.
    if (stack.empty()) {
        throw platform::OutOfBoundsException();
    }
    const T top = stack.back();
    stack.pop_back();
    return top;
}

// A context of its own over the shared measuring picture, at the font every measurement starts
// from: a font set on it reaches no other measurer, and no other measurer's reaches it.
std::shared_ptr<platform::Graphics> FreshMeasuringContext() {
    platform::Graphics& picture = *platform::Picture::Measuring()->Graphics();
    // A full-size clip gives this measurer its own context, so font changes stay local to it.
    std::shared_ptr<platform::Graphics> context =
        picture.Clip(0, 0, picture.Width(), picture.Height());
    context->TextFont("System");
    context->TextSize(0);
    context->Bold(false);
    context->Italic(false);
    context->Underline(false);
    return context;
}

// The lines of a run of count one-pixel lines, line i at start + i, that reach into shown: from
// the first to before the last. A line covers pen pixels from its own on, so one that starts
// before shown may still reach into it.
std::pair<int64_t, int64_t> LinesShown(double start, int64_t count, double from, double to,
                                       double pen) {
    const double covered = pen > 1 ? pen : 1;
    const double all = D(count);
    const double first = std::clamp(std::floor(from - start - covered) + 1, 0.0, all);
    const double last = std::clamp(std::ceil(to - start), 0.0, all);
    return {Truncated(first), Truncated(last)};
}

}  // namespace

// With no target, text can still be measured and drawn into the shared measuring picture.
PL2Graphics::PL2Graphics() {
    Target(FreshMeasuringContext(), false);
}

PL2Graphics::PL2Graphics(std::shared_ptr<platform::Graphics> g) {
    // The pen is truncated here, whereas Reset rounds it up: a pen of 1.5 gives 1 here and 2
    // there.
    Target(std::move(g), false);
}

void PL2Graphics::Target(std::shared_ptr<platform::Graphics> g, bool penRoundedUp) {
    mContext = std::move(g);
    const platform::Graphics& context = Context();
    Width = Truncated(context.Width());
    Height = Truncated(context.Height());
    const int64_t pen =
        penRoundedUp ? RoundedUp(context.PenHeight()) : Truncated(context.PenHeight());
    // Each pen stack starts with one entry, so one pop beyond the pushes still finds a value.
    mPenWidth = {pen};
    mPenHeight = {pen};
    // Before any clip, the whole context is shown.
    mShownColumns = {0, context.Width()};
    mShownRows = {0, context.Height()};
}

// Intersects this span with the outer one, shifted into this context's coordinates. Outer {0, 100}
// clipped at x = 80 gives {-80, 20}; this {0, 50} becomes {0, 20}.
PL2Graphics::Span PL2Graphics::Span::Within(Span outer, double shift) const {
    return {std::max(from, outer.from - shift), std::min(to, outer.to - shift)};
}

platform::Graphics& PL2Graphics::Context() const {
    return Checked(mContext);
}

// Every drawing call passes its x through here; Y does the same with yoffset.
double PL2Graphics::X(int64_t x) const {
    return D(PL2Arithmetic::Add(x, xoffset));
}

double PL2Graphics::Y(int64_t y) const {
    return D(PL2Arithmetic::Add(y, yoffset));
}

PL2Graphics PL2Graphics::Clip(int64_t x, int64_t y, int64_t w, int64_t h) const {
    // x and y go to the context without the offsets. The clip starts with zero offsets and no
    // Background.
    PL2Graphics clipped(Context().Clip(D(x), D(y), D(w), D(h)));
    clipped.mShownColumns = clipped.mShownColumns.Within(mShownColumns, D(x));
    clipped.mShownRows = clipped.mShownRows.Within(mShownRows, D(y));
    return clipped;
}

// The copy shares the same context, so a colour or pen set through it reaches this one too. Its
// pen stacks start afresh.
PL2Graphics PL2Graphics::Copy() const {
    PL2Graphics copy(mContext);
    copy.xoffset = xoffset;
    copy.yoffset = yoffset;
    copy.Background = Background;
    copy.mShownColumns = mShownColumns;
    copy.mShownRows = mShownRows;
    return copy;
}

void PL2Graphics::Reset(std::shared_ptr<platform::Graphics> g, int64_t newXOffset,
                        int64_t newYOffset, std::shared_ptr<platform::Picture> background) {
    // A nil context falls back to a fresh measuring one.
    Target(g ? std::move(g) : FreshMeasuringContext(), true);
    xoffset = newXOffset;
    yoffset = newYOffset;
    Background = std::move(background);
}

void PL2Graphics::Offset(int64_t dx, int64_t dy) {
    // Offsets accumulate rather than replace.
    xoffset = PL2Arithmetic::Add(xoffset, dx);
    yoffset = PL2Arithmetic::Add(yoffset, dy);
}

void PL2Graphics::Offset(const std::shared_ptr<PL2Point>& p) {
    const PL2Point& delta = Checked(p);
    Offset(delta.x, delta.y);
}

platform::Color PL2Graphics::foreColor() const {
    return Context().ForeColor();
}

void PL2Graphics::foreColor(platform::Color color) {
    Context().ForeColor(color);
}

void PL2Graphics::Bold(bool bold) {
    Context().Bold(bold);
}

void PL2Graphics::Italic(bool italic) {
    Context().Italic(italic);
}

void PL2Graphics::Underline(bool underline) {
    Context().Underline(underline);
}

void PL2Graphics::TextFont(const std::string& name) {
    Context().TextFont(name);
}

void PL2Graphics::TextSize(int64_t size) {
    Context().TextSize(static_cast<float>(size));
}

void PL2Graphics::setFont(const std::shared_ptr<PL2Font>& f) {
    // All five settings are applied, so no style of an earlier font lingers.
    const PL2Font& font = Checked(f);
    TextFont(font.fontName);
    TextSize(font.size);
    Bold(font.bold);
    Italic(font.italic);
    Underline(font.underline);
}

void PL2Graphics::PushPenSize(int64_t w, int64_t h) {
    platform::Graphics& context = Context();
    // The current pen is saved before the new size is set, so PopPenSize restores it.
    mPenWidth.push_back(Truncated(context.PenWidth()));
    mPenHeight.push_back(Truncated(context.PenHeight()));
    context.PenWidth(D(w));
    context.PenHeight(D(h));
}

void PL2Graphics::PopPenSize() {
    platform::Graphics& context = Context();
    // Both stacks are checked before either is popped, so they stay paired.
    if (mPenWidth.empty() || mPenHeight.empty()) {
        throw platform::OutOfBoundsException();
    }
    context.PenWidth(D(Pop(mPenWidth)));
    context.PenHeight(D(Pop(mPenHeight)));
}

void PL2Graphics::pushTransparency(double t) {
    platform::Graphics& context = Context();
    // This stack has no starting entry, so a pop with no push throws OutOfBoundsException.
    mTransparency.push_back(context.Transparency());
    context.Transparency(t);
}

void PL2Graphics::popTransparency() {
    platform::Graphics& context = Context();
    context.Transparency(Pop(mTransparency));
}

void PL2Graphics::ClearRect(int64_t x, int64_t y, int64_t w, int64_t h) {
    Context().ClearRect(X(x), Y(y), D(w), D(h));
}

void PL2Graphics::DrawRect(int64_t x, int64_t y, int64_t w, int64_t h) {
    Context().DrawRect(X(x), Y(y), D(w), D(h));
}

void PL2Graphics::DrawRect(const std::shared_ptr<PL2Rect>& r) {
    const PL2Rect& rect = Checked(r);
    DrawRect(rect.left, rect.top, rect.width, rect.height);
}

void PL2Graphics::FillRect(int64_t x, int64_t y, int64_t w, int64_t h) {
    Context().FillRect(X(x), Y(y), D(w), D(h));
}

void PL2Graphics::FillRect(const std::shared_ptr<PL2Rect>& r) {
    const PL2Rect& rect = Checked(r);
    FillRect(rect.left, rect.top, rect.width, rect.height);
}

void PL2Graphics::DrawRoundRect(int64_t x, int64_t y, int64_t w, int64_t h, int64_t arcW,
                                int64_t arcH) {
    Context().DrawRoundRect(X(x), Y(y), D(w), D(h), D(arcW), D(arcH));
}

void PL2Graphics::FillRoundRect(int64_t x, int64_t y, int64_t w, int64_t h, int64_t arcW,
                                int64_t arcH) {
    Context().FillRoundRect(X(x), Y(y), D(w), D(h), D(arcW), D(arcH));
}

void PL2Graphics::DrawOval(int64_t x, int64_t y, int64_t w, int64_t h) {
    Context().DrawOval(X(x), Y(y), D(w), D(h));
}

void PL2Graphics::FillOval(int64_t x, int64_t y, int64_t w, int64_t h) {
    Context().FillOval(X(x), Y(y), D(w), D(h));
}

void PL2Graphics::DrawLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
    Context().DrawLine(X(x1), Y(y1), X(x2), Y(y2));
}

// Element 0 is written as 0 and never read from the input. Odd indices get the x offset and even
// ones the y offset. For example, {0, 1, 2, 3, 4} with offset (10, 20) gives {0, 11, 22, 13, 24}.
std::vector<double> PL2Graphics::OffsetPoints(const std::vector<int64_t>& points) const {
    std::vector<double> offset{0};
    for (size_t i = 1; i < points.size(); ++i) {
        offset.push_back(i % 2 == 1 ? X(points[i]) : Y(points[i]));
    }
    return offset;
}

void PL2Graphics::DrawPolygon(const std::vector<int64_t>& points) {
    Context().DrawPolygon(OffsetPoints(points));
}

void PL2Graphics::FillPolygon(const std::vector<int64_t>& points) {
    Context().FillPolygon(OffsetPoints(points));
}

// Directions: 0 has its apex at the bottom middle, 1 at the top, 2 at the left and 3 at the right.
// The middle uses integer halves, so w = 9 gives 4. Other directions answer an empty list, so the
// arrow calls draw nothing. The points are already offset.
std::vector<double> PL2Graphics::ArrowPoints(int64_t x, int64_t y, int64_t w, int64_t h,
                                             int64_t direction) const {
    const double left = X(x);
    const double top = Y(y);
    const double right = left + D(w);
    const double bottom = top + D(h);
    const double middleX = left + D(w / 2);
    const double middleY = top + D(h / 2);
    switch (direction) {
        case 0:
            return {0, left, top, right, top, middleX, bottom};
        case 1:
            return {0, left, bottom, right, bottom, middleX, top};
        case 2:
            return {0, right, top, right, bottom, left, middleY};
        case 3:
            return {0, left, top, left, bottom, right, middleY};
        default:
            return {};
    }
}

void PL2Graphics::DrawArrow(int64_t x, int64_t y, int64_t w, int64_t h, int64_t direction) {
    platform::Graphics& context = Context();
    if (const std::vector<double> points = ArrowPoints(x, y, w, h, direction); !points.empty()) {
        context.DrawPolygon(points);
    }
}

void PL2Graphics::FillArrow(int64_t x, int64_t y, int64_t w, int64_t h, int64_t direction) {
    platform::Graphics& context = Context();
    if (const std::vector<double> points = ArrowPoints(x, y, w, h, direction); !points.empty()) {
        context.FillPolygon(points);
    }
}

platform::ArcShape PL2Graphics::Arc(int64_t w, int64_t h, double startAngle, double arcAngle,
                                    double fillOpacity) const {
    // Fill and border both take the current fore colour. DrawArc passes fill opacity 0 and FillArc
    // passes 100.
    platform::ArcShape shape;
    shape.Width = D(w);
    shape.Height = D(h);
    shape.StartAngle = startAngle;
    shape.ArcAngle = arcAngle;
    shape.FillColor = foreColor();
    shape.FillOpacity = fillOpacity;
    shape.BorderColor = foreColor();
    shape.BorderOpacity = 100;
    return shape;
}

void PL2Graphics::DrawArc(int64_t x, int64_t y, int64_t w, int64_t h, double startAngle,
                          double arcAngle) {
    Context().DrawObject(Arc(w, h, startAngle, arcAngle, 0), X(x), Y(y));
}

void PL2Graphics::FillArc(int64_t x, int64_t y, int64_t w, int64_t h, double startAngle,
                          double arcAngle) {
    Context().DrawObject(Arc(w, h, startAngle, arcAngle, 100), X(x) + D(w) / 2.0,
                         Y(y) + D(h) / 2.0);
}

void PL2Graphics::DrawObject(const platform::ArcShape& shape, int64_t x, int64_t y) {
    Context().DrawObject(shape, X(x), Y(y));
}

void PL2Graphics::DrawCautionIcon(int64_t x, int64_t y) {
    Context().DrawCautionIcon(X(x), Y(y));
}

void PL2Graphics::DrawNoteIcon(int64_t x, int64_t y) {
    Context().DrawNoteIcon(X(x), Y(y));
}

void PL2Graphics::DrawStopIcon(int64_t x, int64_t y) {
    Context().DrawStopIcon(X(x), Y(y));
}

void PL2Graphics::DrawPicture(const std::shared_ptr<platform::Picture>& p, int64_t x, int64_t y) {
    Context().DrawPicture(Checked(p), X(x), Y(y));
}

void PL2Graphics::DrawPicture(const std::shared_ptr<platform::Picture>& p, int64_t x, int64_t y,
                              int64_t w, int64_t h) {
    Context().DrawPicture(Checked(p), X(x), Y(y), D(w), D(h));
}

void PL2Graphics::DrawPicture(const std::shared_ptr<platform::Picture>& p, int64_t x, int64_t y,
                              int64_t w, int64_t h, int64_t srcX, int64_t srcY, int64_t srcW,
                              int64_t srcH) {
    Context().DrawPicture(Checked(p), X(x), Y(y), D(w), D(h), D(srcX), D(srcY), D(srcW), D(srcH));
}

void PL2Graphics::DrawString(const std::string& s, int64_t x, int64_t y, int64_t wrapWidth,
                             bool condense) {
    // A wrap width of -1 means one line: wrap 0 and never condensed.
    const bool oneLine = wrapWidth == -1;
    Context().DrawString(s, X(x), Y(y), oneLine ? 0 : D(wrapWidth), !oneLine && condense);
}

void PL2Graphics::DrawLayout(const platform::TextLayout& layout, int64_t x, int64_t y) {
    Context().DrawLayout(layout, X(x), Y(y));
}

void PL2Graphics::DrawString(const std::string& s, const std::shared_ptr<PL2Rect>& r,
                             int64_t alignment, bool condense) {
    const PL2Rect& rect = Checked(r);
    const int64_t width = StringWidth(s);
    int64_t x = rect.left;
    // Only a string narrower than the rectangle moves. For example, left 10, width 100 and string
    // 40 give 50 - 20 + 10 = 40 centred, or 110 - 40 = 70 right-aligned.
    if (width < rect.width && alignment == PL2Alignment::Center) {
        x = Truncated(std::max(0.0, D(rect.width) / 2.0 - D(width) / 2.0) + D(rect.left));
    } else if (width < rect.width && alignment == PL2Alignment::Right) {
        x = PL2Arithmetic::Subtract(PL2Arithmetic::Add(rect.width, rect.left), width);
    }
    const int64_t baseline =
        Truncated(D(rect.top) + D(rect.height) / 2.0 - D(TextHeight()) / 2.0 + D(TextAscent()));
    DrawString(s, x, baseline, rect.width, condense);
}

void PL2Graphics::FillGradientRect(int64_t x, int64_t y, int64_t w, int64_t h,
                                   platform::Color startColor, platform::Color endColor,
                                   bool horizontal) {
    const PL2Gradient gradient(startColor, endColor);
    // A non-positive count draws nothing and leaves the fore colour unchanged.
    const int64_t count = horizontal ? w : h;
    if (count <= 0) {
        return;
    }
    // Only the lines this context shows are drawn, each in the colour the whole run gives it.
    const platform::Graphics& context = Context();
    const auto [first, last] =
        horizontal
            ? LinesShown(X(x), count, mShownColumns.from, mShownColumns.to, context.PenWidth())
            : LinesShown(Y(y), count, mShownRows.from, mShownRows.to, context.PenHeight());
    for (int64_t i = first; i < last; ++i) {
        foreColor(gradient.Step(i, count));
        if (horizontal) {
            const int64_t column = PL2Arithmetic::Add(x, i);
            // Each column runs from y to y + h - 1.
            DrawLine(column, y, column, PL2Arithmetic::Add(y, PL2Arithmetic::Subtract(h, 1)));
        } else {
            const int64_t row = PL2Arithmetic::Add(y, i);
            DrawLine(x, row, PL2Arithmetic::Add(x, PL2Arithmetic::Subtract(w, 1)), row);
        }
    }
    // The final fore colour is the run's last step, however many lines the clip let through.
    foreColor(gradient.Step(count - 1, count));
}

void PL2Graphics::Pixel(int64_t x, int64_t y, platform::Color color) {
    Context().Pixel(X(x), Y(y), color);
}

void PL2Graphics::PutBackground(const std::shared_ptr<platform::Picture>& p, int64_t x, int64_t y) {
    // With no Background, p is left untouched.
    if (!Background) {
        return;
    }
    platform::Graphics& target = *Checked(p).Graphics();
    const double w = std::trunc(target.Width());
    const double h = std::trunc(target.Height());
    // Copies the Background region at the offset point (x, y), as large as p, into p at its
    // origin.
    target.DrawPicture(*Background, 0, 0, w, h, X(x), Y(y), w, h);
}

int64_t PL2Graphics::StringWidth(const std::string& s) {
    // Rounded up, so a width of 40.3 reports 41.
    return RoundedUp(Context().StringWidth(s));
}

int64_t PL2Graphics::StringHeight(const std::string& s, int64_t wrapWidth) {
    return RoundedUp(Context().StringHeight(s, D(wrapWidth)));
}

int64_t PL2Graphics::TextAscent() {
    // Ascent and text height are truncated, unlike the rounded-up string measures.
    return Truncated(Context().TextAscent());
}

int64_t PL2Graphics::TextHeight() {
    return Truncated(Context().TextHeight());
}

}  // namespace toolkit
