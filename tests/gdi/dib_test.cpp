#include <gtest/gtest.h>

#include "gdi/dib.h"
#include "gdi/palettes.h"
#include "support/test_support.h"

namespace gs {

namespace {
BitmapInfoHeader header(int width, int height, int bits, uint32_t clrUsed = 0) {
    BitmapInfoHeader h;
    h.biWidth = width;
    h.biHeight = height;
    h.biBitCount = uint16_t(bits);
    h.biClrUsed = clrUsed;
    return h;
}
}  // namespace

TEST(DibArithmetic, RowLengthsColourCountsAndPaletteSizes) {
    struct Case { int width, bits; uint32_t bytes; };
    for (auto c : {Case{1, 1, 4}, Case{1, 4, 4}, Case{1, 8, 4}, Case{1, 24, 4}, Case{48, 24, 144}, Case{20, 1, 4},
                   Case{33, 1, 8}, Case{3, 32, 12}})
        EXPECT_EQ(BytesPerLine(header(c.width, 1, c.bits)), c.bytes) << c.width << "@" << c.bits;
    EXPECT_EQ(DIBNumColors(header(1, 1, 8)), 256u);
    EXPECT_EQ(DIBNumColors(header(1, 1, 8, 17)), 17u);
    EXPECT_EQ(DIBNumColors(header(1, 1, 24)), 0u);
    DibHeaderView core;
    core.size = 12;
    core.bitCount = 8;
    core.planes = 1;
    EXPECT_EQ(PaletteSize(core), 768u);
    EXPECT_EQ(FindDIBBits(core), 12u + 768u);
}

TEST(DibSections, CreationGivesZeroRowsAndTheMaskTable) {
    auto mask = CreateMaskDIBSection(20, 3);
    ASSERT_TRUE(mask);
    EXPECT_EQ(mask->bitCount(), 1);
    EXPECT_EQ(mask->colorTable()[1], (RGBQuad{255, 255, 255, 0}));
    EXPECT_EQ(mask->bitsSize(), 12u);
    auto b = Create32BitDIBSection(2, 2);
    EXPECT_EQ(b->rawPixel(1, 1), 0u);
    EXPECT_FALSE(CreateBlankDIBSection(0, 5, 24));
    EXPECT_FALSE(CreateBlankDIBSection(5, 5, 7));
    EXPECT_FALSE(CreateBlankDIBSection(40000, 5, 24));
}

TEST(DibSections, PackedRoundTripKeepsTableRowsAndHeaderFields) {
    auto b = CreateBlankDIBSection(3, 2, 8);
    b->colorTable()[5] = RGBQuad{1, 2, 3, 0};
    b->setRawPixel(2, 0, 5);
    auto packed = BitmapToPackedDIB(*b, 0, 0);
    ASSERT_TRUE(packed);
    auto back = PackedDIBToDIBSection(*packed);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->colorTable()[5], (RGBQuad{1, 2, 3, 0}));
    EXPECT_EQ(back->rawPixel(2, 0), 5u);
    // A block shorter than its header claims is refused, not over-read.
    packed->resize(packed->size() - 1);
    EXPECT_FALSE(PackedDIBToDIBSection(*packed));
    EXPECT_FALSE(PackedDIBToDIBSection(std::vector<uint8_t>(10, 0)));
    // A copy carries the full 256-entry table.
    auto copy = CopyDIBSection(*b);
    EXPECT_EQ(copy->header().biClrUsed, 256u);
    // biClrUsed is honoured: a 17-entry table, then the rows.
    std::vector<uint8_t> short17(packed->begin(), packed->begin() + 40);
    short17[32] = 17;  // biClrUsed
    short17.insert(short17.end(), packed->begin() + 40, packed->begin() + 40 + 17 * 4);
    short17.insert(short17.end(), packed->end() - 7, packed->end());  // both rows (the last byte was cut)
    short17.push_back(0);
    auto from17 = PackedDIBToDIBSection(short17);
    ASSERT_TRUE(from17);
    EXPECT_EQ(from17->rawPixel(2, 0), 5u);
    EXPECT_EQ(from17->colorTable()[5], (RGBQuad{1, 2, 3, 0}));
}

