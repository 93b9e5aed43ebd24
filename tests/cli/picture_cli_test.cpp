#include <gtest/gtest.h>

#include <filesystem>

#include "image/codec_util.h"
#include "image/ximage.h"
#include "support/test_support.h"

namespace gs {

using test::runCommand;
using test::shellQuote;

namespace {

std::string glyphsmith() { return shellQuote(test::glyphsmithPath()); }

ImageData pattern(int w, int h, int bpp) {
    ImageData d;
    d.create(w, h, bpp);
    for (size_t i = 0; i < d.palette.size(); ++i) d.palette[i] = RGBQuad{uint8_t(i * 7), uint8_t(i * 3), uint8_t(255 - i), 0};
    for (size_t i = 0; i < d.bits.size(); ++i) d.bits[i] = uint8_t(i * 37 + 5);
    return d;
}

void save(const ImageData& data, const std::string& path, int type) {
    CxImage img;
    img.data() = data;
    ASSERT_TRUE(img.Save(path, type)) << img.GetLastError();
}

}  // namespace

TEST(CliInfo, DescribesPictures) {
    test::TempDir dir;
    ImageData indexed = pattern(6, 4, 8);
    indexed.transIndex = 7;
    save(indexed, dir.file("t.png"), CXIMAGE_FORMAT_PNG);
    ImageData alpha = pattern(5, 3, 24);
    alpha.createAlpha(128);
    save(alpha, dir.file("a.PNG"), CXIMAGE_FORMAT_PNG);
    save(pattern(40, 24, 24), dir.file("c.jpeg"), CXIMAGE_FORMAT_JPG);
    save(pattern(9, 2, 1), dir.file("m.bmp"), CXIMAGE_FORMAT_BMP);
    save(pattern(9, 2, 1), dir.file("m.wbmp"), CXIMAGE_FORMAT_WBMP);
    CxImage p0, p1;
    p0.data() = pattern(3, 3, 4);
    p1.data() = pattern(3, 3, 24);
    CxImage* pages[2] = {&p0, &p1};
    {
        CxIOFile f;
        ASSERT_TRUE(f.Open(dir.file("p.tif"), "wb"));
        std::string error;
        ASSERT_TRUE(CxImage::EncodePages(f, pages, CXIMAGE_FORMAT_TIF, error));
    }
    const std::string files[] = {dir.file("t.png"), dir.file("a.PNG"), dir.file("c.jpeg"), dir.file("m.bmp"),
                                 dir.file("p.tif"), dir.file("m.wbmp")};
    std::string cmd = glyphsmith() + " info";
    for (const auto& f : files) cmd.append(" ").append(shellQuote(f));
    auto r = runCommand(cmd);
    EXPECT_EQ(r.status, 0) << r.err;
    // The transparent index is moved to 0 when a palette PNG is written.
    const char* const described[] = {": PNG 6x4 8bpp, transparent index 0\n", ": PNG 5x3 32bpp\n",
                                     ": JPEG 40x24 24bpp\n", ": BMP 9x2 1bpp\n", ": TIFF 3x3 4bpp, 2 frames\n",
                                     ": WBMP 9x2 1bpp\n"};
    std::string expected;
    for (size_t i = 0; i < std::size(files); ++i) expected.append(files[i]).append(described[i]);
    EXPECT_EQ(r.out, expected);
}

TEST(CliInfo, PictureErrors) {
    test::TempDir dir;
    test::writeFile(dir.file("bad.png"), {1, 2, 3});
    test::writeFile(dir.file("x.xyz"), {1, 2, 3});
    save(pattern(2, 2, 24), dir.file("ok.bmp"), CXIMAGE_FORMAT_BMP);
    auto r = runCommand(glyphsmith() + " info " + shellQuote(dir.file("bad.png")) + " " + shellQuote(dir.file("x.xyz")) +
                        " " + shellQuote(dir.file("ok.bmp")) + " " + shellQuote(dir.file("gone.jpg")));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, dir.file("ok.bmp") + ": BMP 2x2 24bpp\n");
    EXPECT_EQ(r.err, dir.file("bad.png") + ": Read Error\n" + dir.file("x.xyz") +
                         ": Unsupported operation for this format\n" + dir.file("gone.jpg") +
                         ": Can't open file for reading\n");
}

