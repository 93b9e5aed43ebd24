// GIF writing: "GIF89a", one colour table per picture, a graphic control extension for the
// transparent colour, LZW image data in sub-blocks.
#include <algorithm>

#include "base/bytes.h"
#include "base/user_text.h"
#include "image/codec_gif.h"
#include "image/codec_gif_quantize.h"
#include "image/lzw.h"
#include "image/own_codecs.h"
#include "image/own_codecs_io.h"

namespace gs {

namespace {

// A picture as GIF holds it: indices from the top row down, a palette of at most 256 entries.
struct Indexed {
    // One palette index per pixel, stored row by row with the top row first. Output row y comes
    // from memory row h-1-y, so byte y*w+x holds the pixel shown at column x of row y.
    std::vector<uint8_t> values;
    // Palette entries indexed by the values above. For 8-bit and smaller sources it holds the
    // source palette padded to 2^bpp entries, and may grow by one when a spare index is added for
    // transparency.
    std::vector<RGBQuad> palette;
    // -1 means no transparent colour. Otherwise it is the palette index that writeControl marks as
    // transparent.
    int transIndex = -1;
};

// An alpha plane counts only when it holds exactly one byte per pixel. A plane of any other size
// is treated as absent, so transparentAt never indexes past it.
bool hasAlphaPlane(const ImageData& image) {
    return image.alpha.size() == size_t(image.width) * size_t(image.height);
}

// memRow is a row in memory order (bottom-up), not GIF order. Alpha below 128 counts as
// transparent: 127 is transparent, 128 is opaque.
bool transparentAt(const ImageData& image, int memRow, int x) {
    return hasAlphaPlane(image) && image.alpha[size_t(memRow) * size_t(image.width) + size_t(x)] < 128;
}

// Two paths: images of 8 bits or fewer keep their own indices and palette, while 24-bit images go
// through quantizeColours. Either path may reserve one index for transparent pixels.
Indexed toIndexed(const ImageData& image) {
    Indexed out;
    const int w = image.width, h = image.height;
    const size_t count = size_t(w) * size_t(h);
    out.values.resize(count);
    if (image.bpp <= 8) {
        out.palette = image.palette;
        // Padding to 2^bpp gives every index a pixel can hold an entry. For example, bpp 4 gives
        // 16 entries, with missing ones default-constructed.
        out.palette.resize(size_t(1) << image.bpp);
        std::vector<bool> used(256, false);
        for (int y = 0; y < h; ++y) {
            const uint8_t* row = image.row(h - 1 - y);
            for (int x = 0; x < w; ++x) {
                const unsigned v = pixelIndex(row, x, image.bpp);
                out.values[size_t(y) * size_t(w) + size_t(x)] = uint8_t(v);
                // Records which indices occur, so a spare index can be chosen for translucent
                // pixels.
                used[v] = true;
            }
        }
        // An existing transparent index is kept only when it lies inside the padded palette. An
        // out-of-range value falls through to the alpha-plane check instead.
        if (image.transIndex >= 0 && image.transIndex < int(out.palette.size())) {
            out.transIndex = image.transIndex;
        } else if (hasAlphaPlane(image)) {
            // Translucent pixels get an index that no visible pixel uses, when there is one.
            int spare = -1;
            // The search runs over all 256 indices, so a small palette can still gain a spare. For
            // example, a 1-bit image that uses both 0 and 1 gets spare 2, and its palette grows to
            // three entries.
            for (int i = 0; i < 256 && spare < 0; ++i)
                if (!used[size_t(i)]) spare = i;
            if (spare >= 0) {
                // The palette grows only as far as the spare index. tableBits later rounds the
                // written table up to a power of two.
                if (size_t(spare) >= out.palette.size()) out.palette.resize(size_t(spare) + 1);
                out.transIndex = spare;
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x)
                        if (transparentAt(image, h - 1 - y, x)) out.values[size_t(y) * size_t(w) + size_t(x)] = uint8_t(spare);
            }
        }
        return out;
    }
    // True colour: the transparent colour (or translucent pixels) takes one entry of its own.
    std::vector<uint32_t> colours(count);
    // Every pixel starts as taking part. Pixels cleared to 0 are left out of the quantized palette
    // and are overwritten with the transparent index afterwards.
    std::vector<uint8_t> use(count, 1);
    // Packs the transparent colour as 0xRRGGBB, the same layout as the colours built below, so the
    // two compare directly.
    const uint32_t key = (uint32_t(image.transColor.red) << 16) | (uint32_t(image.transColor.green) << 8) |
                         image.transColor.blue;
    bool anyTransparent = false;
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = image.row(h - 1 - y);
        for (int x = 0; x < w; ++x) {
            const size_t i = size_t(y) * size_t(w) + size_t(x);
            // Memory pixels are stored blue, green, red. This reorders them into 0xRRGGBB as
            // quantizeColours expects.
            colours[i] = (uint32_t(row[3 * x + 2]) << 16) | (uint32_t(row[3 * x + 1]) << 8) | row[3 * x];
            // A pixel is transparent when its alpha is below 128, or when the image has a
            // transparent index and the pixel's colour equals transColor.
            if (transparentAt(image, h - 1 - y, x) || (image.transIndex >= 0 && colours[i] == key)) {
                use[i] = 0;
                anyTransparent = true;
            }
        }
    }
    // With transparency, at most 255 colours are asked for, so the appended transparent entry
    // still fits within GIF's 256-entry limit.
    out.palette = quantizeColours(colours, use, anyTransparent ? 255 : 256, out.values);
    // Guarantees at least one palette entry, so tableBits and writeTable always have something to
    // write.
    if (out.palette.empty()) out.palette.push_back(RGBQuad{});
    if (anyTransparent) {
        // The transparent entry goes after the quantized ones. Its index is the palette size
        // before the push, which is at most 255 because at most 255 colours were requested.
        out.transIndex = int(out.palette.size());
        out.palette.push_back(image.transIndex >= 0 ? image.transColor : RGBQuad{});
        for (size_t i = 0; i < count; ++i)
            if (!use[i]) out.values[i] = uint8_t(out.transIndex);
    }
    return out;
}

