/*
 * Implements a point's copying, text form, equality, movement and archiving. Movement adds with
 * PL2Arithmetic's wrapping sums and then, when a limit rectangle is given, holds each coordinate
 * within it through the double-precision minimum and maximum. The offset overload that takes a
 * point checks it for nil and passes its coordinates on to the overload that takes deltas.
 * Archiving writes "x" and then "y" as integers.
 */
#include "toolkit/geometry/PL2Point.h"

#include "platform/values/RuntimeException.h"
#include "platform/values/Text.h"
#include "toolkit/geometry/PL2ArchiveFields.h"
#include "toolkit/geometry/PL2Arithmetic.h"
#include "toolkit/geometry/PL2Decoder.h"
#include "toolkit/geometry/PL2Encoder.h"
#include "toolkit/geometry/PL2Rect.h"

namespace toolkit {

std::shared_ptr<platform::Object> PL2Point::createInstance() {
    return std::make_shared<PL2Point>();
}

std::shared_ptr<PL2Point> PL2Point::copy() const {
    return std::make_shared<PL2Point>(x, y);
}

std::string PL2Point::description() const {
    return platform::Text::Format(static_cast<double>(x), "#;-#;0") + "," +
           platform::Text::Format(static_cast<double>(y), "#;-#;0");
}

bool PL2Point::equal(const std::shared_ptr<PL2Point>& other) const {
    return other && other->x == x && other->y == y;
}

void PL2Point::offset(int64_t dx, int64_t dy, const std::shared_ptr<PL2Rect>& limit) {
    // The sums wrap on overflow: an x at the int64 maximum plus 1 becomes the int64 minimum before
    // any clamping.
    x = PL2Arithmetic::Add(x, dx);
    y = PL2Arithmetic::Add(y, dy);
    if (!limit) {
        return;
    }
    // The minimum with right() comes first and the maximum with left second, so left wins whenever
    // left is greater than right(). With left at 10 and right() at 30, an x of 45 becomes 30 and
    // an x of -5 becomes 10.
    x = PL2Arithmetic::MaxThroughDouble(PL2Arithmetic::MinThroughDouble(limit->right(), x),
                                        limit->left);
    y = PL2Arithmetic::MaxThroughDouble(PL2Arithmetic::MinThroughDouble(limit->bottom(), y),
                                        limit->top);
}

void PL2Point::offset(const std::shared_ptr<PL2Point>& delta,
                      const std::shared_ptr<PL2Rect>& limit) {
    if (!delta) {
        // The nil check comes before any change, so a nil delta leaves the point where it was.
        throw platform::NilObjectException();
    }
    offset(delta->x, delta->y, limit);
}

std::shared_ptr<PL2Point> PL2Point::offsetCopy(int64_t dx, int64_t dy) const {
    // No limit applies here: the copy takes the wrapped sums as they are, and this point stays
    // unchanged.
    return std::make_shared<PL2Point>(PL2Arithmetic::Add(x, dx), PL2Arithmetic::Add(y, dy));
}

const PL2ArchiveFields<PL2Point>& PL2Point::ArchiveFields() {
    using Fields = PL2ArchiveFields<PL2Point>;
    // Entries are written in this order and read back in the same order, so swapping them
    // exchanges x and y in archives written before the change.
    static const Fields fields{
        Fields::Integer("x", &PL2Point::x),
        Fields::Integer("y", &PL2Point::y),
    };
    return fields;
}

void PL2Point::encodeWithCoder(PL2Encoder& coder) const {
    ArchiveFields().Encode(*this, coder);
}

void PL2Point::initWithCoder(PL2Decoder& coder) {
    ArchiveFields().Decode(*this, coder);
}

}  // namespace toolkit
