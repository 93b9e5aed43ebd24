// Real readers agree with our .ico files, and we read theirs.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "base/bytes.h"
#include "gdi/dib.h"
#include "icon/icon_resource.h"
#include "support/test_support.h"

namespace gs {

using test::runCommand;
using test::shellQuote;

namespace {

// An icon with 16×16@4, 32×32@8, 48×48@24 and 32×32@32 images; the 32-bit image holds a gradient
// with alpha and a transparent quarter.
IconResource makeFourImageIcon() {
    IconResource icon;
    AddIconImage(icon, 16, 16, 4);
    AddIconImage(icon, 32, 32, 8);
    AddIconImage(icon, 48, 48, 24);
    AddIconImage(icon, 32, 32, 32);
    for (int k = 0; k < 3; ++k) {
        IconImage& img = icon.images[size_t(k)];
        std::fill(img.data.begin() + img.andOffset, img.data.end(), 0);  // opaque
    }
    IconImage& img = icon.images[3];
    for (uint32_t y = 0; y < 32; ++y) {
        for (uint32_t x = 0; x < 32; ++x) {
            uint8_t* p = img.xorBits() + y * img.xorStride() + 4 * x;  // y counts memory rows (bottom first)
            bool clear = x < 16 && y < 16;
            p[0] = uint8_t(8 * x);
            p[1] = uint8_t(8 * y);
            p[2] = uint8_t(255 - 4 * x);
            p[3] = clear ? 0 : uint8_t(128 + 4 * y);
            if (clear) p[0] = p[1] = p[2] = 0;
            uint8_t* m = img.andBits() + y * img.andStride() + x / 8;
            if (clear)
                *m |= uint8_t(0x80 >> (x % 8));
            else
                *m &= uint8_t(~(0x80 >> (x % 8)));
        }
    }
    return icon;
}

const char* kPython = "/usr/bin/python3";
const char* kIcotool = "/usr/bin/icotool";
const char* kIdentify = "/usr/bin/identify";
const char* kConvert = "/usr/bin/convert";

}  // namespace

TEST(IcoInterop, IcotoolListsOurSizesAndDepths) {
    if (!test::haveTool(kIcotool)) GTEST_SKIP() << "icotool not installed";
    test::TempDir dir;
    std::string path = dir.file("four.ico");
    ASSERT_TRUE(WriteIconToICOFile(makeFourImageIcon(), path));
    auto r = runCommand(std::string(kIcotool) + " -l " + shellQuote(path));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "--icon --index=1 --width=16 --height=16 --bit-depth=4 --palette-size=16\n"
              "--icon --index=2 --width=32 --height=32 --bit-depth=8 --palette-size=256\n"
              "--icon --index=3 --width=48 --height=48 --bit-depth=24 --palette-size=0\n"
              "--icon --index=4 --width=32 --height=32 --bit-depth=32 --palette-size=0\n");
}

TEST(IcoInterop, ImageMagickIdentifiesEveryImage) {
    if (!test::haveTool(kIdentify)) GTEST_SKIP() << "ImageMagick not installed";
    test::TempDir dir;
    std::string path = dir.file("four.ico");
    ASSERT_TRUE(WriteIconToICOFile(makeFourImageIcon(), path));
    auto r = runCommand(std::string(kIdentify) + " -format '%w %h\\n' " + shellQuote(path));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "16 16\n32 32\n48 48\n32 32\n");
}

TEST(IcoInterop, PillowDecodesOurThirtyTwoBitImageToOurPixels) {
    if (!test::haveTool(kPython) || runCommand(std::string(kPython) + " -c 'import PIL'").status != 0)
        GTEST_SKIP() << "Pillow not installed";
    test::TempDir dir;
    IconResource icon = makeFourImageIcon();
    std::string path = dir.file("four.ico");
    ASSERT_TRUE(WriteIconToICOFile(icon, path));
    std::string script =
        "import sys\n"
        "from PIL import IcoImagePlugin\n"
        "f = IcoImagePlugin.IcoFile(open(sys.argv[1], 'rb'))\n"
        "im = f.getimage((32, 32), 32).convert('RGBA')\n"
        "sys.stdout.write(im.tobytes().hex())\n";
    test::writeFile(dir.file("read.py"), std::vector<uint8_t>(script.begin(), script.end()));
    auto r = runCommand(std::string(kPython) + " " + shellQuote(dir.file("read.py")) + " " + shellQuote(path));
    ASSERT_EQ(r.status, 0) << r.err;
    // Our rows are bottom-up BGRA; Pillow gives top-down RGBA.
    const IconImage& img = icon.images[3];
    std::ostringstream want;
    for (int y = 31; y >= 0; --y)
        for (int x = 0; x < 32; ++x) {
            const uint8_t* p = img.xorBits() + uint32_t(y) * img.xorStride() + 4 * uint32_t(x);
            char buf[9];
            std::snprintf(buf, sizeof buf, "%02x%02x%02x%02x", p[2], p[1], p[0], p[3]);
            want << buf;
        }
    EXPECT_EQ(r.out, want.str());
}

TEST(IcoInterop, WeReadImageMagickIconsAsIcotoolDoes) {
    if (!test::haveTool(kConvert) || !test::haveTool(kIcotool)) GTEST_SKIP() << "ImageMagick or icotool missing";
    test::TempDir dir;
    std::string path = dir.file("im.ico");
    auto made = runCommand(std::string(kConvert) + " -size 64x64 gradient:red-blue -define icon:auto-resize=48,32,16 " +
                           shellQuote(path));
    ASSERT_EQ(made.status, 0) << made.err;
    auto listed = runCommand(std::string(kIcotool) + " -l " + shellQuote(path));
    ASSERT_EQ(listed.status, 0);
    std::regex entry("--width=(\\d+) --height=(\\d+) --bit-depth=(\\d+)");
    std::vector<std::string> expected;
    for (std::sregex_iterator it(listed.out.begin(), listed.out.end(), entry), end; it != end; ++it)
        expected.push_back((*it)[1].str() + "x" + (*it)[2].str() + " " + (*it)[3].str() + "bpp");
    ASSERT_EQ(expected.size(), 3u);
    auto info = runCommand(shellQuote(test::glyphsmithPath()) + " info " + shellQuote(path));
    ASSERT_EQ(info.status, 0) << info.err;
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NE(info.out.find(std::to_string(i) + " " + expected[i]), std::string::npos) << info.out;
}

}  // namespace gs
