/*
 * Converts between packed device-independent bitmaps (a header, an optional colour table, then
 * rows padded to 4 bytes) and Bitmap objects, with small helpers over both. readDibHeader decodes
 * either header kind into one view, and the size helpers work from it: colour count, table size,
 * row size and bits offset. PackedDIBToDIBSection uses these to check a buffer's length before
 * copying its table and rows. Output always goes through packBitmap. Conversions to another depth
 * or size draw the source into a new Bitmap with BitBlt or StretchBlt.
 */
#include "gdi/dib.h"

#include <algorithm>
#include <cstring>

#include "base/bytes.h"
#include "base/checked.h"
#include "gdi/blit.h"
#include "gdi/palettes.h"

namespace gs {

std::optional<DibHeaderView> readDibHeader(std::span<const uint8_t> dib) {
    if (dib.size() < 4) return std::nullopt;
    DibHeaderView h;
    h.size = loadU32(dib.data());
    // The first four bytes give the header size, which picks the layout. A size of 12 is the core
    // header, with 16-bit width and height. Sizes from 13 to 39, and short buffers, give none.
    if (h.size == 12) {
        if (dib.size() < 12) return std::nullopt;
        h.width = loadU16(dib.data() + 4);
        h.height = loadU16(dib.data() + 6);
        h.planes = loadU16(dib.data() + 8);
        h.bitCount = loadU16(dib.data() + 10);
        return h;
    }
    // Larger headers are read through their first 40 bytes but keep their declared size in h.size,
    // so the table and bits offsets still skip the whole header.
    if (h.size < 40 || dib.size() < 40) return std::nullopt;
    auto full = BitmapInfoHeader::load(dib.data());
    h.width = full.biWidth;
    h.height = full.biHeight;
    h.planes = full.biPlanes;
    h.bitCount = full.biBitCount;
    h.compression = full.biCompression;
    h.clrUsed = full.biClrUsed;
    return h;
}

namespace {
uint32_t coloursForBits(uint32_t bits) {
    switch (bits) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
    }
}
}  // namespace

uint32_t DIBNumColors(const DibHeaderView& h) {
    // Core headers have no colour count. For the others a non-zero biClrUsed is taken as it is,
    // even above 2^bits. Zero means a full table for 1, 4 and 8 bits and none for any other depth.
    if (h.size != 12 && h.clrUsed != 0) return h.clrUsed;
    return coloursForBits(h.bitCount);
}

uint32_t DIBNumColors(const BitmapInfoHeader& h) {
    if (h.biClrUsed != 0) return h.biClrUsed;
    return coloursForBits(h.biBitCount);
}

uint32_t PaletteSize(const DibHeaderView& h) {
    // Core entries are 3 bytes and others 4. The product is computed in 64 bits and saturated so a
    // huge count can't wrap: 8 bits with no count gives 256 * 4 = 1024.
    uint64_t n = uint64_t(DIBNumColors(h)) * (h.size == 12 ? 3 : 4);
    return n > 0xFFFFFFFFu ? 0xFFFFFFFFu : uint32_t(n);
}

uint32_t PaletteSize(const BitmapInfoHeader& h) {
    uint64_t n = uint64_t(DIBNumColors(h)) * 4;
    return n > 0xFFFFFFFFu ? 0xFFFFFFFFu : uint32_t(n);
}

uint32_t BytesPerLine(const BitmapInfoHeader& h) {
    // Rows are padded to whole 32-bit words. A 10-pixel 24-bit row is (240 + 31) / 32 = 8 words,
    // or 32 bytes.
    return uint32_t(((uint64_t(h.biBitCount) * h.biPlanes * uint64_t(uint32_t(h.biWidth)) + 31) / 32) * 4);
}

uint32_t BytesPerLine(const DibHeaderView& h) {
    return uint32_t(((uint64_t(h.bitCount) * h.planes * uint64_t(uint32_t(h.width)) + 31) / 32) * 4);
}

