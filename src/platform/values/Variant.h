#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/values/Color.h"
#include "platform/values/Date.h"
#include "platform/values/MemoryBlock.h"
#include "platform/values/Object.h"
#include "platform/values/RuntimeException.h"

namespace platform {

class Dictionary;
class Variant;
using DictionaryRef = std::shared_ptr<Dictionary>;
using VariantArray = std::vector<Variant>;
using VariantArrayRef = std::shared_ptr<VariantArray>;

// A value of any of the framework's kinds, or nil. Objects, dictionaries, arrays and memory
// blocks are held by reference: a copy of the variant shares them. A null reference is nil.
// Asking for a kind that the value is not raises TypeMismatchException (numbers convert between
// integer and double).
class Variant {
public:
    using Storage =
        std::variant<std::monostate, bool, int64_t, double, std::string, Color, Date,
                     MemoryBlockRef, std::shared_ptr<Object>, DictionaryRef, VariantArrayRef>;

    Variant() = default;
    Variant(bool value) : mValue(value) {}
    Variant(int value) : mValue(int64_t{value}) {}
    Variant(int64_t value) : mValue(value) {}
    Variant(double value) : mValue(value) {}
    Variant(std::string value) : mValue(std::move(value)) {}
    Variant(const char* value) : mValue(std::string(value)) {}
    Variant(Color value) : mValue(value) {}
    Variant(Date value) : mValue(value) {}
    Variant(MemoryBlockRef value);
    Variant(DictionaryRef value);
    Variant(VariantArrayRef value);
    // Any object seen through any of its interfaces; IllegalCastException when it is not an
    // Object.
    template <typename T>
    requires std::is_polymorphic_v<T> Variant(const std::shared_ptr<T>& object) {
        if (object) {
            auto root = std::dynamic_pointer_cast<Object>(object);
            if (!root) {
                throw IllegalCastException("The value is not an object of the framework.");
            }
            mValue = std::move(root);
        }
    }

    // The value an any holds, for the tags of the desktop's menu items and rows: a variant, an
    // empty any (nil), or one of the plain kinds; IllegalCastException for anything else.
    static Variant FromAny(const std::any& value);

    bool IsNil() const { return std::holds_alternative<std::monostate>(mValue); }
    template <typename T>
    bool Holds() const {
        return std::holds_alternative<T>(mValue);
    }
    bool IsObject() const { return Holds<std::shared_ptr<Object>>(); }

    bool BooleanValue() const;
    int64_t IntegerValue() const;
    double DoubleValue() const;
    const std::string& StringValue() const;
    Color ColorValue() const;
    Date DateValue() const;
    MemoryBlockRef MemoryBlockValue() const;
    // nullptr for nil.
    std::shared_ptr<Object> ObjectValue() const;
    DictionaryRef DictionaryValue() const;
    VariantArrayRef ArrayValue() const;

    // The object as a T: nullptr for nil, IllegalCastException for an object of another class.
    template <typename T>
    std::shared_ptr<T> ObjectAs() const {
        const std::shared_ptr<Object> object = ObjectValue();
        if (!object) {
            return nullptr;
        }
        auto typed = std::dynamic_pointer_cast<T>(object);
        if (!typed) {
            throw IllegalCastException("The object is not of the class asked for.");
        }
        return typed;
    }
    // The array's elements, each as a T (nil elements as nullptr): an empty list for nil,
    // IllegalCastException for an element of another class.
    template <typename T>
    std::vector<std::shared_ptr<T>> ArrayOf() const {
        std::vector<std::shared_ptr<T>> typed;
        if (const VariantArrayRef array = ArrayValue()) {
            typed.reserve(array->size());
            for (const Variant& element : *array) {
                typed.push_back(element.ObjectAs<T>());
            }
        }
        return typed;
    }

    // The text form: text itself, numbers in decimal, "True" or "False", a colour as
    // "&hAARRGGBB", a date as its SQL date and time, nil as "". Objects, dictionaries, arrays
    // and memory blocks have none: TypeMismatchException.
    std::string ToText() const;

    // Three-way comparison, <0, 0 or >0. Numbers compare by value across integer and double,
    // text byte for byte, and references by identity (the same object gives 0). Values of
    // different kinds order by kind, so nil never equals an object.
    static int Compare(const Variant& a, const Variant& b);
    // Equal for values that Compare calls equal; an object's hash stays the same while it lives.
    size_t Hash() const;

    const Storage& Value() const { return mValue; }
    // The same kind and value, references by identity.
    bool operator==(const Variant&) const = default;

private:
    Storage mValue;
};

}  // namespace platform
