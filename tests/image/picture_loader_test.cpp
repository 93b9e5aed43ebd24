#include <gtest/gtest.h>

#include "image/image_test_util.h"
#include "image/picture_loader.h"
#include "image/ximage.h"
#include "support/test_support.h"

namespace gs {

TEST(PictureLoader, ExtensionTable) {
    struct Case {
        const char* ext;
        int type;
    };
    for (const Case& c : {Case{"bmp", 0}, Case{"GIF", 1}, Case{"jpg", 2}, Case{"JPG", 2}, Case{"jpeg", 2},
                          Case{"png", 3}, Case{"ico", 4}, Case{"tif", 5}, Case{"TIFF", 5}, Case{"tga", 6},
                          Case{"pcx", 7}, Case{".bmp", -1}, Case{"wbmp", -1}, Case{"wmf", -1}, Case{"", -1},
                          Case{"bmpx", -1}})
        EXPECT_EQ(ImageTypeFromExtension(c.ext), c.type) << c.ext;
    EXPECT_EQ(lowercaseExtension("/a.b/picture.JPeG"), "jpeg");
    EXPECT_EQ(lowercaseExtension("/a.b/picture"), "");
    EXPECT_EQ(lowercaseExtension("noext."), "");
}

TEST(PictureLoader, LoadsAtItsOwnDepthWithTransparency) {
    test::TempDir dir;
    CxImage img;
    img.data() = test::patternImage(6, 4, 8);
    img.SetTransIndex(img.data().row(3)[0]);  // the top-left pixel's index
    ASSERT_TRUE(img.Save(dir.file("p.png"), CXIMAGE_FORMAT_PNG));

    auto plain = LoadPictureBitmap(dir.file("p.png"), "PNG");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->bitCount(), 8);
    EXPECT_EQ(plain->width(), 6);
    const RGBQuad topLeft = img.GetTransColor();
    EXPECT_EQ(plain->pixelBGRA(0, 0) & 0xFFFFFF,
              uint32_t(topLeft.blue) | uint32_t(topLeft.green) << 8 | uint32_t(topLeft.red) << 16);

    ColorRef trans = 0;
    auto withTrans = LoadPictureBitmapWithTransparency(dir.file("p.png"), "png", trans);
    ASSERT_TRUE(withTrans);
    EXPECT_EQ(trans, colorRefFromQuad(topLeft));

    std::string error;
    test::writeFile(dir.file("text.bmp"), std::vector<uint8_t>(64, 'x'));
    EXPECT_FALSE(LoadPictureBitmap(dir.file("text.bmp"), "bmp", &error));
    EXPECT_EQ(error, "Error reading BMP info");  // without "BM" it is read as a bare DIB
    EXPECT_FALSE(LoadPictureBitmap(dir.file("p.png"), "xyz", &error));
    EXPECT_EQ(error, "Unsupported operation for this format");
    ColorRef none = 0;
    img.SetTransIndex(-1);
    ASSERT_TRUE(img.Save(dir.file("q.bmp"), CXIMAGE_FORMAT_BMP));
    ASSERT_TRUE(LoadPictureBitmapWithTransparency(dir.file("q.bmp"), "bmp", none));
    EXPECT_EQ(none, 0xFFFFFFFFu);
}

