/*
 * Pins PL2Arithmetic's two's-complement wrapping, checked at compile time, and its minimum,
 * maximum and halving, which go through double.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "toolkit/geometry/PL2Arithmetic.h"

namespace {

using toolkit::PL2Arithmetic;

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

TEST(PL2Arithmetic, SumsDifferencesAndProductsWrapAsTwosComplement) {
    static_assert(PL2Arithmetic::Add(kMax, 1) == kMin);
    static_assert(PL2Arithmetic::Subtract(kMin, 1) == kMax);
    static_assert(PL2Arithmetic::Multiply(kMax, 2) == -2);
    // The minimum int64 has no positive counterpart, so negating it by multiplying by -1 wraps
    // back to itself.
    static_assert(PL2Arithmetic::Multiply(kMin, -1) == kMin);
    EXPECT_EQ(PL2Arithmetic::Add(-3, 5), 2);
}

TEST(PL2Arithmetic, MinimumMaximumAndHalvingGoThroughDoubleAndTruncateTowardZero) {
    // The three cases fit a minus half of b, truncated toward zero: -10 - (-5/2) = -7.5 gives -7,
    // and -10 - 5/2 = -12.5 gives -12.
    EXPECT_EQ(PL2Arithmetic::LessHalfOf(-10, -5), -7);
    EXPECT_EQ(PL2Arithmetic::LessHalfOf(-10, 5), -12);
    EXPECT_EQ(PL2Arithmetic::LessHalfOf(10, 5), 7);
    EXPECT_EQ(PL2Arithmetic::MinThroughDouble(3, -4), -4);
    EXPECT_EQ(PL2Arithmetic::MaxThroughDouble(3, -4), 3);
    // The maximum int64 cannot be held exactly as a double and rounds up to 2^63, yet the result
    // comes back as the maximum.
    EXPECT_EQ(PL2Arithmetic::MaxThroughDouble(kMax, 0), kMax) << "2^63 held at the end";
    EXPECT_EQ(PL2Arithmetic::MinThroughDouble(kMin, 0), kMin);
    EXPECT_EQ(PL2Arithmetic::LessHalfOf(kMin, kMax), kMin);
}

}  // namespace
