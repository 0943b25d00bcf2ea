/*
 * Implements the pixel rectangle: parsing from text, edge and corner accessors, containment,
 * intersection, union, growth and archiving. A candidate shape may be given as four numbers, a
 * point with sizes or another rectangle. One of the EdgesOf overloads turns it into an Edges
 * value, and a single private contains, intersects or intersection then works on those edges. Sums
 * and differences go through PL2Arithmetic, and Required raises NilObjectException for a nil
 * argument that must be read.
 */
#include "toolkit/geometry/PL2Rect.h"

#include <vector>

#include "platform/values/FourCharCode.h"
#include "platform/values/RuntimeException.h"
#include "platform/values/Text.h"
#include "platform/values/ValueConversion.h"
#include "toolkit/geometry/PL2ArchiveFields.h"
#include "toolkit/geometry/PL2Area.h"
#include "toolkit/geometry/PL2Arithmetic.h"
#include "toolkit/geometry/PL2Decoder.h"
#include "toolkit/geometry/PL2Encoder.h"
#include "toolkit/geometry/PL2Pinning.h"
#include "toolkit/geometry/PL2Point.h"

namespace toolkit {

namespace {

using A = PL2Arithmetic;

// Every overload that must read a point, area or rectangle dereferences it through here first.
template <typename T>
const T& Required(const std::shared_ptr<T>& object) {
    if (!object) {
        throw platform::NilObjectException();
    }
    return *object;
}

std::string Formatted(int64_t value) {
    return platform::Text::Format(static_cast<double>(value), "#;-#;0");
}

}  // namespace

// Each comma-separated field is read by Text::Val and truncated, so "1.9,-2.7,30,40" gives left 1,
// top -2, width 30 and height 40.
PL2Rect::PL2Rect(const std::string& text) {
    std::vector<int64_t> fields;
    for (const std::string_view field : platform::Text::Split(text, ',')) {
        fields.push_back(platform::ValueConversion::DoubleToInteger(platform::Text::Val(field)));
    }
    // Only four or two fields are accepted. Two fields are a size at the origin, so "30,40" gives
    // 0,0,30,40.
    if (fields.size() == 4) {
        left = fields[0];
        top = fields[1];
        width = fields[2];
        height = fields[3];
    } else if (fields.size() == 2) {
        left = 0;
        top = 0;
        width = fields[0];
        height = fields[1];
    }
}

std::shared_ptr<platform::Object> PL2Rect::createInstance() {
    return std::make_shared<PL2Rect>();
}

int64_t PL2Rect::right() const {
    return A::Add(left, width);
}
// With left 20, setting right to 50 gives width 30. A value left of left gives a negative width
// and so an empty rectangle.
void PL2Rect::right(int64_t value) {
    width = A::Subtract(value, left);
}
int64_t PL2Rect::bottom() const {
    return A::Add(top, height);
}
void PL2Rect::bottom(int64_t value) {
    height = A::Subtract(value, top);
}

std::shared_ptr<PL2Point> PL2Rect::topLeft() const {
    return std::make_shared<PL2Point>(left, top);
}
std::shared_ptr<PL2Point> PL2Rect::topRight() const {
    return std::make_shared<PL2Point>(right(), top);
}
std::shared_ptr<PL2Point> PL2Rect::bottomLeft() const {
    return std::make_shared<PL2Point>(left, bottom());
}
std::shared_ptr<PL2Point> PL2Rect::bottomRight() const {
    return std::make_shared<PL2Point>(right(), bottom());
}

std::shared_ptr<PL2Point> PL2Rect::position() const {
    return topLeft();
}

// A nil point is read as the origin here instead of raising, unlike offset and containsPoint.
void PL2Rect::position(const std::shared_ptr<PL2Point>& point) {
    left = point ? point->x : 0;
    top = point ? point->y : 0;
}

std::shared_ptr<PL2Area> PL2Rect::area() const {
    return std::make_shared<PL2Area>(width, height);
}

std::shared_ptr<PL2Rect> PL2Rect::copy() const {
    return std::make_shared<PL2Rect>(left, top, width, height);
}

// Example: 10,10,30,20 minus 4,5,30,25 gives 6,5,0,-5.
std::shared_ptr<PL2Rect> PL2Rect::deltaOfRect(const std::shared_ptr<PL2Rect>& other) const {
    const PL2Rect& o = Required(other);
    return std::make_shared<PL2Rect>(A::Subtract(left, o.left), A::Subtract(top, o.top),
                                     A::Subtract(width, o.width), A::Subtract(height, o.height));
}

std::string PL2Rect::description() const {
    return Formatted(left) + "," + Formatted(top) + "," + Formatted(width) + "," +
           Formatted(height);
}

bool PL2Rect::empty() const {
    return !(width > 0 && height > 0);
}

bool PL2Rect::equal(const std::shared_ptr<PL2Rect>& other) const {
    const PL2Rect& o = Required(other);
    return left == o.left && top == o.top && width == o.width && height == o.height;
}

void PL2Rect::reset() {
    left = top = width = height = 0;
}

// The far edges are sums, so a candidate at left 10 with width -5 has right 5, which lies left of
// its own left edge.
PL2Rect::Edges PL2Rect::EdgesOf(int64_t l, int64_t t, int64_t w, int64_t h) {
    return {l, t, A::Add(l, w), A::Add(t, h)};
}

PL2Rect::Edges PL2Rect::EdgesOf(const std::shared_ptr<PL2Point>& point, int64_t w, int64_t h) {
    const PL2Point& p = Required(point);
    return EdgesOf(p.x, p.y, w, h);
}

PL2Rect::Edges PL2Rect::EdgesOf(int64_t x, int64_t y, const std::shared_ptr<PL2Area>& size) {
    const PL2Area& s = Required(size);
    return EdgesOf(x, y, s.width(), s.height());
}

PL2Rect::Edges PL2Rect::EdgesOf(const std::shared_ptr<PL2Point>& point,
                                const std::shared_ptr<PL2Area>& size) {
    const PL2Point& p = Required(point);
    return EdgesOf(p.x, p.y, size);
}

PL2Rect::Edges PL2Rect::EdgesOf(const std::shared_ptr<PL2Rect>& rect) {
    const PL2Rect& r = Required(rect);
    return {r.left, r.top, r.right(), r.bottom()};
}

// Edges are inclusive: 0,0,10,10 holds both (0,0) and (10,10), while 0,0,0,10 holds no point at
// all.
bool PL2Rect::containsPoint(int64_t x, int64_t y) const {
    return !empty() && left <= x && x <= right() && top <= y && y <= bottom();
}

bool PL2Rect::containsPoint(const std::shared_ptr<PL2Point>& point) const {
    // Emptiness is tested before the point is required, so an empty rectangle answers false for a
    // nil point instead of raising.
    if (empty()) {
        return false;
    }
    const PL2Point& p = Required(point);
    return containsPoint(p.x, p.y);
}

// Only edges are compared, so an empty candidate still counts when its edges lie within: 0,0,10,10
// contains 10,10,0,0.
bool PL2Rect::contains(const Edges& candidate) const {
    return top <= candidate.top && left <= candidate.left && candidate.right <= right() &&
           candidate.bottom <= bottom();
}

bool PL2Rect::containsRect(int64_t l, int64_t t, int64_t w, int64_t h) const {
    return contains(EdgesOf(l, t, w, h));
}

bool PL2Rect::containsRect(int64_t x, int64_t y, const std::shared_ptr<PL2Area>& size) const {
    // The size is read only once the near edges are inside.
    return top <= y && left <= x && contains(EdgesOf(x, y, size));
}

bool PL2Rect::containsRect(const std::shared_ptr<PL2Point>& point,
                           const std::shared_ptr<PL2Area>& size) const {
    const PL2Point& p = Required(point);
    return containsRect(p.x, p.y, size);
}

bool PL2Rect::containsRect(const std::shared_ptr<PL2Rect>& rect) const {
    return contains(EdgesOf(rect));
}

// Touching counts: 0,0,10,10 and 10,0,5,5 meet at x 10, because 10 < 10 is false.
bool PL2Rect::intersects(const Edges& candidate) const {
    return !(candidate.right < left || right() < candidate.left || candidate.bottom < top ||
             bottom() < candidate.top);
}

bool PL2Rect::intersects(int64_t l, int64_t t, int64_t w, int64_t h) const {
    return intersects(EdgesOf(l, t, w, h));
}
bool PL2Rect::intersects(int64_t x, int64_t y, const std::shared_ptr<PL2Area>& size) const {
    return intersects(EdgesOf(x, y, size));
}
bool PL2Rect::intersects(const std::shared_ptr<PL2Point>& point, int64_t w, int64_t h) const {
    return intersects(EdgesOf(point, w, h));
}
bool PL2Rect::intersects(const std::shared_ptr<PL2Point>& point,
                         const std::shared_ptr<PL2Area>& size) const {
    return intersects(EdgesOf(point, size));
}
bool PL2Rect::intersects(const std::shared_ptr<PL2Rect>& rect) const {
    return intersects(EdgesOf(rect));
}

// The larger near edges and the smaller far edges are kept. 0,0,10,10 with 5,5,10,10 gives
// 5,5,5,5. With 20,0,5,5 it gives left 20 and right 10, so width -10 and an empty result.
std::shared_ptr<PL2Rect> PL2Rect::intersection(const Edges& candidate) const {
    auto overlap = std::make_shared<PL2Rect>();
    overlap->left = A::MaxThroughDouble(left, candidate.left);
    overlap->top = A::MaxThroughDouble(top, candidate.top);
    // Left and top must be set first, because the right and bottom setters compute width and
    // height from them.
    overlap->right(A::MinThroughDouble(right(), candidate.right));
    overlap->bottom(A::MinThroughDouble(bottom(), candidate.bottom));
    return overlap;
}

std::shared_ptr<PL2Rect> PL2Rect::intersection(int64_t l, int64_t t, int64_t w, int64_t h) const {
    return intersection(EdgesOf(l, t, w, h));
}
std::shared_ptr<PL2Rect> PL2Rect::intersection(int64_t x, int64_t y,
                                               const std::shared_ptr<PL2Area>& size) const {
    return intersection(EdgesOf(x, y, size));
}
std::shared_ptr<PL2Rect> PL2Rect::intersection(const std::shared_ptr<PL2Point>& point, int64_t w,
                                               int64_t h) const {
    return intersection(EdgesOf(point, w, h));
}
std::shared_ptr<PL2Rect> PL2Rect::intersection(const std::shared_ptr<PL2Point>& point,
                                               const std::shared_ptr<PL2Area>& size) const {
    return intersection(EdgesOf(point, size));
}
std::shared_ptr<PL2Rect> PL2Rect::intersection(const std::shared_ptr<PL2Rect>& rect) const {
    return intersection(EdgesOf(rect));
}

void PL2Rect::addRect(const std::shared_ptr<PL2Rect>& other) {
    // Everything is read before anything is written: other may be this rectangle.
    const Edges o = EdgesOf(other);
    // This rectangle's near edge wins only when it is smaller and the rectangle has extent on that
    // axis. Example: 0,0,0,0 plus 5,5,10,10 takes top and left 5, bottom and right 15, and becomes
    // 5,5,10,10.
    const int64_t newTop = top < o.top && height >= 1 ? top : o.top;
    const int64_t newLeft = left < o.left && width >= 1 ? left : o.left;
    const int64_t newBottom = A::MaxThroughDouble(bottom(), o.bottom);
    const int64_t newRight = A::MaxThroughDouble(right(), o.right);
    left = newLeft;
    height = A::Subtract(newBottom, newTop);
    width = A::Subtract(newRight, newLeft);
    top = newTop;
}

void PL2Rect::expand(const std::shared_ptr<PL2Rect>& rect) {
    // Unlike addRect, the near edges are plain minimums, so 0,0,0,0 expanded by 5,5,10,10 becomes
    // 0,0,15,15.
    const Edges o = EdgesOf(rect);
    const int64_t newTop = A::MinThroughDouble(top, o.top);
    const int64_t newLeft = A::MinThroughDouble(left, o.left);
    const int64_t newBottom = A::MaxThroughDouble(bottom(), o.bottom);
    const int64_t newRight = A::MaxThroughDouble(right(), o.right);
    left = newLeft;
    top = newTop;
    width = A::Subtract(newRight, newLeft);
    height = A::Subtract(newBottom, newTop);
}

void PL2Rect::expand(int64_t dx, int64_t dy, const std::shared_ptr<PL2Pinning>& pinning) {
    // Left and top stay here, so positive deltas grow the rectangle to the right and down, and
    // negative ones shrink it.
    if (!pinning) {
        width = A::Add(width, dx);
        height = A::Add(height, dy);
        return;
    }
    if (pinning->Center_Horizontal) {
        // Left moves through LessHalfOf while width takes the whole of dx; an axis whose flag is
        // clear is left untouched.
        left = A::LessHalfOf(left, dx);
        width = A::Add(width, dx);
    }
    if (pinning->Center_Vertical) {
        top = A::LessHalfOf(top, dy);
        height = A::Add(height, dy);
    }
}

void PL2Rect::resize(const std::shared_ptr<PL2Rect>& base, int64_t anchor, int64_t minWidth,
                     int64_t minHeight) {
    const PL2Rect& b = Required(base);
    width = b.width;
    height = b.height;
    top = b.top;
    left = b.left;
    const bool leftAnchor =
        anchor == platform::FourCharCode("tlft") || anchor == platform::FourCharCode("blft");
    const bool rightAnchor =
        anchor == platform::FourCharCode("trgt") || anchor == platform::FourCharCode("brgt");
    const bool topAnchor =
        anchor == platform::FourCharCode("tlft") || anchor == platform::FourCharCode("trgt");
    const bool bottomAnchor =
        anchor == platform::FourCharCode("blft") || anchor == platform::FourCharCode("brgt");
    // Width grows only when it is below minWidth and the anchor names a left or right corner.
    // Example: base 10,10,20,20 at minimum 30 by 30 gives 0,0,30,30 for 'tlft', keeping right and
    // bottom at 30, and 10,10,30,30 for 'brgt'.
    if (width < minWidth && (leftAnchor || rightAnchor)) {
        if (leftAnchor) {
            // The base's right edge minus the minimum puts the new left edge so that the right
            // edge stays where it was.
            left = A::Subtract(A::Add(b.left, b.width), minWidth);
        }
        width = minWidth;
    }
    if (height < minHeight && (topAnchor || bottomAnchor)) {
        if (topAnchor) {
            top = A::Subtract(A::Add(b.top, b.height), minHeight);
        }
        height = minHeight;
    }
}

void PL2Rect::offset(int64_t dx, int64_t dy) {
    left = A::Add(left, dx);
    top = A::Add(top, dy);
}

void PL2Rect::offset(const std::shared_ptr<PL2Point>& delta) {
    const PL2Point& d = Required(delta);
    offset(d.x, d.y);
}

const PL2ArchiveFields<PL2Rect>& PL2Rect::ArchiveFields() {
    using Fields = PL2ArchiveFields<PL2Rect>;
    // Keys are listed alphabetically, not in the order the four-argument constructor takes its
    // fields.
    static const Fields fields{
        Fields::Integer("height", &PL2Rect::height),
        Fields::Integer("left", &PL2Rect::left),
        Fields::Integer("top", &PL2Rect::top),
        Fields::Integer("width", &PL2Rect::width),
    };
    return fields;
}

void PL2Rect::encodeWithCoder(PL2Encoder& coder) const {
    ArchiveFields().Encode(*this, coder);
}

void PL2Rect::initWithCoder(PL2Decoder& coder) {
    ArchiveFields().Decode(*this, coder);
}

}  // namespace toolkit
