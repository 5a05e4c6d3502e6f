#include <gtest/gtest.h>

#include "framework/demo/Buffer.h"

namespace {

using Vexa::Buffer;

TEST(BufferTest, BitsArePackedLowBitFirstAcrossByteBorders) {
    Buffer b;
    b.WriteNumBits(0b101, 3);
    b.WriteNumBits(0b111100, 6);  // straddles the first byte border
    b.WriteByte(0xA5);            // not aligned
    EXPECT_EQ(b.GetBitSize(), 17u);
    EXPECT_EQ(b.GetBytes(), (std::vector<uint8_t>{0xE5, 0x4B, 0x01}));
    EXPECT_EQ(b.ReadNumBits(3, false), 5);
    EXPECT_EQ(b.ReadNumBits(6, true), -4);  // 111100 sign-extended
    EXPECT_EQ(b.ReadByte(), 0xA5);
    EXPECT_TRUE(b.AtEnd());
}

TEST(BufferTest, SignedReadsExtendOnlyWhenTheTopBitIsSet) {
    struct Case {
        uint32_t written;
        int bits;
        int32_t expected;
    } cases[] = {{31, 6, 31}, {static_cast<uint32_t>(-31), 6, -31}, {static_cast<uint32_t>(-2), 8, -2},
                 {static_cast<uint32_t>(-1), 3, -1}, {3, 3, 3}, {0x80000000u, 32, INT32_MIN}};
    for (const Case& c : cases) {
        Buffer b;
        b.WriteNumBits(c.written, c.bits);
        EXPECT_EQ(b.ReadNumBits(c.bits, true), c.expected) << c.written << "/" << c.bits;
    }
}

TEST(BufferTest, LongsStringsAndBytesReadBackAsWritten) {
    Buffer b;
    b.WriteNumBits(1, 1);  // everything after is off the byte grid
    b.WriteLong(-123456789);
    b.WriteString("marker one");
    b.WriteBoolean(true);
    const uint8_t raw[] = {0, 255, 7};
    b.WriteBytes(raw, 3);
    b.ReadNumBits(1, false);
    EXPECT_EQ(b.ReadLong(), -123456789);
    EXPECT_EQ(b.ReadString(), "marker one");
    EXPECT_TRUE(b.ReadBoolean());
    EXPECT_EQ(b.ReadBytes(3), (std::vector<uint8_t>{0, 255, 7}));
}

TEST(BufferTest, HostileLengthsNeverReadPastTheData) {
    // A string length with a negative high byte is an empty string.
    Buffer negative(std::vector<uint8_t>{0x05, 0x80, 'a', 'b'});
    EXPECT_EQ(negative.ReadString(), "");
    // A length of 65535 (high byte 0xFF is negative too) and a plain long one past the end.
    Buffer huge(std::vector<uint8_t>{0xFF, 0xFF, 'a'});
    EXPECT_EQ(huge.ReadString(), "");
    Buffer past(std::vector<uint8_t>{0x10, 0x00, 'a', 'b'});
    EXPECT_EQ(past.ReadString(), "ab");
    EXPECT_TRUE(past.AtEnd());
    // Reading past the end gives the bits there were.
    Buffer shortRead(std::vector<uint8_t>{0x03});
    EXPECT_EQ(shortRead.ReadLong(), 3);
    EXPECT_EQ(shortRead.ReadBytes(1000000).size(), 0u);
}

} // namespace
