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
#include "platform/values/Object.h"
#include "platform/values/Variant.h"
#include "toolkit/geometry/PL2Decoder.h"
#include "toolkit/geometry/PL2Encoder.h"

namespace toolkit {

// The archived fields of one class, in archive order: the one list that both its
// encodeWithCoder and its initWithCoder walk. Each field names its key once and pairs the
// encoder operation with the decoder operation of the same kind, so what a class writes and what
// it reads back cannot drift apart. A class keeps its table in a function-local static and lists
// its base class's fields first (BaseFields).
//
// A field is either a member (a pointer to it) or a pair of functions: get hands the value to
// the encoder, set takes the decoded value, for a field that is read through an accessor or
// checked before it is stored.
template <typename Owner>
class PL2ArchiveFields {
public:
    struct Field {
        std::string Key;
        std::function<void(const Owner&, PL2Encoder&, const std::string&)> Write;
        std::function<void(Owner&, PL2Decoder&, const std::string&)> Read;
    };

    PL2ArchiveFields(std::initializer_list<Field> fields) : mFields(fields) {}

    void Encode(const Owner& owner, PL2Encoder& coder) const {
        for (const Field& field : mFields) {
            field.Write(owner, coder, field.Key);
        }
    }
    // Each value is stored right after it is read, so a failure leaves the fields read before
    // it changed.
    void Decode(Owner& owner, PL2Decoder& coder) const {
        for (const Field& field : mFields) {
            field.Read(owner, coder, field.Key);
        }
    }

    // Base's own archive, written and read before the class's fields.
    template <typename Base>
    static Field BaseFields() {
        return {"",
                [](const Owner& owner, PL2Encoder& coder, const std::string&) {
                    owner.Base::encodeWithCoder(coder);
                },
                [](Owner& owner, PL2Decoder& coder, const std::string&) {
                    owner.Base::initWithCoder(coder);
                }};
    }

    static Field Boolean(std::string key, bool Owner::*member) {
        return Boolean(
            std::move(key), [member](const Owner& owner) { return owner.*member; },
            [member](Owner& owner, bool value) { owner.*member = value; });
    }
    template <typename Get, typename Set>
    static Field Boolean(std::string key, Get get, Set set) {
        return {std::move(key),
                [get](const Owner& owner, PL2Encoder& coder, const std::string& k) {
                    coder.encodeBoolean(get(owner), k);
                },
                [set](Owner& owner, PL2Decoder& coder, const std::string& k) {
                    set(owner, coder.decodeBoolean(k));
                }};
    }

    template <typename T>
    static Field Integer(std::string key, T Owner::*member) {
        return Integer(
            std::move(key),
            [member](const Owner& owner) { return static_cast<int64_t>(owner.*member); },
            [member](Owner& owner, int64_t value) { owner.*member = static_cast<T>(value); });
    }
    template <typename Get, typename Set>
    static Field Integer(std::string key, Get get, Set set) {
        return {std::move(key),
                [get](const Owner& owner, PL2Encoder& coder, const std::string& k) {
                    coder.encodeInteger(get(owner), k);
                },
                [set](Owner& owner, PL2Decoder& coder, const std::string& k) {
                    set(owner, coder.decodeInteger(k));
                }};
    }

    static Field Double(std::string key, double Owner::*member) {
        return {std::move(key),
                [member](const Owner& owner, PL2Encoder& coder, const std::string& k) {
                    coder.encodeDouble(owner.*member, k);
                },
                [member](Owner& owner, PL2Decoder& coder, const std::string& k) {
                    owner.*member = coder.decodeDouble(k);
                }};
    }

    static Field String(std::string key, std::string Owner::*member) {
        return String(
            std::move(key), [member](const Owner& owner) { return owner.*member; },
            [member](Owner& owner, std::string value) { owner.*member = std::move(value); });
    }
    template <typename Get, typename Set>
    static Field String(std::string key, Get get, Set set) {
        return {std::move(key),
                [get](const Owner& owner, PL2Encoder& coder, const std::string& k) {
                    coder.encodeString(get(owner), k);
                },
                [set](Owner& owner, PL2Decoder& coder, const std::string& k) {
                    set(owner, coder.decodeString(k));
                }};
    }