uint32_t FindDIBBits(const DibHeaderView& h) {
    // The offset of the pixel rows from the start of the packed DIB, saturated like PaletteSize.
    // For a full 8-bit table it is 40 + 1024 = 1064.
    uint64_t off = uint64_t(h.size) + PaletteSize(h);
    return off > 0xFFFFFFFFu ? 0xFFFFFFFFu : uint32_t(off);
}

std::vector<RGBQuad> DefaultColorTable(int bits) {
    switch (bits) {
    case 1: return {RGBQuad{0, 0, 0, 0}, RGBQuad{255, 255, 255, 0}};
    case 4: {
        auto t = defaultPalette16();
        return {t.begin(), t.end()};
    }
    case 8: {
        const auto& t = halftonePalette256();
        return {t.begin(), t.end()};
    }
    default: return {};
    }
}

void FillDefaultColorTable(Bitmap& bitmap) {
    auto t = DefaultColorTable(bitmap.bitCount());
    // Depths without a default table keep the table they have.
    if (!t.empty()) bitmap.colorTable() = t;
}

BitmapPtr CreateBlankDIBSection(int width, int height, int bits) { return Bitmap::create(width, height, bits); }

BitmapPtr Create32BitDIBSection(int width, int height) { return Bitmap::create(width, height, 32); }

BitmapPtr CreateMaskDIBSection(int width, int height) {
    auto b = Bitmap::create(width, height, 1);
    if (b) b->colorTable() = DefaultColorTable(1);
    return b;
}

BitmapPtr CopyDIBSection(const Bitmap& bitmap) {
    auto copy = bitmap.clone();
    // Recording the table size in biClrUsed makes a packed copy state its colour count explicitly.
    if (copy->bitCount() <= 8) copy->header().biClrUsed = uint32_t(copy->colorTableSize());
    return copy;
}

BitmapPtr PackedDIBToDIBSection(std::span<const uint8_t> dib, const LogPalette* /*palette*/) {
    auto h = readDibHeader(dib);
    // Only single-plane, uncompressed images with positive width and height are accepted, so a
    // negative height is rejected. The palette argument is not used.
    if (!h || h->planes != 1) return nullptr;
    if (h->compression != 0) return nullptr;
    if (h->width <= 0 || h->height <= 0) return nullptr;
    auto bitmap = Bitmap::create(h->width, h->height, h->bitCount);
    if (!bitmap) return nullptr;
    uint64_t tableBytes = PaletteSize(*h);
    uint64_t bitsOffset = uint64_t(h->size) + tableBytes;
    // The buffer must hold the header, the whole declared table and every row of the new bitmap
    // before anything is copied.
    uint64_t need = bitsOffset + bitmap->bitsSize();
    if (need > dib.size()) return nullptr;
    // For info headers the image size, resolution and colour count fields are carried over. A core
    // header has none of them.
    if (h->size != 12) {
        auto full = BitmapInfoHeader::load(dib.data());
        auto& bh = bitmap->header();
        bh.biSizeImage = full.biSizeImage;
        bh.biXPelsPerMeter = full.biXPelsPerMeter;
        bh.biYPelsPerMeter = full.biYPelsPerMeter;
        bh.biClrUsed = full.biClrUsed;
        bh.biClrImportant = full.biClrImportant;
    }
    auto& table = bitmap->colorTable();
    const uint32_t entrySize = h->size == 12 ? 3 : 4;
    // Only as many entries as both the declared count and the bitmap's own table allow are copied.
    // Bytes are read in blue, green, red order, and the reserved byte is cleared even for 4-byte
    // entries.
    const uint32_t entries = std::min<uint32_t>(DIBNumColors(*h), uint32_t(table.size()));
    const uint8_t* t = dib.data() + h->size;
    for (uint32_t i = 0; i < entries; ++i)
        table[i] = RGBQuad{t[i * entrySize], t[i * entrySize + 1], t[i * entrySize + 2], 0};
    std::memcpy(bitmap->bits(), dib.data() + bitsOffset, bitmap->bitsSize());
    return bitmap;
}