TEST(ConvertDIBFormat, StretchesCropsAndChoosesTheTable) {
    // 48 × 48 picture whose top-left 16 × 16 is red and the rest blue.
    auto pic = CreateBlankDIBSection(48, 48, 24);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) pic->setRawPixel(x, y, (x < 16 && y < 16) ? 0xFF0000u : 0x0000FFu);
    auto packed = *BitmapToPackedDIB(*pic, 0, 0);
    auto cropped = ConvertDIBFormat(packed, 16, 16, 8, false);
    ASSERT_TRUE(cropped);
    auto c = PackedDIBToDIBSection(*cropped);
    ASSERT_TRUE(c);
    const auto& ht = halftonePalette256();
    EXPECT_TRUE(std::equal(ht.begin(), ht.end(), c->colorTable().begin()));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) ASSERT_EQ(c->pixelBGRA(x, y), 0xFF0000u);
    auto stretched = PackedDIBToDIBSection(*ConvertDIBFormat(packed, 16, 16, 8, true));
    EXPECT_EQ(stretched->pixelBGRA(0, 0), 0xFF0000u);
    EXPECT_EQ(stretched->pixelBGRA(15, 15), 0x0000FFu);
    // 24 → 32 gives alpha 255 everywhere; 32 → 32 keeps alpha.
    auto a = PackedDIBToDIBSection(*ConvertDIBFormat(packed, 48, 48, 32, false));
    EXPECT_EQ(a->rawPixel(30, 30) >> 24, 255u);
    auto p32 = Create32BitDIBSection(2, 1);
    p32->setRawPixel(0, 0, 0x40102030);
    auto k = PackedDIBToDIBSection(*ConvertDIBFormat(*BitmapToPackedDIB(*p32, 0, 0), 2, 1, 32, true));
    EXPECT_EQ(k->rawPixel(0, 0), 0x40102030u);
    // 8 → 8 keeps the source's own table.
    auto p8 = CreateBlankDIBSection(4, 4, 8);
    for (int i = 0; i < 256; ++i) p8->colorTable()[size_t(i)] = RGBQuad{uint8_t(i), 7, 9, 0};
    auto k8 = PackedDIBToDIBSection(*ConvertDIBFormat(*BitmapToPackedDIB(*p8, 0, 0), 8, 8, 8, true));
    EXPECT_EQ(k8->colorTable(), p8->colorTable());
}

TEST(MaskBits, AddressRowsFromTheTopAndReportOutsideAsTransparent) {
    auto mask = CreateMaskDIBSection(10, 3);
    SetMaskBit(*mask, 9, 0, true);
    EXPECT_EQ(GetMaskBit(*mask, 9, 0), 1);
    EXPECT_EQ(mask->rawPixel(9, 0), 1u);            // top row
    EXPECT_EQ(mask->bits()[2 * 4 + 1], 0x40);       // stored as the last row in memory
    EXPECT_EQ(GetMaskBit(*mask, 10, 0), 1);         // x = width
    EXPECT_EQ(GetMaskBit(*mask, 0, 3), 1);          // y = height
    EXPECT_EQ(GetMaskBit(*mask, 0, 0), 0);
}

TEST(PixelAccessors, ReadAndWriteEveryDepthInPlace) {
    for (int bits : {1, 2, 4, 8, 16, 24, 32}) {
        auto b = CreateBlankDIBSection(9, 2, bits);
        uint32_t v = bits == 32 ? 0x11223344u : (bits >= 24 ? 0x112233u : ((1u << bits) - 1));
        EXPECT_EQ(SetPixelValue(7, 1, v, *b), 1);
        EXPECT_EQ(GetPixelValue(7, 1, *b), int64_t(v)) << bits;
        EXPECT_EQ(GetPixelValue(6, 1, *b), 0) << bits;  // the neighbour is untouched
        EXPECT_EQ(GetPixelValue(9, 0, *b), -1);
        EXPECT_EQ(SetPixelValue(0, 2, v, *b), 0);
    }
    auto b24 = CreateBlankDIBSection(2, 2, 24);
    EXPECT_EQ(SetPixelRGB(1, 0, *b24, 0xABCDEF), 1);
    EXPECT_EQ(GetPixelRGB(1, 0, *b24), 0xABCDEFu);
    auto b8 = CreateBlankDIBSection(2, 2, 8);
    EXPECT_EQ(SetPixelRGB(1, 0, *b8, 1), 0);
    EXPECT_EQ(GetPixelRGB(1, 0, *b8), 0u);
}

TEST(Palettes, FromADibTableOrTheFixedTrueColourPalette) {
    auto b = CreateBlankDIBSection(1, 1, 4);
    b->colorTable()[3] = RGBQuad{10, 20, 30, 0};
    auto pal = CreatePaletteFromDIB(*BitmapToPackedDIB(*b, 0, 0));
    ASSERT_TRUE(pal);
    EXPECT_EQ(pal->size(), 16u);
    EXPECT_EQ((*pal)[3], (PaletteEntry{30, 20, 10, 0}));
    auto t = CreatePaletteFromDIB(*BitmapToPackedDIB(*CreateBlankDIBSection(1, 1, 24), 0, 0));
    ASSERT_TRUE(t);
    EXPECT_EQ((*t)[73], (PaletteEntry{32, 32, 64, 0}));
    EXPECT_FALSE(CreatePaletteFromDIB(*BitmapToPackedDIB(*CreateBlankDIBSection(1, 1, 32), 0, 0)));
}

}  // namespace gs
