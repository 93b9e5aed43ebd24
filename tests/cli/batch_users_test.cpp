// The batch commands as users meet them: no silent nothing, and no silent overwrites.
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

namespace {

std::string glyphsmith(const test::TempDir& dir) {
    return shellQuote(test::glyphsmithPath()) + " --options-dir " + shellQuote(dir.file("options"));
}

void writeBmp(const std::string& path, int w, int h, uint32_t bgr) {
    auto b = Bitmap::create(w, h, 24);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b->setRawPixel(x, y, bgr);
    auto dib = DIBSectionToPackedDIB(*b);
    ByteWriter out;
    out.u8('B');
    out.u8('M');
    out.u32(uint32_t(14 + dib.size()));
    out.u32(0);
    out.u32(54);
    out.bytes(dib.data(), dib.size());
    test::writeFile(path, out.data());
}

void writeIcon(const std::string& path, uint32_t side) {
    IconResource icon;
    ASSERT_TRUE(AddIconImage(icon, side, side, 24));
    ASSERT_TRUE(WriteIconToICOFile(icon, path));
}

}  // namespace

TEST(CliBatchUsers, ToImagesWithoutAnyFormatWritesPngAndSaysSo) {
    test::TempDir dir;
    writeIcon(dir.file("a.ico"), 16);
    writeIcon(dir.file("b.ico"), 32);
    const std::string out = dir.file("out");
    auto r = runCommand(glyphsmith(dir) + " to-images " + shellQuote(dir.file("a.ico")) + " " +
                        shellQuote(dir.file("b.ico")) + " -d " + shellQuote(out));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("writing PNG"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("saved: 2\n"), std::string::npos) << r.err;
    EXPECT_TRUE(std::filesystem::exists(out + "/a.png"));
    EXPECT_TRUE(std::filesystem::exists(out + "/b.png"));

    // A picture that cannot be saved (a folder stands in its place) fails the run.
    std::filesystem::remove(out + "/b.png");
    std::filesystem::create_directory(out + "/b.png");
    r = runCommand(glyphsmith(dir) + " to-images " + shellQuote(dir.file("a.ico")) + " " +
                   shellQuote(dir.file("b.ico")) + " -d " + shellQuote(out) + " --format png");
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("Cannot save " + out + "/b.png"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("saved: 1\n"), std::string::npos) << r.err;
}

TEST(CliBatchUsers, ALaterFileWithTheSameNameReplacesAnEarlierOneAndSaysSo) {
    test::TempDir dir;
    std::filesystem::create_directory(dir.file("sub"));
    writeBmp(dir.file("a.bmp"), 5, 5, 0x0000FF);
    writeBmp(dir.file("sub/a.bmp"), 7, 7, 0x00FF00);
    writeBmp(dir.file("b.bmp"), 3, 3, 0xFF0000);
    const std::string out = dir.file("out");
    auto r = runCommand(glyphsmith(dir) + " to-icons " + shellQuote(dir.file("a.bmp")) + " " +
                        shellQuote(dir.file("b.bmp")) + " " + shellQuote(dir.file("sub/a.bmp")) + " -d " +
                        shellQuote(out) + " --size as-is --depth 24");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, out + "/a.ico: the icon of " + dir.file("sub/a.bmp") + " replaced the icon of " +
                         dir.file("a.bmp") + "\nSource files: 3, processed: 3, saved: 3\n");
    auto icon = ReadIconFromICOFile(out + "/a.ico");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->images[0].width, 7u);  // the later one wins

    // Icons to pictures: the same for every picture the later icon writes over.
    writeIcon(dir.file("x.ico"), 16);
    writeIcon(dir.file("sub/x.ico"), 32);
    r = runCommand(glyphsmith(dir) + " to-images " + shellQuote(dir.file("x.ico")) + " " +
                   shellQuote(dir.file("sub/x.ico")) + " -d " + shellQuote(out) + " --format png,bmp");
    EXPECT_EQ(r.status, 0) << r.err;
    for (const char* ext : {"bmp", "png"})
        EXPECT_NE(r.err.find(out + "/x." + ext + ": the picture of " + dir.file("sub/x.ico") +
                             " replaced the picture of " + dir.file("x.ico") + "\n"),
                  std::string::npos)
            << r.err;
}

}  // namespace gs
