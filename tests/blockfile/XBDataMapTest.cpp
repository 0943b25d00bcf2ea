/*
 * Checks how XBDataMap reads a map block and then reads items out of a data buffer by index. init
 * reads the item kinds into Map, and for a text or byte string the index of the earlier item
 * holding its size into Pointer. getValue and sizeOfItem find an item's offset by measuring the
 * items before it. getMap writes bytes that init reads back. The last tests take the map from a
 * block of the file, where only a block of the map type with id 100 is accepted.
 */
#include <gtest/gtest.h>

#include "BlockFileFixture.h"
#include "blockfile/ExtensibleBlockManager.h"
#include "blockfile/XBBlock.h"
#include "blockfile/XBDataMap.h"
#include "platform/values/RuntimeException.h"

using blockfile::XBDataMap;
using blockfile::XBNewMemoryBlock;
using platform::Variant;

namespace {

// Copies the bytes into a buffer of exactly their size, so a test controls where the data ends.
platform::MemoryBlockRef Buffer(const std::string& bytes) {
    auto buffer = XBNewMemoryBlock(static_cast<int64_t>(bytes.size()));
    buffer->SetStringValue(0, bytes);
    return buffer;
}

XBDataMap MapOf(const std::string& mapBlock) {
    XBDataMap map;
    map.init(Buffer(mapBlock));
    return map;
}

}  // namespace

TEST(XBDataMap, LabelsAndCodes) {
    EXPECT_EQ(XBDataMap::getLabelForType(0), "Nil");
    EXPECT_EQ(XBDataMap::getLabelForType(7), "String");
    EXPECT_EQ(XBDataMap::getLabelForType(10), "Object");
    EXPECT_THROW(XBDataMap::getLabelForType(11), platform::TypeMismatchException);
    EXPECT_THROW(XBDataMap::getLabelForType(-1), platform::TypeMismatchException);
    EXPECT_EQ(XBDataMap::getMapTypeCode(), 0x70616D64);
    EXPECT_EQ(XBDataMap::getMapVersion(), 100);
}

// Kinds 3, 5 and 1 are read here as a four-byte integer, an eight-byte double and one byte, at
// offsets 0, 4 and 12 of the 13-byte buffer. A 12-byte buffer lacks the byte for item 2, an index
// outside Map is refused, and a null buffer throws.
TEST(XBDataMap, ReadsItemsByIndex) {
    const XBDataMap map = MapOf(std::string("\0\0\0\0\x03\x05\x01", 7));
    EXPECT_EQ(map.Map, (std::vector<int64_t>{3, 5, 1}));
    EXPECT_TRUE(map.Pointer.empty());

    const auto data = XBNewMemoryBlock(13);
    data->SetInt32Value(0, 1);
    data->SetDoubleValue(4, 2.5);
    data->SetUInt8Value(12, 0xFF);
    EXPECT_EQ(map.getValue(data, 0), Variant(int64_t{1}));
    EXPECT_EQ(map.getValue(data, 1), Variant(2.5));
    EXPECT_EQ(map.getValue(data, 2), Variant(int64_t{255}));
    EXPECT_EQ(map.sizeOfItem(data, 1), 8);
    EXPECT_THROW(map.getValue(data, 5), platform::OutOfBoundsException);
    EXPECT_THROW(map.getValue(data, -1), platform::OutOfBoundsException);
    EXPECT_THROW(map.sizeOfItem(data, 3), platform::OutOfBoundsException);
    EXPECT_THROW(map.getValue(XBNewMemoryBlock(12), 2), platform::OutOfBoundsException);
    EXPECT_THROW(map.getValue(nullptr, 0), platform::NilObjectException);
}

