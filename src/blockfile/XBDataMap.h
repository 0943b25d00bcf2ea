#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/values/MemoryBlock.h"
#include "platform/values/Variant.h"

namespace blockfile {

class XBBlock;

// Describes a block's data as a row of typed items laid out back to back from offset 0, so an
// item is read by its index. The description is itself stored in a map block of type
// getMapTypeCode() and id getMapVersion(): a 4-byte header, then one type-code byte per item,
// each text or byte-string code followed by the index of the item that holds its size. Writing
// through a map is not supported.
class XBDataMap {
public:
    enum ItemType : int64_t {
        Nil = 0,
        Byte = 1,
        Short = 2,
        Integer = 3,
        Single = 4,
        Double = 5,
        Date = 6,
        String = 7,
        Boolean = 8,
        Color = 9,
        Object = 10,
    };

    // The type code of each item, in item order.
    std::vector<int64_t> Map;
    // For each text or byte-string item: the index of the item that holds its size in bytes.
    std::map<int64_t, int64_t> Pointer;
    // The header getMap writes.
    int64_t Type = 0;

    // The label of a type code ("Nil" … "Object"); TypeMismatchException for any other code.
    static std::string getLabelForType(int64_t code);
    // "dmap" read as a little-endian 32-bit number.
    static int64_t getMapTypeCode() { return 0x70616D64; }
    static int64_t getMapVersion() { return 100; }

    // Adds the items of a map block to this map. TypeMismatchException for a block of another
    // type or version; NilObjectException without data; OutOfBoundsException for a map block
    // that ends inside an item.
    void init(const std::shared_ptr<XBBlock>& block);
    void init(const platform::MemoryBlockRef& buffer);
    // The map as map-block data; OutOfBoundsException for a code or index that is not a byte.
    platform::MemoryBlockRef getMap() const;

    // Item index of data as a value of its kind. OutOfBoundsException for an index outside the
    // map or data too short; TypeMismatchException for an unknown code, or a size item that is
    // not a whole number standing before the item it sizes; KeyNotFoundException for a text or
    // byte string without a size item.
    platform::Variant getValue(const platform::MemoryBlockRef& data, int64_t index) const;
    int64_t sizeOfItem(const platform::MemoryBlockRef& data, int64_t index) const;
    // Not supported: says so and changes nothing.
    void setValue(const platform::MemoryBlockRef& data, int64_t index,
                  const platform::Variant& value);

private:
    // Bytes of an item of that code; -1 for a text or byte string; TypeMismatchException for an
    // unknown code.
    static int64_t fixedSize(int64_t code);
    void requireItem(int64_t index) const;
    // The offsets of items 0 to index.
    std::vector<int64_t> offsetsUpTo(const platform::MemoryBlockRef& data, int64_t index) const;
    // The size of an item, given the offsets of the items before it.
    int64_t sizeAt(const platform::MemoryBlockRef& data, int64_t index,
                   const std::vector<int64_t>& offsets) const;
    platform::Variant read(const platform::MemoryBlockRef& data, int64_t index, int64_t offset,
                           int64_t size) const;
};

}  // namespace blockfile
