#pragma once
// Small stream helpers shared by the GIF, TGA, PCX, WBMP and WMF codecs.
#include <cstdint>
#include <string>
#include <vector>

#include "image/cx_file.h"
#include "image/image_data.h"

namespace gs {

// Reads everything from the stream's position to its end. The buffer grows only with data that
// was actually read, so a lying size can never cause a large allocation.
std::vector<uint8_t> readStreamRest(CxFile& in);

// Writes the whole buffer; false when the stream takes less.
bool writeStream(CxFile& out, const std::vector<uint8_t>& bytes);

// Moves a freshly decoded picture into the caller's record, keeping the caller's own settings
// (frame to load, JPEG quality, alpha maximum).
void adoptDecoded(ImageData& target, ImageData&& decoded);

// Whether the caller asked to stop.
inline bool cancelled(const bool* escape) { return escape != nullptr && *escape; }

// The colour of a palette index, black when the palette is shorter.
inline RGBQuad paletteColor(const ImageData& image, unsigned index) {
    return index < image.palette.size() ? image.palette[index] : RGBQuad{};
}

// The palette index of pixel x in a memory row of a 1-, 4- or 8-bit picture.
inline unsigned pixelIndex(const uint8_t* row, int x, int bpp) {
    switch (bpp) {
        case 1: return (row[x >> 3] >> (7 - (x & 7))) & 1u;
        case 4: return (x & 1) ? (row[x >> 1] & 0x0Fu) : (row[x >> 1] >> 4);
        default: return row[x];
    }
}

inline void setPixelIndex(uint8_t* row, int x, int bpp, unsigned index) {
    switch (bpp) {
        case 1: {
            const uint8_t bit = uint8_t(0x80u >> (x & 7));
            row[x >> 3] = (index & 1) ? uint8_t(row[x >> 3] | bit) : uint8_t(row[x >> 3] & ~bit);
            break;
        }
        case 4:
            if (x & 1) row[x >> 1] = uint8_t((row[x >> 1] & 0xF0) | (index & 0x0F));
            else row[x >> 1] = uint8_t((row[x >> 1] & 0x0F) | ((index & 0x0F) << 4));
            break;
        default: row[x] = uint8_t(index);
    }
}

// A grey ramp of 2^bpp entries from black to white.
std::vector<RGBQuad> greyPalette(int bpp);

}  // namespace gs
