#pragma once

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "platform/values/Dictionary.h"
#include "platform/values/RuntimeException.h"
#include "platform/values/Variant.h"

namespace toolkit {

// How the controls read the keys of property messages: a key is a name only when it is text, and
// names compare exactly, as every text of the toolkit does. A read stores each value under the
// very key it was asked for.
class PL2PropertyKey {
public:
    static bool IsName(const platform::Variant& key) { return key.Holds<std::string>(); }
    static bool Is(const platform::Variant& key, std::string_view name) {
        return IsName(key) && key.StringValue() == name;
    }
    static bool IsOneOf(const platform::Variant& key,
                        std::initializer_list<std::string_view> names) {
        return std::any_of(names.begin(), names.end(),
                           [&](std::string_view name) { return Is(key, name); });
    }
    // Whether no key is a name outside names: keys that are not text pass, as a property check
    // takes them.
    static bool NamesOnly(const platform::VariantArray& keys,
                          std::initializer_list<std::string_view> names) {
        return std::none_of(keys.begin(), keys.end(), [&](const platform::Variant& key) {
            return IsName(key) && !IsOneOf(key, names);
        });
    }
    // NilObjectException when there is no dictionary to store into.
    static void Store(const platform::DictionaryRef& result, const platform::Variant& key,
                      const platform::Variant& value) {
        if (!result) {
            throw platform::NilObjectException("A dictionary for the properties.");
        }
        result->Value(key, value);
    }
};

}  // namespace toolkit
