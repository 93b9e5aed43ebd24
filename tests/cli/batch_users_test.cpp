// The batch commands as users meet them: no silent nothing, and no silent overwrites.
#include <gtest/gtest.h>

#include <cstring>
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

bool havePillow() {
    return test::haveTool("/usr/bin/python3") && runCommand("/usr/bin/python3 -c 'import PIL'").status == 0;
}

std::string glyphsmith(const test::TempDir& dir) {
    return shellQuote(test::glyphsmithPath()) + " --options-dir " + shellQuote(dir.file("options"));
}

void writeBmp(const std::string& path, int w, int h, uint32_t bgr) {
    auto b = Bitmap::create(w, h, 24);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b->setRawPixel(x, y, bgr);
    test::writeBmp(path, *b);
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

// Icons as other programs write them: ImageMagick (a 256 PNG image first, 32-bit bitmaps, 192 x 192
// and 195 x 131 images), Pillow (PNG images; bitmap images of 8, 24 and 32 bits without the mask
// of the 32-bit one), icotool (1- and 4-bit images with masks) and one with its PNG image last.
const char* kMakeIcons = R"PY(
import os, struct, subprocess, sys
from PIL import Image
os.chdir(sys.argv[1])
def convert(*args): subprocess.run(["/usr/bin/convert"] + list(args), check=True)
convert("-size", "256x256", "radial-gradient:orange-none", "-depth", "8", "-define", "icon:auto-resize=256,48,16", "im.ico")
convert("-size", "192x192", "radial-gradient:blue-none", "-depth", "8", "im192.ico")
convert("-size", "195x131", "gradient:red-none", "-depth", "8", "imodd.ico")
g = Image.radial_gradient("L").resize((64, 64))
rgba = Image.merge("RGBA", (g, g.transpose(Image.Transpose.FLIP_LEFT_RIGHT), Image.new("L", (64, 64), 90), g.point(lambda v: 255 - v)))
rgba.save("pil.ico", sizes=[(16, 16), (32, 32), (48, 48)])
rgba.resize((48, 48)).save("pilbmp.ico", bitmap_format="bmp", sizes=[(48, 48), (32, 32), (16, 16)],
    append_images=[rgba.convert("RGB").resize((32, 32)), rgba.convert("RGB").resize((16, 16)).quantize(16)])
data = open("im.ico", "rb").read()
n = struct.unpack_from("<H", data, 4)[0]
entries = [data[6 + 16 * i:22 + 16 * i] for i in range(n)]
blocks = [data[struct.unpack_from("<I", e, 12)[0]:][:struct.unpack_from("<I", e, 8)[0]] for e in entries]
out = bytearray(struct.pack("<HHH", 0, 1, n)); at = 6 + 16 * n
for i in list(range(1, n)) + [0]:
    out += entries[i][:12] + struct.pack("<I", at); at += len(blocks[i])
for i in list(range(1, n)) + [0]: out += blocks[i]
open("pnglast.ico", "wb").write(out)
for s in (16, 32):
    convert("-size", "%dx%d" % (s, s), "radial-gradient:green-none", "-colors", "16", "PNG8:c4-%d.png" % s)
    convert("-size", "%dx%d" % (s, s), "radial-gradient:purple-none", "-colors", "100", "PNG8:c8-%d.png" % s)
subprocess.run(["/usr/bin/icotool", "-c", "-o", "tool.ico", "c4-16.png", "c8-16.png", "c4-32.png", "c8-32.png"], check=True)
)PY";

