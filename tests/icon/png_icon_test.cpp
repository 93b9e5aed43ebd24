// Icons with PNG-compressed images: read as they are, written back byte for byte, and 256-pixel
// images compressed on save.
#include <gtest/gtest.h>

#include <cstdlib>

#include "base/bytes.h"
#include "gdi/dib.h"
#include "gdi/png_io.h"
#include "icon/icon_convert.h"
#include "icon/icon_resource.h"
#include "icon/png_block.h"
#include "support/test_support.h"

namespace gs {

using test::runCommand;
using test::shellQuote;
using test::havePillow;
using test::kConvert;
using test::kIcotool;
using test::kPython;

namespace {



// A 256 × 256 32-bit image with a pattern and a transparent band.
IconResource iconWith256() {
    IconResource icon;
    AddIconImage(icon, 16, 16, 32);
    AddIconImage(icon, 256, 256, 32);
    IconImage& img = icon.images[1];
    for (uint32_t y = 0; y < 256; ++y)
        for (uint32_t x = 0; x < 256; ++x) {
            uint8_t* p = img.xorBits() + y * img.xorStride() + 4 * x;
            bool clear = y < 20;  // the bottom 20 rows
            p[0] = uint8_t(x);
            p[1] = uint8_t(y);
            p[2] = uint8_t(x ^ y);
            p[3] = clear ? 0 : uint8_t(200);
            if (clear) p[0] = p[1] = p[2] = 0;
            uint8_t* m = img.andBits() + y * img.andStride() + x / 8;
            if (!clear) *m &= uint8_t(~(0x80 >> (x % 8)));
        }
    return icon;
}

}  // namespace

TEST(PngIcons, TwoHundredFiftySixImagesAreStoredAsPngAndReadBack) {
    test::TempDir dir;
    IconResource icon = iconWith256();
    std::string path = dir.file("big.ico");
    ASSERT_TRUE(WriteIconToICOFile(icon, path));
    auto bytes = test::readFile(path);
    const uint8_t* e1 = bytes.data() + 6;  // the PNG image goes first
    EXPECT_EQ(e1[0], 0);  // 256 is written as 0
    EXPECT_EQ(e1[1], 0);
    EXPECT_EQ(loadU16(e1 + 6), 32);
    EXPECT_TRUE(isPngBlock(std::span(bytes).subspan(loadU32(e1 + 12), loadU32(e1 + 8))));
    EXPECT_LT(loadU32(e1 + 8), 256u * 256u * 4u / 4);  // far smaller than the bitmap block
    auto back = ReadIconFromICOFile(path);
    ASSERT_TRUE(back);
    const IconImage& png = back->images[0];
    EXPECT_TRUE(png.png);
    EXPECT_EQ(png.width, 256u);
    EXPECT_EQ(png.height, 256u);
    EXPECT_EQ(png.bitsPerPixel, 32u);
    auto decoded = decodePngBlock(png.data);
    ASSERT_TRUE(decoded);
    // Same pixels, memory rows bottom-up in both.
    EXPECT_EQ(0, std::memcmp(decoded->bits(), icon.images[1].xorBits(), decoded->bitsSize()));
    // Written again unchanged: byte for byte.
    std::string again = dir.file("again.ico");
    ASSERT_TRUE(WriteIconToICOFile(*back, again));
    EXPECT_EQ(test::readFile(again), bytes);
}

// A 256 x 256 line drawing: a few colours, soft at the edges, on a transparent ground.
BitmapPtr flatDrawing() {
    auto b = Bitmap::create(256, 256, 32);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const int ring = std::abs((x - 128) * (x - 128) + (y - 128) * (y - 128) - 90 * 90) / 400;
            const uint32_t alpha = ring < 8 ? uint32_t(255 - ring * 30) : 0;
            const uint32_t colour = x < 128 ? 0x2050C0 : 0xE08020;
            b->setRawPixel(x, y, alpha ? alpha << 24 | colour : 0);
        }
    return b;
}