// Item 1 is a text whose length is item 0, the integer 3, so it takes "ABC". For the byte string,
// the byte 2 sizes it to "xy", and the Boolean after it, at offset 3, reads 1 as true.
TEST(XBDataMap, TextsAndByteStringsTakeTheirSizeFromAnEarlierItem) {
    const XBDataMap map = MapOf(std::string("\0\0\0\0\x03\x07\x00", 7));
    EXPECT_EQ(map.Map, (std::vector<int64_t>{3, 7}));
    EXPECT_EQ(map.Pointer, (std::map<int64_t, int64_t>{{1, 0}}));
    const auto data =
        Buffer(std::string("\x03\0\0\0"
                           "ABC",
                           7));
    EXPECT_EQ(map.getValue(data, 1), Variant("ABC"));
    EXPECT_EQ(map.sizeOfItem(data, 1), 3);

    XBDataMap objects;
    objects.Map = {XBDataMap::Byte, XBDataMap::Object, XBDataMap::Boolean};
    objects.Pointer = {{1, 0}};
    const auto bytes = objects.getValue(Buffer("\x02xy\x01"), 1).MemoryBlockValue();
    EXPECT_EQ(bytes->ToString(), "xy");
    EXPECT_TRUE(bytes->LittleEndian);
    EXPECT_EQ(objects.getValue(Buffer("\x02xy\x01"), 2), Variant(true));
}

// Nil takes no bytes, so the Short is at offset 0, the Single at 2, the Date at 6, the Boolean at
// 14 and the Color at 15, which fills the 19 bytes. Kind 11, which has no label, is refused by
// both calls.
TEST(XBDataMap, EveryKindOfItem) {
    XBDataMap map;
    map.Map = {XBDataMap::Nil,  XBDataMap::Short,   XBDataMap::Single,
               XBDataMap::Date, XBDataMap::Boolean, XBDataMap::Color};
    const auto data = XBNewMemoryBlock(19);
    data->SetInt16Value(0, -2);
    data->SetSingleValue(2, 0.5f);
    data->SetDoubleValue(6, 86400.0);
    data->SetUInt8Value(14, 0);
    data->SetColorValue(15, platform::Color::RGB(1, 2, 3));
    EXPECT_TRUE(map.getValue(data, 0).IsNil());
    EXPECT_EQ(map.getValue(data, 1), Variant(int64_t{-2}));
    EXPECT_EQ(map.getValue(data, 2), Variant(0.5));
    EXPECT_EQ(map.getValue(data, 3), Variant(platform::Date(86400.0)));
    EXPECT_EQ(map.getValue(data, 4), Variant(false));
    EXPECT_EQ(map.getValue(data, 5), Variant(platform::Color::RGB(1, 2, 3)));

    map.Map.push_back(11);
    EXPECT_THROW(map.getValue(data, 6), platform::TypeMismatchException);
    EXPECT_THROW(map.sizeOfItem(data, 6), platform::TypeMismatchException);
}

// A second init appends to Map instead of replacing it. Its size index is kept as read, so item 3
// points to item 0.
TEST(XBDataMap, InitAddsToWhatTheMapHolds) {
    XBDataMap map;
    const auto block = Buffer(std::string("\0\0\0\0\x03\x07\x00", 7));
    map.init(block);
    map.init(block);
    EXPECT_EQ(map.Map, (std::vector<int64_t>{3, 7, 3, 7}));
    EXPECT_EQ(map.Pointer, (std::map<int64_t, int64_t>{{1, 0}, {3, 0}}));
}

// The four-byte type comes first, low byte first, followed by one byte for each item and, after a
// text or byte string, the index of its size item. 300 is more than a byte can hold, so getMap
// refuses it.
TEST(XBDataMap, GetMapWritesWhatInitReads) {
    XBDataMap map;
    map.Type = 0x01020304;
    map.Map = {XBDataMap::Short, XBDataMap::String, XBDataMap::Byte, XBDataMap::Object};
    map.Pointer = {{1, 0}, {3, 2}};
    const auto block = map.getMap();
    EXPECT_EQ(block->ToString(), std::string("\x04\x03\x02\x01\x02\x07\x00\x01\x0A\x02", 10));

    const XBDataMap copy = MapOf(block->ToString());
    EXPECT_EQ(copy.Map, map.Map);
    EXPECT_EQ(copy.Pointer, map.Pointer);

    map.Map.push_back(300);
    EXPECT_THROW(map.getMap(), platform::OutOfBoundsException);
}