    static Field Color(std::string key, platform::Color Owner::*member) {
        return {std::move(key),
                [member](const Owner& owner, PL2Encoder& coder, const std::string& k) {
                    coder.encodeColor(owner.*member, k);
                },
                [member](Owner& owner, PL2Decoder& coder, const std::string& k) {
                    owner.*member = coder.decodeColor(k);
                }};
    }

    static Field Dictionary(std::string key, platform::DictionaryRef Owner::*member) {
        return {std::move(key),
                [member](const Owner& owner, PL2Encoder& coder, const std::string& k) {
                    coder.encodeDictionary(owner.*member, k);
                },
                [member](Owner& owner, PL2Decoder& coder, const std::string& k) {
                    owner.*member = coder.decodeDictionary(k);
                }};
    }

    static Field IntegerArray(std::string key, std::vector<int64_t> Owner::*member) {
        return IntegerArray(
            std::move(key), [member](const Owner& owner) { return owner.*member; },
            [member](Owner& owner, std::vector<int64_t> value) {
                owner.*member = std::move(value);
            });
    }
    template <typename Get, typename Set>
    static Field IntegerArray(std::string key, Get get, Set set) {
        return {std::move(key),
                [get](const Owner& owner, PL2Encoder& coder, const std::string& k) {
                    coder.encodeIntegerArray(get(owner), k);
                },
                [set](Owner& owner, PL2Decoder& coder, const std::string& k) {
                    set(owner, coder.decodeIntegerArray(k));
                }};
    }

    static Field ColorArray(std::string key, std::vector<platform::Color> Owner::*member) {
        return {std::move(key),
                [member](const Owner& owner, PL2Encoder& coder, const std::string& k) {
                    coder.encodeColorArray(owner.*member, k);
                },
                [member](Owner& owner, PL2Decoder& coder, const std::string& k) {
                    owner.*member = coder.decodeColorArray(k);
                }};
    }

    // byReference: the owner links to the object without owning it.
    static Field Object(std::string key, bool byReference, platform::Variant Owner::*member) {
        return Object(
            std::move(key), byReference, [member](const Owner& owner) { return owner.*member; },
            [member](Owner& owner, platform::Variant value) { owner.*member = std::move(value); });
    }
    template <typename Get, typename Set>
    static Field Object(std::string key, bool byReference, Get get, Set set) {
        return {std::move(key),
                [byReference, get](const Owner& owner, PL2Encoder& coder, const std::string& k) {
                    coder.encodeObject(get(owner), k, byReference);
                },
                [set](Owner& owner, PL2Decoder& coder, const std::string& k) {
                    set(owner, coder.decodeObject(k));
                }};
    }

    // get gives the list written; current, the list the reader holds when it reads.
    template <typename Get, typename Current, typename Set>
    static Field ObjectArray(std::string key, bool byReference, Get get, Current current, Set set) {
        return {std::move(key),
                [byReference, get](const Owner& owner, PL2Encoder& coder, const std::string& k) {
                    coder.encodeObjectArray(Objects(get(owner)), k, byReference);
                },
                [current, set](Owner& owner, PL2Decoder& coder, const std::string& k) {
                    set(owner, coder.decodeObjectArray(k, Objects(current(owner))));
                }};
    }
    // The list written is the list the reader holds.
    template <typename Get, typename Set>
    static Field ObjectArray(std::string key, bool byReference, Get get, Set set) {
        return ObjectArray(std::move(key), byReference, get, get, set);
    }

private:
    template <typename T>
    static std::vector<std::shared_ptr<platform::Object>> Objects(
        const std::vector<std::shared_ptr<T>>& list) {
        return {list.begin(), list.end()};
    }

    std::vector<Field> mFields;
};

}  // namespace toolkit