namespace {

PackedDIB packBitmap(const Bitmap& b, uint32_t compression) {
    BitmapInfoHeader h;
    h.biWidth = b.width();
    h.biHeight = b.height();
    h.biBitCount = uint16_t(b.bitCount());
    h.biCompression = compression;
    h.biSizeImage = uint32_t(b.bitsSize());
    const size_t tableBytes = b.colorTable().size() * 4;
    // Always a 40-byte header and 4-byte entries, whatever header the bitmap came from. The
    // compression value is only recorded; the rows are stored as they are.
    PackedDIB out(40 + tableBytes + b.bitsSize());
    h.store(out.data());
    for (size_t i = 0; i < b.colorTable().size(); ++i) {
        const auto& q = b.colorTable()[i];
        out[40 + 4 * i] = q.blue;
        out[40 + 4 * i + 1] = q.green;
        out[40 + 4 * i + 2] = q.red;
        out[40 + 4 * i + 3] = q.reserved;
    }
    std::memcpy(out.data() + 40 + tableBytes, b.bits(), b.bitsSize());
    return out;
}

}  // namespace

std::optional<PackedDIB> BitmapToPackedDIB(const Bitmap& bitmap, uint32_t compression, int bits,
                                           const LogPalette* palette) {
    // Zero keeps the bitmap's depth. The same depth with no palette is packed directly, with no
    // conversion.
    if (bits == 0) bits = bitmap.bitCount();
    if (bits == bitmap.bitCount() && !palette) return packBitmap(bitmap, compression);
    auto target = Bitmap::create(bitmap.width(), bitmap.height(), bits);
    if (!target) return std::nullopt;
    if (bits <= 8) {
        if (palette && !palette->empty()) {
            auto& t = target->colorTable();
            // Palette entries beyond the target table are dropped, and table entries beyond the
            // palette keep what Bitmap::create gave them.
            for (size_t i = 0; i < t.size() && i < palette->size(); ++i)
                t[i] = RGBQuad{(*palette)[i].blue, (*palette)[i].green, (*palette)[i].red, 0};
        } else {
            FillDefaultColorTable(*target);
        }
    }
    BitBlt(*target, 0, 0, bitmap.width(), bitmap.height(), bitmap, 0, 0, Rop::SrcCopy);
    return packBitmap(*target, compression);
}

void CopyColorTable(std::span<uint8_t> target, std::span<const uint8_t> source) {
    auto th = readDibHeader(target);
    auto sh = readDibHeader(source);
    // Only a target with a 40-byte header and room for its full 2, 16 or 256-entry table is
    // written, and that table is zeroed first.
    if (!th || th->size != 40) return;
    const uint32_t entries = th->bitCount == 1 ? 2 : th->bitCount == 4 ? 16 : th->bitCount == 8 ? 256 : 0;
    if (entries == 0 || target.size() < 40 + entries * 4) return;
    uint8_t* out = target.data() + 40;
    std::memset(out, 0, entries * 4);
    // The source's table is used only when its depth matches and is not 1 bit, so 1-bit targets
    // always get black and white. 3-byte core entries become 4-byte ones with a zero fourth byte.
    // A source too short to hold its table leaves the target table all zero.
    if (sh && sh->bitCount == th->bitCount && th->bitCount != 1) {
        // The source's own table, only as many entries as it really holds.
        const uint32_t entrySize = sh->size == 12 ? 3 : 4;
        uint32_t n = std::min(entries, DIBNumColors(*sh));
        if (uint64_t(sh->size) + uint64_t(n) * entrySize > source.size()) n = 0;
        for (uint32_t i = 0; i < n; ++i) std::memcpy(out + 4 * i, source.data() + sh->size + i * entrySize, 3);
        return;
    }
    auto t = DefaultColorTable(th->bitCount);
    for (uint32_t i = 0; i < entries && i < t.size(); ++i) {
        out[4 * i] = t[i].blue;
        out[4 * i + 1] = t[i].green;
        out[4 * i + 2] = t[i].red;
        out[4 * i + 3] = t[i].reserved;
    }
}

