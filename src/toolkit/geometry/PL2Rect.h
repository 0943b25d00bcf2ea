#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/values/Object.h"
#include "toolkit/geometry/PL2Coding.h"

namespace toolkit {

template <typename Owner>
class PL2ArchiveFields;

class PL2Area;
class PL2Pinning;
class PL2Point;

// A rectangle in whole pixels, never normalised: a width or height of 0 or less makes it empty.
// Both edges count as inside (left <= x <= left + width), so touching rectangles intersect and
// an intersection is made even where there is none, empty then. Shared by reference: the
// operations that change it change the object every holder sees, and every operation that
// answers with a rectangle, point or area makes a new object. Arithmetic wraps; minimum, maximum
// and halving go through double and come back truncated toward zero.
class PL2Rect : public platform::Object, public PL2Coding {
public:
    PL2Rect() = default;
    PL2Rect(int64_t newWidth, int64_t newHeight) : height(newHeight), width(newWidth) {}
    PL2Rect(int64_t newLeft, int64_t newTop, int64_t newWidth, int64_t newHeight)
        : height(newHeight), left(newLeft), top(newTop), width(newWidth) {}
    // "left,top,width,height" or "width,height", each field read as a number and truncated
    // toward zero; any other number of fields leaves the rectangle 0, 0, 0, 0.
    explicit PL2Rect(const std::string& text);

    static std::shared_ptr<platform::Object> createInstance();

    int64_t height = 0;
    int64_t left = 0;
    int64_t top = 0;
    int64_t width = 0;

    // left + width; assigning keeps left and changes width.
    int64_t right() const;
    void right(int64_t value);
    // top + height; assigning keeps top and changes height.
    int64_t bottom() const;
    void bottom(int64_t value);

    std::shared_ptr<PL2Point> topLeft() const;
    std::shared_ptr<PL2Point> topRight() const;
    std::shared_ptr<PL2Point> bottomLeft() const;
    std::shared_ptr<PL2Point> bottomRight() const;
    // (left, top). Assigning moves the rectangle there (to 0, 0 for nil) and keeps its size.
    std::shared_ptr<PL2Point> position() const;
    void position(const std::shared_ptr<PL2Point>& point);
    std::shared_ptr<PL2Area> area() const;

    // Always a plain PL2Rect, also of a tagged rectangle.
    std::shared_ptr<PL2Rect> copy() const;
    // This minus other, field by field.
    std::shared_ptr<PL2Rect> deltaOfRect(const std::shared_ptr<PL2Rect>& other) const;
    // "left,top,width,height", each under the pattern "#;-#;0": "-5,0,12,7".
    std::string description() const;
    bool empty() const;
    // All four fields equal.
    bool equal(const std::shared_ptr<PL2Rect>& other) const;
    void reset();

    // False for an empty rectangle, whatever the point.
    bool containsPoint(int64_t x, int64_t y) const;
    bool containsPoint(const std::shared_ptr<PL2Point>& point) const;
    // Whether the candidate lies inside, edges included; no emptiness test on either.
    bool containsRect(int64_t l, int64_t t, int64_t w, int64_t h) const;
    bool containsRect(int64_t x, int64_t y, const std::shared_ptr<PL2Area>& size) const;
    bool containsRect(const std::shared_ptr<PL2Point>& point,
                      const std::shared_ptr<PL2Area>& size) const;
    bool containsRect(const std::shared_ptr<PL2Rect>& rect) const;
    // False only when the two lie strictly apart on an axis.
    bool intersects(int64_t l, int64_t t, int64_t w, int64_t h) const;
    bool intersects(int64_t x, int64_t y, const std::shared_ptr<PL2Area>& size) const;
    bool intersects(const std::shared_ptr<PL2Point>& point, int64_t w, int64_t h) const;
    bool intersects(const std::shared_ptr<PL2Point>& point,
                    const std::shared_ptr<PL2Area>& size) const;
    bool intersects(const std::shared_ptr<PL2Rect>& rect) const;
    // The overlap as a new rectangle, never nil: empty where the two do not overlap.
    std::shared_ptr<PL2Rect> intersection(int64_t l, int64_t t, int64_t w, int64_t h) const;
    std::shared_ptr<PL2Rect> intersection(int64_t x, int64_t y,
                                          const std::shared_ptr<PL2Area>& size) const;
    std::shared_ptr<PL2Rect> intersection(const std::shared_ptr<PL2Point>& point, int64_t w,
                                          int64_t h) const;
    std::shared_ptr<PL2Rect> intersection(const std::shared_ptr<PL2Point>& point,
                                          const std::shared_ptr<PL2Area>& size) const;
    std::shared_ptr<PL2Rect> intersection(const std::shared_ptr<PL2Rect>& rect) const;

    // Becomes the union: this rectangle's near edge on an axis counts only when its size there
    // is at least 1, so an empty rectangle at the origin plus another becomes the other.
    void addRect(const std::shared_ptr<PL2Rect>& other);
    // Becomes the bounding box of both, empty or not.
    void expand(const std::shared_ptr<PL2Rect>& rect);
    // Grows by (dx, dy): to the right and down without a pinning; with one, about the centre on
    // each axis whose centring flag is set, and not at all on the others.
    void expand(int64_t dx, int64_t dy, const std::shared_ptr<PL2Pinning>& pinning);
    // Becomes base, grown to at least minWidth by minHeight, the corner named by anchor ('tlft',
    // 'trgt', 'blft', 'brgt') moving outward and the opposite one staying. Never shrinks.
    void resize(const std::shared_ptr<PL2Rect>& base, int64_t anchor, int64_t minWidth,
                int64_t minHeight);
    void offset(int64_t dx, int64_t dy);
    void offset(const std::shared_ptr<PL2Point>& delta);

    // Keys "height", "left", "top", "width", integers.
    void encodeWithCoder(PL2Encoder& coder) const override;
    void initWithCoder(PL2Decoder& coder) override;
    std::string typeNameForCoder() const override { return "PL2Rect"; }

private:
    // A candidate rectangle by its four edges.
    struct Edges {
        int64_t left;
        int64_t top;
        int64_t right;
        int64_t bottom;
    };
    static Edges EdgesOf(int64_t l, int64_t t, int64_t w, int64_t h);
    static Edges EdgesOf(const std::shared_ptr<PL2Point>& point, int64_t w, int64_t h);
    static Edges EdgesOf(int64_t x, int64_t y, const std::shared_ptr<PL2Area>& size);
    static Edges EdgesOf(const std::shared_ptr<PL2Point>& point,
                         const std::shared_ptr<PL2Area>& size);
    static Edges EdgesOf(const std::shared_ptr<PL2Rect>& rect);

    bool contains(const Edges& candidate) const;
    bool intersects(const Edges& candidate) const;
    std::shared_ptr<PL2Rect> intersection(const Edges& candidate) const;
    // The archived fields, in archive order: what encodeWithCoder writes and initWithCoder reads.
    static const PL2ArchiveFields<PL2Rect>& ArchiveFields();
};

}  // namespace toolkit
