/*
 * Runs the glyphsmith program through the shell and checks its batch modes from outside: usage
 * errors, options saved and reused, messages and summary on standard error, icons read back by
 * Pillow and icotool, icons turned back into pictures, and runs with several jobs matching the
 * sequential run. Each test uses a fresh temporary folder, whose options subfolder keeps
 * remembered options from leaking between tests.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "base/bytes.h"
#include "gdi/dib.h"
#include "icon/icon_resource.h"
#include "support/test_support.h"
#include "wizard/icon_to_image.h"

namespace gs {

using test::runCommand;
using test::shellQuote;
using test::havePillow;

namespace {

// The command prefix shared by every run, with its options kept inside the test's temporary
// folder.
std::string glyphsmith(const test::TempDir& options) {
    return shellQuote(test::glyphsmithPath()) + " --options-dir " + shellQuote(options.file("options"));
}

// Builds the expected bytes of an options file as little-endian 32-bit words.
std::vector<uint8_t> le32(std::initializer_list<uint32_t> values) {
    ByteWriter w;
    for (uint32_t v : values) w.u32(v);
    return w.data();
}

// A 24-bit picture filled with one colour.
void writeBmp(const std::string& path, int w, int h, uint32_t bgr) {
    auto b = Bitmap::create(w, h, 24);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b->setRawPixel(x, y, bgr);
    test::writeBmp(path, *b);
}

// Writes the script to check.py in the test folder and runs it with the system Python.
test::CommandResult python(const test::TempDir& dir, const std::string& script) {
    test::writeFile(dir.file("check.py"), std::vector<uint8_t>(script.begin(), script.end()));
    return runCommand("/usr/bin/python3 " + shellQuote(dir.file("check.py")));
}


}  // namespace

TEST(CliBatch, UsageErrors) {
    test::TempDir dir;
    const std::string g = glyphsmith(dir);
    const std::string pic = shellQuote(dir.file("a.png"));
    const char* bad[] = {
        " to-icons ",                                    // nothing remembered, nothing given
        " to-icons a.png",                               // no destination
        " to-icons a.png -d out --size 33",
        " to-icons a.png -d out --size 0x5",
        " to-icons a.png -d out --size 129x2",
        " to-icons a.png -d out --depth 16",
        " to-icons a.png -d out --transparent 12345",
        " to-icons a.png -d out --corner lt,xx",
        " to-icons a.png -d out --jobs 0",
        " to-icons a.png -d out --stretch --no-stretch",
        " to-icons a.png -d out --format png",
        " to-images a.ico -d out --format png,webp",
        " to-images a.ico -d out --background red",
        " to-images a.ico",
    };
    // Each bad command line must exit with 2 and say why on standard error.
    for (const char* args : bad) {
        auto r = runCommand(g + args);
        EXPECT_EQ(r.status, 2) << args << "\n" << r.err;
        EXPECT_FALSE(r.err.empty()) << args;
    }
    // No refused command has created the options folder.
    EXPECT_FALSE(std::filesystem::exists(dir.file("options")));
}

TEST(CliBatch, SaveOptionsStoresTheOptionsUsed) {
    test::TempDir dir;
    const std::string g = glyphsmith(dir);
    writeBmp(dir.file("a.bmp"), 4, 4, 0x112233);
    auto r = runCommand(g + " to-icons " + shellQuote(dir.file("a.bmp")) + " -d " + shellQuote(dir.file("out")) +
                        " --size 20x30 --depth 4 --stretch --transparent 102030 --keep-transparency --corner lt,rb"
                        " --jobs 1 --save-options");
    // Only a usage refusal matters here; how the conversion itself ends does not.
    ASSERT_NE(r.status, 2) << r.err;
    const std::string o = dir.file("options/");
    EXPECT_EQ(test::readFile(o + "WizardIconOption.dat"), le32({1, 0, 1, 1, 0, 30, 20, 2, 8, 0x302010, 1, 1}));
    EXPECT_EQ(test::readFile(o + "DialogWizard.dat"), le32({0}));
    auto input = le32({0, 1});
    // The input list is expected to store the canonical path of a.bmp, with its length in one byte
    // ahead of the characters.
    const std::string full = std::filesystem::canonical(dir.file("a.bmp")).string();
    input.push_back(uint8_t(full.size()));
    input.insert(input.end(), full.begin(), full.end());
    EXPECT_EQ(test::readFile(o + "WizardInput.dat"), input);
    auto output = test::readFile(o + "WizardOutputPath.dat");
    // The first byte is skipped and the rest must be the output folder.
    EXPECT_EQ(std::string(output.begin() + 1, output.end()), dir.file("out"));

    // Options not given come from what was saved: the remembered list, folder and choices.
    r = runCommand(g + " to-images " + shellQuote(dir.file("x.ico")) + " -d " + shellQuote(dir.file("o2")) +
                   " --format png,gif --every-image --background ff0000 --save-options");
    EXPECT_EQ(test::readFile(o + "WZD_IMAGEOPTION.dat"), le32({1, 0, 1, 1, 0, 0, 1, 0, 0, 0x0000FF}));
    EXPECT_EQ(test::readFile(o + "DialogWizard.dat"), le32({1}));
    // A to-images run leaves the saved icon options as they were.
    EXPECT_EQ(test::readFile(o + "WizardIconOption.dat"), le32({1, 0, 1, 1, 0, 30, 20, 2, 8, 0x302010, 1, 1}));
    r = runCommand(g + " to-images --format none --no-every-image --background none --save-options");
    EXPECT_EQ(r.status, 1) << r.err;  // the remembered x.ico does not exist
    // Only the text from the last summary on is compared.
    EXPECT_EQ(r.err.substr(r.err.rfind("Source files")), "Source files: 1, processed: 0, saved: 0\n");
    // After none and the no- forms the stored words are zero, while the background colour stays as
    // before.
    EXPECT_EQ(test::readFile(o + "WZD_IMAGEOPTION.dat"), le32({0, 0, 0, 0, 0, 0, 0, 0, 0, 0x0000FF}));
}

TEST(CliBatch, MessagesAndSummaryOnStandardError) {
    test::TempDir dir;
    test::writeFile(dir.file("bad.png"), {1, 2, 3});
    auto r = runCommand(glyphsmith(dir) + " to-icons " + shellQuote(dir.file("bad.png")) + " -d " +
                        shellQuote(dir.path()));
    EXPECT_EQ(r.status, 1);
    // Nothing is written to standard output.
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "File format error " + dir.file("bad.png") + "!\nSource files: 1, processed: 0, saved: 0\n");
}

TEST(CliBatch, RememberedIconOptionsAreUsed) {
    test::TempDir dir;
    const std::string g = glyphsmith(dir);
    writeBmp(dir.file("a.bmp"), 5, 5, 0x00FF00);
    auto r = runCommand(g + " to-icons " + shellQuote(dir.file("a.bmp")) + " -d " + shellQuote(dir.file("out")) +
                        " --size 48 --depth 4 --save-options");
    ASSERT_EQ(r.status, 0) << r.err;
    // The icon is removed so the bare run below has to write it again.
    std::filesystem::remove(dir.file("out/a.ico"));
    // No files, folder or options are given, so all come from what the first run saved.
    r = runCommand(g + " to-icons");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "Source files: 1, processed: 1, saved: 1\n");
    auto icon = ReadIconFromICOFile(dir.file("out/a.ico"));
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->images[0].width, 48u);
    // Size 48 and depth 4 show the remembered options were applied.
    EXPECT_EQ(icon->images[0].bitsPerPixel, 4u);
}

TEST(CliBatch, IconsFromRealPicturesReadByPillowAndIcotool) {
    // Each outside tool is needed, so the test is skipped unless all three are present.
    if (!test::haveTool(test::kConvert) || !havePillow() || !test::haveTool(test::kIcotool))
        GTEST_SKIP() << "needs ImageMagick, Pillow and icotool";
    test::TempDir dir;
    const std::vector<std::string> pictures = {
        "-size 40x30 plasma:fractal pic1.png", "-size 300x120 gradient:red-blue pic2.jpg",
        "-size 17x23 xc:orange pic3.bmp",     "-size 64x64 pattern:checkerboard pic4.gif",
        "-size 50x70 gradient:white-green pic5.tif"};
    std::string inputs;
    for (const auto& p : pictures) {
        // ImageMagick writes each picture into the test folder under the name at the end of its
        // arguments.
        auto made = runCommand("cd " + shellQuote(dir.path()) + " && /usr/bin/convert " + p);
        ASSERT_EQ(made.status, 0) << p << made.err;
        // The text after the last space is the file name.
        inputs.append(" ").append(shellQuote(dir.file(p.substr(p.rfind(' ') + 1))));
    }
    struct Case {
        const char* options;
        int width, height, depth;
    };
    // Each case pairs command-line options with the width, height and bit depth the icons must
    // have.
    for (Case c : {Case{"--size 32 --depth 8", 32, 32, 8}, Case{"--size 16 --depth 4 --stretch", 16, 16, 4},
                   Case{"--size 48 --depth 32 --corner lt", 48, 48, 32}, Case{"--size 20x24 --depth 24", 20, 24, 24},
                   Case{"--size 24 --depth 1 --stretch", 24, 24, 1}, Case{"--size 256 --depth 32 --stretch", 256, 256, 32}}) {
        const std::string out = dir.file("out");
        std::filesystem::remove_all(out);
        auto r = runCommand(glyphsmith(dir) + " to-icons" + inputs + " -d " + shellQuote(out) + " " + c.options);
        ASSERT_EQ(r.status, 0) << c.options << "\n" << r.err;
        EXPECT_EQ(r.err, "Source files: 5, processed: 5, saved: 5\n");
        for (int i = 1; i <= 5; ++i) {
            const std::string ico = out + "/pic" + std::to_string(i) + ".ico";
            auto list = runCommand("/usr/bin/icotool -l " + shellQuote(ico));
            EXPECT_EQ(list.status, 0) << ico << list.err;
            // The image entry is expected in icotool's listing as width, height and bit depth.
            const std::string expected = "--width=" + std::to_string(c.width) + " --height=" +
                                         std::to_string(c.height) + " --bit-depth=" + std::to_string(c.depth);
            EXPECT_NE(list.out.find(expected), std::string::npos) << c.options << ": " << list.out;
            // Pillow must open the icon and report the expected size.
            auto py = python(dir, "from PIL import Image\nim = Image.open('" + ico + "')\nim.load()\nprint(im.size)\n");
            EXPECT_EQ(py.status, 0) << py.err;
            EXPECT_EQ(py.out, std::string("(") + std::to_string(c.width) + ", " + std::to_string(c.height) + ")\n")
                << ico;
        }
    }
}

TEST(CliBatch, IconsBackToPicturesOnTheBackgroundColour) {
    if (!havePillow()) GTEST_SKIP() << "needs Pillow";
    test::TempDir dir;
    IconResource icon;
    ASSERT_TRUE(AddIconImage(icon, 16, 16, 24));
    ASSERT_TRUE(AddIconImage(icon, 32, 32, 32));
    // Each image gets an opaque blue left half and a transparent right half, set both in the
    // colour bits and in the mask.
    for (auto& img : icon.images) {
        // Left half blue and opaque, right half transparent.
        const uint32_t w = img.width, bpp = img.bitsPerPixel / 8;
        std::span<uint8_t> mask(img.andBits(), size_t(img.andStride()) * img.height);
        for (uint32_t y = 0; y < img.height; ++y)
            for (uint32_t x = 0; x < w; ++x) {
                uint8_t* p = img.xorBits() + size_t(y) * img.xorStride() + x * bpp;
                const bool opaque = x < w / 2;
                // Blue is the first byte of each pixel.
                p[0] = opaque ? 255 : 0;
                p[1] = p[2] = 0;
                if (bpp == 4) p[3] = opaque ? 255 : 0;
                // The mask bit is set for the transparent right half.
                SetMaskBit(mask, int(w), int(img.height), int(x), int(y), !opaque);
            }
    }
    ASSERT_TRUE(WriteIconToICOFile(icon, dir.file("two.ico")));
    auto r = runCommand(glyphsmith(dir) + " to-images " + shellQuote(dir.file("two.ico")) + " -d " +
                        shellQuote(dir.file("out")) + " --format gif,png --every-image --background 00ff00");
    ASSERT_EQ(r.status, 0) << r.err;
    // One icon of two images in two formats gives four saved files.
    EXPECT_EQ(r.err, "Source files: 1, processed: 1, saved: 4\n");
    for (const char* name : {"two-0.png", "two-1.png", "two-0.gif", "two-1.gif"}) {
        auto py = python(dir, std::string("from PIL import Image\nim = Image.open('") + dir.file("out/") + name +
                                  "')\nprint(im.size[0], 'transparency' in im.info)\nrgb = im.convert('RGB')\n"
                                  "print(rgb.getpixel((0, 0)), rgb.getpixel((im.size[0] - 1, im.size[1] - 1)))\n");
        ASSERT_EQ(py.status, 0) << name << py.err;
        // The fifth character of the name is the image index; image 0 is the 16-pixel one.
        const std::string size = name[4] == '0' ? "16" : "32";
        // No transparency is kept; the top-left pixel is the opaque blue and the bottom-right one,
        // transparent in the icon, takes the green background.
        EXPECT_EQ(py.out, size + " False\n(0, 0, 255) (0, 255, 0)\n") << name;
    }
}

TEST(CliBatch, ParallelRunsMatchTheSequentialRun) {
    test::TempDir dir;
    std::filesystem::create_directory(dir.file("sub"));
    std::string inputs;
    // Widths grow by 7 from 3, heights fall by 1 from 40, and the grey level rises by 20 with each
    // picture.
    for (int i = 0; i < 12; ++i) {
        const std::string index = std::to_string(i);
        const std::string name = dir.path() + "/p" + index + ".bmp";
        writeBmp(name, 3 + i * 7, 40 - i, 0x010101u * uint32_t(i * 20));
        inputs.append(" ").append(shellQuote(name));
        // For i equal to 1, 5 and 9, a missing file follows the picture, three in all.
        if (i % 4 == 1) inputs.append(" ").append(shellQuote(dir.path() + "/missing" + index + ".png"));
    }
    // A second p3 in a subfolder gives the same icon name as the p3 above.
    writeBmp(dir.file("sub/p3.bmp"), 9, 9, 0x0000FF);
    inputs.append(" ").append(shellQuote(dir.file("sub/p3.bmp")));
    std::vector<test::CommandResult> results;
    // Sources are 12 pictures, 3 missing files and the subfolder's p3, 16 in all; 13 are processed
    // and saved, the two p3 icons to one name.
    for (int jobs : {1, 2, 5}) {
        const std::string out = dir.file("out" + std::to_string(jobs));
        results.push_back(runCommand(glyphsmith(dir) + " to-icons" + inputs + " -d " + shellQuote(out) +
                                     " --size as-is --depth 8 --jobs " + std::to_string(jobs)));
        EXPECT_EQ(results.back().status, 1);
        std::string& err = results.back().err;
        // Each run's own output folder is replaced by OUT so the messages of different runs can be
        // compared as text.
        for (size_t at; (at = err.find(out)) != std::string::npos;) err.replace(at, out.size(), "OUT");
        // Messages follow the list order, then the summary.
        EXPECT_EQ(results.back().err, results.front().err) << jobs;
        for (int i = 0; i < 12; ++i) {
            const std::string name = "/p" + std::to_string(i) + ".ico";
            // Every icon matches the one from the single-job run.
            EXPECT_EQ(test::readFile(out + name), test::readFile(dir.file("out1") + name)) << jobs << name;
        }
    }
    EXPECT_NE(results[0].err.find("Source files: 16, processed: 13, saved: 13\n"), std::string::npos);
    auto p3 = ReadIconFromICOFile(dir.file("out5/p3.ico"));
    ASSERT_TRUE(p3);
    // The first p3 is 24 pixels wide, so a width of 9 shows the subfolder's p3 was written last.
    EXPECT_EQ(p3->images[0].width, 9u);  // the later p3 wins
}

}  // namespace gs
