/*
 * Reads a Variant as one kind, throwing TypeMismatchException with a message naming the wanted
 * kind when it holds another. Integer and double readings convert between the two numeric kinds,
 * doubles saturating at the int64_t limits; every other reading needs an exact match, so a nil
 * value fails them all.
 */
#include "platform/Variant.h"

#include <cmath>
#include <limits>

#include "platform/RuntimeException.h"

namespace platform {

namespace {
template <typename T>
const T& Get(const Variant::Storage& value, const char* kind) {
    if (const T* held = std::get_if<T>(&value)) {
        return *held;
    }
    throw TypeMismatchException(std::string("The value is not ") + kind + ".");
}
}  // namespace

bool Variant::BooleanValue() const {
    return Get<bool>(mValue, "a Boolean");
}

int64_t Variant::IntegerValue() const {
    if (const double* number = std::get_if<double>(&mValue)) {
        // Out-of-range doubles saturate instead of being undefined.
        if (std::isnan(*number)) {
            return 0;
        }
        // 2^63 is the first double above the int64_t maximum, and casting it or anything larger is
        // undefined; 1e19 gives the maximum.
        if (*number >= 9.2233720368547758e18) {
            return std::numeric_limits<int64_t>::max();
        }
        if (*number <= -9.2233720368547758e18) {
            return std::numeric_limits<int64_t>::min();
        }
        // Truncates toward zero: 2.9 gives 2 and -2.9 gives -2.
        return static_cast<int64_t>(*number);
    }
    return Get<int64_t>(mValue, "a number");
}

double Variant::DoubleValue() const {
    if (const int64_t* number = std::get_if<int64_t>(&mValue)) {
        // Integers past 2^53 may round: 2^53 + 1 becomes 2^53.
        return static_cast<double>(*number);
    }
    return Get<double>(mValue, "a number");
}

const std::string& Variant::StringValue() const {
    return Get<std::string>(mValue, "a text");
}
Color Variant::ColorValue() const {
    return Get<Color>(mValue, "a colour");
}
Date Variant::DateValue() const {
    return Get<Date>(mValue, "a date");
}
MemoryBlockRef Variant::MemoryBlockValue() const {
    return Get<MemoryBlockRef>(mValue, "a memory block");
}

}  // namespace platform
