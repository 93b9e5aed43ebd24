#pragma once
// A device-independent bitmap whose rows the program addresses directly (a "DIB section"):
// 1, 4, 8, 16, 24 or 32 bits per pixel, rows stored bottom row first, each padded to 4 bytes,
// with a colour table of 2^bits entries at 8 bits or less.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "base/color.h"

namespace gs {

// The 40-byte bitmap information header, field for field.
struct BitmapInfoHeader {
    uint32_t biSize = 40;
    int32_t biWidth = 0;
    int32_t biHeight = 0;
    uint16_t biPlanes = 1;
    uint16_t biBitCount = 0;
    uint32_t biCompression = 0;
    uint32_t biSizeImage = 0;
    int32_t biXPelsPerMeter = 0;
    int32_t biYPelsPerMeter = 0;
    uint32_t biClrUsed = 0;
    uint32_t biClrImportant = 0;

    static constexpr size_t kSize = 40;
    void store(uint8_t* p) const;        // writes 40 bytes
    static BitmapInfoHeader load(const uint8_t* p);  // reads 40 bytes
};

// ((bits × width + 31) / 32) × 4, the padded length of one row.
inline uint32_t rowStride(int width, int bitCount) {
    return uint32_t(((uint64_t(bitCount) * uint64_t(width > 0 ? width : 0) + 31) / 32) * 4);
}

class Bitmap;
using BitmapPtr = std::unique_ptr<Bitmap>;

class Bitmap {
public:
    // A zero-filled bitmap; none for a size or depth the program does not handle.
    // Widths and heights up to 32768 on a side are accepted.
    static BitmapPtr create(int width, int height, int bitCount);

    int width() const { return m_header.biWidth; }
    int height() const { return m_header.biHeight; }
    int bitCount() const { return m_header.biBitCount; }
    uint32_t stride() const { return m_stride; }

    // The header as this bitmap describes itself; extra fields (resolution, colours used)
    // are kept from whoever made it.
    BitmapInfoHeader& header() { return m_header; }
    const BitmapInfoHeader& header() const { return m_header; }

    // All rows, bottom row first.
    uint8_t* bits() { return m_bits.data(); }
    const uint8_t* bits() const { return m_bits.data(); }
    size_t bitsSize() const { return m_bits.size(); }
    std::span<uint8_t> bitsSpan() { return m_bits; }
    std::span<const uint8_t> bitsSpan() const { return m_bits; }

    // Row in memory order (0 = bottom row) and row counted from the top.
    uint8_t* memoryRow(int y) { return m_bits.data() + size_t(y) * m_stride; }
    const uint8_t* memoryRow(int y) const { return m_bits.data() + size_t(y) * m_stride; }
    uint8_t* scanLine(int yFromTop) { return memoryRow(height() - 1 - yFromTop); }
    const uint8_t* scanLine(int yFromTop) const { return memoryRow(height() - 1 - yFromTop); }

    // 2^bits entries at 8 bits or less, empty above.
    std::vector<RGBQuad>& colorTable() { return m_table; }
    const std::vector<RGBQuad>& colorTable() const { return m_table; }
    int colorTableSize() const { return int(m_table.size()); }

    BitmapPtr clone() const { return std::make_unique<Bitmap>(*this); }

    // Reads the pixel at (x, yFromTop) as a 32-bit value (blue, green, red, alpha in memory
    // order) with indices resolved through the colour table (alpha 0 then). Unchecked.
    uint32_t pixelBGRA(int x, int yFromTop) const;
    // Raw pixel value (index or packed bytes) at (x, yFromTop). Unchecked.
    uint32_t rawPixel(int x, int yFromTop) const;
    void setRawPixel(int x, int yFromTop, uint32_t value);

    Bitmap(const Bitmap&) = default;
    Bitmap& operator=(const Bitmap&) = default;

private:
    Bitmap() = default;
    BitmapInfoHeader m_header;
    uint32_t m_stride = 0;
    std::vector<uint8_t> m_bits;
    std::vector<RGBQuad> m_table;
};

}  // namespace gs