// For every image of every icon: whether our PNG, TGA and TIFF equal Pillow's decode of it, pixel
// for pixel with alpha, and our PNG what icotool extracts (when icotool reads the icon).
const char* kCompare = R"PY(
import glob, os, struct, sys
from PIL import Image
out, tool = sys.argv[1], sys.argv[2]
for path in sys.argv[3:]:
    base = os.path.splitext(os.path.basename(path))[0]
    data = open(path, "rb").read()
    n = struct.unpack_from("<H", data, 4)[0]
    offsets = [struct.unpack_from("<I", data, 18 + 16 * i)[0] for i in range(n)]
    ico = Image.open(path).ico
    for k, entry in enumerate(ico.entry):
        j = offsets.index(entry["offset"])
        want = ico.frame(k).convert("RGBA")
        for ext in ("png", "tga", "tif"):
            ours = Image.open(os.path.join(out, "%s-%d.%s" % (base, j, ext))).convert("RGBA")
            if ours.size != want.size or ours.tobytes() != want.tobytes():
                print(base, j, ext, "differs from Pillow")
        extracted = glob.glob(os.path.join(tool, "%s_%d_*.png" % (base, j + 1)))
        if extracted:
            theirs = Image.open(extracted[0]).convert("RGBA")
            ours = Image.open(os.path.join(out, "%s-%d.png" % (base, j))).convert("RGBA")
            if ours.size != theirs.size or ours.tobytes() != theirs.tobytes():
                print(base, j, "differs from icotool")
        elif base != "pilbmp":
            print(base, j, "not extracted by icotool")
print("checked")
)PY";

TEST(CliBatchUsers, KeepAlphaWritesWhatPillowAndIcotoolDecode) {
    if (!test::haveTool("/usr/bin/convert") || !test::haveTool("/usr/bin/icotool") || !havePillow())
        GTEST_SKIP() << "needs ImageMagick, icotool and Pillow";
    test::TempDir dir;
    std::filesystem::create_directory(dir.file("icons"));
    test::writeFile(dir.file("make.py"), std::vector<uint8_t>(kMakeIcons, kMakeIcons + std::strlen(kMakeIcons)));
    test::writeFile(dir.file("compare.py"), std::vector<uint8_t>(kCompare, kCompare + std::strlen(kCompare)));
    auto made = runCommand("/usr/bin/python3 " + shellQuote(dir.file("make.py")) + " " + shellQuote(dir.file("icons")));
    ASSERT_EQ(made.status, 0) << made.err;
    std::string icons;
    for (const char* name : {"im", "im192", "imodd", "pil", "pilbmp", "pnglast", "tool"})
        icons += " " + shellQuote(dir.file(std::string("icons/") + name + ".ico"));
    const std::string out = dir.file("out"), tool = dir.file("tool");
    auto r = runCommand(glyphsmith(dir) + " to-images" + icons + " -d " + shellQuote(out) +
                        " --format png,tga,tif --every-image --keep-alpha");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "Source files: 7, processed: 7, saved: 54\n");
    std::filesystem::create_directory(tool);
    for (const char* name : {"im", "im192", "imodd", "pil", "pnglast", "tool"})
        runCommand("/usr/bin/icotool -x -o " + shellQuote(tool) + " " +
                   shellQuote(dir.file(std::string("icons/") + name + ".ico")));
    auto compared = runCommand("/usr/bin/python3 " + shellQuote(dir.file("compare.py")) + " " + shellQuote(out) +
                               " " + shellQuote(tool) + icons);
    EXPECT_EQ(compared.out, "checked\n") << compared.err;
    // A PNG image goes out byte for byte.
    auto icon = ReadIconFromICOFile(dir.file("icons/pnglast.ico"));
    ASSERT_TRUE(icon);
    ASSERT_TRUE(icon->images[2].png);
    EXPECT_EQ(test::readFile(out + "/pnglast-2.png"), icon->images[2].data);
}

