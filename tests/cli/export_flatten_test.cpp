// export lays a picture's transparency over the background colour, whoever wrote the picture:
// ImageMagick's and Pillow's alpha PNG, TGA, TIFF and 32-bit BMP, and GIF with a transparent index.
#include <gtest/gtest.h>

#include "base/bytes.h"
#include "support/test_support.h"

namespace gs {

using test::runCommand;
using test::shellQuote;
using test::havePillow;
using test::kConvert;
using test::kPython;

namespace {



test::CommandResult python(const test::TempDir& dir, const std::string& script) {
    test::writeFile(dir.file("script.py"), std::vector<uint8_t>(script.begin(), script.end()));
    return runCommand(std::string(kPython) + " " + shellQuote(dir.file("script.py")));
}

// The three pixels of a 3 x 1 output picture as "r,g,b r,g,b r,g,b".
std::string pixelsOf(const test::TempDir& dir, const std::string& path) {
    auto r = python(dir, "from PIL import Image\n"
                         "im = Image.open('" + path + "').convert('RGB')\n"
                         "print(' '.join('%d,%d,%d' % im.getpixel((x, 0)) for x in range(3)))\n");
    return r.status == 0 ? r.out : r.err;
}

}  // namespace

TEST(CliExport, TransparencyIsLaidOverTheBackground) {
    if (!test::haveTool(kConvert) || !havePillow()) GTEST_SKIP() << "needs ImageMagick and Pillow";
    test::TempDir dir;
    // Three pixels: transparent, opaque red, half-transparent blue (binary formats: transparent).
    const std::string draw = std::string(kConvert) +
                             " -size 3x1 xc:none -fill red -draw 'point 1,0' -fill 'rgba(0,0,255,0.50196)' "
                             "-draw 'point 2,0' ";
    for (const char* out : {"im.png", "im.tga", "im.tif", "im.bmp", "im.gif"}) {
        auto r = runCommand("cd " + shellQuote(dir.path()) + " && " + draw + out);
        ASSERT_EQ(r.status, 0) << out << r.err;
    }
    auto made = python(dir, "from PIL import Image\n"
                            "im = Image.new('RGBA', (3, 1), (0, 0, 0, 0))\n"
                            "im.putpixel((1, 0), (255, 0, 0, 255)); im.putpixel((2, 0), (0, 0, 255, 128))\n"
                            "for ext in ('png', 'tga', 'tif', 'bmp'): im.save('" + dir.file("pil.") + "' + ext)\n"
                            "p = Image.new('P', (3, 1), 0); p.putpalette([0, 0, 0, 255, 0, 0, 0, 0, 255])\n"
                            "p.putpixel((1, 0), 1); p.putpixel((2, 0), 0); p.save('" + dir.file("pil.gif") +
                            "', transparency=0)\n");
    ASSERT_EQ(made.status, 0) << made.err;

    struct Case {
        const char* picture;
        const char* overGreen;  // exported with --background 00ff00
        const char* overWhite;  // with the default background
    };
    const Case cases[] = {
        {"im.png", "0,255,0 255,0,0 0,127,128", "255,255,255 255,0,0 127,127,255"},
        {"im.tga", "0,255,0 255,0,0 0,127,128", "255,255,255 255,0,0 127,127,255"},
        {"im.tif", "0,255,0 255,0,0 0,127,128", "255,255,255 255,0,0 127,127,255"},
        {"im.bmp", "0,255,0 255,0,0 0,127,128", "255,255,255 255,0,0 127,127,255"},
        {"im.gif", "0,255,0 255,0,0 0,0,255", "255,255,255 255,0,0 0,0,255"},  // half alpha is opaque
        {"pil.png", "0,255,0 255,0,0 0,127,128", "255,255,255 255,0,0 127,127,255"},
        {"pil.tga", "0,255,0 255,0,0 0,127,128", "255,255,255 255,0,0 127,127,255"},
        {"pil.tif", "0,255,0 255,0,0 0,127,128", "255,255,255 255,0,0 127,127,255"},
        {"pil.bmp", "0,255,0 255,0,0 0,127,128", "255,255,255 255,0,0 127,127,255"},
        {"pil.gif", "0,255,0 255,0,0 0,255,0", "255,255,255 255,0,0 255,255,255"},
    };
    const std::string g = shellQuote(test::glyphsmithPath()) + " export ";
    for (const Case& c : cases) {
        const std::string in = shellQuote(dir.file(c.picture));
        for (const char* ext : {"png", "bmp", "gif"}) {
            const std::string green = dir.file(std::string("green.") + ext);
            const std::string white = dir.file(std::string("white.") + ext);
            auto r = runCommand(g + in + " " + shellQuote(green) + " --background 00ff00");
            ASSERT_EQ(r.status, 0) << c.picture << r.err;
            r = runCommand(g + in + " " + shellQuote(white));
            ASSERT_EQ(r.status, 0) << c.picture << r.err;
            EXPECT_EQ(pixelsOf(dir, green), std::string(c.overGreen) + "\n") << c.picture << " to " << ext;
            EXPECT_EQ(pixelsOf(dir, white), std::string(c.overWhite) + "\n") << c.picture << " to " << ext;
        }
    }
    // A plain 32-bit bitmap whose fourth bytes are all 0 is opaque: older writers leave them unused.
    ByteWriter bmp;
    bmp.u8('B');
    bmp.u8('M');
    for (uint32_t v : {66u, 0u, 54u, 40u, 3u, 1u}) bmp.u32(v);
    bmp.u16(1);
    bmp.u16(32);
    for (int i = 0; i < 6; ++i) bmp.u32(0);
    for (uint32_t bgra : {0x00FF0000u, 0x0000FF00u, 0x000000FFu}) bmp.u32(bgra);  // red, green, blue
    test::writeFile(dir.file("old.bmp"), bmp.data());
    auto r = runCommand(g + shellQuote(dir.file("old.bmp")) + " " + shellQuote(dir.file("old.png")));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(pixelsOf(dir, dir.file("old.png")), "255,0,0 0,255,0 0,0,255\n");
}

TEST(CliExport, BadBackgroundIsAUsageError) {
    test::TempDir dir;
    auto r = runCommand(shellQuote(test::glyphsmithPath()) + " export a.png b.png --background green");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("--background"), std::string::npos) << r.err;
}

}  // namespace gs
