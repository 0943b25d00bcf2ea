#pragma once

#include <cstdint>
#include <limits>

#include "platform/values/ValueConversion.h"

namespace toolkit {

// The geometry's arithmetic. Sums, differences and products of whole pixels wrap on overflow as
// 64-bit two's complement: they are made on unsigned values, where wrapping is defined, and
// taken back. The minimum, maximum and halving that the geometry makes in double precision stay
// there and come back truncated toward zero (-10 - (-5) / 2.0 gives -7).
class PL2Arithmetic {
public:
    static constexpr int64_t Add(int64_t a, int64_t b) {
        return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
    }
    static constexpr int64_t Subtract(int64_t a, int64_t b) {
        return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
    }
    static constexpr int64_t Multiply(int64_t a, int64_t b) {
        return static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b));
    }

    // The same, but stopping at the nearest end of the 64-bit range instead of wrapping: for the
    // values, counts and positions that a caller sets and that must stay ordered.
    static constexpr int64_t SaturatedAdd(int64_t a, int64_t b) {
        int64_t sum = 0;
        return __builtin_add_overflow(a, b, &sum) ? Saturated(b > 0) : sum;
    }
    static constexpr int64_t SaturatedSubtract(int64_t a, int64_t b) {
        int64_t difference = 0;
        return __builtin_sub_overflow(a, b, &difference) ? Saturated(b < 0) : difference;
    }
    static constexpr int64_t SaturatedMultiply(int64_t a, int64_t b) {
        int64_t product = 0;
        return __builtin_mul_overflow(a, b, &product) ? Saturated((a < 0) == (b < 0)) : product;
    }

    static int64_t MinThroughDouble(int64_t a, int64_t b) {
        const double x = static_cast<double>(a);
        const double y = static_cast<double>(b);
        return platform::ValueConversion::DoubleToInteger(y < x ? y : x);
    }
    static int64_t MaxThroughDouble(int64_t a, int64_t b) {
        const double x = static_cast<double>(a);
        const double y = static_cast<double>(b);
        return platform::ValueConversion::DoubleToInteger(y > x ? y : x);
    }
    // value - delta / 2, in double.
    static int64_t LessHalfOf(int64_t value, int64_t delta) {
        return platform::ValueConversion::DoubleToInteger(static_cast<double>(value) -
                                                          static_cast<double>(delta) / 2.0);
    }
    // outer / 2 - inner / 2, in double: where something inner long starts when centred in
    // outer (negative by half the overflow when it is longer).
    static int64_t CentredStart(int64_t outer, int64_t inner) {
        return platform::ValueConversion::DoubleToInteger(static_cast<double>(outer) / 2.0 -
                                                          static_cast<double>(inner) / 2.0);
    }

private:
    static constexpr int64_t Saturated(bool upward) {
        return upward ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    }
};

}  // namespace toolkit
