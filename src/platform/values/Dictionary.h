#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/values/Variant.h"

namespace platform {

// A table of values by key, shared by reference (DictionaryRef): whoever holds one sees every
// change. Keys match when Variant::Compare calls them equal, so objects are keys by identity and
// text exactly. Keys keep the order in which they were first stored; every walk follows it.
class Dictionary {
public:
    using Entry = std::pair<const Variant, Variant>;
    using const_iterator = std::list<Entry>::const_iterator;

    static DictionaryRef Make() { return std::make_shared<Dictionary>(); }

    Dictionary() = default;
    Dictionary(const Dictionary&) = delete;
    Dictionary& operator=(const Dictionary&) = delete;

    int64_t Count() const { return static_cast<int64_t>(mEntries.size()); }
    bool HasKey(const Variant& key) const { return mIndex.contains(key); }
    // The value under key; KeyNotFoundException when there is none.
    const Variant& Value(const Variant& key) const;
    // Stores value under key: a new key goes last, a known one keeps its place.
    void Value(const Variant& key, Variant value);
    // The value under key, or fallback when there is none.
    Variant Lookup(const Variant& key, const Variant& fallback) const;
    // True when key was there.
    bool Remove(const Variant& key);
    void Clear();

    // Snapshots, in key order.
    std::vector<Variant> Keys() const;
    std::vector<Variant> Values() const;
    const_iterator begin() const { return mEntries.begin(); }
    const_iterator end() const { return mEntries.end(); }

    // A new dictionary with the same keys and values (the values shared, not copied), in the same
    // order; NilObjectException for a nil d.
    static DictionaryRef Copy(const DictionaryRef& d);
    // d's value under key (nil included), or fallback when d is nil or lacks key.
    static Variant FindValue(const DictionaryRef& d, const Variant& key, const Variant& fallback);
    // Whether d holds every key, tested in order; true for no keys without looking at d, and
    // NilObjectException for a nil d with keys.
    static bool keysExist(const DictionaryRef& d, const std::vector<std::string>& keys);

private:
    struct KeyHash {
        size_t operator()(const Variant& key) const { return key.Hash(); }
    };
    struct KeyEqual {
        bool operator()(const Variant& a, const Variant& b) const {
            return Variant::Compare(a, b) == 0;
        }
    };

    std::list<Entry> mEntries;
    std::unordered_map<Variant, std::list<Entry>::iterator, KeyHash, KeyEqual> mIndex;
};

}  // namespace platform
