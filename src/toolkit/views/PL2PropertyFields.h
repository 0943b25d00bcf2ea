#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/values/Color.h"
#include "platform/values/Dictionary.h"
#include "platform/values/RuntimeException.h"
#include "platform/values/Variant.h"

namespace toolkit {

// What a property operation does with a key its class does not list.
enum class PL2OtherKeys {
    // Passed over.
    PassOver,
    // The answer is false: a check or a read stops there (what was read before it stays stored);
    // a write still applies every listed key after it.
    Refuse,
    // A key that is text stops the operation with false (what was read or applied before it
    // stays); a key that is no text is passed over.
    RefuseNames,
};

// The properties one view class answers by message ('hasp', 'getp', 'setp'), each key named once:
// the one list that its check, its read and its write walk, so the three cannot drift apart. A
// class keeps its table in a function-local static, as it keeps its archived fields.
//
// A key names a field only when it is text equal to the field's key (names compare exactly, as
// every text of the toolkit does). A read stores each value under the very key it was asked
// for. A field whose write redraws queues the view for drawing each time it is written.
template <typename Owner>
class PL2PropertyFields {
public:
    struct Field {
        std::string Key;
        std::function<platform::Variant(Owner&)> Get;
        // Empty for a field that only reads.
        std::function<void(Owner&, const platform::Variant&)> Set;
        bool Redraws = false;
    };

    PL2PropertyFields(std::initializer_list<Field> fields) : mFields(fields) {}

    // The field key names; nullptr for a key that is no text or names no field.
    const Field* Find(const platform::Variant& key) const {
        if (!key.Holds<std::string>()) {
            return nullptr;
        }
        for (const Field& field : mFields) {
            if (field.Key == key.StringValue()) {
                return &field;
            }
        }
        return nullptr;
    }

    // Whether the class has every key; true for none.
    bool Check(const platform::VariantArray& keys, PL2OtherKeys others) const {
        for (const platform::Variant& key : keys) {
            if (!Find(key) && Refuses(key, others)) {
                return false;
            }
        }
        return true;
    }

    // Stores the value of each listed key under it in result, in the keys' order.
    // NilObjectException when there is a value to store and no result.
    bool Get(Owner& owner, const platform::VariantArray& keys,
             const platform::DictionaryRef& result, PL2OtherKeys others) const {
        for (const platform::Variant& key : keys) {
            if (const Field* field = Find(key)) {
                if (!result) {
                    throw platform::NilObjectException("A dictionary for the properties.");
                }
                result->Value(key, field->Get(owner));
            } else if (Refuses(key, others)) {
                return false;
            }
        }
        return true;
    }

    // Applies the entries of listed keys that can be written, in the dictionary's order; an entry
    // of a key that only reads is passed over. NilObjectException for a nil dictionary; a value
    // that does not convert raises, and what was applied before it stays.
    bool Set(Owner& owner, const platform::DictionaryRef& values, PL2OtherKeys others) const {
        if (!values) {
            throw platform::NilObjectException("The properties to set.");
        }
        bool answer = true;
        for (const auto& [key, value] : *values) {
            const Field* field = Find(key);
            if (!field) {
                if (Refuses(key, others)) {
                    if (others == PL2OtherKeys::RefuseNames) {
                        return false;
                    }
                    answer = false;
                }
            } else if (field->Set) {
                field->Set(owner, value);
                if (field->Redraws) {
                    owner.setNeedsDisplay();
                }
            }
        }
        return answer;
    }

    // Fields of the common kinds: a member read and written as it is, or a getter and a setter.
    static Field Integer(std::string key, int64_t Owner::*member) {
        return Integer(
            std::move(key), [member](Owner& owner) { return owner.*member; },
            [member](Owner& owner, int64_t value) { owner.*member = value; });
    }
    template <typename Get, typename Set>
    static Field Integer(std::string key, Get get, Set set) {
        return Of(std::move(key), get, [set](Owner& owner, const platform::Variant& value) {
            set(owner, value.IntegerValue());
        });
    }
    static Field Boolean(std::string key, bool Owner::*member) {
        return Boolean(
            std::move(key), [member](Owner& owner) { return owner.*member; },
            [member](Owner& owner, bool value) { owner.*member = value; });
    }
    template <typename Get, typename Set>
    static Field Boolean(std::string key, Get get, Set set) {
        return Of(std::move(key), get, [set](Owner& owner, const platform::Variant& value) {
            set(owner, value.BooleanValue());
        });
    }
    static Field Double(std::string key, double Owner::*member) {
        return Of(
            std::move(key), [member](Owner& owner) { return owner.*member; },
            [member](Owner& owner, const platform::Variant& value) {
                owner.*member = value.DoubleValue();
            });
    }
    static Field Color(std::string key, platform::Color Owner::*member) {
        return Of(
            std::move(key), [member](Owner& owner) { return owner.*member; },
            [member](Owner& owner, const platform::Variant& value) {
                owner.*member = value.ColorValue();
            });
    }
    // Written with the value's text form.
    template <typename Get, typename Set>
    static Field Text(std::string key, Get get, Set set) {
        return Of(std::move(key), get, [set](Owner& owner, const platform::Variant& value) {
            set(owner, value.ToText());
        });
    }
    // An object of class T; a value holding none writes nil.
    template <typename T>
    static Field Object(std::string key, std::shared_ptr<T> Owner::*member) {
        return Of(
            std::move(key), [member](Owner& owner) { return platform::Variant(owner.*member); },
            [member](Owner& owner, const platform::Variant& value) {
                owner.*member = value.ObjectAs<T>();
            });
    }
    // Any field: get gives the value, set takes the variant as written.
    template <typename Get, typename Set>
    static Field Of(std::string key, Get get, Set set) {
        return {std::move(key), [get](Owner& owner) { return platform::Variant(get(owner)); },
                [set](Owner& owner, const platform::Variant& value) { set(owner, value); }};
    }
    template <typename Get>
    static Field ReadOnly(std::string key, Get get) {
        return {std::move(key), [get](Owner& owner) { return platform::Variant(get(owner)); }, {}};
    }
    // field, queuing the view for drawing each time it is written.
    static Field Redrawn(Field field) {
        field.Redraws = true;
        return field;
    }

private:
    static bool Refuses(const platform::Variant& key, PL2OtherKeys others) {
        switch (others) {
            case PL2OtherKeys::PassOver:
                return false;
            case PL2OtherKeys::Refuse:
                return true;
            case PL2OtherKeys::RefuseNames:
                return key.Holds<std::string>();
        }
        return true;
    }

    std::vector<Field> mFields;
};

}  // namespace toolkit