TEST(CliExport, WritesTheTypeOfTheExtension) {
    test::TempDir dir;
    save(pattern(30, 20, 8), dir.file("in.bmp"), CXIMAGE_FORMAT_BMP);
    struct Case {
        const char* out;
        int type;
    };
    for (const Case& c : {Case{"o.png", CXIMAGE_FORMAT_PNG}, Case{"o.JPG", CXIMAGE_FORMAT_JPG},
                          Case{"o.tiff", CXIMAGE_FORMAT_TIF}, Case{"o.bmp", CXIMAGE_FORMAT_BMP},
                          Case{"o.ico", CXIMAGE_FORMAT_ICO}}) {
        auto r = runCommand(glyphsmith() + " export " + shellQuote(dir.file("in.bmp")) + " " + shellQuote(dir.file(c.out)));
        EXPECT_EQ(r.status, 0) << c.out << r.err;
        CxImage back;
        ASSERT_TRUE(back.Load(dir.file(c.out), c.type)) << c.out;
        EXPECT_EQ(back.GetBpp(), 24) << c.out;
        EXPECT_EQ(back.GetWidth(), 30);
    }
    CxImage in, out;
    ASSERT_TRUE(in.Load(dir.file("in.bmp"), CXIMAGE_FORMAT_BMP));
    ASSERT_TRUE(out.Load(dir.file("o.png"), CXIMAGE_FORMAT_PNG));
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x) {
            const RGBQuad a = pixelColour(in.data(), x, y), b = pixelColour(out.data(), x, y);
            ASSERT_EQ(a, b) << x << "," << y;
        }
}

TEST(CliExport, GifIsEightBits) {
    CxImage probe;
    probe.data() = pattern(2, 2, 8);
    std::vector<uint8_t> bytes;
    if (!probe.Encode(bytes, CXIMAGE_FORMAT_GIF) &&
        std::string(probe.GetLastError()) == "Unsupported operation for this format")
        GTEST_SKIP() << "no GIF encoder in this build";
    test::TempDir dir;
    save(pattern(16, 8, 24), dir.file("in.png"), CXIMAGE_FORMAT_PNG);
    auto r = runCommand(glyphsmith() + " export " + shellQuote(dir.file("in.png")) + " " + shellQuote(dir.file("o.gif")));
    ASSERT_EQ(r.status, 0) << r.err;
    CxImage back;
    ASSERT_TRUE(back.Load(dir.file("o.gif"), CXIMAGE_FORMAT_GIF));
    EXPECT_EQ(back.GetBpp(), 8);
}

TEST(CliExport, Failures) {
    test::TempDir dir;
    save(pattern(300, 300, 24), dir.file("big.bmp"), CXIMAGE_FORMAT_BMP);
    const std::string failed = "Unknow error!\xEF\xBC\x81\n";
    auto unknown = runCommand(glyphsmith() + " export " + shellQuote(dir.file("big.bmp")) + " " + shellQuote(dir.file("o.xyz")));
    EXPECT_EQ(unknown.status, 1);
    EXPECT_EQ(unknown.err, dir.file("o.xyz") + ": " + failed);
    EXPECT_FALSE(std::filesystem::exists(dir.file("o.xyz")));
    auto icon = runCommand(glyphsmith() + " export " + shellQuote(dir.file("big.bmp")) + " " + shellQuote(dir.file("o.ico")));
    EXPECT_EQ(icon.status, 1);
    EXPECT_EQ(icon.err, dir.file("o.ico") + ": " + failed);
    auto missing = runCommand(glyphsmith() + " export " + shellQuote(dir.file("none.bmp")) + " " + shellQuote(dir.file("o.png")));
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err.rfind(dir.file("none.bmp") + ": ", 0), 0u);
    EXPECT_EQ(runCommand(glyphsmith() + " export " + shellQuote(dir.file("big.bmp"))).status, 2);
    EXPECT_EQ(runCommand(glyphsmith() + " export a.bmp b.png c.png").status, 2);
}

}  // namespace gs
