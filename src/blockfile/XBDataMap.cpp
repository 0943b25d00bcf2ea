/*
 * Describes the layout of a data block as a list of type codes, one per item, which it reads from
 * a map block and writes back to one, and reads item values out of a data block by that list. init
 * fills Map from the map block's bytes, and fills Pointer with the size item of each String or
 * Object item; getMap writes both back in the same layout. Items lie packed in list order from
 * offset 0 of the data. An item's offset is the sum of the sizes before it, and each variable size
 * is read from an earlier whole-number item.
 */
#include "blockfile/XBDataMap.h"

#include "blockfile/ExtensibleBlockManager.h"
#include "blockfile/XBBlock.h"
#include "platform/runtime/MessageBox.h"
#include "platform/values/Date.h"
#include "platform/values/RuntimeException.h"

namespace blockfile {

namespace {

void RequireData(const platform::MemoryBlockRef& data) {
    if (!data) {
        throw platform::NilObjectException("The data map was given no data.");
    }
}

// Each map entry and each size-item index is written as one byte, so a value that would not fit is
// refused rather than stored cut short.
uint8_t AsByte(int64_t value) {
    if (value < 0 || value > 255) {
        throw platform::OutOfBoundsException(
            "A data map entry does not fit in a byte: " + std::to_string(value) + ".");
    }
    return static_cast<uint8_t>(value);
}

}  // namespace

std::string XBDataMap::getLabelForType(int64_t code) {
    // The labels are indexed by the code itself, so their order must follow the codes from Nil to
    // Object.
    static const char* const labels[] = {"Nil",  "Byte",   "Short",   "Integer", "Single", "Double",
                                         "Date", "String", "Boolean", "Color",   "Object"};
    if (code < Nil || code > Object) {
        throw platform::TypeMismatchException("Unknown data map type " + std::to_string(code) +
                                              ".");
    }
    return labels[code];
}

void XBDataMap::init(const std::shared_ptr<XBBlock>& block) {
    if (!block) {
        throw platform::NilObjectException("The data map was given no block.");
    }
    // Only a block whose type and id match the map's own type code and version is read as a map.
    if (block->type() != getMapTypeCode() || block->id() != getMapVersion()) {
        throw platform::TypeMismatchException("The block is not a data map of version 100.");
    }
    init(block->data());
}

void XBDataMap::init(const platform::MemoryBlockRef& buffer) {
    RequireData(buffer);
    buffer->Int32Value(0);  // the header: only its presence counts
    // Item codes begin after the four-byte header. A String or Object code is followed by one more
    // byte, the index of the item that holds its size, kept in Pointer under the item's own index.
    // For example, a Byte code, then a String code and 0, give Map {Byte, String} and Pointer[1] =
    // 0.
    int64_t position = 4;
    do {
        const int64_t code = buffer->UInt8Value(position);
        Map.push_back(code);
        if (code == String || code == Object) {
            Pointer[static_cast<int64_t>(Map.size()) - 1] = buffer->UInt8Value(position + 1);
            position += 2;
        } else {
            position += 1;
        }
    } while (position != buffer->Size());
}

platform::MemoryBlockRef XBDataMap::getMap() const {
    std::string bytes(4, '\0');
    // The header is Type as four bytes, lowest byte first.
    const auto header = static_cast<uint32_t>(Type);
    for (int i = 0; i < 4; ++i) {
        bytes[static_cast<size_t>(i)] = static_cast<char>(header >> (8 * i));
    }
    for (size_t i = 0; i < Map.size(); ++i) {
        bytes.push_back(static_cast<char>(AsByte(Map[i])));
        // The index of the size item, which is what init reads back.
        const auto sizeItem = Pointer.find(static_cast<int64_t>(i));
        if (sizeItem != Pointer.end()) {
            bytes.push_back(static_cast<char>(AsByte(sizeItem->second)));
        }
    }
    auto buffer = XBNewMemoryBlock(static_cast<int64_t>(bytes.size()));
    buffer->SetStringValue(0, bytes);
    return buffer;
}

platform::Variant XBDataMap::getValue(const platform::MemoryBlockRef& data, int64_t index) const {
    RequireData(data);
    requireItem(index);
    // The last offset is where item index begins; its size comes from its code, or from its size
    // item when the code has no fixed size.
    const std::vector<int64_t> offsets = offsetsUpTo(data, index);
    return read(data, index, offsets.back(), sizeAt(data, index, offsets));
}

int64_t XBDataMap::sizeOfItem(const platform::MemoryBlockRef& data, int64_t index) const {
    requireItem(index);
    // Fixed-size codes need no data, so the data is checked only for a String or Object item.
    if (const int64_t size = fixedSize(Map[static_cast<size_t>(index)]); size >= 0) {
        return size;
    }
    RequireData(data);
    return sizeAt(data, index, offsetsUpTo(data, index));
}

void XBDataMap::setValue(const platform::MemoryBlockRef& /*data*/, int64_t /*index*/,
                         const platform::Variant& /*value*/) {
    platform::MessageBox::Show("Setting data through the MAP isn't supported yet!");
}

void XBDataMap::requireItem(int64_t index) const {
    if (index < 0 || index >= static_cast<int64_t>(Map.size())) {
        throw platform::OutOfBoundsException("The data map has no item " + std::to_string(index) +
                                             ".");
    }
}

int64_t XBDataMap::fixedSize(int64_t code) {
    switch (code) {
        case Nil:
            return 0;
        case Byte:
        case Boolean:
            return 1;
        case Short:
            return 2;
        case Integer:
        case Single:
        case Color:
            return 4;
        case Double:
        case Date:
            return 8;
        case String:
        case Object:
            // No fixed size: sizeAt reads it from the item's size item.
            return -1;
        default:
            throw platform::TypeMismatchException("Unknown data map type " + std::to_string(code) +
                                                  ".");
    }
}

// One pass from the first item: a text or byte string is sized by an item before it, whose offset
// is known by then, so no item is measured twice.
std::vector<int64_t> XBDataMap::offsetsUpTo(const platform::MemoryBlockRef& data,
                                            int64_t index) const {
    std::vector<int64_t> offsets{0};
    offsets.reserve(static_cast<size_t>(index) + 1);
    // offsets ends with index + 1 entries, entry i being the start of item i. Example: Map {Byte,
    // String sized by item 0, Integer} with a first data byte of 3 gives offsets {0, 1, 4}.
    for (int64_t i = 0; i < index; ++i) {
        offsets.push_back(offsets.back() + sizeAt(data, i, offsets));
    }
    return offsets;
}

int64_t XBDataMap::sizeAt(const platform::MemoryBlockRef& data, int64_t index,
                          const std::vector<int64_t>& offsets) const {
    const int64_t size = fixedSize(Map[static_cast<size_t>(index)]);
    if (size >= 0) {
        return size;
    }
    const auto sizeItem = Pointer.find(index);
    if (sizeItem == Pointer.end()) {
        throw platform::KeyNotFoundException("The data map item " + std::to_string(index) +
                                             " has no size item.");
    }
    const int64_t sizeIndex = sizeItem->second;
    // An item sized by a later one (or by itself) could never be read.
    if (sizeIndex < 0 || sizeIndex >= index) {
        throw platform::TypeMismatchException("The size item of data map item " +
                                              std::to_string(index) + " does not stand before it.");
    }
    const int64_t sizeCode = Map[static_cast<size_t>(sizeIndex)];
    if (sizeCode != Byte && sizeCode != Short && sizeCode != Integer) {
        throw platform::TypeMismatchException("The size item of data map item " +
                                              std::to_string(index) + " is not a whole number.");
    }
    // The size item stands before index, so offsetsUpTo has already filled its offset; its value
    // is read as a whole number there.
    const auto at = static_cast<size_t>(sizeIndex);
    return read(data, sizeIndex, offsets[at], fixedSize(sizeCode)).IntegerValue();
}

platform::Variant XBDataMap::read(const platform::MemoryBlockRef& data, int64_t index,
                                  int64_t offset, int64_t size) const {
    switch (Map[static_cast<size_t>(index)]) {
        case Nil:
            return {};
        case Byte:
            // A Byte is read unsigned, a Short and an Integer signed.
            return int64_t{data->UInt8Value(offset)};
        case Short:
            return int64_t{data->Int16Value(offset)};
        case Integer:
            return int64_t{data->Int32Value(offset)};
        case Single:
            return double{data->SingleValue(offset)};
        case Double:
            return data->DoubleValue(offset);
        case Date:
            return platform::Date(data->DoubleValue(offset));
        case String:
            return data->StringValue(offset, size);
        case Boolean:
            return data->UInt8Value(offset) != 0;
        case Color:
            return data->ColorValue(offset);
        case Object: {
            // An Object's bytes are copied into a new block, so changing the returned value leaves
            // data as it is.
            const std::string bytes = data->StringValue(offset, size);
            auto copy = XBNewMemoryBlock(size);
            copy->SetStringValue(0, bytes);
            return copy;
        }
        default:
            throw platform::TypeMismatchException("Unknown data map type.");
    }
}

}  // namespace blockfile
