#include <gtest/gtest.h>

#include <filesystem>

#include "gdi/dib.h"
#include "support/test_support.h"
#include "wizard/icon_to_image.h"
#include "wizard_test_support.h"

namespace gs {


namespace {

// An icon image of the given depth whose pixels and mask come from the callbacks.
IconImage makeImage(int w, int h, int bits, const std::function<uint32_t(int, int)>& pixel,
                    const std::function<bool(int, int)>& transparent) {
    IconImage img;
    img.width = uint32_t(w);
    img.height = uint32_t(h);
    img.bitsPerPixel = uint32_t(bits);
    EXPECT_TRUE(MakeBlankIconImage(img));
    for (int y = 0; y < h; ++y) {
        uint8_t* row = img.xorBits() + size_t(h - 1 - y) * img.xorStride();
        for (int x = 0; x < w; ++x) {
            const uint32_t v = pixel(x, y);
            for (int c = 0; c < bits / 8; ++c) row[x * (bits / 8) + c] = uint8_t(v >> (8 * c));
        }
    }
    std::span<uint8_t> mask(img.andBits(), size_t(img.andStride()) * img.height);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) SetMaskBit(mask, w, h, x, y, transparent(x, y));
    return img;
}

std::string writeIcon(const std::string& path, std::vector<IconImage> images) {
    IconResource icon;
    icon.images = std::move(images);
    EXPECT_TRUE(WriteIconToICOFile(icon, path));
    return path;
}

}  // namespace

TEST(DIBSectionToPackedDIB, HeaderTableAndRows) {
    struct Case {
        int bits;
        uint32_t clrUsed;
        uint32_t entries;
    };
    for (Case c : {Case{1, 0, 2}, Case{4, 0, 16}, Case{8, 0, 256}, Case{8, 17, 17}, Case{24, 0, 0}, Case{32, 0, 0}}) {
        auto b = Bitmap::create(5, 3, c.bits);
        b->header().biClrUsed = c.clrUsed;
        b->header().biXPelsPerMeter = 1234;
        for (size_t i = 0; i < b->bitsSize(); ++i) b->bits()[i] = uint8_t(i * 7 + 1);
        for (int i = 0; i < b->colorTableSize(); ++i) b->colorTable()[i] = {uint8_t(i), 2, 3, 0};
        uint32_t size = 0;
        auto dib = DIBSectionToPackedDIB(*b, &size);
        ASSERT_EQ(size, dib.size());
        ASSERT_EQ(dib.size(), 40 + c.entries * 4 + b->bitsSize()) << c.bits;
        auto h = BitmapInfoHeader::load(dib.data());
        EXPECT_EQ(h.biSize, 40u);
        EXPECT_EQ(h.biWidth, 5);
        EXPECT_EQ(h.biHeight, 3);
        EXPECT_EQ(h.biPlanes, 1);
        EXPECT_EQ(h.biBitCount, c.bits);
        EXPECT_EQ(h.biXPelsPerMeter, 0);
        EXPECT_EQ(h.biSizeImage, 0u);
        // A shorter table than the depth allows is announced, so readers find the rows.
        EXPECT_EQ(h.biClrUsed, c.clrUsed);
        if (c.entries > 1) {
            EXPECT_EQ(dib[40 + 4], 1);
        }
        EXPECT_TRUE(std::equal(b->bits(), b->bits() + b->bitsSize(), dib.begin() + 40 + c.entries * 4));
        auto back = PackedDIBToDIBSection(dib);
        ASSERT_TRUE(back) << c.bits;
        EXPECT_EQ(back->bitsSize(), b->bitsSize());
    }
}

TEST(IconToImage, NoFormatCheckedReadsAndCountsEveryIcon) {
    test::TempDir dir;
    auto img = makeImage(4, 4, 24, [](int, int) { return 0x123456u; }, [](int, int) { return false; });
    const std::string a = writeIcon(dir.file("a.ico"), {img, img});
    const std::string b = writeIcon(dir.file("b.ico"), {img});
    test::writeFile(dir.file("bad.ico"), {0, 0, 1, 0, 9});
    std::vector<std::string> notices;
    BatchHooks hooks;
    hooks.notice = [&](const std::string& t) { notices.push_back(t); };
    WizardImageOptions none;
    none.everyImage = 1;
    auto counters = ConvertIconsToImages({a, dir.file("bad.ico"), b, dir.file("missing.ico")}, none, dir.path(), hooks);
    EXPECT_EQ(counters.sourceFiles, 4);
    EXPECT_EQ(counters.processed, 2);
    EXPECT_EQ(counters.saved, 0);
    EXPECT_EQ(counters.failed, 2);
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0].rfind("Cannot read icon " + dir.file("bad.ico"), 0), 0u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 3);
}

