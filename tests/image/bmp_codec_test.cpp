#include <gtest/gtest.h>

#include "base/bytes.h"
#include "image/image_test_util.h"
#include "image/ximage.h"

namespace gs {

namespace {

// A BMP built field by field: optional file header, 40- or 12-byte header, palette, data.
struct BmpBuilder {
    int width = 4;
    int height = 4;
    int bits = 8;
    uint32_t compression = 0;
    bool fileHeader = true;
    bool core = false;
    std::vector<uint32_t> palette;       // 0x00RRGGBB
    std::vector<uint32_t> masks;         // bit fields after a 40-byte header
    std::vector<uint8_t> data;

    std::vector<uint8_t> build() const {
        ByteWriter info;
        if (core) {
            info.u32(12);
            info.u16(uint16_t(width));
            info.u16(uint16_t(height));
            info.u16(1);
            info.u16(uint16_t(bits));
        } else {
            info.u32(40);
            info.i32(width);
            info.i32(height);
            info.u16(1);
            info.u16(uint16_t(bits));
            info.u32(compression);
            info.u32(uint32_t(data.size()));
            info.i32(3780);  // 96 dpi
            info.i32(3780);
            info.u32(uint32_t(palette.size()));
            info.u32(0);
            for (uint32_t m : masks) info.u32(m);
        }
        for (uint32_t c : palette) {
            info.u8(uint8_t(c));
            info.u8(uint8_t(c >> 8));
            info.u8(uint8_t(c >> 16));
            if (!core) info.u8(0);
        }
        ByteWriter file;
        if (fileHeader) {
            file.u8('B');
            file.u8('M');
            file.u32(uint32_t(14 + info.data().size() + data.size()));
            file.u32(0);
            file.u32(uint32_t(14 + info.data().size()));
        }
        file.bytes(info.data());
        file.bytes(data);
        return file.data();
    }
};

CxImage decode(const std::vector<uint8_t>& bytes) { return CxImage(bytes.data(), bytes.size(), CXIMAGE_FORMAT_BMP); }

// Indices of an 8-bit or 4-bit image as text rows, top row first.
std::string indices(const CxImage& img) {
    std::string out;
    const ImageData& d = img.data();
    for (int y = d.height - 1; y >= 0; --y) {
        for (int x = 0; x < d.width; ++x) {
            int v = d.bpp == 8 ? d.row(y)[x] : (d.row(y)[x >> 1] >> ((x & 1) ? 0 : 4)) & 15;
            out += char(v < 10 ? '0' + v : 'a' + v - 10);
        }
        out += '\n';
    }
    return out;
}

}  // namespace

TEST(BmpCodec, HeaderlessCoreAndTopDown) {
    BmpBuilder b;
    b.width = 2;
    b.height = 2;
    b.palette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
    b.data = {1, 2, 0, 0, 3, 0, 0, 0};  // bottom row 1 2, top row 3 0
    for (bool fileHeader : {true, false}) {
        for (bool core : {false, true}) {
            if (core && !fileHeader) continue;  // a bare core DIB always has a full table
            b.fileHeader = fileHeader;
            b.core = core;
            auto img = decode(b.build());
            ASSERT_TRUE(img.IsValid()) << img.GetLastError();
            EXPECT_EQ(indices(img), "30\n12\n");
            EXPECT_EQ(img.data().palette[1], (RGBQuad{0, 0, 255, 0}));
        }
    }
    b.core = false;
    b.fileHeader = true;
    b.height = -2;
    auto top = decode(b.build());
    ASSERT_TRUE(top.IsValid());
    EXPECT_EQ(indices(top), "12\n30\n");
    EXPECT_EQ(top.GetXDPI(), 96);
}

TEST(BmpCodec, Rle8EscapesAndDroppedWrites) {
    BmpBuilder b;
    b.width = 4;
    b.height = 4;
    b.compression = 1;
    b.palette.assign(16, 0);
    b.data = {
        3, 5,               // bottom row: 5 5 5
        0, 0,               // end of line
        0, 3, 1, 2, 3, 0,   // literal 1 2 3, padded to even
        0, 2, 0, 1,         // delta one row up: (3, 2)
        9, 7,               // a run past the row's end: one 7, the rest dropped
        0, 0,
        2, 4, 0, 1,         // top row 4 4, end of bitmap
        6, 6,               // never read
    };
    auto img = decode(b.build());
    ASSERT_TRUE(img.IsValid()) << img.GetLastError();
    EXPECT_EQ(indices(img), "4400\n"
                            "0007\n"
                            "1230\n"
                            "5550\n");
}

TEST(BmpCodec, Rle4NibblesAndPadding) {
    BmpBuilder b;
    b.width = 5;
    b.height = 2;
    b.bits = 4;
    b.compression = 2;
    b.palette.assign(16, 0);
    b.data = {
        5, 0x12,            // 1 2 1 2 1
        0, 0,
        0, 3, 0xAB, 0xC0,   // literal a b c: two bytes, already even
        0, 2, 1, 0,         // delta one right on the same row
        4, 0xEF,            // e then dropped past the row's end
        0, 1,
    };
    auto img = decode(b.build());
    ASSERT_TRUE(img.IsValid()) << img.GetLastError();
    EXPECT_EQ(indices(img), "abc0e\n12121\n");
}

TEST(BmpCodec, SixteenAndThirtyTwoBitFields) {
    struct Case {
        int bits;
        uint32_t compression;
        std::vector<uint32_t> masks;
        std::vector<uint8_t> pixel;  // one pixel, padded to a row
    };
    const Case cases[] = {
        {16, 0, {}, {0x00, 0x7C, 0, 0}},                                        // 555 pure red
        {16, 3, {0xF800, 0x07E0, 0x001F}, {0xE0, 0x07, 0, 0}},                   // 565 pure green
        {32, 0, {}, {0x10, 0x20, 0x30, 0x99}},                                  // BGRX, fourth byte dropped
        {32, 3, {0x000000FF, 0x0000FF00, 0x00FF0000}, {0x30, 0x20, 0x10, 0x00}}  // RGBX masks
    };
    const RGBQuad expected[] = {{0, 0, 255, 0}, {0, 255, 0, 0}, {0x10, 0x20, 0x30, 0}, {0x10, 0x20, 0x30, 0}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        BmpBuilder b;
        b.width = b.height = 1;
        b.bits = cases[i].bits;
        b.compression = cases[i].compression;
        b.masks = cases[i].masks;
        b.data = cases[i].pixel;
        auto img = decode(b.build());
        ASSERT_TRUE(img.IsValid()) << i << img.GetLastError();
        EXPECT_EQ(img.GetBpp(), 24);
        const uint8_t* p = img.data().row(0);
        EXPECT_EQ((RGBQuad{p[0], p[1], p[2], 0}), expected[i]) << i;
    }
}

TEST(BmpCodec, ErrorsCarryTheirTexts) {
    struct Case {
        std::vector<uint8_t> bytes;
        const char* text;
    };
    BmpBuilder rle24;
    rle24.bits = 24;
    rle24.compression = 1;
    rle24.data.assign(48, 0);
    BmpBuilder bitfields8;
    bitfields8.compression = 3;
    bitfields8.palette.assign(2, 0);
    bitfields8.data.assign(16, 0);
    BmpBuilder wide;
    wide.width = 40000;
    wide.height = 1;
    wide.bits = 24;
    BmpBuilder lying;  // claims 10000 × 10000 at 24 bits with a few bytes of data
    lying.width = lying.height = 10000;
    lying.bits = 24;
    lying.data.assign(64, 0);
    BmpBuilder jpegInside;
    jpegInside.bits = 32;
    jpegInside.compression = 4;
    const Case cases[] = {
        {{'B', 'M', 0}, "Not a BMP"},
        {{'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0}, "Error reading BMP info"},
        {rle24.build(), "unknown compression"},
        {jpegInside.build(), "unknown compression"},
        {bitfields8.build(), "compression type not supported"},
        {wide.build(), "Can't allocate memory"},
        {lying.build(), "Can't allocate memory"},
    };
    for (const Case& c : cases) {
        CxImage img;
        img.data() = test::patternImage(3, 3, 8);
        EXPECT_FALSE(img.Decode(c.bytes.data(), c.bytes.size(), CXIMAGE_FORMAT_BMP));
        EXPECT_STREQ(img.GetLastError(), c.text);
        EXPECT_EQ(img.GetWidth(), 3);  // a failed decode leaves the picture
    }
}

TEST(BmpCodec, TruncatedRowsStayBlank) {
    BmpBuilder b;
    b.width = 4;
    b.height = 3;
    b.palette.assign(256, 0);
    b.data = {1, 1, 1, 1, 2, 2};  // the bottom row and half of the next
    auto img = decode(b.build());
    ASSERT_TRUE(img.IsValid());
    EXPECT_EQ(indices(img), "0000\n2200\n1111\n");
}

TEST(BmpCodec, EscapeCancels) {
    CxImage img;
    img.data() = test::patternImage(8, 8, 24);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(img.Encode(bytes, CXIMAGE_FORMAT_BMP));
    CxImage reader;
    reader.SetEscape(true);
    EXPECT_FALSE(reader.Decode(bytes.data(), bytes.size(), CXIMAGE_FORMAT_BMP));
    EXPECT_STREQ(reader.GetLastError(), "Cancelled");
}

TEST(BmpCodec, WrittenHeader) {
    CxImage img;
    img.data() = test::patternImage(5, 3, 4);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(img.Encode(bytes, CXIMAGE_FORMAT_BMP));
    ASSERT_EQ(bytes.size(), 14u + 40 + 64 + 4 * 3);
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    EXPECT_EQ(loadU32(bytes.data() + 2), bytes.size());
    EXPECT_EQ(loadU32(bytes.data() + 6), 0u);
    EXPECT_EQ(loadU32(bytes.data() + 10), 14u + 40 + 64);
    EXPECT_EQ(loadU32(bytes.data() + 14), 40u);
}

}  // namespace gs
