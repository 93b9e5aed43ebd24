/*
 * Tests the little-endian byte reader and writer and the checked arithmetic and picture size
 * limits: a read past the end fails and then every later read fails, values written round-trip
 * exactly, and products or sums that overflow 64 bits give no value.
 */
#include <gtest/gtest.h>

#include "base/bytes.h"
#include "base/checked.h"

namespace gs {

TEST(ByteReader, ReadsLittleEndianAndLatchesFailureAtTheEnd) {
    const uint8_t data[] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07};
    ByteReader in(data);
    uint16_t a = 0;
    uint32_t b = 0;
    ASSERT_TRUE(in.u16(a));
    // Bytes 01 02 read low byte first give 0x0201.
    EXPECT_EQ(a, 0x0201);
    ASSERT_TRUE(in.u32(b));
    // The next four bytes, 03 to 06, give 0x06050403.
    EXPECT_EQ(b, 0x06050403u);
    EXPECT_FALSE(in.u16(a));  // one byte left
    EXPECT_TRUE(in.failed());
    uint8_t c = 0;
    // One byte is still there, but the earlier failure makes this read fail too.
    EXPECT_FALSE(in.u8(c));  // failure latches
    EXPECT_TRUE(in.take(1).empty());
}

TEST(ByteWriter, RoundTripsThroughTheReader) {
    ByteWriter out;
    out.u16(0xBEEF);
    out.i32(-5);
    out.f64(3.25);
    ByteReader in(out.data());
    uint16_t a;
    int32_t b;
    double c;
    ASSERT_TRUE(in.u16(a) && in.i32(b) && in.f64(c));
    EXPECT_EQ(a, 0xBEEF);
    EXPECT_EQ(b, -5);
    EXPECT_EQ(c, 3.25);
    EXPECT_EQ(in.remaining(), 0u);
}

TEST(Checked, RefusesOverflowAndOversizedPictures) {
    // 2^40 times 2^30 is 2^70, which does not fit in 64 bits.
    EXPECT_FALSE(checkedMul(uint64_t(1) << 40, uint64_t(1) << 30).has_value());
    EXPECT_EQ(checkedMul(3, 4).value(), 12u);
    EXPECT_FALSE(checkedAdd(~uint64_t(0), 1).has_value());
    // 32768 by 8192 is 2^15 times 2^13, exactly 2^28 pixels, still allowed.
    EXPECT_TRUE(pictureSizeAllowed(32768, 8192));
    // One column over 32768 is refused even at a height of 1.
    EXPECT_FALSE(pictureSizeAllowed(32769, 1));
    // 30000 by 30000 is 900 million pixels, above 2^28 = 268,435,456.
    EXPECT_FALSE(pictureSizeAllowed(30000, 30000));  // above 2^28 pixels
    EXPECT_FALSE(pictureSizeAllowed(0, 5));
}

}  // namespace gs