TEST(PngIcons, FewColouredImagesAreStoredUnfilteredAndEveryImageComesBackExactly) {
    BitmapPtr flat = flatDrawing();
    BitmapPtr busy = Bitmap::create(256, 256, 32);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            busy->setRawPixel(x, y, 0xFF000000u | uint32_t(x * 7 + y * 13) << 16 | uint32_t(x * y) << 8 | uint32_t(x ^ y));
    for (const Bitmap* b : {flat.get(), busy.get()}) {
        auto png = encodePngBlock(*b);
        ASSERT_TRUE(png);
        auto back = decodePngBlock(*png);
        ASSERT_TRUE(back);
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) ASSERT_EQ(back->rawPixel(x, y), b->rawPixel(x, y)) << x << "," << y;
    }
    // The drawing's block is smaller than with libpng's adaptive row filters.
    std::vector<uint8_t> rgba;
    std::vector<const uint8_t*> rows;
    rgba.reserve(256 * 256 * 4);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const uint32_t p = flat->rawPixel(x, y);
            for (int shift : {16, 8, 0, 24}) rgba.push_back(uint8_t(p >> shift));
        }
    for (int y = 0; y < 256; ++y) rows.push_back(rgba.data() + size_t(y) * 256 * 4);
    EXPECT_EQ(countColours(rgba, 4, 4096), 17u);  // two colours at eight opacities, and the ground
    PngWriteSpec spec;
    spec.width = spec.height = 256;
    spec.colourType = 6;
    spec.compressionLevel = 6;
    size_t adaptive = 0;
    ASSERT_TRUE(writePng(spec, rows, [&adaptive](std::span<const uint8_t> bytes) {
        adaptive += bytes.size();
        return true;
    }).ok);
    EXPECT_LT(encodePngBlock(*flat)->size(), adaptive);
}

TEST(PngIcons, LargeImagesOfAnySizeAreSavedPngCompressed) {
    // Real icons hold 192 x 192 and even 194 x 313 images: whatever was read can be saved again.
    test::TempDir dir;
    const std::string path = dir.file("large.ico");
    struct Size {
        uint32_t width, height, bits;
    };
    for (Size s : {Size{129, 129, 32}, Size{192, 192, 32}, Size{255, 255, 8}, Size{194, 313, 24},
                   Size{300, 300, 32}, Size{256, 16, 4}}) {
        IconResource icon;
        ASSERT_TRUE(AddIconImage(icon, 16, 16, 32));
        ASSERT_TRUE(AddIconImage(icon, s.width, s.height, s.bits));
        IconImage& big = icon.images[1];
        // Opaque except the top-left pixel; one known colour in the bottom-left corner.
        std::span<uint8_t> mask(big.andBits(), size_t(big.andStride()) * big.height);
        std::fill(mask.begin(), mask.end(), 0);
        SetMaskBit(mask, int(s.width), int(s.height), 0, 0, true);
        const uint32_t bpp = s.bits / 8;
        if (bpp >= 3) {
            big.xorBits()[0] = 10, big.xorBits()[1] = 20, big.xorBits()[2] = 30;
            if (bpp == 4) big.xorBits()[3] = 255;
        }
        std::string error;
        ASSERT_TRUE(WriteIconToICOFile(icon, path, &error)) << s.width << "x" << s.height << ": " << error;
        auto bytes = test::readFile(path);
        const uint8_t* entry = bytes.data() + 6;
        EXPECT_EQ(entry[0], s.width % 256);
        EXPECT_EQ(entry[1], s.height % 256);
        EXPECT_TRUE(isPngBlock(std::span(bytes).subspan(loadU32(entry + 12), loadU32(entry + 8))));
        auto back = ReadIconFromICOFile(path);
        ASSERT_TRUE(back);
        ASSERT_EQ(back->imageCount(), 2u);
        const IconImage& png = back->images[0];
        EXPECT_TRUE(png.png);
        EXPECT_EQ(png.width, s.width);
        EXPECT_EQ(png.height, s.height);
        auto colour = IconImageToColourBitmap(png);
        ASSERT_TRUE(colour);
        EXPECT_EQ(colour->rawPixel(0, 0) >> 24, 0u) << "the masked pixel is transparent";
        if (bpp >= 3) {
            EXPECT_EQ(colour->rawPixel(0, int(s.height) - 1), 0xFF1E140Au);
        }
        EXPECT_EQ(back->images[1].width, 16u);
    }
}