// A map with only its four-byte type is refused, and so is a text whose size index is cut off; the
// items read before the cut remain in Map. A text with no Pointer entry has no size, and the size
// must come from an earlier item that holds a whole number.
TEST(XBDataMap, MalformedMapsAreRefused) {
    XBDataMap map;
    EXPECT_THROW(map.init(platform::MemoryBlockRef()), platform::NilObjectException);
    EXPECT_THROW(map.init(Buffer(std::string(4, '\0'))), platform::OutOfBoundsException);
    EXPECT_THROW(map.init(Buffer(std::string("\0\0\0\0\x03\x07", 6))),
                 platform::OutOfBoundsException);
    EXPECT_EQ(map.Map, (std::vector<int64_t>{3, 7}));

    const auto data = Buffer(std::string(8, '\x01'));
    XBDataMap unsized;
    unsized.Map = {XBDataMap::String};
    EXPECT_THROW(unsized.getValue(data, 0), platform::KeyNotFoundException);

    // A size item that stands after its item, or is the item itself, would never be read.
    XBDataMap later;
    later.Map = {XBDataMap::String, XBDataMap::Byte};
    later.Pointer = {{0, 1}};
    EXPECT_THROW(later.getValue(data, 1), platform::TypeMismatchException);
    later.Pointer = {{0, 0}};
    EXPECT_THROW(later.sizeOfItem(data, 0), platform::TypeMismatchException);

    XBDataMap notANumber;
    notANumber.Map = {XBDataMap::Double, XBDataMap::String};
    notANumber.Pointer = {{1, 0}};
    EXPECT_THROW(notANumber.getValue(data, 1), platform::TypeMismatchException);
}

// With 200 items, item 199 is the hundredth text. The byte before it sizes it to 1, and 99 modulo
// 26 is 21, so the text is "v".
TEST(XBDataMap, EveryItemIsMeasuredOnce) {
    // Each text is sized by the byte before it; measuring every text again for each later item
    // would take 2^100 steps.
    XBDataMap map;
    std::string bytes;
    for (int64_t i = 0; i < 100; ++i) {
        map.Map.push_back(XBDataMap::Byte);
        map.Map.push_back(XBDataMap::String);
        map.Pointer[2 * i + 1] = 2 * i;
        bytes += "\x01";
        bytes += static_cast<char>('a' + i % 26);
    }
    const auto data = Buffer(bytes);
    EXPECT_EQ(map.getValue(data, 199), Variant("v"));
    EXPECT_EQ(map.sizeOfItem(data, 199), 1);
}

// The presenter collects the message instead of showing it, and the buffer keeps its bytes.
TEST(XBDataMap, WritingIsNotSupported) {
    testing_support::ScriptedPresenter presenter;
    XBDataMap map;
    map.Map = {XBDataMap::Integer};
    const auto data = Buffer("abcd");
    map.setValue(data, 0, 5);
    EXPECT_EQ(presenter.Messages(),
              std::vector<std::string>{"Setting data through the MAP isn't supported yet!"});
    EXPECT_EQ(data->ToString(), "abcd");
}

class XBDataMapBlock : public BlockFileFixture {};

// The map block must have the map type code and id 100, which is getMapVersion(). Id 101 and the
// book type are refused and leave Map at its two items. A block with no data, or no block at all,
// throws.
TEST_F(XBDataMapBlock, IsReadFromAMapBlockOfVersion100) {
    const std::string mapData("\0\0\0\0\x03\x01", 6);
    WriteFile(Record(XBDataMap::getMapTypeCode(), 100, mapData) +
              Record(XBDataMap::getMapTypeCode(), 101, mapData) + Record(kBook, 100, mapData));
    const auto document = Load();
    XBDataMap map;
    map.init(document->blockByIndex(0));
    EXPECT_EQ(map.Map, (std::vector<int64_t>{3, 1}));
    EXPECT_THROW(map.init(document->blockByIndex(1)), platform::TypeMismatchException);
    EXPECT_THROW(map.init(document->blockByIndex(2)), platform::TypeMismatchException);
    EXPECT_EQ(map.Map.size(), 2u);

    const auto empty = document->freeBlockForSize(-1000);
    empty->setType(XBDataMap::getMapTypeCode());
    empty->setID(100);
    EXPECT_THROW(map.init(empty), platform::NilObjectException);
    EXPECT_THROW(map.init(std::shared_ptr<blockfile::XBBlock>()), platform::NilObjectException);
}
