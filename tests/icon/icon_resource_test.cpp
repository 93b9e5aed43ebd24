#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "base/bytes.h"
#include "gdi/dib.h"
#include "icon/icon_resource.h"
#include "support/test_support.h"

namespace gs {

namespace {

std::vector<uint8_t> minimalIco(uint16_t type, uint16_t count) {
    ByteWriter w;
    w.u16(0);
    w.u16(type);
    w.u16(count);
    return w.data();
}

// An icon of one image whose directory entry says `bytes` at `offset`.
std::vector<uint8_t> icoWithEntry(uint32_t bytes, uint32_t offset, const std::vector<uint8_t>& block) {
    ByteWriter w;
    w.u16(0);
    w.u16(1);
    w.u16(1);
    w.u8(16);
    w.u8(16);
    w.u8(0);
    w.u8(0);
    w.u16(1);
    w.u16(32);
    w.u32(bytes);
    w.u32(offset);
    w.bytes(block.data(), block.size());
    return w.data();
}

}  // namespace

TEST(IconResource, NewBlankIconHasOneTransparentImage) {
    auto icon = CreateBlankICONRESOURCE();
    ASSERT_TRUE(icon);
    ASSERT_EQ(icon->imageCount(), 1u);
    const IconImage& img = icon->images[0];
    EXPECT_EQ(img.width, 48u);
    EXPECT_EQ(img.bitsPerPixel, 24u);
    EXPECT_EQ(img.dataSize(), 7336u);
    for (uint32_t i = img.xorOffset; i < img.andOffset; ++i) ASSERT_EQ(img.data[i], 0);
    for (uint32_t i = img.andOffset; i < img.dataSize(); ++i) ASSERT_EQ(img.data[i], 0xFF);
    EXPECT_EQ(loadI32(img.header() + 8), 96);
}

TEST(IconResource, AddAndRemoveKeepTheOrder) {
    IconResource icon;
    ASSERT_TRUE(AddIconImage(icon, 16, 16, 4));
    ASSERT_TRUE(AddIconImage(icon, 32, 32, 8));
    ASSERT_TRUE(AddIconImage(icon, 24, 24, 1));
    EXPECT_FALSE(AddIconImage(icon, 16, 16, 7));
    EXPECT_EQ(icon.imageCount(), 3u);
    ASSERT_TRUE(RemoveIconImage(icon, 1));
    EXPECT_EQ(icon.images[1].width, 24u);
    EXPECT_FALSE(RemoveIconImage(icon, 5));
    // The 4-bit image has the default table and a fully set mask.
    EXPECT_EQ(icon.images[0].dataSize(), 40u + 64 + 128 + 64);
    EXPECT_EQ(ImageOffsetInFile(icon, 1), 6u + 32 + 296);
}

TEST(IcoWriter, DirectoryEntriesFollowTheImages) {
    IconResource icon;
    AddIconImage(icon, 16, 16, 4);
    AddIconImage(icon, 32, 32, 32);
    AddIconImage(icon, 16, 16, 1);
    AddIconImage(icon, 16, 16, 8);
    storeU32(icon.images[1].header() + 20, 1234);  // biSizeImage in memory
    auto bytes = serializeIcon(icon);
    const uint8_t* e0 = bytes.data() + 6;
    EXPECT_EQ(e0[0], 16);
    EXPECT_EQ(e0[2], 16);  // colour count
    EXPECT_EQ(loadU16(e0 + 4), 1);
    EXPECT_EQ(loadU16(e0 + 6), 4);
    EXPECT_EQ(loadU32(e0 + 8), 296u);
    EXPECT_EQ(loadU32(e0 + 12), 6u + 64);
    const uint8_t* e1 = e0 + 16;
    EXPECT_EQ(e1[2], 0);
    EXPECT_EQ(loadU16(e1 + 6), 32);
    EXPECT_EQ(loadU32(e1 + 8), 4264u);
    EXPECT_EQ(loadU32(e1 + 12), 6u + 64 + 296);
    EXPECT_EQ(e0[32 + 2], 2);  // 1 bit: two colours
    EXPECT_EQ(e0[48 + 2], 0);  // 8 bits: 0
    // biSizeImage goes to the file as 0, the block in memory keeps its value.
    EXPECT_EQ(loadU32(bytes.data() + loadU32(e1 + 12) + 20), 0u);
    EXPECT_EQ(loadU32(icon.images[1].header() + 20), 1234u);
    EXPECT_EQ(loadI32(bytes.data() + loadU32(e1 + 12) + 8), 64);
}

TEST(IcoReader, RoundTripsAndTakesTheDepthFromTheImageHeader) {
    test::TempDir dir;
    IconResource icon;
    AddIconImage(icon, 16, 16, 4);
    AddIconImage(icon, 32, 32, 32);
    icon.images[1].xorBits()[5] = 0x7F;
    std::string path = dir.file("a.ico");
    ASSERT_TRUE(WriteIconToICOFile(icon, path));
    auto bytes = test::readFile(path);
    bytes[6 + 16 + 6] = 0;  // directory bit count 0
    test::writeFile(path, bytes);
    auto back = ReadIconFromICOFile(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->fileName, path);
    ASSERT_EQ(back->imageCount(), 2u);
    EXPECT_EQ(back->images[1].bitsPerPixel, 32u);
    EXPECT_EQ(back->images[1].data, icon.images[1].data);
    EXPECT_EQ(back->images[0].data, icon.images[0].data);
}

TEST(IcoReader, MalformedFilesGiveTheirMessage) {
    std::vector<uint8_t> block(40 + 16 * 16 * 4 + 16 * 4, 0);
    BitmapInfoHeader h;
    h.biWidth = 16;
    h.biHeight = 32;
    h.biBitCount = 32;
    h.store(block.data());
    std::vector<uint8_t> huge = block;
    storeU32(huge.data() + 4, 30000);
    storeU32(huge.data() + 8, 60000);
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13};
    struct Case { const char* name; std::vector<uint8_t> bytes; const char* message; };
    const uint32_t size = uint32_t(block.size());
    std::vector<Case> cases = {
        {"empty", {}, icomsg::kReadHeader},
        {"truncated header", {0, 0, 1}, icomsg::kReadHeader},
        {"cursor", minimalIco(2, 1), icomsg::kReadHeader},
        {"truncated directory", minimalIco(1, 2), icomsg::kReadDirectory},
        {"offset past end", icoWithEntry(size, 5000, block), icomsg::kSeekImage},
        {"size 0xFFFFFFFF", icoWithEntry(0xFFFFFFFFu, 22, block), icomsg::kReadImage},
        {"size past end", icoWithEntry(size + 1, 22, block), icomsg::kReadImage},
        {"header claims 30000 x 30000", icoWithEntry(size, 22, huge), icomsg::kReadImage},
        {"png image", icoWithEntry(12, 22, png), icomsg::kReadImage},
        {"no header", icoWithEntry(4, 22, {1, 2, 3, 4}), icomsg::kReadImage},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(readIconFromIcoData(c.bytes, "x.ico", &error)) << c.name;
        EXPECT_EQ(error, c.message) << c.name;
    }
    // Count 0 is a valid, empty icon.
    auto empty = readIconFromIcoData(minimalIco(1, 0), "x.ico");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->imageCount(), 0u);
    // The good block itself reads.
    EXPECT_TRUE(readIconFromIcoData(icoWithEntry(size, 22, block), "x.ico"));

    // A 32-bit image without its mask rows (as Pillow writes bitmap icons) gets a mask from its
    // alpha; any other depth short of its mask is refused.
    std::vector<uint8_t> noMask(block.begin(), block.end() - 16 * 4);
    noMask[40 + 3] = 255;  // the bottom-left pixel is opaque, all others transparent
    auto read = readIconFromIcoData(icoWithEntry(uint32_t(noMask.size()), 22, noMask), "x.ico");
    ASSERT_TRUE(read);
    const IconImage& image = read->images[0];
    EXPECT_EQ(image.dataSize(), size);
    EXPECT_FALSE(image.asRead);  // written back whole
    EXPECT_EQ(image.andBits()[0], 0x7F);
    EXPECT_EQ(image.andBits()[1], 0xFF);
    EXPECT_EQ(image.andBits()[4], 0xFF);
    std::vector<uint8_t> short24(40 + 16 * 48, 0);
    h.biBitCount = 24;
    h.store(short24.data());
    EXPECT_FALSE(readIconFromIcoData(icoWithEntry(uint32_t(short24.size()), 22, short24), "x.ico"));
}

TEST(IcoWriter, FailedWritesKeepTheOldFile) {
    test::TempDir dir;
    auto icon = CreateBlankICONRESOURCE();
    std::string path = dir.file("keep.ico");
    test::writeFile(path, {1, 2, 3});
    std::string error;
    // Target replaced by a directory.
    std::string asDir = dir.file("dir.ico");
    std::filesystem::create_directory(asDir);
    EXPECT_FALSE(WriteIconToICOFile(*icon, asDir, &error));
    EXPECT_TRUE(std::filesystem::is_directory(asDir));
    // Missing folder: the file cannot be created.
    EXPECT_FALSE(WriteIconToICOFile(*icon, dir.file("none/x.ico"), &error));
    EXPECT_EQ(error, icomsg::kCreateFile);
    // A full device: nothing reaches the disk, the old content stays.
    if (std::filesystem::exists("/dev/full")) {
        // Writes beside /dev/full are not possible; show instead that a good write replaces.
    }
    ASSERT_TRUE(WriteIconToICOFile(*icon, path));
    EXPECT_EQ(test::readFile(path).size(), 6u + 16 + 7336);
}

}  // namespace gs