// The bytes of an icon as another program lays it out: a 16 x 16 bitmap image, then a PNG image.
std::vector<uint8_t> iconWithPngLast() {
    IconResource icon = iconWith256();
    auto png = encodePngBlock(*IconImageToColourBitmap(icon.images[1]));
    const IconImage& small = icon.images[0];
    ByteWriter out;
    out.u16(0);
    out.u16(1);
    out.u16(2);
    const uint32_t first = 6 + 32;
    for (int i = 0; i < 2; ++i) {
        const uint32_t size = i == 0 ? small.dataSize() : uint32_t(png->size());
        out.u8(i == 0 ? 16 : 0);
        out.u8(i == 0 ? 16 : 0);
        out.u8(0);
        out.u8(0);
        out.u16(1);
        out.u16(32);
        out.u32(size);
        out.u32(i == 0 ? first : first + small.dataSize());
    }
    out.bytes(small.data.data(), small.data.size());
    out.bytes(png->data(), png->size());
    return out.data();
}

TEST(PngIcons, PngImagesGoFirstUnlessTheIconIsOnlySavedAgain) {
    test::TempDir dir;
    const std::string path = dir.file("theirs.ico");
    const auto theirs = iconWithPngLast();
    test::writeFile(path, theirs);
    auto icon = ReadIconFromICOFile(path);
    ASSERT_TRUE(icon);
    ASSERT_TRUE(icon->images[1].png);
    // Saved again unchanged: the same bytes, the PNG image still last.
    ASSERT_TRUE(WriteIconToICOFile(*icon, dir.file("same.ico")));
    EXPECT_EQ(test::readFile(dir.file("same.ico")), theirs);
    // Once an image changed, the PNG image is written first; the others keep their order.
    ASSERT_TRUE(AddIconImage(*icon, 32, 32, 8));
    EXPECT_EQ(iconFileOrder(*icon), (std::vector<size_t>{1, 0, 2}));
    ASSERT_TRUE(WriteIconToICOFile(*icon, dir.file("edited.ico")));
    auto back = ReadIconFromICOFile(dir.file("edited.ico"));
    ASSERT_TRUE(back);
    ASSERT_EQ(back->imageCount(), 3u);
    EXPECT_EQ(back->images[0].data, icon->images[1].data);
    EXPECT_EQ(back->images[1].width, 16u);
    EXPECT_EQ(back->images[2].width, 32u);
}

TEST(PngIcons, ReadersAgreeWithOurPngEntry) {
    if (!test::haveTool(kIcotool) || !havePillow()) GTEST_SKIP() << "icotool or Pillow missing";
    test::TempDir dir;
    IconResource icon = iconWith256();
    std::string path = dir.file("big.ico");
    ASSERT_TRUE(WriteIconToICOFile(icon, path));
    auto listed = runCommand(std::string(kIcotool) + " -l " + shellQuote(path));
    EXPECT_NE(listed.out.find("--width=256 --height=256 --bit-depth=32"), std::string::npos) << listed.out;
    std::string script =
        "import sys\n"
        "from PIL import Image\n"
        "im = Image.open(sys.argv[1]); im.size = (256, 256); im.load()\n"
        "im = im.convert('RGBA')\n"
        "print(im.size[0], im.size[1], im.getpixel((3, 255 - 30)), im.getpixel((9, 255 - 5)))\n";
    test::writeFile(dir.file("r.py"), std::vector<uint8_t>(script.begin(), script.end()));
    auto r = runCommand(std::string(kPython) + " " + shellQuote(dir.file("r.py")) + " " + shellQuote(path));
    ASSERT_EQ(r.status, 0) << r.err;
    // Pixel (3, memory row 30): b=3, g=30, r=3^30=29, alpha 200; (9, memory row 5) is transparent.
    EXPECT_EQ(r.out, "256 256 (29, 30, 3, 200) (0, 0, 0, 0)\n");
}

