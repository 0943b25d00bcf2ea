#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/values/Object.h"
#include "toolkit/geometry/PL2Coding.h"

namespace toolkit {

template <typename Owner>
class PL2ArchiveFields;

class PL2Area;
class PL2Pinning;
class PL2Point;
class PL2Rect;

// A list of rectangles that answers, as one shape, the questions a rectangle answers: its
// bounding box, and whether a point or rectangle falls in or meets any one member. It holds the
// members themselves, not copies, and caches nothing, so a change to a member shows at once.
//
// The bounding box starts from left and top 2147483647 and right and bottom 0, so a region
// without members is (2147483647, 2147483647, -2147483647, -2147483647) and members wholly left
// of or above 0 get a box stretched to 0. copy, intersection and description make nothing;
// expand and the six setters change nothing.
class PL2Region : public platform::Object, public PL2Coding {
public:
    PL2Region() = default;
    // Every element in order, nil and empty ones included.
    explicit PL2Region(const std::vector<std::shared_ptr<PL2Rect>>& rects);

    static std::shared_ptr<platform::Object> createInstance();

    // Adds rect itself at the end, unless it is nil or empty.
    void append(const std::shared_ptr<PL2Rect>& rect);

    int64_t left() const;
    void left(int64_t /*ignored*/) {}
    int64_t top() const;
    void top(int64_t /*ignored*/) {}
    int64_t right() const;
    void right(int64_t /*ignored*/) {}
    int64_t bottom() const;
    void bottom(int64_t /*ignored*/) {}
    int64_t width() const;
    void width(int64_t /*ignored*/) {}
    int64_t height() const;
    void height(int64_t /*ignored*/) {}
    // The bounding box as a new rectangle, at every call.
    std::shared_ptr<PL2Rect> getRect() const;
    std::shared_ptr<PL2Area> area() const;

    // nullptr.
    std::shared_ptr<PL2Rect> copy() const { return nullptr; }
    // "".
    std::string description() const { return ""; }
    // True when no member is non-empty.
    bool empty() const;
    // rect's four fields equal the bounding box's; a nil rect raises NilObjectException.
    bool equal(const std::shared_ptr<PL2Rect>& rect) const;
    void expand(int64_t /*dx*/, int64_t /*dy*/, const std::shared_ptr<PL2Pinning>& /*pinning*/) {}
    void expand(const std::shared_ptr<PL2Rect>& /*rect*/) {}

    // True when one single member answers true; the arguments go to the members unchanged.
    bool containsPoint(int64_t x, int64_t y) const;
    bool containsPoint(const std::shared_ptr<PL2Point>& point) const;
    bool containsRect(int64_t l, int64_t t, int64_t w, int64_t h) const;
    bool containsRect(int64_t x, int64_t y, const std::shared_ptr<PL2Area>& size) const;
    bool containsRect(const std::shared_ptr<PL2Point>& point,
                      const std::shared_ptr<PL2Area>& size) const;
    bool containsRect(const std::shared_ptr<PL2Rect>& rect) const;
    bool intersects(int64_t l, int64_t t, int64_t w, int64_t h) const;
    bool intersects(int64_t x, int64_t y, const std::shared_ptr<PL2Area>& size) const;
    bool intersects(const std::shared_ptr<PL2Point>& point, int64_t w, int64_t h) const;
    bool intersects(const std::shared_ptr<PL2Point>& point,
                    const std::shared_ptr<PL2Area>& size) const;
    bool intersects(const std::shared_ptr<PL2Rect>& rect) const;
    // nullptr, whatever the members.
    std::shared_ptr<PL2Rect> intersection(int64_t, int64_t, int64_t, int64_t) const {
        return nullptr;
    }
    std::shared_ptr<PL2Rect> intersection(int64_t, int64_t, const std::shared_ptr<PL2Area>&) const {
        return nullptr;
    }
    std::shared_ptr<PL2Rect> intersection(const std::shared_ptr<PL2Point>&, int64_t,
                                          int64_t) const {
        return nullptr;
    }
    std::shared_ptr<PL2Rect> intersection(const std::shared_ptr<PL2Point>&,
                                          const std::shared_ptr<PL2Area>&) const {
        return nullptr;
    }
    std::shared_ptr<PL2Rect> intersection(const std::shared_ptr<PL2Rect>&) const { return nullptr; }

    // Moves every member, in order.
    void offset(int64_t dx, int64_t dy);
    // A nil delta raises NilObjectException at the first member, before moving it.
    void offset(const std::shared_ptr<PL2Point>& delta);

    // Key "mrect", the members as an object array.
    void encodeWithCoder(PL2Encoder& coder) const override;
    void initWithCoder(PL2Decoder& coder) override;
    std::string typeNameForCoder() const override { return "PL2Region"; }

private:
    // Visits the members in order until ask answers true; a nil member raises
    // NilObjectException.
    template <typename Ask>
    bool anyMember(Ask ask) const;

    std::vector<std::shared_ptr<PL2Rect>> mRect;
    // The archived fields, in archive order: what encodeWithCoder writes and initWithCoder reads.
    static const PL2ArchiveFields<PL2Region>& ArchiveFields();
};

}  // namespace toolkit