std::optional<PackedDIB> ConvertDIBFormat(std::span<const uint8_t> dib, int width, int height, int bits,
                                          bool stretch) {
    // The source is decoded with the checks of PackedDIBToDIBSection; any failure gives none.
    auto source = PackedDIBToDIBSection(dib);
    if (!source) return std::nullopt;
    auto target = Bitmap::create(width, height, bits);
    if (!target) return std::nullopt;
    if (bits <= 8) {
        // A scratch 40-byte header with room for 256 four-byte entries receives the table from
        // CopyColorTable. It is then read into the target's table in the same byte order.
        std::vector<uint8_t> header(40 + 1024, 0);
        BitmapInfoHeader th;
        th.biWidth = width;
        th.biHeight = height;
        th.biBitCount = uint16_t(bits);
        th.store(header.data());
        CopyColorTable(header, dib);
        auto& table = target->colorTable();
        for (size_t i = 0; i < table.size(); ++i)
            table[i] = RGBQuad{header[40 + 4 * i], header[41 + 4 * i], header[42 + 4 * i], header[43 + 4 * i]};
    }
    // Equal sizes are copied directly. Otherwise stretch scales the whole source into the target;
    // without it the source is copied unscaled from position 0, 0.
    if (source->width() == width && source->height() == height)
        BitBlt(*target, 0, 0, width, height, *source, 0, 0, Rop::SrcCopy);
    else if (stretch)
        StretchBlt(*target, 0, 0, width, height, *source, 0, 0, source->width(), source->height(), Rop::SrcCopy,
                   StretchMode::ColorOnColor);
    else
        BitBlt(*target, 0, 0, width, height, *source, 0, 0, Rop::SrcCopy);
    // A 32-bit result from a source of another depth gets alpha 255 in every pixel.
    if (bits == 32 && source->bitCount() != 32)
        SetAlphaChannel(target->bitsSpan(), width, height, 255);
    return packBitmap(*target, 0);
}

void SetMaskBit(std::span<uint8_t> rows, int width, int height, int x, int y, bool set) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    // Mask rows are 1 bit per pixel, padded to 4 bytes, and y is mirrored to row height - y - 1.
    // The leftmost pixel of a byte is its high bit. For width 10 the stride is 4, and x = 9 is bit
    // 0x40 of byte 1.
    size_t stride = size_t((width + 31) / 32) * 4;
    size_t index = size_t(height - y - 1) * stride + size_t(x / 8);
    if (index >= rows.size()) return;
    uint8_t bit = uint8_t(1u << (7 - x % 8));
    if (set)
        rows[index] |= bit;
    else
        rows[index] &= uint8_t(~bit);
}

int GetMaskBit(std::span<const uint8_t> rows, int width, int height, int x, int y) {
    // Pixels outside the mask, or past the end of the span, read as 1.
    if (x < 0 || y < 0 || x >= width || y >= height) return 1;
    size_t stride = size_t((width + 31) / 32) * 4;
    size_t index = size_t(height - y - 1) * stride + size_t(x / 8);
    if (index >= rows.size()) return 1;
    return (rows[index] >> (7 - x % 8)) & 1;
}

int64_t GetPixelValue(int x, int y, const Bitmap& bitmap) {
    // -1 marks a pixel outside the bitmap or an unsupported depth. The row is mirrored like the
    // mask helpers, so y = 0 reads rawPixel row height - 1.
    if (x < 0 || y < 0 || x >= bitmap.width() || y >= bitmap.height()) return -1;
    switch (bitmap.bitCount()) {
    case 1: case 2: case 4: case 8: case 16: case 24: case 32:
        return bitmap.rawPixel(x, bitmap.height() - 1 - y);
    }
    return -1;
}

int SetPixelValue(int x, int y, uint32_t value, Bitmap& bitmap) {
    if (x < 0 || y < 0 || x >= bitmap.width() || y >= bitmap.height()) return 0;
    bitmap.setRawPixel(x, bitmap.height() - 1 - y, value);
    return 1;
}

