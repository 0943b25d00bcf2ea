#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "platform/Color.h"
#include "platform/Date.h"
#include "platform/MemoryBlock.h"

namespace platform {

// A value of any of the framework's plain kinds, or nil. Asking for a kind that the value is not
// raises TypeMismatchException (numbers convert between integer and double).
class Variant {
public:
    using Storage = std::variant<std::monostate, bool, int64_t, double, std::string, Color, Date,
                                 MemoryBlockRef>;

    Variant() = default;
    Variant(bool value) : mValue(value) {}
    Variant(int value) : mValue(int64_t{value}) {}
    Variant(int64_t value) : mValue(value) {}
    Variant(double value) : mValue(value) {}
    Variant(std::string value) : mValue(std::move(value)) {}
    Variant(const char* value) : mValue(std::string(value)) {}
    Variant(Color value) : mValue(value) {}
    Variant(Date value) : mValue(value) {}
    Variant(MemoryBlockRef value) : mValue(std::move(value)) {}

    bool IsNil() const { return std::holds_alternative<std::monostate>(mValue); }
    template <typename T>
    bool Holds() const {
        return std::holds_alternative<T>(mValue);
    }

    bool BooleanValue() const;
    int64_t IntegerValue() const;
    double DoubleValue() const;
    const std::string& StringValue() const;
    Color ColorValue() const;
    Date DateValue() const;
    MemoryBlockRef MemoryBlockValue() const;

    const Storage& Value() const { return mValue; }
    bool operator==(const Variant&) const = default;

private:
    Storage mValue;
};

}  // namespace platform
