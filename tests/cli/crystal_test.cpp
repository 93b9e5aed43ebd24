#include <gtest/gtest.h>

#include <filesystem>

#include "base/bytes.h"
#include "effects/crystal_effect.h"
#include "effects/crystal_options.h"
#include "gdi/dib.h"
#include "icon/icon_convert.h"
#include "icon/icon_resource.h"
#include "icon/png_block.h"
#include "support/test_support.h"

namespace gs {

using test::runCommand;
using test::shellQuote;
using test::TempDir;

namespace {

std::string glyphsmith() { return shellQuote(test::glyphsmithPath()); }

// An icon with a 16-colour image and two 32-bit images with a picture in them.
std::string makeIcon(const TempDir& dir) {
    IconResource icon;
    AddIconImage(icon, 16, 16, 4);
    AddIconImage(icon, 32, 32, 32);
    AddIconImage(icon, 48, 48, 32);
    for (uint32_t i = 1; i < 3; ++i) {
        IconImage& image = icon.images[i];
        auto colour = Create32BitDIBSection(int(image.width), int(image.height));
        auto mask = CreateMaskDIBSection(int(image.width), int(image.height));
        for (int y = 0; y < colour->height(); ++y)
            for (int x = 0; x < colour->width(); ++x) colour->setRawPixel(x, y, 0xFF000000u | uint32_t(x * 5) << 16 | uint32_t(y * 5));
        EXPECT_TRUE(IconImageFromBitmaps(image, *colour, *mask));
    }
    const std::string path = dir.file("in.ico");
    EXPECT_TRUE(WriteIconToICOFile(icon, path));
    return path;
}

// The 32-bit image i of the icon, as the effect makes it from the input with these parameters.
std::vector<uint8_t> expectedImage(const std::string& input, uint32_t i, const CrystalParams& params) {
    auto icon = ReadIconFromICOFile(input);
    auto colour = IconImageToColourBitmap(icon->images[i]);
    auto mask = IconImageToMaskBitmap(icon->images[i]);
    CCrystalEffect effect;
    effect.SetParams(params);
    EXPECT_EQ(effect.Apply(colour.get(), mask.get()), 1);
    IconImage image = icon->images[i];
    EXPECT_TRUE(IconImageFromBitmaps(image, *colour, *mask));
    return image.data;
}

}  // namespace

TEST(CliCrystal, AppliesTheEffectToThirtyTwoBitImagesAndReportsTheOthers) {
    TempDir dir;
    const std::string input = makeIcon(dir);
    const std::string out = dir.file("out.ico");
    const std::string options = dir.file("options");
    auto r = runCommand(glyphsmith() + " --options-dir " + shellQuote(options) + " crystal " + shellQuote(input) +
                        " -o " + shellQuote(out));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, input + ": image 0 (16x16, 4 bpp) is not 32-bit; left as it is\n");
    auto result = ReadIconFromICOFile(out);
    auto original = ReadIconFromICOFile(input);
    ASSERT_TRUE(result);
    ASSERT_EQ(result->imageCount(), 3u);
    EXPECT_EQ(result->images[0].data, original->images[0].data);
    // Without an options file: the effect's own values, ellipse.
    EXPECT_EQ(result->images[1].data, expectedImage(input, 1, CrystalParams{}));
    EXPECT_EQ(result->images[2].data, expectedImage(input, 2, CrystalParams{}));
}