TEST(IconToImage, FlattensOntoTheBackground) {
    // 32 bits: blended by alpha over red.
    auto img32 = makeImage(
        2, 1, 32, [](int x, int) { return x == 0 ? 0x80102030u : 0x00FFFFFFu; }, [](int x, int) { return x == 1; });
    auto p = flattenIconImage(img32, RGB(255, 0, 0));
    ASSERT_TRUE(p);
    ASSERT_EQ(p->bitCount(), 24);
    // (source × 128 + background × 127) / 255 per channel, blue, green, red.
    EXPECT_EQ(p->rawPixel(0, 0), uint32_t((0x30 * 128) / 255) | uint32_t((0x20 * 128) / 255) << 8 |
                                     uint32_t((0x10 * 128 + 255 * 127) / 255) << 16);
    EXPECT_EQ(p->rawPixel(1, 0), 0xFF0000u);

    // Lower depths: the mask keeps the background, other pixels take their colour.
    auto img24 = makeImage(
        2, 2, 24, [](int x, int y) { return x == y ? 0u : 0x00AA00u; }, [](int x, int y) { return x == y; });
    auto q = flattenIconImage(img24, RGB(1, 2, 3));
    ASSERT_TRUE(q);
    EXPECT_EQ(q->rawPixel(0, 0), 0x010203u);
    EXPECT_EQ(q->rawPixel(1, 1), 0x010203u);
    EXPECT_EQ(q->rawPixel(1, 0), 0x00AA00u);
}

TEST(IconToImage, NamesFormatsOrderAndGifReduction) {
    auto img = makeImage(
        3, 3, 24, [](int x, int y) { return uint32_t(x * 80) | uint32_t(y * 80) << 8; }, [](int, int) { return false; });
    WizardImageOptions o;
    o.png = o.bmp = o.gif = o.tif = 1;
    ExportSettings s = exportSettingsFrom(o, "/out");
    auto single = prepareIconImageExport(img, "base", -1, s);
    ASSERT_EQ(single.size(), 4u);
    EXPECT_EQ(single[0].path, "/out/base.bmp");
    EXPECT_EQ(single[1].path, "/out/base.gif");
    EXPECT_EQ(single[2].path, "/out/base.png");
    EXPECT_EQ(single[3].path, "/out/base.tif");
    EXPECT_EQ(single[0].bitmap->bitCount(), 24);
    ASSERT_TRUE(single[1].bitmap);
    EXPECT_EQ(single[1].bitmap->bitCount(), 8);
    EXPECT_EQ(single[1].bitmap->pixelBGRA(2, 1) & 0xFFFFFF, 0x0050A0u);
    auto indexed = prepareIconImageExport(img, "base", 2, s);
    EXPECT_EQ(indexed[2].path, "/out/base-2.png");
}

TEST(IconToImage, EveryImageWritesIndexedNamesAndTheLaterIconWins) {
    test::TempDir dir;
    std::filesystem::create_directories(dir.file("x"));
    std::filesystem::create_directories(dir.file("out"));
    auto solid = [](uint32_t c, int size) {
        return makeImage(size, size, 24, [c](int, int) { return c; }, [](int, int) { return false; });
    };
    const std::string three =
        writeIcon(dir.file("base.ico"), {solid(0xFF0000, 16), solid(0x00FF00, 32), solid(0x0000FF, 48)});
    const std::string again = writeIcon(dir.file("x/base.ico"), {solid(0x0000FF, 8)});
    WizardImageOptions o;
    o.png = 1;
    o.everyImage = 1;
    auto counters = ConvertIconsToImages({three}, o, dir.file("out"));
    EXPECT_EQ(counters.processed, 1);
    EXPECT_EQ(counters.saved, 3);
    for (const char* name : {"base-0.png", "base-1.png", "base-2.png"})
        EXPECT_TRUE(std::filesystem::exists(dir.file(std::string("out/") + name))) << name;
    EXPECT_FALSE(std::filesystem::exists(dir.file("out/base.png")));

    o.everyImage = 0;
    o.bmp = 1;
    counters = ConvertIconsToImages({three, again}, o, dir.file("out"), BatchHooks{nullptr, {}, {}, nullptr, 2});
    EXPECT_EQ(counters.processed, 2);
    EXPECT_EQ(counters.saved, 4);
    // The second icon's 8 x 8 picture replaced the first one's 16 x 16.
    auto bmp = test::readFile(dir.file("out/base.bmp"));
    ASSERT_GE(bmp.size(), 26u);
    EXPECT_EQ(loadI32(bmp.data() + 18), 8);
}

}  // namespace gs
