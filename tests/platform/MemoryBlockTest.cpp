/*
 * Checks the byte buffer: a new block is zero-filled, resizing keeps the leading bytes and
 * zero-fills any growth, Filled keeps only the byte count its writer returns, numeric accessors
 * follow the LittleEndian flag, and out-of-range access raises OutOfBoundsException while a
 * negative size raises NilObjectException.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/values/MemoryBlock.h"
#include "platform/values/RuntimeException.h"

using platform::MemoryBlock;

TEST(MemoryBlock, StartsZeroFilledAndKeepsLeadingBytesOnResize) {
    MemoryBlock block(4);
    EXPECT_EQ(block.ToString(), std::string(4, '\0'));
    block.SetStringValue(0, "abcd");
    // Growing from 4 to 6 keeps "abcd" and adds two zero bytes; shrinking to 2 afterwards keeps
    // only "ab".
    block.Resize(6);
    EXPECT_EQ(block.ToString(), std::string("abcd\0\0", 6));
    block.Resize(2);
    EXPECT_EQ(block.ToString(), "ab");
}

TEST(MemoryBlock, AFilledBufferHoldsWhatWasWrittenIntoIt) {
    const auto whole = MemoryBlock::Filled(4, [](uint8_t* bytes) {
        std::memcpy(bytes, "abcd", 4);
        return 4;
    });
    EXPECT_EQ(whole->ToString(), "abcd");
    const auto shorter = MemoryBlock::Filled(8, [](uint8_t* bytes) {
        bytes[0] = 'x';
        return 1;
    });
    EXPECT_EQ(shorter->ToString(), "x") << "only what was written";
    shorter->Resize(3);
    EXPECT_EQ(shorter->ToString(), std::string("x\0\0", 3)) << "growing zero-fills";
    // A negative written count leaves an empty block rather than raising.
    EXPECT_EQ(MemoryBlock::Filled(2, [](uint8_t*) { return -5; })->Size(), 0);
    EXPECT_THROW(MemoryBlock::Filled(-1, [](uint8_t*) { return 0; }), platform::NilObjectException);
}

TEST(MemoryBlock, NumbersFollowTheByteOrderFlag) {
    MemoryBlock block(8);
    // The flag starts little-endian, so 0x01020304 is stored lowest byte first.
    block.SetInt32Value(0, 0x01020304);
    EXPECT_EQ(block.StringValue(0, 4), std::string("\x04\x03\x02\x01", 4));
    block.LittleEndian = false;
    // Read big-endian, the same four bytes 04 03 02 01 give 0x04030201.
    EXPECT_EQ(block.Int32Value(0), 0x04030201);
    block.SetInt16Value(4, -2);
    EXPECT_EQ(block.StringValue(4, 2), std::string("\xFF\xFE", 2));
    block.LittleEndian = true;
    block.SetDoubleValue(0, 86400.5);
    EXPECT_EQ(block.DoubleValue(0), 86400.5);
}

TEST(MemoryBlock, AccessOutsideTheBufferRaises) {
    MemoryBlock block(4);
    // Four bytes from offset 1 would end at 5, past the 4-byte block; reading zero bytes at offset
    // 4 is allowed.
    EXPECT_THROW(block.Int32Value(1), platform::OutOfBoundsException);
    EXPECT_THROW(block.SetUInt8Value(4, 1), platform::OutOfBoundsException);
    EXPECT_THROW(block.StringValue(-1, 1), platform::OutOfBoundsException);
    EXPECT_THROW(block.SetStringValue(2, "abc"), platform::OutOfBoundsException);
    EXPECT_NO_THROW(block.StringValue(4, 0));
    EXPECT_THROW(MemoryBlock(-1), platform::NilObjectException);
}

TEST(MemoryBlock, CStringStopsAtTheFirstNulOrTheEnd) {
    MemoryBlock block(5);
    block.SetStringValue(0, "ab");
    EXPECT_EQ(block.CString(0), "ab");
    block.SetStringValue(0, "abcde");
    EXPECT_EQ(block.CString(1), "bcde");
}