uint32_t GetPixelRGB(int x, int y, const Bitmap& bitmap) {
    // Only 24 and 32-bit bitmaps answer. Any other depth, or a point outside, gives 0, the same
    // value as a black pixel.
    if (x < 0 || y < 0 || x >= bitmap.width() || y >= bitmap.height()) return 0;
    if (bitmap.bitCount() != 24 && bitmap.bitCount() != 32) return 0;
    return bitmap.rawPixel(x, bitmap.height() - 1 - y);
}

int SetPixelRGB(int x, int y, Bitmap& bitmap, uint32_t value) {
    if (x < 0 || y < 0 || x >= bitmap.width() || y >= bitmap.height()) return 0;
    if (bitmap.bitCount() != 24 && bitmap.bitCount() != 32) return 0;
    bitmap.setRawPixel(x, bitmap.height() - 1 - y, value);
    return 1;
}

int FillBitmapBytes(Bitmap& bitmap, uint8_t byte) {
    // Every byte of the pixel data is set, row padding and alpha included.
    std::memset(bitmap.bits(), byte, bitmap.bitsSize());
    return 1;
}

void SetAlphaChannel(std::span<uint8_t> rows, int width, int height, uint8_t alpha) {
    if (height < 1 || width < 1) return;
    // Pixels are taken as 4 packed bytes each, the fourth being alpha. The count is limited to
    // what the span holds.
    size_t n = std::min(rows.size() / 4, size_t(width) * size_t(height));
    for (size_t i = 0; i < n; ++i) rows[4 * i + 3] = alpha;
}

bool SameBitmapFormat(const Bitmap* a, const Bitmap* b) {
    // Null on either side answers false. Colour tables are not compared.
    return a && b && a->width() == b->width() && a->height() == b->height() && a->bitCount() == b->bitCount();
}

BitmapPtr CopyBitmap(const Bitmap& bitmap) { return bitmap.clone(); }

std::vector<uint8_t> CopyBitmapBits(const Bitmap& bitmap) {
    return {bitmap.bits(), bitmap.bits() + bitmap.bitsSize()};
}

std::optional<LogPalette> CreatePaletteFromDIB(std::span<const uint8_t> dib) {
    auto h = readDibHeader(dib);
    // Only 40-byte headers are read. A table longer than 256 entries, or longer than the buffer,
    // gives none.
    if (!h || h->size != 40) return std::nullopt;
    uint32_t n = DIBNumColors(*h);
    if (n > 0) {
        if (uint64_t(40) + uint64_t(n) * 4 > dib.size() || n > 256) return std::nullopt;
        LogPalette pal(n);
        for (uint32_t i = 0; i < n; ++i)
            pal[i] = PaletteEntry{dib[40 + 4 * i + 2], dib[40 + 4 * i + 1], dib[40 + 4 * i], 0};
        return pal;
    }
    if (h->bitCount == 24) {
        // A 24-bit image without a table gets a 256-entry colour cube of 8 red, 8 green and 4 blue
        // levels. Index 73 is red 32, green 32, blue 64.
        LogPalette pal(256);
        for (int i = 0; i < 256; ++i)
            pal[size_t(i)] = PaletteEntry{uint8_t(32 * (i % 8)), uint8_t(32 * ((i / 8) % 8)), uint8_t(64 * (i / 64)), 0};
        return pal;
    }
    return std::nullopt;
}

std::optional<LogPalette> CreatePaletteFromDIBSection(const Bitmap& bitmap) {
    if (bitmap.colorTable().empty()) return std::nullopt;
    LogPalette pal;
    // At most 256 entries are taken, each with a zero flag byte.
    for (size_t i = 0; i < bitmap.colorTable().size() && i < 256; ++i) {
        const auto& q = bitmap.colorTable()[i];
        pal.push_back(PaletteEntry{q.red, q.green, q.blue, 0});
    }
    return pal;
}

}  // namespace gs
