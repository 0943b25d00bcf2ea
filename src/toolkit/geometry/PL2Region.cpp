/*
 * Computes a region's bounding box and its any-member queries over the shared list mRect. Each
 * edge accessor walks all members afresh, so width, height, getRect, area and equal take several
 * passes and always see the members' current fields. The queries pass their arguments unchanged to
 * one member after another through anyMember. A nil member, reachable through the constructor or
 * decoding but not through append, raises NilObjectException from Member wherever it is read.
 */
#include "toolkit/geometry/PL2Region.h"

#include "platform/values/RuntimeException.h"
#include "platform/values/Variant.h"
#include "toolkit/geometry/PL2ArchiveFields.h"
#include "toolkit/geometry/PL2Area.h"
#include "toolkit/geometry/PL2Arithmetic.h"
#include "toolkit/geometry/PL2Decoder.h"
#include "toolkit/geometry/PL2Encoder.h"
#include "toolkit/geometry/PL2Point.h"
#include "toolkit/geometry/PL2Rect.h"

namespace toolkit {

namespace {

using A = PL2Arithmetic;

// Where the near edges of the bounding box start; the far edges start at 0.
constexpr int64_t kNearStart = 2147483647;

// The member itself; NilObjectException for a nil one.
PL2Rect& Member(const std::shared_ptr<PL2Rect>& rect) {
    if (!rect) {
        throw platform::NilObjectException();
    }
    return *rect;
}

}  // namespace

// The vector is taken without append's nil and empty filtering.
PL2Region::PL2Region(const std::vector<std::shared_ptr<PL2Rect>>& rects) : mRect(rects) {}

std::shared_ptr<platform::Object> PL2Region::createInstance() {
    return std::make_shared<PL2Region>();
}

void PL2Region::append(const std::shared_ptr<PL2Rect>& rect) {
    // Appending the same rectangle twice keeps both entries, so offset then moves it twice.
    if (rect && !rect->empty()) {
        mRect.push_back(rect);
    }
}

int64_t PL2Region::left() const {
    // Example: members 5,3,10,10 and -2,8,4,4 give left -2, top 3, right 15 and bottom 13, so
    // width 17 and height 10.
    int64_t edge = kNearStart;
    for (const auto& rect : mRect) {
        edge = A::MinThroughDouble(edge, Member(rect).left);
    }
    return edge;
}

int64_t PL2Region::top() const {
    int64_t edge = kNearStart;
    for (const auto& rect : mRect) {
        edge = A::MinThroughDouble(edge, Member(rect).top);
    }
    return edge;
}

int64_t PL2Region::right() const {
    // A lone member -10,-10,5,5 gives right max(0, -5) = 0 and so width 10, although the member is
    // 5 wide.
    int64_t edge = 0;
    for (const auto& rect : mRect) {
        edge = A::MaxThroughDouble(edge, Member(rect).right());
    }
    return edge;
}

int64_t PL2Region::bottom() const {
    int64_t edge = 0;
    for (const auto& rect : mRect) {
        edge = A::MaxThroughDouble(edge, Member(rect).bottom());
    }
    return edge;
}

int64_t PL2Region::width() const {
    return A::Subtract(right(), left());
}
int64_t PL2Region::height() const {
    return A::Subtract(bottom(), top());
}

// Each edge is read into a local, which fixes the order of the walks. Width and height then walk
// the members again.
std::shared_ptr<PL2Rect> PL2Region::getRect() const {
    const int64_t l = left();
    const int64_t t = top();
    const int64_t w = width();
    const int64_t h = height();
    return std::make_shared<PL2Rect>(l, t, w, h);
}

std::shared_ptr<PL2Area> PL2Region::area() const {
    const int64_t w = width();
    const int64_t h = height();
    return std::make_shared<PL2Area>(w, h);
}

// With no members, or only empty ones, the region is empty. One non-empty member is enough to make
// it non-empty.
bool PL2Region::empty() const {
    return !anyMember([](const PL2Rect& rect) { return !rect.empty(); });
}

bool PL2Region::equal(const std::shared_ptr<PL2Rect>& rect) const {
    // rect is required before any walk. The box is recomputed for each comparison, stopping at the
    // first mismatch.
    const PL2Rect& r = Member(rect);
    return r.left == left() && r.top == top() && r.width == width() && r.height == height();
}

template <typename Ask>
bool PL2Region::anyMember(Ask ask) const {
    // The length is read afresh before each member: a member's test may reach back here.
    for (size_t i = 0; i < mRect.size(); ++i) {
        if (ask(Member(mRect[i]))) {
            return true;
        }
    }
    return false;
}

bool PL2Region::containsPoint(int64_t x, int64_t y) const {
    return anyMember([&](const PL2Rect& r) { return r.containsPoint(x, y); });
}
bool PL2Region::containsPoint(const std::shared_ptr<PL2Point>& point) const {
    return anyMember([&](const PL2Rect& r) { return r.containsPoint(point); });
}
// A single member must hold the whole candidate, so a rectangle covered only by two touching
// members together is not contained.
bool PL2Region::containsRect(int64_t l, int64_t t, int64_t w, int64_t h) const {
    return anyMember([&](const PL2Rect& r) { return r.containsRect(l, t, w, h); });
}
bool PL2Region::containsRect(int64_t x, int64_t y, const std::shared_ptr<PL2Area>& size) const {
    return anyMember([&](const PL2Rect& r) { return r.containsRect(x, y, size); });
}
bool PL2Region::containsRect(const std::shared_ptr<PL2Point>& point,
                             const std::shared_ptr<PL2Area>& size) const {
    return anyMember([&](const PL2Rect& r) { return r.containsRect(point, size); });
}
bool PL2Region::containsRect(const std::shared_ptr<PL2Rect>& rect) const {
    return anyMember([&](const PL2Rect& r) { return r.containsRect(rect); });
}
bool PL2Region::intersects(int64_t l, int64_t t, int64_t w, int64_t h) const {
    return anyMember([&](const PL2Rect& r) { return r.intersects(l, t, w, h); });
}
bool PL2Region::intersects(int64_t x, int64_t y, const std::shared_ptr<PL2Area>& size) const {
    return anyMember([&](const PL2Rect& r) { return r.intersects(x, y, size); });
}
bool PL2Region::intersects(const std::shared_ptr<PL2Point>& point, int64_t w, int64_t h) const {
    return anyMember([&](const PL2Rect& r) { return r.intersects(point, w, h); });
}
bool PL2Region::intersects(const std::shared_ptr<PL2Point>& point,
                           const std::shared_ptr<PL2Area>& size) const {
    return anyMember([&](const PL2Rect& r) { return r.intersects(point, size); });
}
bool PL2Region::intersects(const std::shared_ptr<PL2Rect>& rect) const {
    return anyMember([&](const PL2Rect& r) { return r.intersects(rect); });
}

void PL2Region::offset(int64_t dx, int64_t dy) {
    // Members are shared with their other holders, so those holders see the move too.
    for (const auto& rect : mRect) {
        Member(rect).offset(dx, dy);
    }
}

void PL2Region::offset(const std::shared_ptr<PL2Point>& delta) {
    for (const auto& rect : mRect) {
        // The delta is read afresh for each member.
        Member(rect).offset(delta);
    }
}

const PL2ArchiveFields<PL2Region>& PL2Region::ArchiveFields() {
    using Fields = PL2ArchiveFields<PL2Region>;
    static const Fields fields{
        Fields::ObjectArray(
            "mrect", false, [](const PL2Region& region) { return region.mRect; },
            [](PL2Region& region, const platform::Variant& read) {
                // Decoding replaces the whole list, and the decoded elements skip append's filter.
                region.mRect = read.ArrayOf<PL2Rect>();
            }),
    };
    return fields;
}

void PL2Region::encodeWithCoder(PL2Encoder& coder) const {
    ArchiveFields().Encode(*this, coder);
}

void PL2Region::initWithCoder(PL2Decoder& coder) {
    ArchiveFields().Decode(*this, coder);
}

}  // namespace toolkit
