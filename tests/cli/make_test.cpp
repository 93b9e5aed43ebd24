#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "base/bytes.h"
#include "icon/icon_convert.h"
#include "icon/icon_resource.h"
#include "icon/make_formats.h"
#include "image/image_data.h"
#include "image/picture_loader.h"
#include "support/test_support.h"

namespace gs {

using test::runCommand;
using test::shellQuote;
using test::havePillow;
using test::kIcotool;
using test::kPython;

namespace {


std::string glyphsmith() { return shellQuote(test::glyphsmithPath()); }


// Smooth gradients with a ripple and some grain: colours that change from pixel to pixel the
// way a photograph's do.
BitmapPtr photoLike(int width, int height) {
    auto b = Bitmap::create(width, height, 24);
    uint32_t seed = 12345;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            seed = seed * 1103515245u + 12345u;
            const int grain = int((seed >> 16) % 17) - 8;
            auto channel = [&](double v) { return uint32_t(std::clamp(int(std::lround(v)) + grain, 0, 255)); };
            const double ripple = 40 * std::sin(x * 0.05) * std::cos(y * 0.07);
            const uint32_t r = channel(255.0 * x / width * 0.8 + ripple + 20);
            const uint32_t g = channel(200.0 * y / height + ripple * 0.5 + 30);
            const uint32_t bl = channel(120 + 100 * std::sin((x + y) * 0.02));
            b->setRawPixel(x, y, bl | (g << 8) | (r << 16));
        }
    return b;
}

// A round logo with a soft edge on a transparent field, not square.
BitmapPtr logo(int width, int height) {
    auto b = Bitmap::create(width, height, 32);
    const double cx = (width - 1) / 2.0, cy = (height - 1) / 2.0, radius = std::min(width, height) * 0.42;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double d = std::hypot(x - cx, y - cy);
            const uint32_t alpha = uint32_t(std::lround(std::clamp(radius - d + 0.5, 0.0, 1.0) * 255));
            const uint32_t colour = d < radius * 0.5 ? 0xF0C020u : 0x2050C0u;
            b->setRawPixel(x, y, alpha ? (alpha << 24) | colour : 0u);
        }
    return b;
}

std::string savePicture(const test::TempDir& dir, const std::string& name, const Bitmap& bitmap) {
    const std::string path = dir.file(name);
    EXPECT_TRUE(SavePictureBitmap(bitmap, path, ImageTypeFromExtension(lowercaseExtension(path)))) << name;
    return path;
}

std::vector<std::string> formatsOfIcon(const std::string& path) {
    std::vector<std::string> out;
    auto icon = ReadIconFromICOFile(path);
    if (!icon) return out;
    for (const auto& image : icon->images)
        out.push_back(std::to_string(image.width) + "x" + std::to_string(image.height) + "-" +
                      std::to_string(image.bitsPerPixel));
    return out;
}

std::vector<std::string> makeOrderNames() {
    std::vector<std::string> out;
    for (const auto& f : makeFormatOrder())
        out.push_back(std::to_string(f.width) + "x" + std::to_string(f.height) + "-" + std::to_string(f.bits));
    return out;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(line);
    return out;
}

