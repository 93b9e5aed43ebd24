// Pictures written by ImageMagick and Pillow decode to the pixels those tools decode them to, and
// pictures we write decode in those tools to our pixels.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "codec_test_util.h"
#include "image/codec_gif.h"
#include "image/cx_file.h"
#include "support/test_support.h"

namespace gs::test {
namespace {


// This prelude comes before every script. grad makes a deterministic RGB gradient shifted by seed,
// pal reduces it to n colours, and rgba adds an alpha gradient. dump writes one frame as raw RGBA
// bytes from the top row down, which is the layout toRgba produces.
const char* kPrelude = R"PY(
import sys
from PIL import Image, ImageDraw
def grad(w, h, seed=0):
    im = Image.new('RGB', (w, h))
    im.putdata([((x * 37 + seed * 11) % 256, (y * 53 + seed * 7) % 256, ((x ^ y) * 29 + seed) % 256)
                for y in range(h) for x in range(w)])
    return im
def pal(w, h, n, seed=0):
    return grad(w, h, seed).quantize(n)
def rgba(w, h):
    im = grad(w, h)
    im.putalpha(Image.linear_gradient('L').resize((w, h)))
    return im
def dump(path, frame, out):
    im = Image.open(path)
    im.seek(frame)
    im = im.convert('RGBA')
    open(out, 'wb').write(im.tobytes())
)PY";

// Every test needs both tools and skips, rather than fails, when either is missing.
bool haveTools() { return haveTool(kPython) && haveTool(kConvert); }

void runPython(const TempDir& dir, const std::string& body) {
    const std::string script = dir.file("script.py");
    // The script first changes into the temp directory, so relative names in the body such as
    // 'p.gif' land where dir.file looks for them.
    std::ofstream(script) << kPrelude << "import os\nos.chdir(" << "'" << dir.path() << "')\n" << body << "\n";
    const CommandResult r = runCommand(std::string(kPython) + " " + shellQuote(script));
    // An ASSERT in a void helper returns only from the helper, so the calling test carries on
    // after recording the failure.
    ASSERT_EQ(r.status, 0) << r.err;
}

void runConvert(const std::string& args) {
    const CommandResult r = runCommand(std::string(kConvert) + " " + args);
    ASSERT_EQ(r.status, 0) << args << "\n" << r.err;
}

std::vector<uint8_t> pillowRgba(const TempDir& dir, const std::string& path, int frame) {
    const std::string out = dir.file("pillow.rgba");
    // The output is normalised so that transparent pixels read as 0,0,0,0, matching toRgba.
    runPython(dir, "dump(" + std::string("'") + path + "', " + std::to_string(frame) + ", '" + out + "')");
    auto bytes = readFile(out);
    normaliseRgba(bytes);
    return bytes;
}

// ImageMagick's pixels of one frame, frames coalesced onto the full screen.
std::vector<uint8_t> magickRgba(const TempDir& dir, const std::string& path, int frame, size_t frameBytes) {
    // convert writes every frame back to back into one raw file. -coalesce draws each frame onto
    // the full screen so all frames have the same size.
    const std::string out = dir.file("magick.rgba");
    // ImageMagick keeps a TGA's rows as stored and notes the orientation; -auto-orient applies it.
    runConvert(shellQuote(path) + " -coalesce -auto-orient -depth 8 rgba:" + shellQuote(out));
    auto bytes = readFile(out);
    // If the output is too short for the requested frame, the whole buffer is returned, and the
    // mismatch shows up as "sizes differ" in firstDifference.
    if (bytes.size() < (size_t(frame) + 1) * frameBytes) return bytes;
    // Frame k occupies bytes k*frameBytes up to (k+1)*frameBytes. For a 40 x 30 picture each frame
    // is 4800 bytes, so frame 2 starts at 9600.
    std::vector<uint8_t> one(bytes.begin() + std::ptrdiff_t(size_t(frame) * frameBytes),
                             bytes.begin() + std::ptrdiff_t((size_t(frame) + 1) * frameBytes));
    normaliseRgba(one);
    return one;
}

Codec codecOf(const std::string& path) {
    // The extension is whatever follows the last dot; with no dot, npos + 1 wraps to 0 and the
    // whole name is used. Every name that is not gif, tga or pcx falls through to WBMP, including
    // .wbmp.
    const std::string ext = path.substr(path.rfind('.') + 1);
    if (ext == "gif") return Codec::Gif;
    if (ext == "tga") return Codec::Tga;
    if (ext == "pcx") return Codec::Pcx;
    return Codec::Wbmp;
}

enum class Reference { Pillow, Magick };

// For each frame, our decoder fills a fresh ImageData whose frame field selects the frame. The
// frame count is checked only for multi-frame files. The tool is then run again for that frame,
// and its RGBA is compared with toRgba of our pixels.
void expectSameAsTool(const TempDir& dir, const std::string& name, Reference ref, int frames = 1) {
    const std::string path = dir.file(name);
    const std::vector<uint8_t> bytes = readFile(path);
    ASSERT_FALSE(bytes.empty()) << name;
    for (int frame = 0; frame < frames; ++frame) {
        ImageData ours;
        ours.frame = frame;
        std::string error;
        ASSERT_TRUE(decodeFrom(codecOf(name), bytes, ours, error)) << name << ": " << error;
        if (frames > 1) {
            EXPECT_EQ(ours.numFrames, frames) << name;
        }
        // Our decoded size also sets the slice size for ImageMagick's concatenated output, so a
        // size disagreement appears as a short or misplaced slice.
        const size_t frameBytes = size_t(ours.width) * size_t(ours.height) * 4;
        const auto theirs = ref == Reference::Pillow ? pillowRgba(dir, path, frame) : magickRgba(dir, path, frame, frameBytes);
        EXPECT_EQ(firstDifference(toRgba(ours), theirs, ours.width), "") << name << " frame " << frame;
    }
}

// Pillow writes an interlaced GIF, a GIF with a transparent index and two three-frame animations.
// It also writes raw and RLE TGA in palette, RGB, RGBA and grey, plus PCX in palette, RGB, grey
// and one-bit.
TEST(Interop, PillowPicturesDecodeAlike) {
    if (!haveTools()) GTEST_SKIP() << "needs Pillow and ImageMagick";
    TempDir dir;
    runPython(dir, R"PY(
pal(40, 30, 64).save('p.gif')                        # interlaced by default
pal(40, 30, 32).save('t.gif', transparency=5)
f0 = pal(40, 30, 32)
f1 = f0.copy(); ImageDraw.Draw(f1).rectangle((5, 6, 20, 12), fill=7)
f2 = pal(40, 30, 32, 2)
f0.save('anim.gif', save_all=True, append_images=[f1, f2], duration=100, loop=0)
f0.save('anim2.gif', save_all=True, append_images=[f1, f2], transparency=0, disposal=2)
pal(37, 23, 200).save('p.tga')
grad(37, 23).save('rgb.tga')
grad(37, 23).save('rgb_rle.tga', compression='tga_rle')
rgba(37, 23).save('rgba.tga')
rgba(37, 23).save('rgba_rle.tga', compression='tga_rle')
grad(37, 23).convert('L').save('grey_rle.tga', compression='tga_rle')
pal(37, 23, 200).save('p.pcx')
grad(37, 23).save('rgb.pcx')
grad(37, 23).convert('L').save('grey.pcx')
grad(37, 23).convert('1').save('mono.pcx')
)PY");
    for (const char* name : {"p.gif", "t.gif", "p.tga", "rgb.tga", "rgb_rle.tga", "rgba.tga", "rgba_rle.tga",
                             "grey_rle.tga", "p.pcx", "rgb.pcx", "grey.pcx", "mono.pcx"})
        expectSameAsTool(dir, name, Reference::Pillow);
    // Each animation has three frames. anim2 adds transparency index 0 and disposal 2, so frames
    // must be composed correctly for the pixels to match.
    expectSameAsTool(dir, "anim.gif", Reference::Pillow, 3);
    expectSameAsTool(dir, "anim2.gif", Reference::Pillow, 3);
}

TEST(Interop, ImageMagickPicturesDecodeAlike) {
    if (!haveTools()) GTEST_SKIP() << "needs Pillow and ImageMagick";
    TempDir dir;
    runPython(dir, R"PY(
grad(150, 40).save('src.png')
rgba(37, 23).save('alpha.png')
for i in range(3):
    f = grad(40, 30, 0)
    ImageDraw.Draw(f).rectangle((i * 5, i * 4, i * 5 + 9, i * 4 + 7), fill=(255, 0, i * 100))
    f.save('f%d.png' % i)
Image.new('RGB', (10, 8), (250, 10, 10)).save('s1.png')
Image.new('RGB', (6, 9), (10, 250, 10)).save('s2.png')
)PY");
    const std::string d = dir.path() + "/";
    // This writes an interlaced GIF reduced to 50 colours without dithering, from the 150 x 40
    // gradient.
    runConvert(d + "src.png -interlace GIF +dither -colors 50 " + d + "i.gif");
    // The alpha is thresholded at 50% so the GIF's single transparent index can express it.
    runConvert(d + "alpha.png -channel A -threshold 50% +channel " + d + "t.gif");
    // -layers Optimize may store later frames as smaller changed regions, which our decoder must
    // compose over the earlier frames.
    runConvert("-delay 10 " + d + "f0.png " + d + "f1.png " + d + "f2.png -layers Optimize " + d + "anim.gif");
    // Small frames over a full first one, restored to the previous picture or to the background.
    for (const char* dispose : {"previous", "background"})
        runConvert("-dispose none " + d + "f0.png -dispose " + dispose + " -page +5+4 " + d + "s1.png -page +12+9 " + d +
                   "s2.png -loop 0 " + d + dispose + ".gif");
    runConvert(d + "src.png -compress RLE " + d + "rle.tga");
    runConvert(d + "src.png -compress None " + d + "plain.tga");
    runConvert(d + "src.png +dither -colors 100 -type Palette " + d + "p.tga");
    runConvert(d + "src.png -type Grayscale " + d + "grey.tga");
    runConvert(d + "alpha.png " + d + "alpha.tga");
    runConvert(d + "alpha.png -compress RLE " + d + "alpha_rle.tga");
    runConvert(d + "src.png " + d + "rgb.pcx");
    runConvert(d + "src.png +dither -colors 100 -type Palette " + d + "p.pcx");
    // -monochrome produces the one-bit picture that WBMP holds.
    runConvert(d + "src.png -monochrome " + d + "mono.wbmp");
    for (const char* name : {"i.gif", "t.gif", "rle.tga", "plain.tga", "p.tga", "grey.tga", "alpha.tga",
                             "alpha_rle.tga", "rgb.pcx", "p.pcx", "mono.wbmp"})
        expectSameAsTool(dir, name, Reference::Magick);
    expectSameAsTool(dir, "anim.gif", Reference::Magick, 3);
    // previous.gif is checked against both tools, so both agree with our handling of
    // restore-to-previous disposal.
    expectSameAsTool(dir, "previous.gif", Reference::Magick, 3);
    expectSameAsTool(dir, "previous.gif", Reference::Pillow, 3);
    expectSameAsTool(dir, "background.gif", Reference::Magick, 3);
}

// One written case: bpp and alpha shape the source picture, width sets its side, and the two flags
// pick which tools check the file.
struct Written {
    const char* name;
    int bpp;
    bool alpha;
    int width;
    bool pillowReads;
    bool magickReads;
};

TEST(Interop, ToolsReadOurPictures) {
    if (!haveTools()) GTEST_SKIP() << "needs Pillow and ImageMagick";
    TempDir dir;
    // Pillow takes the planes of a planar PCX line as packed without the padding to an even
    // length, so the 4-bit case uses a width whose lines need none. ImageMagick reads one-bit PCX
    // with set bits black whatever the palette says, so only Pillow checks that one.
    const Written cases[] = {
        {"o1.gif", 1, false, 37, true, true},   {"o4.gif", 4, false, 37, true, true},
        {"o8.gif", 8, false, 37, true, true},   {"o24.gif", 24, false, 37, true, true},
        {"ot.gif", 24, true, 37, true, true},   {"o8.tga", 8, false, 37, true, true},
        {"o24.tga", 24, false, 37, true, true}, {"o32.tga", 24, true, 37, true, true},
        {"o1.pcx", 1, false, 37, true, false},  {"o4.pcx", 4, false, 32, true, true},
        {"o8.pcx", 8, false, 37, true, true},   {"o24.pcx", 24, false, 37, true, true},
        {"o1.wbmp", 1, false, 37, false, true},
    };
    for (const Written& c : cases) {
        // Every case is 23 rows high and uses the default, fewer-colour pattern at 24 bits.
        ImageData image = patternImage(c.width, 23, c.bpp);
        if (c.alpha) {
            image.createAlpha(255);
            for (size_t i = 0; i < image.alpha.size(); ++i)
                image.alpha[i] = codecOf(c.name) == Codec::Gif ? (i % 5 ? 255 : 0) : uint8_t(i * 7);
        }
        std::vector<uint8_t> bytes;
        std::string error;
        ASSERT_TRUE(encodeTo(codecOf(c.name), image, bytes, error)) << c.name << ": " << error;
        const std::string path = dir.file(c.name);
        writeFile(path, bytes);
        // The expected pixels come from the source picture, not from decoding our file, so each
        // tool is checked against what was meant to be written.
        const auto ours = toRgba(image);
        if (c.magickReads) {
            // Passing ours.size() as the frame size makes the whole expected buffer one frame, so
            // frame 0 is the full picture.
            EXPECT_EQ(firstDifference(ours, magickRgba(dir, path, 0, ours.size()), c.width), "")
                << c.name << " in ImageMagick";
        }
        if (c.pillowReads) {
            EXPECT_EQ(firstDifference(ours, pillowRgba(dir, path, 0), c.width), "") << c.name << " in Pillow";
        }
    }
}

TEST(Interop, ToolsReadOurAnimation) {
    if (!haveTools()) GTEST_SKIP() << "needs Pillow and ImageMagick";
    TempDir dir;
    // The three frames differ in depth (8, 24 and 4 bits) but share one 30 x 20 size.
    const ImageData a = patternImage(30, 20, 8), b = patternImage(30, 20, 24), c = patternImage(30, 20, 4);
    CxIOFile out;
    const std::string path = dir.file("anim.gif");
    ASSERT_TRUE(out.Open(path, "wb"));
    std::string error;
    ASSERT_TRUE(EncodeGifFrames(&out, {&a, &b, &c}, error)) << error;
    // The file is closed before the tools run so that all written data is on disk for them to
    // read.
    out.Close();
    const ImageData* frames[] = {&a, &b, &c};
    for (int frame = 0; frame < 3; ++frame) {
        const auto ours = toRgba(*frames[frame]);
        EXPECT_EQ(firstDifference(ours, magickRgba(dir, path, frame, ours.size()), 30), "") << frame;
        EXPECT_EQ(firstDifference(ours, pillowRgba(dir, path, frame), 30), "") << frame;
    }
}

}  // namespace
}  // namespace gs::test
