#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>

#include "base/prompts.h"
#include "icon/icon_convert.h"
#include "image/picture_loader.h"
#include "support/test_support.h"
#include "wizard/image_to_icon.h"
#include "wizard_test_support.h"

namespace gs {

using wiztest::iconPixel;
using wiztest::iconTransparent;
using wiztest::writeBmp;

namespace {

class RecordingPrompts : public SilentPrompts {
public:
    void message(const std::string& text, const std::string&) override { texts.push_back(text); }
    std::vector<std::string> texts;
};

const std::vector<std::pair<char, uint32_t>> kLegend = {
    {'w', 0xFFFFFF}, {'r', 0xFF0000}, {'b', 0x0000FF}, {'g', 0x00FF00}, {'k', 0x000000}};

WizardIconOptions iconOptions(int sizeIndex, int colourIndex, bool stretch = false) {
    WizardIconOptions o;
    o.sizeIndex = sizeIndex;
    o.colourIndex = colourIndex;
    o.stretch = stretch;
    o.derive();
    return o;
}

IconResourcePtr readIcon(const std::string& path) {
    auto icon = ReadIconFromICOFile(path);
    EXPECT_TRUE(icon) << path;
    if (icon) {
        EXPECT_EQ(icon->imageCount(), 1u);
    }
    return icon;
}

// A picture whose every pixel tells where it came from: column in red and blue, row in green.
BitmapPtr coordinatePicture(int w, int h) {
    auto b = Bitmap::create(w, h, 24);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b->setRawPixel(x, y, uint32_t(x >> 8) | (uint32_t(y) << 8) | (uint32_t(x & 0xFF) << 16));
    return b;
}

}  // namespace

TEST(MakeColorTransparent, ExactColourOnlyBecomesBlackAndTransparent) {
    auto c = test::bitmapFromText("wrw\nrrb\nwwr", 24, kLegend);
    auto m = CreateMaskDIBSection(3, 3);
    EXPECT_EQ(MakeColorTransparent(*c, *m, RGB(255, 0, 0)), 4);
    EXPECT_EQ(test::textFromBitmap(*c, kLegend), "wkw\nkkb\nwwk\n");
    EXPECT_EQ(test::textFromBitmap(*m, {{'.', 0}, {'T', 1}}), ".T.\nTT.\n..T\n");
    EXPECT_EQ(MakeColorTransparent(*c, *m, RGB(254, 0, 0)), 0);
}

TEST(FillCornerTransparent, FillsTheConnectedBorderButNotEnclosedAreas) {
    auto c = test::bitmapFromText(
        "wwwwwww\n"
        "wrrrrrw\n"
        "wrwwwrw\n"
        "wrwwwrw\n"
        "wrrrrrw\n"
        "wwwwwwb\n",
        24, kLegend);
    auto m = CreateMaskDIBSection(7, 6);
    EXPECT_EQ(FillCornerTransparent(*c, *m, 0, 0), 21);
    EXPECT_EQ(test::textFromBitmap(*m, {{'.', 0}, {'T', 1}}),
              "TTTTTTT\n"
              "T.....T\n"
              "T.....T\n"
              "T.....T\n"
              "T.....T\n"
              "TTTTTT.\n");
    EXPECT_EQ(test::textFromBitmap(*c, kLegend),
              "kkkkkkk\n"
              "krrrrrk\n"
              "krwwwrk\n"
              "krwwwrk\n"
              "krrrrrk\n"
              "kkkkkkb\n");
    // Diagonal neighbours are not connected: the single corner pixel stays alone.
    EXPECT_EQ(FillCornerTransparent(*c, *m, 6, 5), 1);
    EXPECT_EQ(FillCornerTransparent(*c, *m, 7, 0), 0);
}

TEST(FillCornerTransparent, HandlesAHugeRegionWithoutDeepRecursion) {
    auto c = Bitmap::create(2048, 2048, 24);
    auto m = CreateMaskDIBSection(2048, 2048);
    // A serpentine wall makes the region one long corridor.
    for (int x = 0; x < 2048; x += 4)
        for (int y = 0; y < 2047; ++y) c->setRawPixel(x + 1, (x / 4) % 2 ? y + 1 : y, 0x0000FF);
    const int walls = [&] {
        int n = 0;
        for (int y = 0; y < 2048; ++y)
            for (int x = 0; x < 2048; ++x) n += c->rawPixel(x, y) != 0;
        return n;
    }();
    EXPECT_EQ(FillCornerTransparent(*c, *m, 0, 0), 2048 * 2048 - walls);
}

TEST(ImageToIcon, NothingConvertedShowsZeroAndReportsEveryFile) {
    test::TempDir dir;
    test::writeFile(dir.file("bad.bmp"), {'B', 'M', 1, 2, 3});
    RecordingPrompts prompts;
    std::vector<int> positions;
    BatchHooks hooks;
    hooks.prompts = &prompts;
    hooks.progress = [&](const BatchCounters& c) { positions.push_back(c.filesDone); };
    const std::vector<std::string> paths = {dir.file("bad.bmp"), dir.file("missing.png"), dir.file("noext")};
    auto counters = ConvertImagesToIcons(paths, WizardIconOptions{}, dir.path(), hooks);
    EXPECT_EQ(counters.sourceFiles, 3);
    EXPECT_EQ(counters.saved, 0);
    EXPECT_EQ(counters.processed, 0);
    EXPECT_EQ(counters.failed, 3);
    EXPECT_EQ(prompts.texts, (std::vector<std::string>{"File format error " + paths[0] + "!",
                                                       "File format error " + paths[1] + "!",
                                                       "File format error " + paths[2] + "!"}));
    EXPECT_EQ(positions, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(std::filesystem::exists(dir.file("bad.ico")));
    EXPECT_EQ(ConvertImagesToIcons({}, WizardIconOptions{}, dir.path(), hooks).sourceFiles, 0);
}

TEST(ImageToIcon, AsIsCapsEachSideAt128CutOrStretched) {
    test::TempDir dir;
    writeBmp(dir.file("wide.bmp"), *coordinatePicture(300, 200));
    for (bool stretch : {false, true}) {
        auto r = convertPictureToIcon(dir.file("wide.bmp"), iconOptions(9, 3, stretch), dir.path());
        ASSERT_TRUE(r.iconFile) << stretch;
        EXPECT_TRUE(r.messages.empty());
        EXPECT_EQ(r.outputPath, dir.path() + "/wide.ico");
        auto icon = readIconFromIcoData(*r.iconFile, r.outputPath);
        ASSERT_TRUE(icon);
        const IconImage& img = icon->images[0];
        ASSERT_EQ(img.width, 128u);
        ASSERT_EQ(img.height, 128u);
        ASSERT_EQ(img.bitsPerPixel, 24u);
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x) {
                const uint32_t p = iconPixel(img, x, y);
                const int sx = int(((p >> 16) & 0xFF) | ((p & 0xFF) << 8)), sy = int((p >> 8) & 0xFF);
                ASSERT_FALSE(iconTransparent(img, x, y));
                if (!stretch) {
                    ASSERT_EQ(sx, x);
                    ASSERT_EQ(sy, y);
                } else {
                    // Colour on colour scaling picks one source pixel of the target pixel's area.
                    ASSERT_GE(sx, x * 300 / 128 - 1) << x;
                    ASSERT_LE(sx, (x + 1) * 300 / 128) << x;
                    ASSERT_GE(sy, y * 200 / 128 - 1) << y;
                    ASSERT_LE(sy, (y + 1) * 200 / 128) << y;
                }
            }
    }
}

TEST(ImageToIcon, SmallPictureIsCentredWithATransparentBorder) {
    test::TempDir dir;
    writeBmp(dir.file("small.bmp"), *coordinatePicture(10, 10));
    auto r = convertPictureToIcon(dir.file("small.bmp"), iconOptions(2, 3), dir.path());
    ASSERT_TRUE(r.iconFile);
    auto icon = readIconFromIcoData(*r.iconFile, r.outputPath);
    ASSERT_TRUE(icon);
    const IconImage& img = icon->images[0];
    ASSERT_EQ(img.width, 32u);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const bool inside = x >= 11 && x < 21 && y >= 11 && y < 21;
            ASSERT_EQ(iconTransparent(img, x, y), !inside) << x << "," << y;
            if (inside) {
                ASSERT_EQ(iconPixel(img, x, y), uint32_t((x - 11) << 16 | (y - 11) << 8)) << x << "," << y;
            }
        }
}

