/*
 * Implements Variant's accessors, text form, ordering and hashing on top of the std::variant
 * Storage. Typed getters go through Get, which throws TypeMismatchException on the wrong
 * alternative; reference getters go through NilOr, so nil reads as a null pointer. Compare and
 * Hash are built to agree. KindRank first separates kinds, numbers compare and hash by value
 * across int64 and double, and reference kinds fall back to pointer identity from Identity.
 */
#include "platform/values/Variant.h"

#include <charconv>
#include <cmath>
#include <functional>

#include "platform/values/Text.h"
#include "platform/values/ValueConversion.h"

namespace platform {

namespace {

// Returns a reference into the storage itself, so it stays valid only while the variant is
// unchanged. kind is spliced into the message, as in "The value is not a number."
template <typename T>
const T& Get(const Variant::Storage& value, const char* kind) {
    if (const T* held = std::get_if<T>(&value)) {
        return *held;
    }
    throw TypeMismatchException(std::string("The value is not ") + kind + ".");
}

template <typename T>
Variant::Storage Reference(T value) {
    // A null pointer is stored as std::monostate, so IsNil, Compare and Hash see one nil rather
    // than a typed null.
    if (!value) {
        return std::monostate{};
    }
    return value;
}

template <typename T>
T NilOr(const Variant::Storage& value, const char* kind) {
    if (std::holds_alternative<std::monostate>(value)) {
        return nullptr;
    }
    return Get<T>(value, kind);
}

// Kinds in the order values of different kinds sort; integers and doubles are one kind.
int KindRank(const Variant::Storage& value) {
    const size_t index = value.index();
    // Storage indexes 2 (int64_t) and 3 (double) both map to rank 2, and every later alternative
    // moves down by one; std::string at index 4 ranks 3. The order is therefore nil, Boolean,
    // number, text, colour, date, memory block, object, dictionary, array.
    return static_cast<int>(index >= 3 ? index - 1 : index);
}

int Sign(int value) {
    return (value > 0) - (value < 0);
}

template <typename T>
int Order(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Integers and doubles by value; long double holds every 64-bit integer exactly. NaN equals NaN
// and sorts before every number, so the order stays total.
int CompareNumbers(const Variant& a, const Variant& b) {
    if (a.Holds<int64_t>() && b.Holds<int64_t>()) {
        return Order(a.IntegerValue(), b.IntegerValue());
    }
    const auto wide = [](const Variant& v) {
        return v.Holds<int64_t>() ? static_cast<long double>(v.IntegerValue())
                                  : static_cast<long double>(v.DoubleValue());
    };
    const long double x = wide(a);
    const long double y = wide(b);
    if (std::isnan(x) || std::isnan(y)) {
        // false sorts before true, so a NaN side counts as smaller: NaN against 5 gives -1, and
        // two NaNs give 0.
        return Order(!std::isnan(x), !std::isnan(y));
    }
    return Order(x, y);
}

const void* Identity(const Variant::Storage& value) {
    return std::visit(
        [](const auto& held) -> const void* {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, MemoryBlockRef> || std::is_same_v<T, DictionaryRef> ||
                          std::is_same_v<T, VariantArrayRef> ||
                          std::is_same_v<T, std::shared_ptr<Object>>) {
                // Only the reference kinds have an identity; every plain kind, nil included,
                // yields nullptr.
                return held.get();
            } else {
                return nullptr;
            }
        },
        value);
}

}  // namespace

Variant::Variant(MemoryBlockRef value) : mValue(Reference(std::move(value))) {}
Variant::Variant(DictionaryRef value) : mValue(Reference(std::move(value))) {}
Variant::Variant(VariantArrayRef value) : mValue(Reference(std::move(value))) {}

Variant Variant::FromAny(const std::any& value) {
    if (!value.has_value()) {
        return {};
    }
    // Each any_cast matches only the exact stored type, so an any holding a Date, a float or a
    // const char* reaches the exception. An int is widened to int64_t by the Variant(int)
    // constructor.
    if (const auto* held = std::any_cast<Variant>(&value)) {
        return *held;
    }
    if (const auto* held = std::any_cast<bool>(&value)) {
        return *held;
    }
    if (const auto* held = std::any_cast<int>(&value)) {
        return *held;
    }
    if (const auto* held = std::any_cast<int64_t>(&value)) {
        return *held;
    }
    if (const auto* held = std::any_cast<double>(&value)) {
        return *held;
    }
    if (const auto* held = std::any_cast<std::string>(&value)) {
        return *held;
    }
    if (const auto* held = std::any_cast<Color>(&value)) {
        return *held;
    }
    if (const auto* held = std::any_cast<std::shared_ptr<Object>>(&value)) {
        return *held;
    }
    throw IllegalCastException("The value is of no kind a variant holds.");
}

bool Variant::BooleanValue() const {
    return Get<bool>(mValue, "a Boolean");
}

int64_t Variant::IntegerValue() const {
    // A double is truncated toward zero and clamped, so 2.9 reads as 2 and 1e30 as the int64
    // maximum.
    if (const double* number = std::get_if<double>(&mValue)) {
        return ValueConversion::DoubleToInteger(*number);
    }
    return Get<int64_t>(mValue, "a number");
}

double Variant::DoubleValue() const {
    if (const int64_t* number = std::get_if<int64_t>(&mValue)) {
        // Integers beyond 2^53 can lose their low digits in this conversion.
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
    return NilOr<MemoryBlockRef>(mValue, "a memory block");
}
std::shared_ptr<Object> Variant::ObjectValue() const {
    return NilOr<std::shared_ptr<Object>>(mValue, "an object");
}
DictionaryRef Variant::DictionaryValue() const {
    return NilOr<DictionaryRef>(mValue, "a dictionary");
}
VariantArrayRef Variant::ArrayValue() const {
    return NilOr<VariantArrayRef>(mValue, "an array");
}

std::string Variant::ToText() const {
    return std::visit(
        [](const auto& held) -> std::string {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return "";
            } else if constexpr (std::is_same_v<T, bool>) {
                return held ? "True" : "False";
            } else if constexpr (std::is_same_v<T, int64_t>) {
                return std::to_string(held);
            } else if constexpr (std::is_same_v<T, double>) {
                char text[32];
                // to_chars without a format writes the shortest text that reads back to the same
                // double, choosing fixed or scientific notation: 0.1 gives "0.1" and 1e20 gives
                // "1e+20".
                const auto end = std::to_chars(text, text + sizeof text, held).ptr;
                return std::string(text, end);
            } else if constexpr (std::is_same_v<T, std::string>) {
                return held;
            } else if constexpr (std::is_same_v<T, Color>) {
                return ValueConversion::ColorToText(held);
            } else if constexpr (std::is_same_v<T, Date>) {
                return held.SQLDateTime();
            } else {
                throw TypeMismatchException("The value has no text form.");
            }
        },
        mValue);
}

int Variant::Compare(const Variant& a, const Variant& b) {
    const int rankA = KindRank(a.mValue);
    const int rankB = KindRank(b.mValue);
    // When the kinds differ, the lower rank sorts first, so nil comes before any number and text
    // after every number.
    if (rankA != rankB) {
        return Order(rankA, rankB);
    }
    // The ranks are equal here, so b is of the same kind as a, or is the other number kind.
    if (a.Holds<int64_t>() || a.Holds<double>()) {
        return CompareNumbers(a, b);
    }
    if (a.Holds<std::string>()) {
        return Sign(Text::Compare(a.StringValue(), b.StringValue()));
    }
    if (a.Holds<bool>()) {
        return Order(a.BooleanValue(), b.BooleanValue());
    }
    if (a.Holds<Color>()) {
        return Order(a.ColorValue().Value(), b.ColorValue().Value());
    }
    if (a.Holds<Date>()) {
        return Order(a.DateValue().TotalSeconds(), b.DateValue().TotalSeconds());
    }
    // Only reference kinds and nil are left. Nil against nil gives two null pointers and compares
    // equal, and std::less gives a total order even for unrelated pointers.
    const void* x = Identity(a.mValue);
    const void* y = Identity(b.mValue);
    return std::less<const void*>()(x, y) ? -1 : (std::less<const void*>()(y, x) ? 1 : 0);
}

size_t Variant::Hash() const {
    if (const double* number = std::get_if<double>(&mValue)) {
        // A whole double hashes as the integer it equals, since the two compare equal.
        if (std::trunc(*number) == *number && std::fabs(*number) < 9.2e18) {
            return std::hash<int64_t>()(static_cast<int64_t>(*number));
        }
        // Every NaN hashes to 0, matching Compare, which calls any two NaNs equal.
        return std::isnan(*number) ? 0 : std::hash<double>()(*number);
    }
    if (const int64_t* number = std::get_if<int64_t>(&mValue)) {
        return std::hash<int64_t>()(*number);
    }
    if (const std::string* text = std::get_if<std::string>(&mValue)) {
        return std::hash<std::string>()(*text);
    }
    if (const bool* flag = std::get_if<bool>(&mValue)) {
        return *flag ? 1 : 2;
    }
    if (const Color* color = std::get_if<Color>(&mValue)) {
        return color->Value();
    }
    if (const Date* date = std::get_if<Date>(&mValue)) {
        // Dates hash by the same TotalSeconds that Compare orders them by.
        return std::hash<double>()(date->TotalSeconds());
    }
    // Reference kinds hash by address, and nil by the null pointer.
    return std::hash<const void*>()(Identity(mValue));
}

}  // namespace platform