// A picture named for another type (a PNG served as favicon.ico, a JPEG saved as .png) loads by
// what it holds; a file of no known type keeps the error of the extension's codec.
TEST(PictureLoader, AMisnamedPictureLoadsByItsContent) {
    test::TempDir dir;
    const ImageData picture = test::patternImage(9, 7, 24);
    for (auto [type, name] : {std::pair{CXIMAGE_FORMAT_PNG, "favicon.ico"}, std::pair{CXIMAGE_FORMAT_JPG, "photo.png"},
                              std::pair{CXIMAGE_FORMAT_GIF, "anim.bmp"}, std::pair{CXIMAGE_FORMAT_TIF, "scan.jpg"},
                              std::pair{CXIMAGE_FORMAT_BMP, "old.gif"}}) {
        CxImage img;
        img.data() = picture;
        ASSERT_TRUE(img.Save(dir.file(name), type)) << name;
        std::string error;
        auto loaded = LoadPicture(dir.file(name), lowercaseExtension(name), LoadOptions{}, &error);
        ASSERT_TRUE(loaded) << name << ": " << error;
        EXPECT_EQ(loaded->type, type) << name;
        EXPECT_EQ(loaded->bitmap->width(), 9) << name;
    }
    test::writeFile(dir.file("text.png"), std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o', '\n'});
    std::string error;
    EXPECT_FALSE(LoadPicture(dir.file("text.png"), "png", LoadOptions{}, &error));
    EXPECT_FALSE(error.empty());
}

TEST(PictureLoader, KeepAlphaGivesThirtyTwoBits) {
    test::TempDir dir;
    CxImage img;
    img.data() = test::patternImage(5, 3, 24, true);
    ASSERT_TRUE(img.Save(dir.file("a.png"), CXIMAGE_FORMAT_PNG));
    LoadOptions keep;
    keep.keepAlpha = true;
    auto loaded = LoadPicture(dir.file("a.png"), "png", keep);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->bitmap->bitCount(), 32);
    EXPECT_EQ(loaded->type, CXIMAGE_FORMAT_PNG);
    const auto expected = test::rgbaOf(img.data());
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            const uint32_t px = loaded->bitmap->pixelBGRA(x, y);
            const uint8_t* e = expected.data() + 4 * (y * 5 + x);
            EXPECT_EQ(px, uint32_t(e[2]) | uint32_t(e[1]) << 8 | uint32_t(e[0]) << 16 | uint32_t(e[3]) << 24);
        }
    auto flat = LoadPicture(dir.file("a.png"), "png", LoadOptions{});
    ASSERT_TRUE(flat);
    EXPECT_EQ(flat->bitmap->bitCount(), 24);

    // And back: a 32-bit bitmap saves its alpha where the format keeps it.
    ASSERT_TRUE(SavePictureBitmap(*loaded->bitmap, dir.file("b.png"), CXIMAGE_FORMAT_PNG));
    CxImage back;
    ASSERT_TRUE(back.Load(dir.file("b.png"), CXIMAGE_FORMAT_PNG));
    EXPECT_EQ(test::rgbaOf(back.data()), expected);
}

TEST(PictureLoader, ReducedJpegDecodeReportsTheOriginalSize) {
    test::TempDir dir;
    CxImage img;
    img.data() = test::gradientImage(200, 100);
    ASSERT_TRUE(img.Save(dir.file("big.jpeg"), CXIMAGE_FORMAT_JPG));
    LoadOptions small;
    small.minWidth = 40;
    small.minHeight = 20;
    auto loaded = LoadPicture(dir.file("big.jpeg"), "jpeg", small);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->bitmap->width(), 50);
    EXPECT_EQ(loaded->bitmap->height(), 25);
    EXPECT_EQ(loaded->originalWidth, 200);
    EXPECT_EQ(loaded->originalHeight, 100);
}

TEST(PictureLoader, SavesEveryBitmapDepth) {
    test::TempDir dir;
    for (int bits : {1, 4, 8, 16, 24, 32}) {
        auto bitmap = Bitmap::create(9, 5, bits);
        ASSERT_TRUE(bitmap);
        for (size_t i = 0; i < bitmap->bitsSize(); ++i) bitmap->bits()[i] = uint8_t(i * 29);
        for (size_t i = 0; i < bitmap->colorTable().size(); ++i)
            bitmap->colorTable()[i] = RGBQuad{uint8_t(i), uint8_t(i * 3), uint8_t(255 - i), 0};
        const std::string path = dir.file("d" + std::to_string(bits) + ".bmp");
        ASSERT_TRUE(SavePictureBitmap(*bitmap, path, CXIMAGE_FORMAT_BMP)) << bits;
        auto back = LoadPictureBitmap(path, "bmp");
        ASSERT_TRUE(back);
        EXPECT_EQ(back->bitCount(), bits <= 8 ? bits : 24);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 9; ++x)
                EXPECT_EQ(back->pixelBGRA(x, y) & 0xFFFFFF, bitmap->pixelBGRA(x, y) & 0xFFFFFF) << bits;
    }
    std::string error;
    auto bitmap = Bitmap::create(2, 2, 24);
    EXPECT_FALSE(SavePictureBitmap(*bitmap, dir.file("x.wmf"), CXIMAGE_FORMAT_WMF, &error));
    EXPECT_EQ(error, "Save WMF not supported");
}

}  // namespace gs
