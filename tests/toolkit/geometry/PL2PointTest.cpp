/*
 * Tests PL2Point: offsetting with and without a clamping rectangle, copies, equality, its "x,y"
 * text form and its archive keys.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/values/RuntimeException.h"
#include "support/DefaultClassRegistry.h"
#include "support/RecordingDecoder.h"
#include "support/RecordingEncoder.h"
#include "toolkit/geometry/PL2Point.h"
#include "toolkit/geometry/PL2Rect.h"

namespace {

using toolkit::PL2Point;
using toolkit::PL2Rect;

std::shared_ptr<PL2Point> Point(int64_t x, int64_t y) {
    return std::make_shared<PL2Point>(x, y);
}

TEST(PL2Point, OffsetClampsIntoTheLimitWithBothEdgesInside) {
    const auto limit = std::make_shared<PL2Rect>(0, 0, 10, 20);
    struct Case {
        int64_t dx;
        int64_t dy;
        std::shared_ptr<PL2Rect> limit;
        int64_t x;
        int64_t y;
    };
    for (const Case& c : {
             // From 5,5, adding 100 clamps to 10,20, so the limit's right and bottom edges count
             // as inside, while a nil limit leaves 105,105 unclamped. With width -4 the limit's
             // edges cross at x 3 and -1. Both 6 and -4 end at the left edge 3, so the left edge
             // wins.
             Case{100, 100, limit, 10, 20},
             Case{-100, -100, limit, 0, 0},
             Case{100, 100, nullptr, 105, 105},
             Case{1, 1, std::make_shared<PL2Rect>(3, 0, -4, 20), 3, 6},
             Case{-9, 1, std::make_shared<PL2Rect>(3, 0, -4, 20), 3, 6},
         }) {
        const auto point = Point(5, 5);
        point->offset(c.dx, c.dy, c.limit);
        EXPECT_EQ(point->description(), Point(c.x, c.y)->description()) << c.dx << "," << c.dy;
    }

    const auto point = Point(5, 5);
    // The point form adds the delta's coordinates, 5+2 and 5+3, within the same limit. A nil delta
    // throws and leaves the point at 7,8.
    point->offset(Point(2, 3), limit);
    EXPECT_TRUE(point->equal(Point(7, 8)));
    EXPECT_THROW(point->offset(nullptr, limit), platform::NilObjectException);
    EXPECT_TRUE(point->equal(Point(7, 8))) << "a nil delta changes nothing";
}

TEST(PL2Point, CopiesAndComparesAndDescribesItself) {
    const auto point = Point(3, 4);
    const auto moved = point->offsetCopy(1, 2);
    EXPECT_TRUE(moved->equal(Point(4, 6)));
    EXPECT_TRUE(point->equal(Point(3, 4))) << "offsetCopy leaves the receiver";
    // copy returns a distinct object that compares equal. equal with nil answers false instead of
    // throwing.
    EXPECT_NE(point->copy(), point);
    EXPECT_TRUE(point->copy()->equal(point));
    EXPECT_FALSE(point->equal(nullptr));

    EXPECT_EQ(Point(-7, 0)->description(), "-7,0");
    EXPECT_EQ(Point(12, -3)->description(), "12,-3");
    EXPECT_EQ(std::dynamic_pointer_cast<PL2Point>(PL2Point::createInstance())->description(),
              "0,0");
}

TEST(PL2Point, ArchivesXThenY) {
    testing_support::DefaultClassRegistry registry;
    const auto point = Point(-7, 9);
    // x is archived before y. The type name written for the coder is the class name.
    EXPECT_EQ(testing_support::RecordingEncoder::Archive(*point)->Keys(),
              (std::vector<std::string>{"encodeInteger x", "encodeInteger y"}));
    EXPECT_EQ(testing_support::RecordingDecoder::RoundTrip(*point)->Lines(),
              testing_support::RecordingEncoder::Archive(*point)->Lines());
    EXPECT_EQ(point->typeNameForCoder(), "PL2Point");
}

}  // namespace
