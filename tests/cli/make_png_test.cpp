// make with the 256 × 256 format: a PNG-compressed entry every reader lists and decodes.
#include <gtest/gtest.h>

#include "base/bytes.h"
#include "icon/icon_convert.h"
#include "icon/icon_resource.h"
#include "icon/png_block.h"
#include "support/test_support.h"

namespace gs {

using test::runCommand;
using test::shellQuote;
using test::kConvert;
using test::kIdentify;
using test::kIcotool;
using test::kPython;

namespace {
}  // namespace

TEST(MakePng, TwoHundredFiftySixImageIsReadByEveryPeer) {
    if (!test::haveTool(kConvert) || !test::haveTool(kIcotool) || !test::haveTool(kIdentify) ||
        runCommand(std::string(kPython) + " -c 'import PIL'").status != 0)
        GTEST_SKIP() << "ImageMagick, icotool or Pillow missing";
    test::TempDir dir;
    const std::string picture = dir.file("logo.png");
    ASSERT_EQ(runCommand(std::string(kConvert) + " -size 600x600 radial-gradient:orange-none " +
                         "\\( -size 600x600 plasma:fractal -blur 0x4 \\) -compose multiply -composite " +
                         shellQuote(picture))
                  .status,
              0);
    const std::string ours = dir.file("ours.ico");
    auto made = runCommand(shellQuote(test::glyphsmithPath()) + " --options-dir " + shellQuote(dir.path()) +
                           " make " + shellQuote(picture) + " -o " + shellQuote(ours) +
                           " --formats 16-32,32-32,48-32,256-32");
    ASSERT_EQ(made.status, 0) << made.err;

    auto listed = runCommand(std::string(kIcotool) + " -l " + shellQuote(ours));
    EXPECT_NE(listed.out.find("--width=256 --height=256 --bit-depth=32"), std::string::npos) << listed.out;
    auto identified = runCommand(std::string(kIdentify) + " -format '%w %h\\n' " + shellQuote(ours));
    EXPECT_EQ(identified.out, "256 256\n48 48\n32 32\n16 16\n");  // the PNG image first

    // Pillow decodes the 256 image to our pixels.
    auto icon = ReadIconFromICOFile(ours);
    ASSERT_TRUE(icon);
    ASSERT_EQ(icon->imageCount(), 4u);
    ASSERT_TRUE(icon->images[0].png);
    auto pixels = IconImageToColourBitmap(icon->images[0]);
    ASSERT_TRUE(pixels);
    std::string script =
        "import sys\n"
        "from PIL import Image\n"
        "im = Image.open(sys.argv[1]); im.size = (256, 256); im.load()\n"
        "sys.stdout.write(im.convert('RGBA').tobytes().hex())\n";
    test::writeFile(dir.file("r.py"), std::vector<uint8_t>(script.begin(), script.end()));
    auto decoded = runCommand(std::string(kPython) + " " + shellQuote(dir.file("r.py")) + " " + shellQuote(ours));
    ASSERT_EQ(decoded.status, 0) << decoded.err;
    std::string want;
    want.reserve(256 * 256 * 8);
    static const char* hex = "0123456789abcdef";
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            uint32_t p = pixels->rawPixel(x, y);
            for (uint32_t byte : {(p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF, p >> 24}) {
                want += hex[byte >> 4];
                want += hex[byte & 15];
            }
        }
    EXPECT_TRUE(decoded.out == want) << "Pillow's pixels differ from ours";

}

// GNOME's loader (behind the file manager's thumbnails) draws a make --formats all,256-32 icon as
// Pillow decodes its 256 x 256 image. It reads no PNG-compressed image itself and takes the
// largest bitmap one, so the 128 x 128 image scaled up: close, not equal. With the PNG image
// listed after the bitmap ones it draws noise (a mean difference near 70 per channel).
TEST(MakePng, GnomeThumbnailsDrawTheIconAsPillowDecodesIt) {
    const char* thumbnailer = "/usr/bin/gdk-pixbuf-thumbnailer";
    if (!test::haveTool(kConvert) || !test::haveTool(thumbnailer) ||
        runCommand(std::string(kPython) + " -c 'import PIL'").status != 0)
        GTEST_SKIP() << "ImageMagick, gdk-pixbuf-thumbnailer or Pillow missing";
    test::TempDir dir;
    const std::string picture = dir.file("logo.png");
    ASSERT_EQ(runCommand(std::string(kConvert) + " -size 300x300 radial-gradient:orange-none " +
                         "\\( -size 300x300 -seed 3 plasma:fractal -blur 0x4 \\) -compose multiply -composite " +
                         shellQuote(picture))
                  .status,
              0);
    const std::string icon = dir.file("all.ico");
    auto made = runCommand(shellQuote(test::glyphsmithPath()) + " --options-dir " + shellQuote(dir.path()) + " make " +
                           shellQuote(picture) + " -o " + shellQuote(icon) + " --formats all,256-32");
    ASSERT_EQ(made.status, 0) << made.err;
    const std::string thumbnail = dir.file("thumbnail.png");
    auto drawn = runCommand("HOME=" + shellQuote(dir.path()) + " timeout 60 " + thumbnailer + " -s 256 " +
                            shellQuote(icon) + " " + shellQuote(thumbnail));
    ASSERT_EQ(drawn.status, 0) << drawn.err;
    std::string script =
        "import sys\n"
        "from PIL import Image, ImageChops, ImageStat\n"
        "im = Image.open(sys.argv[1]); im.size = (256, 256); im.load()\n"
        "thumb = Image.open(sys.argv[2]).convert('RGBA')\n"
        "assert thumb.size == (256, 256), thumb.size\n"
        "d = ImageChops.difference(im.convert('RGBA'), thumb)\n"
        "print(max(ImageStat.Stat(d).mean) < 3, max(e[1] for e in d.getextrema()) <= 32)\n";
    test::writeFile(dir.file("r.py"), std::vector<uint8_t>(script.begin(), script.end()));
    auto compared = runCommand(std::string(kPython) + " " + shellQuote(dir.file("r.py")) + " " + shellQuote(icon) +
                               " " + shellQuote(thumbnail));
    EXPECT_EQ(compared.out, "True True\n") << compared.err;
}

}  // namespace gs
