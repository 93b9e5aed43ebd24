// Windows bitmaps: files with the 14-byte "BM" header and bare packed DIBs, core (12-byte) and
// 40-byte-or-longer information headers, RLE4/RLE8, 16/24/32 bits with or without bit fields.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "base/bytes.h"
#include "base/checked.h"
#include "base/user_text.h"
#include "image/codec_util.h"
#include "image/library_codecs.h"

namespace gs {

namespace {

constexpr uint32_t kBiRgb = 0, kBiRle8 = 1, kBiRle4 = 2, kBiBitfields = 3;

bool fail(std::string& error, const char* text) {
    error = userText(text);
    return false;
}

bool cancelled(const bool* escape) { return escape && *escape; }

struct Mask {
    uint32_t mask = 0;
    int shift = 0;
    uint32_t max = 0;
    explicit Mask(uint32_t m = 0) : mask(m) {
        if (!m) return;
        while (!((m >> shift) & 1)) ++shift;
        max = m >> shift;
    }
    uint8_t extract(uint32_t px) const {
        if (!mask) return 0;
        const uint32_t v = (px & mask) >> shift;
        return uint8_t(uint64_t(v) * 255 / max);
    }
};

// Walks RLE data into the rows of a bottom-up image; writes beyond the image are dropped.
void decodeRle(const std::vector<uint8_t>& data, ImageData& image, bool four, const bool* escape, bool& stopped) {
    int x = 0, y = 0;
    size_t p = 0;
    const size_t n = data.size();
    auto put = [&](int value) {
        if (x < image.width && y < image.height) {
            uint8_t* row = image.row(y);
            if (four) {
                uint8_t& b = row[x >> 1];
                b = (x & 1) ? uint8_t((b & 0xF0) | (value & 0x0F)) : uint8_t((b & 0x0F) | (value << 4));
            } else {
                row[x] = uint8_t(value);
            }
        }
        ++x;
    };
    int lastRow = -1;
    while (p + 1 < n && y < image.height) {
        if (y != lastRow) {
            if (cancelled(escape)) {
                stopped = true;
                return;
            }
            lastRow = y;
        }
        const uint8_t count = data[p], value = data[p + 1];
        p += 2;
        if (count > 0) {
            // Runs never need to go past the row: clip them there so the loop stays short.
            const int usable = std::max(0, std::min<int>(count, image.width - x));
            for (int i = 0; i < usable; ++i) put(four ? ((i & 1) ? value & 0x0F : value >> 4) : value);
            x += count - usable;
            continue;
        }
        switch (value) {
        case 0: x = 0; ++y; break;
        case 1: return;
        case 2:
            if (p + 1 >= n) return;
            x += data[p];
            y += data[p + 1];
            p += 2;
            break;
        default: {
            const size_t bytes = four ? (size_t(value) + 1) / 2 : value;
            const size_t padded = (bytes + 1) & ~size_t(1);
            for (int i = 0; i < value; ++i) {
                const size_t at = p + (four ? size_t(i) / 2 : size_t(i));
                if (at >= n) return;
                put(four ? ((i & 1) ? data[at] & 0x0F : data[at] >> 4) : data[at]);
            }
            p += padded;
            break;
        }
        }
    }
}

}  // namespace

namespace {

// What the file and info headers say.
struct BmpHeader {
    uint32_t offBits = 0;     // offset of the rows from the file header; 0 without one
    uint32_t headerSize = 0;
    bool core = false;        // the 12-byte header of OS/2 bitmaps
    int64_t width = 0, height = 0;
    bool topDown = false;
    uint32_t bitCount = 0, compression = 0, clrUsed = 0;
    int32_t xppm = 0, yppm = 0;
    uint32_t masks[3] = {0, 0, 0};  // red, green, blue bit fields
    uint32_t alphaMask = 0;
};

// Reads the file header (when there is one) and the info header with its bit-field masks.
bool readBmpHeader(CxFile& in, int32_t start, BmpHeader& h, std::string& error) {
    uint8_t fh[14];
    if (!readExact(in, fh, sizeof fh)) return fail(error, GS_TEXT("gs", "Not a BMP"));
    if (fh[0] == 'B' && fh[1] == 'M') {
        h.offBits = loadU32(fh + 10);
    } else if (!in.Seek(start, 0)) {
        return fail(error, GS_TEXT("gs", "Not a BMP"));
    }

    uint8_t hb[124] = {};
    if (!readExact(in, hb, 4)) return fail(error, GS_TEXT("gs", "Error reading BMP info"));
    h.headerSize = loadU32(hb);
    h.core = h.headerSize == 12;
    if (!h.core && (h.headerSize < 40 || h.headerSize > 0x10000))
        return fail(error, GS_TEXT("gs", "Error reading BMP info"));
    const uint32_t keep = std::min<uint32_t>(h.headerSize, sizeof hb);
    if (!readExact(in, hb + 4, keep - 4)) return fail(error, GS_TEXT("gs", "Error reading BMP info"));
    if (h.headerSize > keep && !in.Seek(int32_t(h.headerSize - keep), 1))
        return fail(error, GS_TEXT("gs", "Error reading BMP info"));

    if (h.core) {
        h.width = loadU16(hb + 4);
        h.height = int16_t(loadU16(hb + 6));
        h.bitCount = loadU16(hb + 10);
    } else {
        h.width = loadI32(hb + 4);
        h.height = loadI32(hb + 8);
        h.bitCount = loadU16(hb + 14);
        h.compression = loadU32(hb + 16);
        h.xppm = loadI32(hb + 24);
        h.yppm = loadI32(hb + 28);
        h.clrUsed = loadU32(hb + 32);
    }
    h.topDown = h.height < 0;
    if (h.topDown) h.height = -h.height;
    const uint32_t bits = h.bitCount;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return fail(error, GS_TEXT("gs", "Error reading BMP info"));
    if (h.width <= 0 || h.height <= 0) return fail(error, GS_TEXT("gs", "Error reading BMP info"));

    // Bit-field masks follow a 40-byte header; longer headers carry them inside, and from 56
    // bytes on an alpha mask too.
    if (h.compression == kBiBitfields && (bits == 16 || bits == 32)) {
        if (h.headerSize >= 52) {
            for (int i = 0; i < 3; ++i) h.masks[i] = loadU32(hb + 40 + 4 * i);
            if (h.headerSize >= 56) h.alphaMask = loadU32(hb + 52);
        } else {
            uint8_t mb[12];
            if (!readExact(in, mb, 12)) return fail(error, GS_TEXT("gs", "Error reading BMP info"));
            for (int i = 0; i < 3; ++i) h.masks[i] = loadU32(mb + 4 * i);
        }
    }
    return true;
}

// The colour table of a picture of 8 bits or less.
bool readBmpPalette(CxFile& in, const BmpHeader& h, ImageData& image, std::string& error) {
    const uint32_t maxColours = 1u << h.bitCount;
    const uint32_t colours = h.clrUsed == 0 ? maxColours : h.clrUsed;
    const uint32_t entrySize = h.core ? 3 : 4;
    uint32_t used = std::min(colours, maxColours);
    // With a file header the offset to the bits says how many entries really stand there.
    const uint64_t tableStart = 14 + uint64_t(h.headerSize) + (h.compression == kBiBitfields ? 12 : 0);
    if (h.offBits != 0 && h.offBits >= tableStart) used = std::min<uint64_t>(used, (h.offBits - tableStart) / entrySize);
    uint8_t pal[256 * 4];
    if (!readExact(in, pal, size_t(used) * entrySize)) return fail(error, GS_TEXT("gs", "Error reading BMP info"));
    for (uint32_t i = 0; i < used; ++i)
        image.palette[i] = RGBQuad{pal[i * entrySize], pal[i * entrySize + 1], pal[i * entrySize + 2], 0};
    return true;
}

// Uncompressed rows as they stand; rows missing at the end of a short file stay zero.
bool readPlainRows(CxFile& in, ImageData& image, const bool* escape, std::string& error) {
    for (int y = 0; y < image.height; ++y) {
        if (cancelled(escape)) return fail(error, GS_TEXT("gs", "Cancelled"));
        if (in.Read(image.row(y), 1, image.stride()) < image.stride()) break;
    }
    return true;
}

// 16- and 32-bit rows through their bit fields into 24 bits, with an alpha plane when the
// pixels carry one.
bool readBitFieldRows(CxFile& in, BmpHeader h, ImageData& image, const bool* escape, std::string& error) {
    if (h.compression != kBiRgb && h.compression != kBiBitfields)
        return fail(error, GS_TEXT("gs", "unknown compression"));
    if (h.compression == kBiRgb) {
        h.masks[0] = h.bitCount == 16 ? 0x7C00 : 0xFF0000;
        h.masks[1] = h.bitCount == 16 ? 0x03E0 : 0x00FF00;
        h.masks[2] = h.bitCount == 16 ? 0x001F : 0x0000FF;
    }
    // Transparency: the alpha mask of a longer header, or the fourth byte of plain 32-bit
    // pixels, which many writers fill with alpha and older ones leave 0 (then it means nothing).
    const bool plain32 = h.compression == kBiRgb && h.bitCount == 32;
    if (plain32) h.alphaMask = 0xFF000000u;
    const Mask r(h.masks[0]), g(h.masks[1]), b(h.masks[2]), a(h.alphaMask);
    if (h.alphaMask) image.createAlpha(255);
    bool anyAlpha = false, anyTranslucent = false;
    const uint64_t inStride = ((uint64_t(h.bitCount) * uint64_t(h.width) + 31) / 32) * 4;
    if (inStride > SIZE_MAX / 2) return fail(error, GS_TEXT("gs", "can't allocate memory"));
    std::vector<uint8_t> line(static_cast<size_t>(inStride));
    const size_t bytesPerPixel = h.bitCount / 8;
    const int w = image.width;
    for (int y = 0; y < image.height; ++y) {
        if (cancelled(escape)) return fail(error, GS_TEXT("gs", "Cancelled"));
        if (in.Read(line.data(), 1, line.size()) < line.size()) break;
        uint8_t* out = image.row(y);
        uint8_t* alpha = h.alphaMask ? image.alpha.data() + size_t(y) * size_t(w) : nullptr;
        for (int x = 0; x < w; ++x) {
            const uint8_t* s = line.data() + size_t(x) * bytesPerPixel;
            const uint32_t px = h.bitCount == 16 ? loadU16(s) : loadU32(s);
            out[3 * x] = b.extract(px);
            out[3 * x + 1] = g.extract(px);
            out[3 * x + 2] = r.extract(px);
            if (alpha) {
                alpha[x] = a.extract(px);
                anyAlpha |= alpha[x] != 0;
                anyTranslucent |= alpha[x] != 255;
            }
        }
    }
    // A plane that says nothing (all opaque, or a plain picture's unused zero bytes) goes.
    if (h.alphaMask && (!anyTranslucent || (plain32 && !anyAlpha))) image.alpha.clear();
    return true;
}

}  // namespace

bool DecodeBmp(CxFile& in, ImageData& image, std::string& error, const bool* escape) {
    const int32_t start = in.Tell();
    BmpHeader h;
    if (!readBmpHeader(in, start, h, error)) return false;

    const int outBpp = h.bitCount <= 8 ? int(h.bitCount) : 24;
    const int64_t remaining = streamRemaining(in);
    const bool rle = h.compression == kBiRle8 || h.compression == kBiRle4;
    auto decoded = checkedMul(((uint64_t(outBpp) * uint64_t(h.width) + 31) / 32) * 4, uint64_t(h.height));
    if (!pictureSizeAllowed(h.width, h.height) || !decoded ||
        !decodeSizePlausible(*decoded, remaining, rle ? 256 : 2) || !image.create(int(h.width), int(h.height), outBpp))
        return fail(error, GS_TEXT("gs", "Can't allocate memory"));
    image.xDpi = dpiFromPpm(h.xppm);
    image.yDpi = dpiFromPpm(h.yppm);

    if (h.bitCount <= 8 && !readBmpPalette(in, h, image, error)) return false;
    if (cancelled(escape)) return fail(error, GS_TEXT("gs", "Cancelled"));
    if (h.offBits != 0 && !in.Seek(int32_t(int64_t(start) + h.offBits), 0))
        return fail(error, GS_TEXT("gs", "Error reading BMP info"));

    if (h.bitCount <= 8) {
        if (h.compression == kBiRgb) {
            if (!readPlainRows(in, image, escape, error)) return false;
        } else if ((h.compression == kBiRle8 && h.bitCount == 8) || (h.compression == kBiRle4 && h.bitCount == 4)) {
            auto data = readRest(in, streamRemaining(in));
            bool stopped = false;
            decodeRle(data, image, h.compression == kBiRle4, escape, stopped);
            if (stopped) return fail(error, GS_TEXT("gs", "Cancelled"));
        } else {
            return fail(error, GS_TEXT("gs", "compression type not supported"));
        }
    } else if (h.bitCount == 24) {
        if (h.compression != kBiRgb) return fail(error, GS_TEXT("gs", "unknown compression"));
        if (!readPlainRows(in, image, escape, error)) return false;
    } else if (!readBitFieldRows(in, h, image, escape, error)) {
        return false;
    }
    if (h.topDown) flipVertical(image);
    return true;
}

bool EncodeBmp(CxFile& out, const ImageData& image, std::string& error) {
    if (!image.valid()) return fail(error, GS_TEXT("gs", "Can't save an empty image"));
    const auto dib = PackImageDIB(image);
    uint8_t fh[14] = {'B', 'M'};
    storeU32(fh + 2, uint32_t(14 + dib.size()));
    storeU32(fh + 10, uint32_t(14 + 40 + image.palette.size() * 4));
    if (out.Write(fh, 1, 14) != 14 || out.Write(dib.data(), 1, dib.size()) != dib.size())
        return fail(error, GS_TEXT("gs", "Can't write BMP file"));
    return true;
}

}  // namespace gs
