#include <gtest/gtest.h>

#include <set>

#include "gdi/blit.h"
#include "gdi/palettes.h"
#include "gdi/dib.h"
#include "icon/icon_convert.h"
#include "support/test_support.h"

namespace gs {

using test::bitmapFromText;
using test::textFromBitmap;

namespace {

struct Pair {
    BitmapPtr colour;
    BitmapPtr mask;
};

Pair blankPair(int width, int height, int bits) {
    return {CreateBlankDIBSection(width, height, bits), CreateMaskDIBSection(width, height)};
}

// Converts with stretch over the default white background.
Pair convert(const Bitmap& colour, const Bitmap& mask, int width, int height, int bits, bool stretch = true,
             ColorRef background = kDefaultBackground) {
    Pair out = blankPair(width, height, bits);
    EXPECT_TRUE(CopyImageWithMask(colour, mask, *out.colour, *out.mask, stretch, background));
    return out;
}

// A 24-bit picture of `n` distinct colours, all different in their upper seven bits.
BitmapPtr picture24(int width, int height, int n) {
    auto b = Bitmap::create(width, height, 24);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            int i = (y * width + x) % n;
            b->setRawPixel(x, y, uint32_t((i * 2) & 0xFE) | (uint32_t(((i / 128) * 36) & 0xFE) << 8) | 0x400000u);
        }
    return b;
}

std::set<uint32_t> coloursOf(const Bitmap& b) {
    std::set<uint32_t> out;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) out.insert(b.pixelBGRA(x, y) & 0xFFFFFF);
    return out;
}

const std::vector<std::pair<char, uint32_t>> kMaskLegend = {{'.', 0}, {'#', 1}};

}  // namespace

TEST(flattenPixel, OverTheBackgroundAndWithoutOne) {
    struct Case { uint32_t pixel; ColorRef background; uint32_t want; };
    for (auto c : {Case{0x801E140Au, kDefaultBackground, 0x8E8984u},  // (10, 20, 30) at 128 → (132, 137, 142)
                   Case{0x001E140Au, kDefaultBackground, 0u},          // alpha 0 → black
                   Case{0xFF1E140Au, kDefaultBackground, 0x1E140Au},   // opaque keeps its colour
                   Case{0x80000000u, RGB(0, 0, 255), 0x00007Fu},       // background blue in bits 16-23
                   Case{0x80646464u, kNoBackground, 0x646464u},        // alpha ≥ 128 keeps its lightness
                   Case{0x00646464u, kNoBackground, 0x969696u}})       // alpha 0: lightness × (2 − 127/255)
        EXPECT_EQ(flattenPixel(c.pixel, c.background), c.want) << std::hex << c.pixel;
    // Hue and saturation survive the lightening.
    uint32_t lighter = flattenPixel(0x20000080u, kNoBackground);
    EXPECT_EQ(lighter & 0xFFFF00u, 0u);
    EXPECT_EQ(lighter & 0xFF, 176u);
}

TEST(CopyImageWithMask, ThirtyTwoBitsToLowerDepthsFlattenAndTakeTheMaskFromAlpha) {
    auto src = bitmapFromText("ht\nho\n", 32, {{'h', 0x801E140A}, {'t', 0x00FFFFFF}, {'o', 0xFF0000FF}});
    auto mask = CreateMaskDIBSection(2, 2);
    auto to24 = convert(*src, *mask, 2, 2, 24);
    EXPECT_EQ(to24.colour->rawPixel(0, 0), 0x8E8984u);
    EXPECT_EQ(to24.colour->rawPixel(1, 0), 0u);
    EXPECT_EQ(to24.colour->rawPixel(1, 1), 0xFFu);
    EXPECT_EQ(textFromBitmap(*to24.mask, kMaskLegend), ".#\n..\n");
    for (int bits : {8, 4}) {
        auto low = convert(*src, *mask, 2, 2, bits);
        EXPECT_EQ(low.colour->pixelBGRA(0, 0), 0x8E8984u) << bits;  // the octree keeps the three colours
        EXPECT_EQ(low.colour->pixelBGRA(1, 0), 0u) << bits;
        EXPECT_EQ(textFromBitmap(*low.mask, kMaskLegend), ".#\n..\n") << bits;
    }
}

