/*
 * Keeps entries in a list for insertion order and an index from each key to its list position for
 * lookup. List iterators stay valid while other entries come and go, so the index never needs
 * rebuilding. Every change updates both. The static helpers take shared references that may be
 * nil.
 */
#include "platform/values/Dictionary.h"

#include "platform/values/RuntimeException.h"

namespace platform {

const Variant& Dictionary::Value(const Variant& key) const {
    const auto found = mIndex.find(key);
    if (found == mIndex.end()) {
        throw KeyNotFoundException("The dictionary has no such key.");
    }
    // The reference stays valid until that entry is removed or the dictionary is cleared.
    return found->second->second;
}

void Dictionary::Value(const Variant& key, Variant value) {
    const auto found = mIndex.find(key);
    if (found != mIndex.end()) {
        // A known key is overwritten in place, keeping its position and the key object first
        // stored.
        found->second->second = std::move(value);
        return;
    }
    mEntries.emplace_back(key, std::move(value));
    // Indexed after appending, so the stored iterator points at the new last entry.
    mIndex.emplace(key, std::prev(mEntries.end()));
}

Variant Dictionary::Lookup(const Variant& key, const Variant& fallback) const {
    const auto found = mIndex.find(key);
    return found == mIndex.end() ? fallback : found->second->second;
}

bool Dictionary::Remove(const Variant& key) {
    const auto found = mIndex.find(key);
    if (found == mIndex.end()) {
        return false;
    }
    const auto entry = found->second;
    // The index entry goes before the list node it points to, so no index entry refers to a freed
    // node.
    mIndex.erase(found);
    mEntries.erase(entry);
    return true;
}

void Dictionary::Clear() {
    mIndex.clear();
    mEntries.clear();
}

std::vector<Variant> Dictionary::Keys() const {
    std::vector<Variant> keys;
    keys.reserve(mEntries.size());
    for (const Entry& entry : mEntries) {
        keys.push_back(entry.first);
    }
    return keys;
}

std::vector<Variant> Dictionary::Values() const {
    std::vector<Variant> values;
    values.reserve(mEntries.size());
    for (const Entry& entry : mEntries) {
        values.push_back(entry.second);
    }
    return values;
}

DictionaryRef Dictionary::Copy(const DictionaryRef& d) {
    if (!d) {
        throw NilObjectException();
    }
    auto copy = Make();
    for (const Entry& entry : *d) {
        // Entries are stored in walk order, so the copy keeps the original's order.
        copy->Value(entry.first, entry.second);
    }
    return copy;
}

Variant Dictionary::FindValue(const DictionaryRef& d, const Variant& key, const Variant& fallback) {
    return d ? d->Lookup(key, fallback) : fallback;
}

bool Dictionary::keysExist(const DictionaryRef& d, const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
        // Checked inside the loop, so an empty key list returns true even for a nil d.
        if (!d) {
            throw NilObjectException();
        }
        // Each string is converted to a Variant key for the lookup, and the first missing key ends
        // the walk.
        if (!d->HasKey(key)) {
            return false;
        }
    }
    return true;
}

}  // namespace platform
