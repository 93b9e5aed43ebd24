/*
 * Builds bitmaps, packs and unpacks their 40-byte header, and reads and writes single pixels at
 * every depth that create accepts. Pixel access goes through scanLine, which turns a row counted
 * from the top into the stored bottom-first row, then picks out the bits for the depth. pixelBGRA
 * adds colour-table lookup and 16-bit expansion on top of rawPixel.
 */
#include "gdi/bitmap.h"

#include "base/bytes.h"
#include "base/checked.h"

namespace gs {

void BitmapInfoHeader::store(uint8_t* p) const {
    storeU32(p + 0, biSize);
    // Signed fields are stored as their 32-bit pattern; load reads them back as signed, so
    // negative values survive.
    storeU32(p + 4, uint32_t(biWidth));
    storeU32(p + 8, uint32_t(biHeight));
    storeU16(p + 12, biPlanes);
    storeU16(p + 14, biBitCount);
    storeU32(p + 16, biCompression);
    storeU32(p + 20, biSizeImage);
    storeU32(p + 24, uint32_t(biXPelsPerMeter));
    storeU32(p + 28, uint32_t(biYPelsPerMeter));
    storeU32(p + 32, biClrUsed);
    storeU32(p + 36, biClrImportant);
}

BitmapInfoHeader BitmapInfoHeader::load(const uint8_t* p) {
    BitmapInfoHeader h;
    h.biSize = loadU32(p + 0);
    h.biWidth = loadI32(p + 4);
    h.biHeight = loadI32(p + 8);
    h.biPlanes = loadU16(p + 12);
    h.biBitCount = loadU16(p + 14);
    h.biCompression = loadU32(p + 16);
    h.biSizeImage = loadU32(p + 20);
    h.biXPelsPerMeter = loadI32(p + 24);
    h.biYPelsPerMeter = loadI32(p + 28);
    h.biClrUsed = loadU32(p + 32);
    h.biClrImportant = loadU32(p + 36);
    return h;
}

BitmapPtr Bitmap::create(int width, int height, int bitCount) {
    switch (bitCount) {
    case 1: case 2: case 4: case 8: case 16: case 24: case 32: break;
    default: return nullptr;
    }
    if (!pictureSizeAllowed(width, height)) return nullptr;
    BitmapPtr b(new Bitmap());
    b->m_header.biWidth = width;
    b->m_header.biHeight = height;
    b->m_header.biBitCount = uint16_t(bitCount);
    b->m_stride = rowStride(width, bitCount);
    // Every row is padded: e.g. width 10 at 4 bits gives a stride of (40 + 31) / 32 × 4 = 8 bytes.
    b->m_bits.assign(size_t(b->m_stride) * size_t(height), 0);
    // Depths of 8 bits or less get a zeroed table of 2^bits entries, e.g. 16 entries at 4 bits.
    if (bitCount <= 8) b->m_table.assign(size_t(1) << bitCount, RGBQuad{});
    return b;
}

uint32_t Bitmap::rawPixel(int x, int yFromTop) const {
    const uint8_t* row = scanLine(yFromTop);
    switch (bitCount()) {
    // The leftmost pixel is in the high bits: at 1 bit, x = 10 reads byte 1, bit 5.
    case 1: return (row[x >> 3] >> (7 - (x & 7))) & 1;
    case 2: return (row[x >> 2] >> (6 - 2 * (x & 3))) & 3;
    case 4: return (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 15;
    case 8: return row[x];
    case 16: return loadU16(row + 2 * x);
    case 24: return uint32_t(row[3 * x]) | (uint32_t(row[3 * x + 1]) << 8) | (uint32_t(row[3 * x + 2]) << 16);
    case 32: return loadU32(row + 4 * x);
    }
    return 0;
}

void Bitmap::setRawPixel(int x, int yFromTop, uint32_t v) {
    uint8_t* row = scanLine(yFromTop);
    switch (bitCount()) {
    case 1: {
        uint8_t m = uint8_t(0x80 >> (x & 7));
        // Clears the pixel's bits with the mask, then ORs in the masked value, leaving
        // neighbouring pixels untouched.
        row[x >> 3] = uint8_t((row[x >> 3] & ~m) | ((v & 1) ? m : 0));
        break;
    }
    case 2: {
        int s = 6 - 2 * (x & 3);
        row[x >> 2] = uint8_t((row[x >> 2] & ~(3 << s)) | ((v & 3) << s));
        break;
    }
    case 4: {
        int s = (x & 1) ? 0 : 4;
        row[x >> 1] = uint8_t((row[x >> 1] & ~(15 << s)) | ((v & 15) << s));
        break;
    }
    case 8: row[x] = uint8_t(v); break;
    case 16: storeU16(row + 2 * x, uint16_t(v)); break;
    case 24:
        row[3 * x] = uint8_t(v);
        row[3 * x + 1] = uint8_t(v >> 8);
        row[3 * x + 2] = uint8_t(v >> 16);
        break;
    case 32: storeU32(row + 4 * x, v); break;
    }
}

uint32_t Bitmap::pixelBGRA(int x, int yFromTop) const {
    uint32_t v = rawPixel(x, yFromTop);
    switch (bitCount()) {
    case 1: case 2: case 4: case 8: {
        // colorTable() hands out the vector itself, so its size can differ from 2^bits; an index
        // past its end reads as 0.
        if (v >= m_table.size()) return 0;
        const RGBQuad& q = m_table[v];
        return uint32_t(q.blue) | (uint32_t(q.green) << 8) | (uint32_t(q.red) << 16);
    }
    case 16: {
        uint32_t r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
        // 5-5-5 channels are widened to 8 bits by repeating their top bits: 31 becomes 255 and 16
        // becomes 132.
        return ((b << 3) | (b >> 2)) | (((g << 3) | (g >> 2)) << 8) | (((r << 3) | (r >> 2)) << 16);
    }
    case 24: return v;
    case 32: return v;
    }
    return 0;
}

}  // namespace gs