TEST(ImageToIcon, PlacesPicturesLikeThePairConversion) {
    // Opaque pictures take shortcuts (stretching reads only the pixels it keeps); they must give
    // what converting the loaded picture as a pair gives.
    test::TempDir dir;
    auto indexed = Bitmap::create(13, 9, 8);
    for (int i = 0; i < 256; ++i) indexed->colorTable()[i] = {uint8_t(i), uint8_t(255 - i), uint8_t(i * 7), 0};
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 13; ++x) indexed->setRawPixel(x, y, uint32_t(x * 9 + y * 17) & 0xFF);
    writeBmp(dir.file("wide.bmp"), *coordinatePicture(300, 200));
    writeBmp(dir.file("odd.bmp"), *coordinatePicture(13, 9));
    writeBmp(dir.file("indexed.bmp"), *indexed);
    struct Case {
        int sizeIndex;
        bool stretch;
    };
    for (const char* name : {"wide.bmp", "odd.bmp", "indexed.bmp"}) {
        auto picture = LoadPictureBitmap(dir.file(name), "bmp");
        ASSERT_TRUE(picture);
        auto blank = CreateMaskDIBSection(picture->width(), picture->height());
        for (Case c : {Case{0, false}, Case{0, true}, Case{8, false}, Case{8, true}, Case{9, false}, Case{9, true}}) {
            WizardIconOptions o = iconOptions(c.sizeIndex, 3, c.stretch);
            o.customWidth = 5;
            o.customHeight = 70;
            o.derive();
            auto r = convertPictureToIcon(dir.file(name), o, dir.path());
            ASSERT_TRUE(r.iconFile);
            auto icon = readIconFromIcoData(*r.iconFile, r.outputPath);
            ASSERT_TRUE(icon);
            const IconImage& img = icon->images[0];
            const int W = o.targetWidth > 0 ? o.targetWidth : std::min(picture->width(), 128);
            const int H = o.targetHeight > 0 ? o.targetHeight : std::min(picture->height(), 128);
            ASSERT_EQ(int(img.width), W);
            ASSERT_EQ(int(img.height), H);
            auto C = CreateBlankDIBSection(W, H, 24);
            auto M = CreateMaskDIBSection(W, H);
            ASSERT_TRUE(CopyImageWithMask(*picture, *blank, *C, *M, c.stretch, RGB(255, 255, 255)));
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x) {
                    ASSERT_EQ(iconTransparent(img, x, y), GetMaskBit(*M, x, y) != 0)
                        << name << " " << c.sizeIndex << c.stretch << " at " << x << "," << y;
                    ASSERT_EQ(iconPixel(img, x, y), C->rawPixel(x, y))
                        << name << " " << c.sizeIndex << c.stretch << " at " << x << "," << y;
                }
        }
    }
}

