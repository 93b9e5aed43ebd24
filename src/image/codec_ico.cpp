// The container's own icon codec: reads one chosen image of an icon file (its AND mask becomes
// the alpha plane) and writes single-image icons.
#include <algorithm>
#include <cstring>

#include "base/bytes.h"
#include "base/checked.h"
#include "base/user_text.h"
#include "image/codec_util.h"
#include "image/library_codecs.h"

namespace gs {

namespace {

// Sets the user-facing text and returns false, so callers can return its result directly.
bool fail(std::string& error, const char* text) {
    error = userText(text);
    return false;
}

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

}  // namespace

// Offsets in the icon directory count from where the icon begins in the stream, hence start is
// recorded before anything is read.
bool DecodeIco(CxFile& in, ImageData& image, std::string& error, const bool* escape) {
    const int32_t start = in.Tell();
    uint8_t dir[6];
    // The 6-byte header must hold a reserved 0 and type 1, followed by the image count.
    if (!readExact(in, dir, 6) || loadU16(dir) != 0 || loadU16(dir + 2) != 1)
        return fail(error, GS_TEXT("gs", "Not an icon file"));
    const int count = loadU16(dir + 4);
    // numFrames is set before the frame index is checked, so a caller learns the count even when
    // the chosen frame is out of range.
    image.numFrames = count;
    if (image.frame < 0 || image.frame >= count) return fail(error, GS_TEXT("gs", "Icon image not present"));
    uint8_t entry[16];
    // Directory entries are 16 bytes each after the 6-byte header. For example, frame 2 begins at
    // start+38.
    if (!in.Seek(int32_t(start + 6 + 16 * image.frame), 0) || !readExact(in, entry, 16))
        return fail(error, GS_TEXT("gs", "Error reading icon directory"));
    const uint32_t entryBytes = loadU32(entry + 8);
    const uint32_t offset = loadU32(entry + 12);
    // The offset is an unsigned 32-bit value, while Seek takes int32_t. Sums above 0x7FFFFFFF are
    // refused rather than wrapped.
    if (int64_t(start) + offset > 0x7FFFFFFF || !in.Seek(int32_t(start + int64_t(offset)), 0))
        return fail(error, GS_TEXT("gs", "Error reading icon image"));

    // Newer icons keep large images as PNG files.
    uint8_t head[40];
    // Eight bytes are enough to recognise a PNG. Otherwise they are the first part of the 40-byte
    // bitmap header.
    if (!readExact(in, head, 8)) return fail(error, GS_TEXT("gs", "Error reading icon image"));
    if (std::memcmp(head, kPngSignature, 8) == 0) {
        // The directory's byte count is capped by what the stream still holds, plus the 8
        // signature bytes that the seek back re-reads.
        const int64_t size = std::min<int64_t>(entryBytes, streamRemaining(in) + 8);
        if (!in.Seek(-8, 1)) return fail(error, GS_TEXT("gs", "Error reading icon image"));
        auto bytes = readRest(in, size);
        CxMemFile mem(bytes.data(), int32_t(bytes.size()), true);
        ImageData png;
        if (!DecodePng(mem, png, error, escape)) return false;
        // The decoded PNG replaces the whole image but keeps the icon's frame count and chosen
        // frame. An error from DecodePng is passed through as it is.
        png.numFrames = count;
        png.frame = image.frame;
        image = std::move(png);
        return true;
    }
    if (!readExact(in, head + 8, 32)) return fail(error, GS_TEXT("gs", "Error reading icon image"));

    // The image's own header decides its layout; the directory entry only stands in where the
    // header does not say.
    int width = entry[0] == 0 ? 256 : entry[0];
    int height = entry[1] == 0 ? 256 : entry[1];
    const int colours = entry[2];
    int bits;
    // With no colour count, the entry's bit-count field is used, raised to at least 8. Otherwise
    // the count picks the bits: up to 2 gives 1, up to 16 gives 4, and more gives 8.
    if (colours == 0)
        bits = std::max<int>(loadU16(entry + 6), 8);
    else
        bits = colours <= 2 ? 1 : colours <= 16 ? 4 : 8;
    const uint32_t headerSize = loadU32(head);
    const int32_t hw = loadI32(head + 4), hh = loadI32(head + 8);
    const int hbits = loadU16(head + 14);
    // A 40-byte header with a supported bit count overrides the directory's guess.
    if (headerSize == 40 && (hbits == 1 || hbits == 4 || hbits == 8 || hbits == 24 || hbits == 32)) bits = hbits;
    // The header height covers the colour rows and the mask rows, so it is halved. For example, a
    // header of 32x64 gives a 32x32 picture.
    if (headerSize == 40 && hw > 0 && hh > 1 && hw <= 32768 && hh / 2 <= 32768) {
        width = hw;
        height = hh / 2;
    }
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        return fail(error, GS_TEXT("gs", "Error reading icon image"));
    // 32-bit pixels are kept as 24-bit colour plus a separate alpha plane.
    const int stored = bits == 32 ? 24 : bits;
    // Both colour and mask rows are padded to 4 bytes. For example, width 20 at 4 bits takes 80
    // bits, giving 12 bytes, and its 1-bit mask takes 4 bytes.
    const uint64_t colourStride = ((uint64_t(bits) * uint64_t(width) + 31) / 32) * 4;
    const uint64_t maskStride = ((uint64_t(width) + 31) / 32) * 4;
    const int64_t remaining = streamRemaining(in);
    // Size checks run before allocation. The expected colour-plus-mask bytes are compared with
    // what the stream still holds, using the factor 2 given.
    if (!pictureSizeAllowed(width, height) ||
        !decodeSizePlausible((colourStride + maskStride) * uint64_t(height), remaining, 2) ||
        !image.create(width, height, stored))
        return fail(error, GS_TEXT("gs", "Can't allocate memory"));
    // Skips the rest of a header longer than 40 bytes, up to 0xFFFF. A header of 40 bytes or fewer
    // skips nothing, so the palette is read right after.
    if (headerSize > 40 && headerSize < 0x10000 && !in.Seek(int32_t(headerSize - 40), 1))
        return fail(error, GS_TEXT("gs", "Error reading icon image"));

    if (bits <= 8) {
        // biClrUsed is read only from a 40-byte header. A value of 0, or one larger than 2^bits,
        // means the full 2^bits entries.
        const uint32_t clrUsed = headerSize == 40 ? loadU32(head + 32) : 0;
        const uint32_t n = (clrUsed == 0 || clrUsed > (1u << bits)) ? (1u << bits) : clrUsed;
        uint8_t pal[256 * 4];
        if (!readExact(in, pal, size_t(n) * 4)) return fail(error, GS_TEXT("gs", "Error reading icon image"));
        // Entries are stored blue, green, red, reserved, in the same order as RGBQuad. The
        // reserved byte is zeroed.
        for (uint32_t i = 0; i < n; ++i) image.palette[i] = RGBQuad{pal[4 * i], pal[4 * i + 1], pal[4 * i + 2], 0};
    }
    if (escape && *escape) return fail(error, GS_TEXT("gs", "Cancelled"));

    // Rows are read straight into memory in file order. Both the icon and the image keep the
    // bottom row first, so no flipping is needed.
    if (bits <= 24) {
        for (int y = 0; y < height; ++y)
            if (!readExact(in, image.row(y), image.stride()))
                return fail(error, GS_TEXT("gs", "Error reading icon image"));
    } else {
        // For 32-bit icons the fourth byte of each pixel becomes the alpha plane, and the mask
        // read below can still clear pixels further.
        image.createAlpha(255);
        std::vector<uint8_t> line(size_t(width) * 4);
        for (int y = 0; y < height; ++y) {
            if (!readExact(in, line.data(), line.size())) return fail(error, GS_TEXT("gs", "Error reading icon image"));
            uint8_t* out = image.row(y);
            uint8_t* a = image.alpha.data() + size_t(y) * size_t(width);
            for (int x = 0; x < width; ++x) {
                std::memcpy(out + 3 * x, line.data() + 4 * x, 3);
                a[x] = line[4 * x + 3];
            }
        }
    }
    if (escape && *escape) return fail(error, GS_TEXT("gs", "Cancelled"));

    // The AND mask: a set bit is a transparent pixel. Icons cut short before their mask simply
    // have none.
    const bool hadAlpha = !image.alpha.empty();
    if (!hadAlpha) image.createAlpha(255);
    bool anySet = false;
    std::vector<uint8_t> mask(static_cast<size_t>(maskStride));
    for (int y = 0; y < height; ++y) {
        // A short read ends the mask. Rows not reached keep the alpha already in place.
        if (!readExact(in, mask.data(), mask.size())) break;
        uint8_t* a = image.alpha.data() + size_t(y) * size_t(width);
        for (int x = 0; x < width; ++x) {
            // Mask bits run from the most significant bit, eight pixels per byte.
            if (mask[size_t(x) >> 3] & (0x80 >> (x & 7))) {
                a[x] = 0;
                anySet = true;
            }
        }
    }
    // When the icon had no alpha of its own and the mask cleared nothing, the all-255 plane is
    // dropped, so the picture is returned without alpha.
    if (!hadAlpha && !anySet) image.alpha.clear();
    return true;
}

// Sides are limited to 255 because each is written to a single directory byte. Paletted images
// must carry a palette.
bool EncodeIco(CxFile& out, const ImageData& image, std::string& error) {
    if (!image.valid() || image.width > 255 || image.height > 255 ||
        (image.bpp <= 8 && image.palette.empty()))
        return fail(error, GS_TEXT("gs", "Can't save this image as icon"));
    const int w = image.width, h = image.height;
    // Alpha is carried as 32-bit pixels only for 24-bit images. Other depths express transparency
    // through the mask alone.
    const bool withAlpha = !image.alpha.empty() && image.bpp == 24;
    const int bits = withAlpha ? 32 : image.bpp;
    const uint32_t colourStride = uint32_t(((uint64_t(bits) * uint64_t(w) + 31) / 32) * 4);
    const uint32_t maskStride = uint32_t((w + 31) / 32) * 4;
    const uint32_t paletteBytes = uint32_t(image.palette.size() * 4);
    // The image data is the 40-byte header, the palette, then every colour row and every mask row.
    const uint32_t dataSize = 40 + paletteBytes + (colourStride + maskStride) * uint32_t(h);

    ByteWriter wr;
    // Directory header: reserved 0, type 1 (icon), one image.
    wr.u16(0);
    wr.u16(1);
    wr.u16(1);
    wr.u8(uint8_t(w));
    wr.u8(uint8_t(h));
    // The colour count is 2^bpp below 8 bits, and 0 for 8 bits or more.
    wr.u8(image.bpp < 8 ? uint8_t(1u << image.bpp) : 0);
    wr.u8(0);
    wr.u16(1);
    wr.u16(uint16_t(bits));
    wr.u32(dataSize);
    // The image data starts right after the 6-byte header and the single 16-byte entry, at
    // 6+16=22.
    wr.u32(22);
    wr.u32(40);
    wr.i32(w);
    // The doubled height covers the colour rows and the mask rows, matching how DecodeIco halves
    // it.
    wr.i32(h * 2);
    wr.u16(1);
    wr.u16(uint16_t(bits));
    // Compression 0, then the colour-plus-mask byte count. Resolution and colour-count fields are
    // zero.
    wr.u32(0);
    wr.u32((colourStride + maskStride) * uint32_t(h));
    wr.u32(0);
    wr.u32(0);
    wr.u32(0);
    wr.u32(0);
    // The palette is written blue, green, red, 0, in its full length, matching paletteBytes.
    for (const RGBQuad& q : image.palette) {
        wr.u8(q.blue);
        wr.u8(q.green);
        wr.u8(q.red);
        wr.u8(0);
    }
    // A pixel is masked when its alpha is exactly 0, when alphaPalette is set and its entry's
    // reserved byte is 0, or when it matches transIndex or transColor. Partial alpha values are
    // not masked.
    auto transparent = [&](int x, int y) {
        if (!image.alpha.empty() && image.alpha[size_t(y) * size_t(w) + size_t(x)] == 0) return true;
        if (image.bpp <= 8) {
            const uint8_t* row = image.row(y);
            int index = image.bpp == 8 ? row[x]
                        : image.bpp == 4 ? (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 15
                                         : (row[x >> 3] >> (7 - (x & 7))) & 1;
            if (image.alphaPalette && size_t(index) < image.palette.size() && image.palette[index].reserved == 0)
                return true;
            return image.transIndex >= 0 && index == image.transIndex;
        }
        if (image.transIndex < 0) return false;
        const uint8_t* p = image.row(y) + 3 * x;
        return p[0] == image.transColor.blue && p[1] == image.transColor.green && p[2] == image.transColor.red;
    };
    std::vector<uint8_t> line(colourStride);
    for (int y = 0; y < h; ++y) {
        if (withAlpha) {
            std::fill(line.begin(), line.end(), 0);
            const uint8_t* src = image.row(y);
            const uint8_t* a = image.alpha.data() + size_t(y) * size_t(w);
            for (int x = 0; x < w; ++x) {
                std::memcpy(line.data() + 4 * x, src + 3 * x, 3);
                line[4 * size_t(x) + 3] = a[x];
            }
            wr.bytes(line.data(), line.size());
        } else {
            // Non-alpha rows are copied from memory in memory order, bottom row first, as icon
            // bitmaps store them.
            wr.bytes(image.row(y), colourStride);
        }
    }
    std::vector<uint8_t> mask(maskStride);
    for (int y = 0; y < h; ++y) {
        std::fill(mask.begin(), mask.end(), 0);
        for (int x = 0; x < w; ++x)
            if (transparent(x, y)) mask[size_t(x) >> 3] |= uint8_t(0x80 >> (x & 7));
        wr.bytes(mask.data(), mask.size());
    }
    const auto& bytes = wr.data();
    if (out.Write(bytes.data(), 1, bytes.size()) != bytes.size())
        return fail(error, GS_TEXT("gs", "Can't write icon file"));
    return true;
}

}  // namespace gs