TEST(CopyImageWithMask, AlphaBetweenThirtyTwoAndTwentyFourBits) {
    // 32 → 32 at another size keeps alpha; the mask is set exactly where alpha is 0.
    auto src = bitmapFromText("ab\ncd\n", 32, {{'a', 0x00000000}, {'b', 0x01020304}, {'c', 0xFF102030}, {'d', 0x80405060}});
    auto mask = CreateMaskDIBSection(2, 2);
    auto big = convert(*src, *mask, 4, 4, 32);
    EXPECT_EQ(textFromBitmap(*big.colour, {{'a', 0x00000000}, {'b', 0x01020304}, {'c', 0xFF102030}, {'d', 0x80405060}}),
              "aabb\naabb\nccdd\nccdd\n");
    EXPECT_EQ(textFromBitmap(*big.mask, kMaskLegend), "##..\n##..\n....\n....\n");
    // 24 → 32: alpha 255 where the mask is clear, 0 where it is set.
    auto src24 = bitmapFromText("xy\n", 24, {{'x', 0x112233}, {'y', 0x445566}});
    auto mask24 = bitmapFromText(".#\n", 1, kMaskLegend);
    auto up = convert(*src24, *mask24, 2, 1, 32);
    EXPECT_EQ(up.colour->rawPixel(0, 0), 0xFF112233u);
    EXPECT_EQ(up.colour->rawPixel(1, 0), 0x00445566u);
    EXPECT_EQ(textFromBitmap(*up.mask, kMaskLegend), ".#\n");
}

TEST(CopyImageWithMask, OctreeTablesForEightAndFourBits) {
    auto mask = CreateMaskDIBSection(20, 15);
    // Ten colours come through exactly, and every pixel keeps its colour.
    auto ten = picture24(20, 15, 10);
    auto eight = convert(*ten, *mask, 20, 15, 8);
    EXPECT_EQ(coloursOf(*eight.colour), coloursOf(*ten));
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 20; ++x) ASSERT_EQ(eight.colour->pixelBGRA(x, y), ten->rawPixel(x, y));
    std::set<uint32_t> tableColours;
    for (int i = 0; i < 10; ++i) tableColours.insert(colorRefFromQuad(eight.colour->colorTable()[size_t(i)]));
    EXPECT_EQ(tableColours.size(), 10u);
    for (size_t i = 10; i < 256; ++i) EXPECT_EQ(eight.colour->colorTable()[i], RGBQuad{}) << i;  // unused: black

    // 300 colours: at most 236 table entries in use.
    auto many = picture24(20, 15, 300);
    auto reduced = convert(*many, *mask, 20, 15, 8);
    std::set<uint32_t> used;
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 20; ++x) used.insert(reduced.colour->rawPixel(x, y));
    EXPECT_LE(used.size(), 236u);
    EXPECT_LT(*used.rbegin(), 236u);

    // 24 → 4 bits: an octree table of at most 16 colours, not the system palette.
    auto four = convert(*ten, *mask, 20, 15, 4);
    EXPECT_EQ(coloursOf(*four.colour), coloursOf(*ten));
    // 8 → 4 goes through 24 bits and the octree as well.
    auto fromEight = convert(*eight.colour, *mask, 20, 15, 4);
    EXPECT_EQ(coloursOf(*fromEight.colour), coloursOf(*ten));
}

TEST(CopyImageWithMask, FixedTablesAndTablesThatAreKept) {
    // 1 → 4 bits: the first 16 entries of the default palette.
    auto one = bitmapFromText("01\n", 1, {{'0', 0}, {'1', 1}});
    one->colorTable() = DefaultColorTable(1);
    auto mask = CreateMaskDIBSection(2, 1);
    auto four = convert(*one, *mask, 2, 1, 4);
    auto d16 = defaultPalette16();
    EXPECT_EQ(four.colour->colorTable(), std::vector<RGBQuad>(d16.begin(), d16.end()));
    EXPECT_EQ(four.colour->pixelBGRA(0, 0), 0u);
    EXPECT_EQ(four.colour->pixelBGRA(1, 0), 0xFFFBF0u);  // those hold no white: cream is nearest
    // 8 → 8 at another size keeps the table and the indices.
    auto eight = bitmapFromText("ab\nba\n", 8, {{'a', 7}, {'b', 200}});
    for (size_t i = 0; i < 256; ++i) eight->colorTable()[i] = RGBQuad{uint8_t(i), uint8_t(255 - i), 9, 0};
    auto mask8 = CreateMaskDIBSection(2, 2);
    auto bigger = convert(*eight, *mask8, 4, 4, 8);
    EXPECT_EQ(bigger.colour->colorTable(), eight->colorTable());
    EXPECT_EQ(textFromBitmap(*bigger.colour, {{'a', 7}, {'b', 200}}), "aabb\naabb\nbbaa\nbbaa\n");
}