TEST(ImageToIcon, TransparencyOptionsInOrder) {
    test::TempDir dir;
    writeBmp(dir.file("p.bmp"), *test::bitmapFromText(
                                    "wwwwww\n"
                                    "wrrrrw\n"
                                    "wrwwrw\n"
                                    "wrrrrw\n"
                                    "wwwwgg\n",
                                    24, kLegend));
    WizardIconOptions o = iconOptions(8, 3);
    o.customWidth = 6;
    o.customHeight = 5;
    o.leftTop = 1;
    o.derive();
    auto r = convertPictureToIcon(dir.file("p.bmp"), o, dir.path());
    ASSERT_TRUE(r.iconFile);
    auto icon = readIconFromIcoData(*r.iconFile, r.outputPath);
    ASSERT_TRUE(icon);
    auto maskText = [](const IconImage& img) {
        std::string s;
        for (int y = 0; y < int(img.height); ++y) {
            for (int x = 0; x < int(img.width); ++x) s += iconTransparent(img, x, y) ? 'T' : '.';
            s += '\n';
        }
        return s;
    };
    EXPECT_EQ(maskText(icon->images[0]),
              "TTTTTT\n"
              "T....T\n"
              "T....T\n"
              "T....T\n"
              "TTTT..\n");
    EXPECT_EQ(iconPixel(icon->images[0], 0, 0), 0u);  // transparent pixels are black
    EXPECT_EQ(iconPixel(icon->images[0], 2, 2), 0xFFFFFFu);

    o.leftTop = 0;
    o.changeColour = 1;
    o.transparentColour = RGB(0, 255, 0);
    o.rightBottom = 1;
    auto r2 = convertPictureToIcon(dir.file("p.bmp"), o, dir.path());
    ASSERT_TRUE(r2.iconFile);
    auto icon2 = readIconFromIcoData(*r2.iconFile, r2.outputPath);
    // The green corner turns black first, so the corner fill then takes the black pixels only.
    EXPECT_EQ(maskText(icon2->images[0]),
              "......\n"
              "......\n"
              "......\n"
              "......\n"
              "....TT\n");
}