// Returns the smallest bit count, at least 1, whose power of two covers the entries. For example,
// 1 or 2 entries give 1, 3 gives 2, and 17 gives 5.
int tableBits(size_t entries) {
    int bits = 1;
    while ((size_t(1) << bits) < entries) ++bits;
    return bits;
}

// Writes exactly 2^bits red-green-blue triples, as GIF requires. Entries past the palette's end
// are written as default RGBQuad values.
void writeTable(ByteWriter& w, const std::vector<RGBQuad>& palette, int bits) {
    for (size_t i = 0; i < (size_t(1) << bits); ++i) {
        const RGBQuad c = i < palette.size() ? palette[i] : RGBQuad{};
        w.u8(c.red);
        w.u8(c.green);
        w.u8(c.blue);
    }
}

// Graphic control extension: introducer 0x21, label 0xF9, block size 4, then the packed byte. That
// byte holds the disposal method in bits 2-4 and the transparency flag in bit 0. It is followed by
// the 16-bit delay in hundredths of a second, the transparent index (0 when unused), and the block
// terminator.
void writeControl(ByteWriter& w, int transIndex, int disposal, int delay) {
    w.u8(0x21);
    w.u8(0xF9);
    w.u8(4);
    w.u8(uint8_t((disposal << 2) | (transIndex >= 0 ? 1 : 0)));
    w.u16(uint16_t(delay));
    w.u8(uint8_t(transIndex >= 0 ? transIndex : 0));
    w.u8(0);
}

