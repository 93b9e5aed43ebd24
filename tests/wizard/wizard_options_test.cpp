/*
 * Checks the wizard's option files on disk: the counted string used for paths, each file's exact
 * byte layout, the defaults kept when a file is missing or short, the mode check on the input
 * list, the derived icon target size and depth, and that a failed save leaves the old file in
 * place. Expected bytes are built with bytesOf for literal bytes, le32 for 32-bit words as
 * ByteWriter writes them, and concat to join them.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "base/bytes.h"
#include "support/test_support.h"
#include "wizard/counted_string.h"
#include "wizard/wizard_options.h"

namespace gs {

namespace {

// Each int is cut to its low byte; the values passed here are 0 to 255.
std::vector<uint8_t> bytesOf(std::initializer_list<int> values) {
    std::vector<uint8_t> out;
    for (int v : values) out.push_back(uint8_t(v));
    return out;
}

std::vector<uint8_t> le32(std::initializer_list<uint32_t> values) {
    ByteWriter w;
    for (uint32_t v : values) w.u32(v);
    return w.data();
}

std::vector<uint8_t> concat(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

// A length below 255 takes one byte. Up to 0xFFFE it takes 0xFF and a 16-bit count; beyond that it
// takes 0xFF, 0xFFFF and a 32-bit count. For example, 70000 is 0x00011170, so it is written FF FF
// FF 70 11 01 00.
TEST(CountedString, WritesTheShortestPrefix) {
    struct Case {
        size_t length;
        std::vector<uint8_t> prefix;
    };
    const Case cases[] = {
        {0, bytesOf({0x00})},
        {254, bytesOf({0xFE})},
        {255, bytesOf({0xFF, 0xFF, 0x00})},
        {0xFFFE, bytesOf({0xFF, 0xFE, 0xFF})},
        {0xFFFF, bytesOf({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00})},
        {70000, bytesOf({0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00})},
    };
    for (const auto& c : cases) {
        std::string text(c.length, 'q');
        ByteWriter w;
        writeCountedString(w, text);
        // The size is the prefix plus the text, so no terminator is written.
        ASSERT_EQ(w.data().size(), c.prefix.size() + c.length) << c.length;
        EXPECT_TRUE(std::equal(c.prefix.begin(), c.prefix.end(), w.data().begin())) << c.length;
        ByteReader r(w.data());
        std::string back;
        ASSERT_TRUE(readCountedString(r, back)) << c.length;
        EXPECT_EQ(back, text);
        // Reading consumes exactly what was written.
        EXPECT_EQ(r.remaining(), 0u);
    }
}

// The reader takes each prefix form even for a length the short form could hold; 3 is given here
// in all three.
TEST(CountedString, ReadsAllThreePrefixFormsAndRefusesShortData) {
    const std::vector<uint8_t> forms[] = {
        bytesOf({3, 'a', '/', 'b'}),
        bytesOf({0xFF, 3, 0, 'a', '/', 'b'}),
        bytesOf({0xFF, 0xFF, 0xFF, 3, 0, 0, 0, 'a', '/', 'b'}),
    };
    for (const auto& f : forms) {
        ByteReader r(f);
        std::string s;
        ASSERT_TRUE(readCountedString(r, s));
        EXPECT_EQ(s, "a/b");
    }
    // These cases are empty data, a count of 4 with only 3 bytes, a 16-bit count cut off, and a
    // 32-bit count far past the data.
    const std::vector<uint8_t> broken[] = {
        {},
        bytesOf({4, 'a', 'b', 'c'}),
        bytesOf({0xFF, 3}),
        bytesOf({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 'x'}),  // claims 4 GiB
    };
    for (const auto& b : broken) {
        ByteReader r(b);
        std::string s = "kept";
        EXPECT_FALSE(readCountedString(r, s));
        // A failed read leaves the output string as it was.
        EXPECT_EQ(s, "kept");
    }
}

TEST(WizardOptionFiles, LayoutsByteForByte) {
    test::TempDir dir;
    WizardModeOptions mode;
    mode.mode = kIconToImage;
    ASSERT_TRUE(mode.save(dir.path()));
    // The mode file is one word, and kIconToImage is stored as 1.
    EXPECT_EQ(test::readFile(dir.file("DialogWizard.dat")), le32({1}));

    WizardInputOptions input;
    input.mode = kIconToImage;
    // The 300-character path needs the 16-bit prefix, 0xFF then 0x2C 0x01, which is 300. The file
    // is the mode word, the count word, then each path as a counted string.
    input.paths = {"/p/a.ico", std::string(300, 'x')};
    ASSERT_TRUE(input.save(dir.path()));
    auto expectedInput = concat(le32({1, 2}), bytesOf({8, '/', 'p', '/', 'a', '.', 'i', 'c', 'o', 0xFF, 0x2C, 0x01}));
    expectedInput.insert(expectedInput.end(), 300, 'x');
    EXPECT_EQ(test::readFile(dir.file("WizardInput.dat")), expectedInput);

    WizardIconOptions icon;
    icon.changeColour = 1;
    icon.leftBottom = 2;
    icon.leftTop = 3;
    icon.rightBottom = 4;
    icon.rightTop = 5;
    icon.customHeight = 60;
    icon.customWidth = 70;
    icon.colourIndex = 3;
    icon.sizeIndex = 8;
    icon.transparentColour = 0x00112233;
    icon.keepTransparency = 1;
    icon.stretch = 1;
    ASSERT_TRUE(icon.save(dir.path()));
    // The twelve words follow the field order set above, with the custom height stored before the
    // width.
    EXPECT_EQ(test::readFile(dir.file("WizardIconOption.dat")),
              le32({1, 2, 3, 4, 5, 60, 70, 3, 8, 0x00112233, 1, 1}));
    // Saving runs the derivation: size index 8 takes the custom 70 by 60, and colour index 3 gives
    // 24 bits.
    EXPECT_EQ(icon.targetWidth, 70);  // derived again on save
    EXPECT_EQ(icon.targetHeight, 60);
    EXPECT_EQ(icon.targetBits, 24);

    WizardImageOptions image;
    image.useBackground = 1;
    image.bmp = 1;
    image.everyImage = 1;
    image.tif = 1;
    image.background = 0x000000FF;
    ASSERT_TRUE(image.save(dir.path()));
    EXPECT_EQ(test::readFile(dir.file("WZD_IMAGEOPTION.dat")), le32({1, 1, 1, 0, 0, 0, 0, 0, 1, 0xFF}));

    WizardOutputPath output;
    output.path = "/out";
    ASSERT_TRUE(output.save(dir.path()));
    // The output file is the bare counted string with no word before it.
    EXPECT_EQ(test::readFile(dir.file("WizardOutputPath.dat")), bytesOf({4, '/', 'o', 'u', 't'}));

    // Everything reads back as written.
    WizardOptions all;
    // The input list is read back because it was saved under the same mode.
    all.loadAll(dir.path(), kIconToImage);
    EXPECT_EQ(all.input.paths, input.paths);
    EXPECT_EQ(all.icon.serialize(), icon.serialize());
    EXPECT_EQ(all.image.serialize(), image.serialize());
    EXPECT_EQ(all.output.path, "/out");
}

TEST(WizardOptionFiles, DefaultsAndShortFiles) {
    test::TempDir dir;
    WizardOptions fresh;
    // With no file, load returns false and the fields keep their defaults.
    EXPECT_FALSE(fresh.icon.load(dir.path()));
    fresh.loadAll(dir.path(), kImageToIcon);
    // Defaults give size index 2 and colour index 1, which derive to 32 pixels and 8 bits.
    EXPECT_EQ(fresh.icon.serialize(), le32({0, 0, 0, 0, 0, 48, 48, 1, 2, 0xFFFFFF, 0, 0}));
    EXPECT_EQ(fresh.image.serialize(), le32({0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFFFFFF}));
    EXPECT_EQ(fresh.icon.targetWidth, 32);
    EXPECT_EQ(fresh.icon.targetBits, 8);
    EXPECT_TRUE(fresh.output.path.empty());
    EXPECT_TRUE(fresh.input.paths.empty());

    // Ten bytes: two fields and half of the third; the rest keep what they had.
    auto partial = le32({1, 1, 7});
    partial.resize(10);
    test::writeFile(dir.file("WizardIconOption.dat"), partial);
    WizardIconOptions icon;
    icon.leftTop = 9;
    ASSERT_TRUE(icon.load(dir.path()));
    EXPECT_EQ(icon.changeColour, 1);
    EXPECT_EQ(icon.leftBottom, 1);
    EXPECT_EQ(icon.leftTop, 9);
    // Fields past the cut keep the default size index 2.
    EXPECT_EQ(icon.sizeIndex, 2);

    // A path list cut inside its second string keeps the first.
    auto list = concat(le32({0, 3}), bytesOf({2, 'a', 'b', 5, 'c'}));
    test::writeFile(dir.file("WizardInput.dat"), list);
    WizardInputOptions input;
    ASSERT_TRUE(input.load(dir.path()));
    EXPECT_EQ(input.paths, std::vector<std::string>{"ab"});

    // A count far beyond the data does not make the reader allocate or loop for it.
    test::writeFile(dir.file("WizardInput.dat"), le32({0, 0xFFFFFFFF}));
    ASSERT_TRUE(input.load(dir.path()));
    EXPECT_TRUE(input.paths.empty());
}

// A list saved under the other mode is not taken, and the stale paths already held are cleared
// rather than kept.
TEST(WizardOptionFiles, InputListIsTakenOnlyForItsOwnMode) {
    test::TempDir dir;
    WizardInputOptions saved;
    saved.mode = kImageToIcon;
    saved.paths = {"/a.png"};
    ASSERT_TRUE(saved.save(dir.path()));

    WizardInputOptions other;
    other.mode = kIconToImage;
    other.paths = {"/stale.ico"};
    ASSERT_TRUE(other.load(dir.path()));
    EXPECT_TRUE(other.paths.empty());

    // Saving the page in the other mode replaces the file with its own list.
    other.paths = {"/b.ico"};
    // The save rewrites the mode word too, so an image-to-icon load then finds no list of its own.
    ASSERT_TRUE(other.save(dir.path()));
    WizardInputOptions same;
    same.mode = kIconToImage;
    ASSERT_TRUE(same.load(dir.path()));
    EXPECT_EQ(same.paths, std::vector<std::string>{"/b.ico"});
    WizardInputOptions first;
    first.mode = kImageToIcon;
    first.load(dir.path());
    EXPECT_TRUE(first.paths.empty());
}

TEST(WizardOptionFiles, DerivedTargetSizeAndDepth) {
    struct Case {
        int sizeIndex, colourIndex, width, height, bits;
    };
    // Sizes 0 to 7 are fixed squares, size 8 uses the custom sides, and other indexes give -1.
    // Colours 0 to 4 give 32, 8, 4, 24 and 1 bits, and other indexes give 8.
    const Case cases[] = {
        {0, 0, 16, 16, 32},   {1, 1, 24, 24, 8},  {2, 2, 32, 32, 4},   {3, 3, 48, 48, 24},
        {4, 4, 64, 64, 1},    {5, 5, 72, 72, 8},  {6, -1, 96, 96, 8},  {7, 1, 128, 128, 8},
        {8, 1, 20, 100, 8},   {9, 1, -1, -1, 8},  {10, 1, -1, -1, 8},  {-1, 1, -1, -1, 8},
    };
    for (const auto& c : cases) {
        WizardIconOptions o;
        o.sizeIndex = c.sizeIndex;
        o.colourIndex = c.colourIndex;
        o.customWidth = 20;
        o.customHeight = 100;
        o.derive();
        EXPECT_EQ(o.targetWidth, c.width) << c.sizeIndex;
        EXPECT_EQ(o.targetHeight, c.height) << c.sizeIndex;
        EXPECT_EQ(o.targetBits, c.bits) << c.colourIndex;
    }
    // A custom size stored out of the page's range is brought back into it.
    WizardIconOptions o;
    o.sizeIndex = 8;
    o.customWidth = 0;
    o.customHeight = 1 << 30;
    // The custom sides are clamped to 1 to 128.
    o.derive();
    EXPECT_EQ(o.targetWidth, 1);
    EXPECT_EQ(o.targetHeight, 128);
}

TEST(WizardOptionFiles, AFileThatCannotBeWrittenKeepsTheOldOne) {
    test::TempDir dir;
    WizardOutputPath output;
    output.path = "/first";
    ASSERT_TRUE(output.save(dir.path()));
    // A folder where the temporary file would go cannot be written into: make the options
    // folder a plain file instead.
    std::string notAFolder = dir.file("plain");
    test::writeFile(notAFolder, {1, 2, 3});
    output.path = "/second";
    // The save fails and the plain file keeps its bytes.
    EXPECT_FALSE(output.save(notAFolder));
    EXPECT_EQ(test::readFile(notAFolder), bytesOf({1, 2, 3}));
    // A target that is a folder cannot be replaced; the page still goes on.
    std::filesystem::create_directory(dir.file("sub"));
    // A folder at the target name cannot be replaced by a file.
    std::filesystem::create_directory(dir.file("sub/WizardOutputPath.dat"));
    EXPECT_FALSE(output.save(dir.file("sub")));
    WizardOutputPath back;
    ASSERT_TRUE(back.load(dir.path()));
    // Neither failed save touched the file in the original folder.
    EXPECT_EQ(back.path, "/first");
}

}  // namespace gs
