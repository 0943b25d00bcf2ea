#include "blockfile/XBBlockIndex.h"

#include <algorithm>

namespace blockfile {

namespace {

constexpr size_t kFirstSlots = 64;

}  // namespace

void XBBlockIndex::clear() {
    mKeys.clear();
    mSlots.clear();
    mTypes.clear();
}

void XBBlockIndex::reserve(size_t blocks) {
    const size_t keys = mKeys.size() + blocks;
    mKeys.reserve(keys);
    size_t slots = std::max(kFirstSlots, mSlots.size());
    while (keys * 2 > slots) {
        slots *= 2;
    }
    if (slots > mSlots.size()) {
        rehash(slots);
    }
}

void XBBlockIndex::add(XBBlock* block, int64_t type, int64_t id, int64_t order) {
    const Entry entry{order, block};
    findOrAdd(type, id).add(entry);
    TypeList* list = typeList(type);
    if (list == nullptr) {
        mTypes.push_back(TypeList{type, {}});
        list = &mTypes.back();
    }
    insert(list->Blocks, entry);
}

void XBBlockIndex::remove(XBBlock* block, int64_t type, int64_t id, int64_t order) {
    const int64_t key = find(type, id);
    if (key < 0) {
        return;
    }
    const Entry entry{order, block};
    mKeys[static_cast<size_t>(key)].remove(entry);
    if (TypeList* list = typeList(type)) {
        erase(list->Blocks, entry);
    }
}

XBBlock* XBBlockIndex::first(int64_t type, int64_t id) const {
    const int64_t key = find(type, id);
    return key < 0 ? nullptr : mKeys[static_cast<size_t>(key)].First.Block;
}

std::vector<XBBlock*> XBBlockIndex::all(int64_t type, int64_t id) const {
    std::vector<XBBlock*> blocks;
    const int64_t key = find(type, id);
    if (key >= 0) {
        mKeys[static_cast<size_t>(key)].appendTo(blocks);
    }
    return blocks;
}

std::vector<XBBlock*> XBBlockIndex::allOfType(int64_t type) const {
    std::vector<XBBlock*> blocks;
    if (const TypeList* list = typeList(type)) {
        blocks.reserve(list->Blocks.size());
        for (const Entry& entry : list->Blocks) {
            blocks.push_back(entry.Block);
        }
    }
    return blocks;
}

std::vector<std::vector<XBBlock*>> XBBlockIndex::sharedIDs(int64_t type) const {
    std::vector<const Key*> shared;
    for (const Key& key : mKeys) {
        if (key.Type == type && key.size() > 1) {
            shared.push_back(&key);
        }
    }
    std::sort(shared.begin(), shared.end(),
              [](const Key* a, const Key* b) { return a->First.Order < b->First.Order; });
    std::vector<std::vector<XBBlock*>> groups;
    for (const Key* key : shared) {
        key->appendTo(groups.emplace_back());
    }
    return groups;
}

void XBBlockIndex::Key::add(const Entry& entry) {
    if (First.Block == nullptr) {
        First = entry;
        return;
    }
    if (entry.Order < First.Order) {
        insert(More, First);
        First = entry;
        return;
    }
    insert(More, entry);
}

void XBBlockIndex::Key::remove(const Entry& entry) {
    if (First.Block != entry.Block) {
        erase(More, entry);
        return;
    }
    if (More.empty()) {
        First = Entry{0, nullptr};
        return;
    }
    First = More.front();
    More.erase(More.begin());
}

void XBBlockIndex::Key::appendTo(std::vector<XBBlock*>& blocks) const {
    if (First.Block == nullptr) {
        return;
    }
    blocks.push_back(First.Block);
    for (const Entry& entry : More) {
        blocks.push_back(entry.Block);
    }
}

// Blocks mostly come in list order, so this is mostly an append.
void XBBlockIndex::insert(std::vector<Entry>& entries, const Entry& entry) {
    if (entries.empty() || entries.back().Order < entry.Order) {
        entries.push_back(entry);
        return;
    }
    entries.insert(std::upper_bound(entries.begin(), entries.end(), entry), entry);
}

void XBBlockIndex::erase(std::vector<Entry>& entries, const Entry& entry) {
    auto found = std::lower_bound(entries.begin(), entries.end(), entry);
    while (found != entries.end() && found->Order == entry.Order && found->Block != entry.Block) {
        ++found;
    }
    if (found != entries.end() && found->Block == entry.Block) {
        entries.erase(found);
    }
}

uint64_t XBBlockIndex::hash(int64_t type, int64_t id) {
    uint64_t h = static_cast<uint64_t>(type) * 0x9E3779B97F4A7C15ull ^
                 static_cast<uint64_t>(id) * 0xC2B2AE3D27D4EB4Full;
    h ^= h >> 31;
    h *= 0xBF58476D1CE4E5B9ull;
    return h ^ (h >> 29);
}

int64_t XBBlockIndex::find(int64_t type, int64_t id) const {
    if (mSlots.empty()) {
        return -1;
    }
    const size_t mask = mSlots.size() - 1;
    for (size_t slot = hash(type, id) & mask;; slot = (slot + 1) & mask) {
        const uint32_t held = mSlots[slot];
        if (held == 0) {
            return -1;
        }
        const Key& key = mKeys[held - 1];
        if (key.Type == type && key.ID == id) {
            return held - 1;
        }
    }
}

XBBlockIndex::Key& XBBlockIndex::findOrAdd(int64_t type, int64_t id) {
    if (const int64_t key = find(type, id); key >= 0) {
        return mKeys[static_cast<size_t>(key)];
    }
    // At most half full, so every probe ends soon.
    if ((mKeys.size() + 1) * 2 > mSlots.size()) {
        rehash(std::max(kFirstSlots, mSlots.size() * 2));
    }
    mKeys.push_back(Key{type, id, Entry{0, nullptr}, {}});
    const size_t mask = mSlots.size() - 1;
    size_t slot = hash(type, id) & mask;
    while (mSlots[slot] != 0) {
        slot = (slot + 1) & mask;
    }
    mSlots[slot] = static_cast<uint32_t>(mKeys.size());
    return mKeys.back();
}

void XBBlockIndex::rehash(size_t slots) {
    mSlots.assign(slots, 0);
    const size_t mask = slots - 1;
    for (size_t k = 0; k < mKeys.size(); ++k) {
        size_t slot = hash(mKeys[k].Type, mKeys[k].ID) & mask;
        while (mSlots[slot] != 0) {
            slot = (slot + 1) & mask;
        }
        mSlots[slot] = static_cast<uint32_t>(k + 1);
    }
}

XBBlockIndex::TypeList* XBBlockIndex::typeList(int64_t type) {
    for (TypeList& list : mTypes) {
        if (list.Type == type) {
            return &list;
        }
    }
    return nullptr;
}

const XBBlockIndex::TypeList* XBBlockIndex::typeList(int64_t type) const {
    for (const TypeList& list : mTypes) {
        if (list.Type == type) {
            return &list;
        }
    }
    return nullptr;
}

}  // namespace blockfile