TEST(PngIcons, ImageMagickPngEntriesAreReadAndRoundTripByteForByte) {
    if (!test::haveTool(kConvert)) GTEST_SKIP() << "ImageMagick missing";
    test::TempDir dir;
    std::string path = dir.file("im.ico");
    auto made = runCommand(std::string(kConvert) +
                           " -size 300x300 radial-gradient:yellow-none -define icon:auto-resize=256,48,16 " +
                           shellQuote(path));
    ASSERT_EQ(made.status, 0) << made.err;
    auto icon = ReadIconFromICOFile(path);
    ASSERT_TRUE(icon);
    ASSERT_EQ(icon->imageCount(), 3u);
    EXPECT_TRUE(icon->images[0].png);
    EXPECT_EQ(icon->images[0].width, 256u);
    auto decoded = decodePngBlock(icon->images[0].data);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width(), 256);
    auto info = runCommand(shellQuote(test::glyphsmithPath()) + " info " + shellQuote(path));
    EXPECT_NE(info.out.find("0 256x256 32bpp"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find(" png\n"), std::string::npos) << info.out;
    std::string again = dir.file("again.ico");
    ASSERT_TRUE(WriteIconToICOFile(*icon, again));
    auto copy = ReadIconFromICOFile(again);
    ASSERT_TRUE(copy);
    for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(copy->images[i].data, icon->images[i].data) << i;
}

TEST(PngIcons, PngImagesBecomeEditablePairsAndGoBackAsPng) {
    test::TempDir dir;
    std::string path = dir.file("big.ico");
    ASSERT_TRUE(WriteIconToICOFile(iconWith256(), path));
    auto icon = ReadIconFromICOFile(path);
    ASSERT_TRUE(icon);
    IconImage& png = icon->images[0];
    auto colour = IconImageToColourBitmap(png);
    auto mask = IconImageToMaskBitmap(png);
    ASSERT_TRUE(colour && mask);
    EXPECT_EQ(colour->bitCount(), 32);
    EXPECT_EQ(GetMaskBit(*mask, 5, 255), 1);  // bottom rows transparent
    EXPECT_EQ(GetMaskBit(*mask, 5, 0), 0);
    // Touch a pixel and assemble: the image is a bitmap block now and goes to the file as PNG.
    colour->setRawPixel(0, 0, 0xFF010203);
    ASSERT_TRUE(assembleIconImage(png, *colour, *mask));
    EXPECT_FALSE(png.png);
    ASSERT_TRUE(WriteIconToICOFile(*icon, path));
    auto back = ReadIconFromICOFile(path);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->images[0].png);
    EXPECT_EQ(IconImageToColourBitmap(back->images[0])->rawPixel(0, 0), 0xFF010203u);
}

TEST(PngIcons, MalformedPngBlocksFailCleanly) {
    std::vector<uint8_t> block = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                  0, 0, 1, 0, 0, 0, 1, 0, 8, 6, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_TRUE(readPngHeader(block));
    std::string error;
    EXPECT_FALSE(decodePngBlock(block, &error));  // no image data
    EXPECT_FALSE(error.empty());
    block[24] = 7;  // bit depth 7
    EXPECT_FALSE(readPngHeader(block));
}

}  // namespace gs

#include "icon/make_formats.h"

namespace gs {

TEST(PngIcons, TheTwoHundredFiftySixFormatJoinsTheMakeFormatsAndTheOptionFile) {
    EXPECT_EQ(allMakeFormats().back(), (MakeFormat{256, 256, 32, ""}));
    auto listed = parseFormatList("256-32,16-4");
    ASSERT_TRUE(listed);
    ASSERT_EQ(listed->size(), 2u);
    EXPECT_EQ((*listed)[1].width, 256);  // after every classic format
    EXPECT_EQ(parseFormatList("all")->size(), 16u);
    // The flag is appended: an old 68-byte file means what it meant, the new form keeps 256.
    IconOptionFlags flags;
    flags.formats[16] = true;
    flags.formats[0] = true;
    auto bytes = serializeIconOptionData(flags);
    ASSERT_EQ(bytes.size(), 72u);
    EXPECT_EQ(loadU32(bytes.data() + 68), 1u);
    EXPECT_EQ(loadU32(bytes.data() + 36), 1u);  // 32 x 32 - 256 keeps its place
    auto back = parseIconOptionData(bytes);
    EXPECT_TRUE(back.formats[16]);
    auto classic = parseIconOptionData(std::span(bytes).first(68));
    EXPECT_FALSE(classic.formats[16]);
    EXPECT_TRUE(classic.formats[0]);
}

}  // namespace gs