TEST(ImageToIcon, GifTransparencyKeptOnlyWhenAsked) {
    if (!test::haveTool(test::kConvert)) GTEST_SKIP() << "ImageMagick is not installed";
    test::TempDir dir;
    const std::string gif = dir.file("t.gif");
    auto made = test::runCommand("/usr/bin/convert -size 16x16 xc:red -fill blue -draw 'rectangle 4,4 11,11' "
                                 "-transparent red " + test::shellQuote(gif));
    ASSERT_EQ(made.status, 0) << made.err;
    ColorRef declared = 0;
    if (!LoadPicture(gif, "gif", declared)) GTEST_SKIP() << "this build cannot read GIF pictures yet";
    WizardIconOptions o = iconOptions(0, 3);
    for (bool keep : {false, true}) {
        o.keepTransparency = keep;
        auto r = convertPictureToIcon(gif, o, dir.path());
        ASSERT_TRUE(r.iconFile);
        auto icon = readIconFromIcoData(*r.iconFile, r.outputPath);
        ASSERT_TRUE(icon);
        EXPECT_EQ(iconTransparent(icon->images[0], 0, 0), keep);
        EXPECT_EQ(iconTransparent(icon->images[0], 15, 15), keep);
        EXPECT_FALSE(iconTransparent(icon->images[0], 8, 8));
        EXPECT_EQ(iconPixel(icon->images[0], 8, 8), 0x0000FFu);
    }
}

TEST(ImageToIcon, RunWritesReportsAndCountsInListOrderWhateverTheJobs) {
    test::TempDir dir;
    std::filesystem::create_directory(dir.file("sub"));
    writeBmp(dir.file("a.bmp"), *test::bitmapFromText("rr\nrr", 24, kLegend));
    writeBmp(dir.file("sub/a.bmp"), *test::bitmapFromText("bb\nbb", 24, kLegend));
    writeBmp(dir.file("c.bmp"), *test::bitmapFromText("gg\ngg", 24, kLegend));
    test::writeFile(dir.file("broken.png"), {1, 2, 3});
    auto runWith = [&](int jobs, const std::string& out) {
        std::filesystem::create_directory(out);
        // The last input is the icon the first one writes: it must be read after that.
        const std::vector<std::string> paths = {dir.file("a.bmp"),  dir.file("broken.png"), dir.file("c.bmp"),
                                                dir.file("sub/a.bmp"), out + "/c.ico"};
        RecordingPrompts prompts;
        BatchHooks hooks;
        hooks.prompts = &prompts;
        hooks.jobs = jobs;
        auto counters = ConvertImagesToIcons(paths, iconOptions(0, 3), out, hooks);
        return std::make_pair(counters, prompts.texts);
    };
    auto [one, oneTexts] = runWith(1, dir.file("one"));
    auto [four, fourTexts] = runWith(4, dir.file("four"));
    EXPECT_EQ(one.saved, 4);
    EXPECT_EQ(one.processed, 4);
    EXPECT_EQ(one.failed, 1);
    EXPECT_EQ(oneTexts, std::vector<std::string>{"File format error " + dir.file("broken.png") + "!"});
    EXPECT_EQ(four.saved, one.saved);
    EXPECT_EQ(four.failed, one.failed);
    EXPECT_EQ(fourTexts, oneTexts);
    for (const char* name : {"a.ico", "c.ico"})
        EXPECT_EQ(test::readFile(dir.file(std::string("one/") + name)),
                  test::readFile(dir.file(std::string("four/") + name)))
            << name;
    // The later of two inputs with the same base name wins.
    auto icon = readIcon(dir.file("one/a.ico"));
    ASSERT_TRUE(icon);
    EXPECT_EQ(iconPixel(icon->images[0], 8, 8), 0x0000FFu);
}

TEST(ImageToIcon, FailedSaveAndCancel) {
    test::TempDir dir;
    writeBmp(dir.file("a.bmp"), *test::bitmapFromText("rr\nrr", 24, kLegend));
    writeBmp(dir.file("b.bmp"), *test::bitmapFromText("bb\nbb", 24, kLegend));
    RecordingPrompts prompts;
    BatchHooks hooks;
    hooks.prompts = &prompts;
    auto counters = ConvertImagesToIcons({dir.file("a.bmp")}, iconOptions(0, 1), dir.file("no/such/folder"), hooks);
    EXPECT_EQ(counters.saved, 0);
    EXPECT_EQ(prompts.texts, std::vector<std::string>{"Save icon failed"});

    for (int jobs : {1, 3}) {
        std::atomic<bool> cancel{false};
        hooks.cancel = &cancel;
        hooks.jobs = jobs;
        hooks.progress = [&](const BatchCounters&) { cancel = true; };
        const std::string out = dir.file("out" + std::to_string(jobs));
        std::filesystem::create_directory(out);
        counters = ConvertImagesToIcons({dir.file("a.bmp"), dir.file("b.bmp"), dir.file("a.bmp")}, iconOptions(0, 1),
                                        out, hooks);
        EXPECT_TRUE(counters.cancelled);
        EXPECT_EQ(counters.saved, 1);
        EXPECT_TRUE(std::filesystem::exists(out + "/a.ico"));
        EXPECT_FALSE(std::filesystem::exists(out + "/b.ico"));
    }
}

}  // namespace gs
