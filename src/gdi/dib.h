#pragma once
// Arithmetic on bitmap headers and the small operations every part of the editor uses to create,
// copy, convert and address device-independent bitmaps. A packed DIB is one block: header,
// colour table, rows.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "base/color.h"
#include "gdi/bitmap.h"
#include "gdi/blend.h"

namespace gs {

using PackedDIB = std::vector<uint8_t>;
using LogPalette = std::vector<PaletteEntry>;  // a display palette (version 0x300)

// A header as read from a packed block: either the 40-byte form or the 12-byte core form.
struct DibHeaderView {
    uint32_t size = 0;      // 40 or 12 (other sizes are read as 40-byte headers)
    int32_t width = 0;
    int32_t height = 0;
    uint16_t planes = 0;
    uint16_t bitCount = 0;
    uint32_t clrUsed = 0;
    uint32_t compression = 0;
};
// Reads the header at the start of a block; none when the block is too short for it.
std::optional<DibHeaderView> readDibHeader(std::span<const uint8_t> dib);

uint32_t DIBNumColors(const DibHeaderView& h);
uint32_t DIBNumColors(const BitmapInfoHeader& h);
uint32_t PaletteSize(const DibHeaderView& h);
uint32_t PaletteSize(const BitmapInfoHeader& h);
uint32_t BytesPerLine(const BitmapInfoHeader& h);
uint32_t BytesPerLine(const DibHeaderView& h);
// Offset of the first pixel row in a packed DIB: biSize + PaletteSize.
uint32_t FindDIBBits(const DibHeaderView& h);

// Creating bitmaps. The caller owns the result; none when the size or depth is refused.
BitmapPtr CreateBlankDIBSection(int width, int height, int bits);
BitmapPtr Create32BitDIBSection(int width, int height);
BitmapPtr CreateMaskDIBSection(int width, int height);
BitmapPtr CopyDIBSection(const Bitmap& bitmap);
// A bitmap from a packed DIB (uncompressed, 40-byte header); none when the block is malformed
// or shorter than its header says.
BitmapPtr PackedDIBToDIBSection(std::span<const uint8_t> dib, const LogPalette* palette = nullptr);

// A packed DIB of the bitmap converted to `bits` (0 = its own depth). Without a palette the
// colour table at 8 bits or less is the bitmap's own table when the depth is unchanged, else the
// default table of the target depth.
std::optional<PackedDIB> BitmapToPackedDIB(const Bitmap& bitmap, uint32_t compression, int bits,
                                           const LogPalette* palette = nullptr);

// The packed DIB converted to width × height × bits; stretch scales colour on colour, otherwise
// the top-left part is copied.
std::optional<PackedDIB> ConvertDIBFormat(std::span<const uint8_t> dib, int width, int height, int bits,
                                          bool stretch);
// Fills the target header's colour table (the 1024 bytes after a 40-byte header) for a
// conversion from the source header.
void CopyColorTable(std::span<uint8_t> target, std::span<const uint8_t> source);
// The default table of a depth: 1 → black, white; 4 → default palette 0-15; 8 → halftone.
void FillDefaultColorTable(Bitmap& bitmap);
std::vector<RGBQuad> DefaultColorTable(int bits);

// 1-bit, bottom-up rows; y counted from the top.
void SetMaskBit(std::span<uint8_t> rows, int width, int height, int x, int y, bool set);
int GetMaskBit(std::span<const uint8_t> rows, int width, int height, int x, int y);
inline int GetMaskBit(const Bitmap& mask, int x, int y) {
    return GetMaskBit(mask.bitsSpan(), mask.width(), mask.height(), x, y);
}
inline void SetMaskBit(Bitmap& mask, int x, int y, bool set) {
    SetMaskBit(mask.bitsSpan(), mask.width(), mask.height(), x, y, set);
}

// Raw pixel access; y is the row in memory (0 = bottom row of a bottom-up bitmap).
int64_t GetPixelValue(int x, int y, const Bitmap& bitmap);
int SetPixelValue(int x, int y, uint32_t value, Bitmap& bitmap);
uint32_t GetPixelRGB(int x, int y, const Bitmap& bitmap);
int SetPixelRGB(int x, int y, Bitmap& bitmap, uint32_t value);

int FillBitmapBytes(Bitmap& bitmap, uint8_t byte);
void SetAlphaChannel(std::span<uint8_t> rows, int width, int height, uint8_t alpha);
// Whether a pasted bitmap can go into the edited image as it is; the clipboard's paste uses
// these two.
bool SameBitmapFormat(const Bitmap* a, const Bitmap* b);
inline bool IsDIBSection(const Bitmap* bitmap) { return bitmap != nullptr; }
BitmapPtr CopyBitmap(const Bitmap& bitmap);
std::vector<uint8_t> CopyBitmapBits(const Bitmap& bitmap);

std::optional<LogPalette> CreatePaletteFromDIB(std::span<const uint8_t> dib);
std::optional<LogPalette> CreatePaletteFromDIBSection(const Bitmap& bitmap);

}  // namespace gs