// Python that prints, for every image of the icon in file order, "WxH-BPP colours cornerAlphas".
const char* kPillowIcoReport = R"(
import sys
from PIL.IcoImagePlugin import IcoFile
f = IcoFile(open(sys.argv[1], 'rb'))
order = sorted(range(len(f.entry)), key=lambda i: f.entry[i]['offset'])
for i in order:
    e = f.entry[i]
    im = f.frame(i).convert('RGBA')
    w, h = im.size
    corners = ','.join(str(im.getpixel(p)[3]) for p in ((0, 0), (w - 1, 0), (0, h - 1), (w - 1, h - 1)))
    colours = len(im.convert('RGB').getcolors(1 << 20))
    print('%dx%d-%d %d %s %d' % (w, h, e['bpp'], colours, corners, im.getpixel((w // 2, h // 2))[3]))
)";

// Python that prints the mean channel difference (premultiplied colours and alpha) between our
// 32 × 32 image and Pillow's own high-quality resize of the picture, under both of its filters.
const char* kPillowCompare = R"(
import sys
from PIL import Image
from PIL.IcoImagePlugin import IcoFile
f = IcoFile(open(sys.argv[1], 'rb'))
ours = f.getimage((32, 32), 32).convert('RGBA')
src = Image.open(sys.argv[2]).convert('RGBA')
side = max(src.size)
square = Image.new('RGBA', (side, side), (0, 0, 0, 0))
square.paste(src, ((side - src.size[0]) // 2, (side - src.size[1]) // 2))
def pre(p):
    return (p[0] * p[3] / 255.0, p[1] * p[3] / 255.0, p[2] * p[3] / 255.0, p[3])
for name, flt in (('LANCZOS', Image.LANCZOS), ('BOX', Image.BOX)):
    theirs = square.resize((32, 32), flt)
    total = 0.0
    for y in range(32):
        for x in range(32):
            a, b = pre(ours.getpixel((x, y))), pre(theirs.getpixel((x, y)))
            total += sum(abs(a[k] - b[k]) for k in range(4))
    print(name, total / (32 * 32 * 4))
)";

}  // namespace

TEST(CliMake, AllSixteenFormatsInMakeOrderAsIcotoolAndPillowSeeThem) {
    test::TempDir dir;
    const std::string picture = savePicture(dir, "photo.png", *photoLike(300, 300));
    const std::string icon = dir.file("photo.ico");
    auto r = runCommand(glyphsmith() + " make " + shellQuote(picture) + " -o " + shellQuote(icon) + " --formats all");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(formatsOfIcon(icon), makeOrderNames());

    if (test::haveTool(kIcotool)) {
        auto listed = runCommand(std::string(kIcotool) + " -l " + shellQuote(icon));
        ASSERT_EQ(listed.status, 0) << listed.err;
        auto rows = lines(listed.out);
        ASSERT_EQ(rows.size(), 16u);
        for (size_t i = 0; i < rows.size(); ++i) {
            const auto& f = makeFormatOrder()[i];
            EXPECT_NE(rows[i].find("--width=" + std::to_string(f.width) + " --height=" + std::to_string(f.height) +
                                   " --bit-depth=" + std::to_string(f.bits) + " "),
                      std::string::npos)
                << rows[i];
        }
    }
    if (havePillow()) {
        test::writeFile(dir.file("report.py"), std::vector<uint8_t>(kPillowIcoReport, kPillowIcoReport + strlen(kPillowIcoReport)));
        auto report = runCommand(std::string(kPython) + " " + shellQuote(dir.file("report.py")) + " " + shellQuote(icon));
        ASSERT_EQ(report.status, 0) << report.err;
        auto rows = lines(report.out);
        ASSERT_EQ(rows.size(), 16u);
        for (size_t i = 0; i < rows.size(); ++i) {
            const auto& f = makeFormatOrder()[i];
            std::istringstream row(rows[i]);
            std::string name, corners;
            int colours = 0;
            row >> name >> colours >> corners;
            EXPECT_EQ(name, makeOrderNames()[i]);
            if (f.bits == 8) {
                EXPECT_LE(colours, 236) << name;
            } else if (f.bits == 4) {
                EXPECT_LE(colours, 16) << name;
            }
            EXPECT_EQ(corners, "255,255,255,255") << name;  // an opaque photograph stays opaque
        }
    }
}

TEST(CliMake, ATransparentLogoKeepsTransparentCornersInEveryDepth) {
    if (!havePillow()) GTEST_SKIP() << "Pillow not installed";
    test::TempDir dir;
    const std::string picture = savePicture(dir, "logo.png", *logo(240, 200));
    test::writeFile(dir.file("report.py"), std::vector<uint8_t>(kPillowIcoReport, kPillowIcoReport + strlen(kPillowIcoReport)));
    for (const char* resample : {"smooth", "nearest"}) {
        const std::string icon = dir.file(std::string("logo-") + resample + ".ico");
        auto r = runCommand(glyphsmith() + " make " + shellQuote(picture) + " -o " + shellQuote(icon) +
                            " --formats all --resample " + resample);
        ASSERT_EQ(r.status, 0) << r.err;
        auto report = runCommand(std::string(kPython) + " " + shellQuote(dir.file("report.py")) + " " + shellQuote(icon));
        ASSERT_EQ(report.status, 0) << report.err;
        auto rows = lines(report.out);
        ASSERT_EQ(rows.size(), 16u);
        for (const auto& line : rows) {
            std::istringstream row(line);
            std::string name, corners;
            int colours = 0, centreAlpha = 0;
            row >> name >> colours >> corners >> centreAlpha;
            EXPECT_EQ(corners, "0,0,0,0") << resample << " " << name;
            EXPECT_EQ(centreAlpha, 255) << resample << " " << name;
        }
    }
    // With --opaque the picture's own transparency is ignored; only the centring border is clear.
    const std::string icon = dir.file("opaque.ico");
    ASSERT_EQ(runCommand(glyphsmith() + " make " + shellQuote(picture) + " -o " + shellQuote(icon) +
                         " --formats 48-32 --opaque").status, 0);
    auto image = IconImageToColourBitmap(ReadIconFromICOFile(icon)->images[0]);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->rawPixel(0, 0) >> 24, 0u);      // the border added above the 240 × 200 picture
    EXPECT_EQ(image->rawPixel(0, 24) >> 24, 255u);   // the picture's transparent corner, now opaque
}

TEST(CliMake, SmoothResamplingIsCloseToPillowsOwnResize) {
    if (!havePillow()) GTEST_SKIP() << "Pillow not installed";
    test::TempDir dir;
    test::writeFile(dir.file("compare.py"), std::vector<uint8_t>(kPillowCompare, kPillowCompare + strlen(kPillowCompare)));
    const std::vector<std::string> pictures = {savePicture(dir, "photo.jpg", *photoLike(640, 480)),
                                               savePicture(dir, "logo.png", *logo(300, 260))};
    for (const std::string& picture : pictures) {
        const std::string icon = picture + ".ico";
        auto r = runCommand(glyphsmith() + " make " + shellQuote(picture) + " -o " + shellQuote(icon) +
                            " --formats 32-32,16-4 --resample smooth");
        ASSERT_EQ(r.status, 0) << r.err;
        auto cmp = runCommand(std::string(kPython) + " " + shellQuote(dir.file("compare.py")) + " " + shellQuote(icon) +
                              " " + shellQuote(picture));
        ASSERT_EQ(cmp.status, 0) << cmp.err;
        for (const auto& line : lines(cmp.out)) {
            std::istringstream row(line);
            std::string filter;
            double mean = 99;
            row >> filter >> mean;
            EXPECT_LT(mean, 6.0) << picture << " against " << filter;
        }
    }
}

TEST(CliMake, FormatsComeFromTheOptionFileWhenNotGiven) {
    test::TempDir dir;
    const std::string picture = savePicture(dir, "photo.bmp", *photoLike(40, 40));
    const std::string icon = dir.file("out.ico");
    const std::string make = glyphsmith() + " make " + shellQuote(picture) + " -o " + shellQuote(icon) +
                             " --options-dir " + shellQuote(dir.path());
    // No option file: all sixteen.
    auto r = runCommand(make);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(formatsOfIcon(icon).size(), 16u);
    // "16 X 16 - 16" (offset 60) and "128 X 128 - XP" (offset 64): two images, 16-4 first.
    std::vector<uint8_t> flags(kIconOptionFileSize, 0);
    storeU32(flags.data() + 64, 1);
    storeU32(flags.data() + 60, 1);
    test::writeFile(dir.file(kIconOptionFile), flags);
    r = runCommand(make);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(formatsOfIcon(icon), (std::vector<std::string>{"16x16-4", "128x128-32"}));
    // A file that checks nothing: all sixteen, and a note saying so.
    test::writeFile(dir.file(kIconOptionFile), std::vector<uint8_t>(kIconOptionFileSize, 0));
    r = runCommand(make);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(formatsOfIcon(icon).size(), 16u);
    EXPECT_NE(r.err.find("checks no format"), std::string::npos) << r.err;
}

TEST(CliMake, FramesAndStretch) {
    test::TempDir dir;
    // A picture whose left half is red and right half blue: framing the right half gives blue.
    auto halves = Bitmap::create(64, 32, 24);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) halves->setRawPixel(x, y, x < 32 ? 0xFF0000u : 0x0000FFu);
    const std::string picture = savePicture(dir, "halves.png", *halves);
    const std::string icon = dir.file("framed.ico");
    auto r = runCommand(glyphsmith() + " make " + shellQuote(picture) + " -o " + shellQuote(icon) +
                        " --formats 16-32 --frame 32,0,32,32");
    ASSERT_EQ(r.status, 0) << r.err;
    auto image = IconImageToColourBitmap(ReadIconFromICOFile(icon)->images[0]);
    EXPECT_EQ(image->rawPixel(8, 8), 0xFF0000FFu);
    // Without --stretch the 64 × 32 picture is centred: top and bottom quarters transparent.
    r = runCommand(glyphsmith() + " make " + shellQuote(picture) + " -o " + shellQuote(icon) + " --formats 16-32");
    ASSERT_EQ(r.status, 0) << r.err;
    image = IconImageToColourBitmap(ReadIconFromICOFile(icon)->images[0]);
    EXPECT_EQ(image->rawPixel(2, 1) >> 24, 0u);
    EXPECT_EQ(image->rawPixel(2, 8), 0xFFFF0000u);
    // With --stretch it fills the square.
    r = runCommand(glyphsmith() + " make " + shellQuote(picture) + " -o " + shellQuote(icon) + " --formats 16-32 --stretch");
    ASSERT_EQ(r.status, 0) << r.err;
    image = IconImageToColourBitmap(ReadIconFromICOFile(icon)->images[0]);
    EXPECT_EQ(image->rawPixel(2, 1), 0xFFFF0000u);
}

TEST(CliMake, UsageErrorsAndFailures) {
    test::TempDir dir;
    const std::string picture = savePicture(dir, "small.png", *photoLike(20, 20));
    const std::string icon = dir.file("out.ico");
    const std::string base = glyphsmith() + " make " + shellQuote(picture) + " -o " + shellQuote(icon);
    for (const std::string& args : {std::string(" --formats 16-16"), std::string(" --formats ''"),
                                    std::string(" --resample cubic"), std::string(" --frame 1,2,3"),
                                    std::string(" --frame 0,0,0,5"), std::string(" --frame 10,10,20,20"),
                                    std::string(" --bogus")})
        EXPECT_EQ(runCommand(base + args).status, 2) << args;
    EXPECT_EQ(runCommand(glyphsmith() + " make -o " + shellQuote(icon)).status, 2);
    EXPECT_EQ(runCommand(glyphsmith() + " make " + shellQuote(picture)).status, 2);
    EXPECT_FALSE(std::filesystem::exists(icon));

    // A picture that cannot be loaded.
    test::writeFile(dir.file("broken.png"), {0x89, 'P', 'N', 'G', 1, 2, 3});
    auto r = runCommand(glyphsmith() + " make " + shellQuote(dir.file("broken.png")) + " -o " + shellQuote(icon));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, dir.file("broken.png") + ": File format error!\n");
    // An icon that cannot be written.
    const std::string nowhere = dir.file("missing/out.ico");
    r = runCommand(glyphsmith() + " make " + shellQuote(picture) + " -o " + shellQuote(nowhere));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, nowhere + ": WriteIconToICOFile failed\n");
}

}  // namespace gs