TEST(CopyImageWithMask, StretchRepeatsRowsAndColumnsLikeTheColourOnColourBlit) {
    // 16 × 16 → 48 × 48: every row and column three times, the mask too.
    auto src = Bitmap::create(16, 16, 24);
    auto mask = CreateMaskDIBSection(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            src->setRawPixel(x, y, uint32_t(x * 16 + y));
            mask->setRawPixel(x, y, (x + 2 * y) % 3 == 0);
        }
    auto big = convert(*src, *mask, 48, 48, 24);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
            ASSERT_EQ(big.colour->rawPixel(x, y), src->rawPixel(x / 3, y / 3)) << x << "," << y;
            ASSERT_EQ(big.mask->rawPixel(x, y), mask->rawPixel(x / 3, y / 3)) << x << "," << y;
        }
    // An uneven shrink picks the same pixels as the blit does.
    auto odd = Bitmap::create(7, 5, 32);
    auto oddMask = CreateMaskDIBSection(7, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) odd->setRawPixel(x, y, 0xFF000000u | uint32_t(x * 10 + y));
    auto small = convert(*odd, *oddMask, 3, 4, 32);
    auto viaBlit = Bitmap::create(3, 4, 32);
    StretchBlt(*viaBlit, 0, 0, 3, 4, *odd, 0, 0, 7, 5);
    EXPECT_EQ(small.colour->bitsSpan().size(), viaBlit->bitsSpan().size());
    EXPECT_TRUE(std::equal(small.colour->bitsSpan().begin(), small.colour->bitsSpan().end(), viaBlit->bitsSpan().begin()));
}

TEST(CopyImageWithMask, WithoutStretchCentresASmallerSourceAndCutsALargerOne) {
    auto src = bitmapFromText("ab\ncd\n", 24, {{'a', 1}, {'b', 2}, {'c', 3}, {'d', 4}});
    auto mask = CreateMaskDIBSection(2, 2);
    auto out = convert(*src, *mask, 4, 4, 24, false);
    EXPECT_EQ(textFromBitmap(*out.colour, {{'.', 0}, {'a', 1}, {'b', 2}, {'c', 3}, {'d', 4}}), "....\n.ab.\n.cd.\n....\n");
    EXPECT_EQ(textFromBitmap(*out.mask, kMaskLegend), "####\n#..#\n#..#\n####\n");
    auto cut = convert(*src, *mask, 1, 1, 24, false);
    EXPECT_EQ(cut.colour->rawPixel(0, 0), 1u);
    EXPECT_EQ(cut.mask->rawPixel(0, 0), 0u);
    // A mask that is not 1-bit is refused.
    auto notMask = Bitmap::create(2, 2, 8);
    auto target = blankPair(2, 2, 24);
    EXPECT_FALSE(CopyImageWithMask(*src, *notMask, *target.colour, *target.mask, true, kDefaultBackground));
}

TEST(IconImagePairs, AnUnchangedImageSavesBackTheSameBytes) {
    for (int bits : {1, 4, 8, 24, 32}) {
        IconImage image;
        image.width = 5;  // rows with padding at every depth but 32 bits
        image.height = 3;
        image.bitsPerPixel = uint32_t(bits);
        ASSERT_TRUE(MakeBlankIconImage(image));
        for (size_t i = image.xorOffset; i < image.data.size(); ++i) image.data[i] = uint8_t(i * 37 + 11);
        if (bits == 8) image.data[40 + 4 * 3] = 0x55;  // a table entry of its own
        const std::vector<uint8_t> before = image.data;
        auto colour = IconImageToColourBitmap(image);
        auto mask = IconImageToMaskBitmap(image);
        ASSERT_TRUE(colour && mask) << bits;
        ASSERT_TRUE(assembleIconImage(image, *colour, *mask)) << bits;
        // XOR bytes (alpha included), AND rows and the table come back unchanged, down to the
        // row padding.
        EXPECT_EQ(image.data, before) << bits;
        // The pair goes back into an image without conversion as well.
        IconImage again;
        ASSERT_TRUE(IconImageFromBitmaps(again, *colour, *mask));
        EXPECT_EQ(again.data, before) << bits;
        EXPECT_EQ(again.bitsPerPixel, uint32_t(bits));
    }
}

TEST(IconImagePairs, DibToIconImageConvertsToTheImagesOwnSizeAndDepth) {
    IconImage image;
    image.width = 4;
    image.height = 4;
    image.bitsPerPixel = 32;
    ASSERT_TRUE(MakeBlankIconImage(image));
    auto colour = bitmapFromText("ab\nba\n", 24, {{'a', 0x102030}, {'b', 0x405060}});
    auto dib = BitmapToPackedDIB(*colour, 0, 0);
    ASSERT_TRUE(dib);
    // Without a mask DIB the present mask rows (all transparent after MakeBlankIconImage) stay.
    ASSERT_TRUE(dibtoiconimage(image, *dib, {}, true));
    EXPECT_EQ(image.dataSize(), 40u + 64u + 16u);
    auto back = IconImageToColourBitmap(image);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->rawPixel(0, 0), 0xFF102030u);  // stretched, alpha 255 from a 24-bit source
    EXPECT_EQ(back->rawPixel(3, 3), 0xFF102030u);
    EXPECT_EQ(back->rawPixel(2, 0), 0xFF405060u);
    EXPECT_EQ(image.andBits()[0], 0xFF);
    EXPECT_EQ(BitmapInfoHeader::load(image.data.data()).biHeight, 8);
    EXPECT_FALSE(dibtoiconimage(image, {}, {}, true));
}

}  // namespace gs