// Image descriptor (with a local table when asked), code size and the code stream in sub-blocks.
void writeImage(ByteWriter& w, const ImageData& image, const Indexed& ix, int bits, bool localTable) {
    // Image separator, followed by a left and top position of 0.
    w.u8(0x2C);
    w.u16(0);
    w.u16(0);
    w.u16(uint16_t(image.width));
    w.u16(uint16_t(image.height));
    // Bit 0x80 flags a local colour table and the low three bits give its size as bits-1. A 0
    // means the global table applies.
    w.u8(localTable ? uint8_t(0x80 | (bits - 1)) : 0);
    if (localTable) writeTable(w, ix.palette, bits);
    // GIF needs a minimum LZW code size of at least 2, so a 1-bit table still encodes with code
    // size 2.
    const int minCodeSize = std::max(2, bits);
    w.u8(uint8_t(minCodeSize));
    const std::vector<uint8_t> codes = lzwEncode(ix.values, minCodeSize);
    // The code stream is cut into sub-blocks of at most 255 bytes, each preceded by its length.
    // For example, 600 bytes go out as blocks of 255, 255 and 90.
    for (size_t pos = 0; pos < codes.size(); pos += 255) {
        const size_t n = std::min<size_t>(255, codes.size() - pos);
        w.u8(uint8_t(n));
        w.bytes(codes.data() + pos, n);
    }
    // A zero-length sub-block ends the image data.
    w.u8(0);
}

void writeScreen(ByteWriter& w, int width, int height, int globalBits) {
    w.bytes("GIF89a", 6);
    w.u16(uint16_t(width));
    w.u16(uint16_t(height));
    // 0x70 sets the colour resolution field to 8 bits. 0x80 plus globalBits-1 flags a global table
    // and gives its size. A globalBits of 0 writes no global table, so every frame needs a local
    // one.
    w.u8(globalBits > 0 ? uint8_t(0x80 | 0x70 | (globalBits - 1)) : 0x70);
    w.u8(0);  // background colour
    w.u8(0);  // pixel aspect ratio
}

// Accepts only 1, 4, 8 or 24 bits per pixel, with sides that fit the 16-bit fields of the screen
// and image descriptors.
bool usable(const ImageData* image) {
    return image && image->valid() && (image->bpp == 1 || image->bpp == 4 || image->bpp == 8 || image->bpp == 24) &&
           image->width <= 65535 && image->height <= 65535;
}

}  // namespace

// Single picture: the palette goes out as the global table, and the image descriptor has no local
// table. The control extension is written only when there is a transparent index.
bool EncodeGif(CxFile& out, const ImageData& image, std::string& error) {
    if (!usable(&image)) {
        error = translate("gs", "Can't open GIF for writing");
        return false;
    }
    const Indexed ix = toIndexed(image);
    const int bits = tableBits(ix.palette.size());
    ByteWriter w;
    writeScreen(w, image.width, image.height, bits);
    writeTable(w, ix.palette, bits);
    if (ix.transIndex >= 0) writeControl(w, ix.transIndex, 0, 0);
    writeImage(w, image, ix, bits, false);
    w.u8(0x3B);
    // The whole file is built in memory and written in one call. A failed write reports the same
    // text as an unusable image.
    if (!writeStream(out, w.data())) {
        error = translate("gs", "Can't open GIF for writing");
        return false;
    }
    return true;
}

// Every frame is checked before any output is built, so one bad frame rejects the whole call. The
// screen takes the largest width and height among the frames, and each frame sits at 0,0 with its
// own local table.
bool EncodeGifFrames(CxFile* out, const std::vector<const ImageData*>& frames, std::string& error) {
    if (!out) {
        error = translate("gs", "invalid file pointer");
        return false;
    }
    if (frames.empty()) {
        error = translate("gs", "multipage GIF, no images!");
        return false;
    }
    int width = 0, height = 0;
    for (const ImageData* frame : frames) {
        if (!usable(frame)) {
            error = translate("gs", "Bad image pointer");
            return false;
        }
        width = std::max(width, frame->width);
        height = std::max(height, frame->height);
    }
    ByteWriter w;
    writeScreen(w, width, height, 0);
    // Loop for ever.
    w.u8(0x21);
    w.u8(0xFF);
    w.u8(11);
    w.bytes("NETSCAPE2.0", 11);
    w.u8(3);
    w.u8(1);
    w.u16(0);
    w.u8(0);
    for (const ImageData* frame : frames) {
        const Indexed ix = toIndexed(*frame);
        // Each frame replaces the one before: restore to background after showing it.
        writeControl(w, ix.transIndex, 2, 10);
        writeImage(w, *frame, ix, tableBits(ix.palette.size()), true);
    }
    w.u8(0x3B);
    if (!writeStream(*out, w.data())) {
        error = translate("gs", "Can't open GIF for writing");
        return false;
    }
    return true;
}

}  // namespace gs