// Many websites serve favicon.ico as a PNG picture. Every command takes it: info says what it
// is, to-images writes its one image (byte for byte with --keep-alpha), make takes it as the
// picture it is, check says Windows shows no icon from it, and repair makes it a real icon.
TEST(CliBatchUsers, APngPictureNamedAsAnIconIsTakenForWhatItIs) {
    if (!havePillow()) GTEST_SKIP() << "needs Pillow";
    test::TempDir dir;
    const std::string favicon = dir.file("favicon.ico"), out = dir.file("out");
    // Translucent, with one clear pixel.
    auto made = runCommand("/usr/bin/python3 -c \"import sys; from PIL import Image; "
                           "im = Image.new('RGBA', (24, 20), (200, 40, 10, 128)); "
                           "im.putpixel((3, 4), (0, 0, 255, 0)); im.save(sys.argv[1], 'PNG')\" " +
                           shellQuote(favicon));
    ASSERT_EQ(made.status, 0) << made.err;

    auto info = runCommand(glyphsmith(dir) + " info " + shellQuote(favicon));
    EXPECT_EQ(info.status, 0) << info.err;
    EXPECT_EQ(info.out.substr(0, info.out.find('\n')), favicon + ": PNG picture read as an icon, 1 images");

    auto kept = runCommand(glyphsmith(dir) + " to-images " + shellQuote(favicon) + " -d " + shellQuote(out) +
                           " --format png --keep-alpha");
    EXPECT_EQ(kept.status, 0) << kept.err;
    EXPECT_EQ(test::readFile(out + "/favicon.png"), test::readFile(favicon));
    auto flat = runCommand(glyphsmith(dir) + " to-images " + shellQuote(favicon) + " -d " + shellQuote(out) +
                           " --format bmp");
    EXPECT_EQ(flat.status, 0) << flat.err;
    EXPECT_TRUE(std::filesystem::exists(out + "/favicon.bmp"));

    auto icon = runCommand(glyphsmith(dir) + " make " + shellQuote(favicon) + " -o " +
                           shellQuote(dir.file("made.ico")) + " --formats 16-32");
    EXPECT_EQ(icon.status, 0) << icon.err;

    auto check = runCommand(glyphsmith(dir) + " check " + shellQuote(favicon));
    EXPECT_EQ(check.status, 1);
    EXPECT_EQ(check.out, favicon + ": error: the file is a PNG picture, not an icon: Windows shows no icon from it "
                                   "(breaks: Windows, older tools and installers)\n");
    const std::string mended = dir.file("mended.ico");
    auto repair = runCommand(glyphsmith(dir) + " repair " + shellQuote(favicon) + " -o " + shellQuote(mended));
    EXPECT_EQ(repair.status, 0) << repair.out << repair.err;
    EXPECT_EQ(runCommand(glyphsmith(dir) + " check " + shellQuote(mended)).status, 0);
    if (test::haveTool("/usr/bin/icotool")) {
        auto listed = runCommand("/usr/bin/icotool -l " + shellQuote(mended));
        EXPECT_EQ(listed.out, "--icon --index=1 --width=24 --height=20 --bit-depth=32 --palette-size=0\n") << listed.err;
    }
}

TEST(CliBatchUsers, KeepAlphaIsRememberedAfterTheHistoricalLayout) {
    test::TempDir dir;
    writeIcon(dir.file("a.ico"), 16);
    const std::string o = dir.file("options/WZD_IMAGEOPTION.dat");
    auto r = runCommand(glyphsmith(dir) + " to-images " + shellQuote(dir.file("a.ico")) + " -d " +
                        shellQuote(dir.file("out")) + " --format png --keep-alpha --save-options");
    ASSERT_EQ(r.status, 0) << r.err;
    auto bytes = test::readFile(o);
    ASSERT_EQ(bytes.size(), 44u);
    EXPECT_EQ(loadU32(bytes.data() + 40), 1u);
    EXPECT_EQ(loadU32(bytes.data() + 24), 1u);  // PNG keeps its place
    // Taken back: the file goes back to its historical 40 bytes.
    r = runCommand(glyphsmith(dir) + " to-images --no-keep-alpha --save-options");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(test::readFile(o).size(), 40u);
}

}  // namespace gs
