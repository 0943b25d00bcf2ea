/*
 * Checks PL2Area's two kinds of sameness, its emptiness and text form, a fresh instance and its
 * copy, and that it archives height before width and round-trips through the recording encoder and
 * decoder.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "support/DefaultClassRegistry.h"
#include "support/RecordingDecoder.h"
#include "support/RecordingEncoder.h"
#include "toolkit/geometry/PL2Area.h"

namespace {

using toolkit::PL2Area;

std::shared_ptr<PL2Area> Area(int64_t width, int64_t height) {
    return std::make_shared<PL2Area>(width, height);
}

TEST(PL2Area, EqualComparesTheShapeAndOperatorCompareTheSurface) {
    EXPECT_FALSE(Area(2, 3)->equal(Area(3, 2)));
    // equal compares the sides pairwise, so 2x3 and 3x2 differ. Operator_Compare orders by surface
    // instead: 2*3 and 3*2 are both 6, which gives 0.
    EXPECT_EQ(Area(2, 3)->Operator_Compare(Area(3, 2)), 0);
    EXPECT_EQ(Area(1, 6)->Operator_Compare(Area(2, 3)), 0);
    EXPECT_EQ(Area(4, 4)->Operator_Compare(Area(3, 5)), 1);
    EXPECT_EQ(Area(3, 5)->Operator_Compare(Area(4, 4)), -1);
    EXPECT_EQ(Area(-1, 5)->Operator_Compare(Area(1, 1)), -1) << "a negative surface comes first";
    // A nil area to compare with counts as greater, so a present area answers -1; it is also never
    // equal to nil.
    EXPECT_EQ(Area(4, 4)->Operator_Compare(nullptr), -1);
    EXPECT_FALSE(Area(4, 4)->equal(nullptr));

    constexpr int64_t big = std::numeric_limits<int64_t>::max();
    // The maximum int64 times 2 wraps to -2 in two's complement, which is below 1*1, so the huge
    // area sorts first.
    EXPECT_EQ(Area(big, 2)->Operator_Compare(Area(1, 1)), -1)
        << "the product wraps to -2 instead of overflowing";
}

TEST(PL2Area, IsEmptyUnlessBothSidesArePositive) {
    EXPECT_TRUE(Area(0, 5)->empty());
    EXPECT_TRUE(Area(-1, 5)->empty());
    EXPECT_FALSE(Area(1, 1)->empty());
    EXPECT_EQ(Area(10, 20)->description(), "10,20");
    EXPECT_EQ(Area(-3, 0)->description(), "-3,") << "the pattern # shows no digit for 0";
    const auto fresh = std::dynamic_pointer_cast<PL2Area>(PL2Area::createInstance());
    EXPECT_TRUE(fresh->equal(Area(0, 0)));
    // copy returns a new object rather than the same pointer.
    EXPECT_NE(fresh->copy(), fresh);
}

TEST(PL2Area, ArchivesHeightThenWidth) {
    testing_support::DefaultClassRegistry registry;
    const auto area = Area(30, 40);
    EXPECT_EQ(testing_support::RecordingEncoder::Archive(*area)->Keys(),
              (std::vector<std::string>{"encodeInteger height", "encodeInteger width"}));
    EXPECT_EQ(testing_support::RecordingDecoder::RoundTrip(*area)->Lines(),
              testing_support::RecordingEncoder::Archive(*area)->Lines());
}

}  // namespace