TEST(CliCrystal, CommandLineOverridesTheSavedOptions) {
    TempDir dir;
    const std::string input = makeIcon(dir);
    const std::string out = dir.file("out.ico");
    CrystalParams saved;
    saved.size = 15;
    saved.camber = 7;
    saved.background = 1;
    saved.shape = 1;  // the command takes ellipse unless told
    saved.lightColor = 0x123456;
    ASSERT_TRUE(SaveCrystalOptions(dir.path(), saved));
    auto r = runCommand(glyphsmith() + " crystal " + shellQuote(input) + " -o " + shellQuote(out) +
                        " --options-dir " + shellQuote(dir.path()) + " --size 18 --dark 00FF80 --background inverted");
    ASSERT_EQ(r.status, 0) << r.err;
    CrystalParams want = saved;
    want.shape = 0;
    want.size = 18;
    want.darkColor = RGB(0x00, 0xFF, 0x80);
    want.background = 3;
    auto result = ReadIconFromICOFile(out);
    EXPECT_EQ(result->images[1].data, expectedImage(input, 1, want));

    r = runCommand(glyphsmith() + " crystal " + shellQuote(input) + " -o " + shellQuote(out) +
                   " --options-dir " + shellQuote(dir.path()) + " --shape round --lamplight ff0000 --camber 10");
    ASSERT_EQ(r.status, 0) << r.err;
    want = saved;
    want.lamplightColor = RGB(0xFF, 0, 0);
    want.camber = 10;
    EXPECT_EQ(ReadIconFromICOFile(out)->images[2].data, expectedImage(input, 2, want));
}

TEST(CliCrystal, UsageAndFileErrors) {
    TempDir dir;
    const std::string input = makeIcon(dir);
    const std::string out = dir.file("out.ico");
    const std::string base = glyphsmith() + " --options-dir " + shellQuote(dir.path()) + " crystal ";
    const std::string to = " -o " + shellQuote(out);
    const char* badOptions[] = {" --size 13", " --camber 11", " --shape square", " --light 12345",
                                " --dark GG0000", " --background glow"};
    for (const char* bad : badOptions) {
        auto r = runCommand(base + shellQuote(input) + to + bad);
        EXPECT_EQ(r.status, 2) << bad;
        EXPECT_NE(r.err.find("Usage"), std::string::npos) << bad;
    }
    EXPECT_EQ(runCommand(base + shellQuote(input)).status, 2);  // no -o
    EXPECT_FALSE(std::filesystem::exists(out));
    test::writeFile(dir.file("broken.ico"), {0, 0, 1, 0, 5, 0});
    auto r = runCommand(base + shellQuote(dir.file("broken.ico")) + " -o " + shellQuote(out));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("broken.ico: "), std::string::npos);
    // A folder that does not exist: the save fails and says so.
    r = runCommand(base + shellQuote(input) + " -o " + shellQuote(dir.file("no/such/out.ico")));
    EXPECT_EQ(r.status, 1);
}

}  // namespace gs

namespace gs {

TEST(CliCrystal, PngCompressedImagesAreTreatedLikeTheOthers) {
    TempDir dir;
    IconResource icon;
    AddIconImage(icon, 256, 256, 32);
    {
        IconImage& image = icon.images[0];
        auto colour = Create32BitDIBSection(256, 256);
        auto mask = CreateMaskDIBSection(256, 256);
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) colour->setRawPixel(x, y, 0xFF000000u | uint32_t(x) << 8 | uint32_t(y));
        ASSERT_TRUE(IconImageFromBitmaps(image, *colour, *mask));
    }
    const std::string input = dir.file("big.ico");
    ASSERT_TRUE(WriteIconToICOFile(icon, input));
    ASSERT_TRUE(ReadIconFromICOFile(input)->images[0].png);  // stored compressed
    const std::string out = dir.file("out.ico");
    auto r = runCommand(glyphsmith() + " --options-dir " + shellQuote(dir.path()) + " crystal " + shellQuote(input) +
                        " -o " + shellQuote(out));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    auto result = ReadIconFromICOFile(out);
    ASSERT_TRUE(result);
    auto colour = decodePngBlock(result->images[0].data);
    ASSERT_TRUE(colour);
    EXPECT_EQ(colour->rawPixel(0, 0) >> 24, 0u);     // a corner outside the glass
    EXPECT_EQ(colour->rawPixel(128, 100) >> 24, 255u);  // inside the body
}

}  // namespace gs
