/*
 * Helpers that several codecs share. streamRemaining and readRest measure and read what is left of
 * a stream, and decodeSizePlausible compares a header's claimed picture size with the bytes
 * actually available before anything is allocated. The rest work on ImageData: they look up a
 * pixel's colour at any depth, test or fill a grey palette, reverse the row order of the pixels
 * and the alpha plane, and pack an image into a bare DIB.
 */
#include "image/codec_util.h"

#include <algorithm>
#include <cstring>

#include "base/bytes.h"

namespace gs {

// Returns 0 when Tell or Size is negative or the position is at or past the end.
int64_t streamRemaining(CxFile& in) {
    const int64_t pos = in.Tell();
    const int64_t size = in.Size();
    if (pos < 0 || size < 0 || pos >= size) return 0;
    return size - pos;
}

// Grows the buffer 64 KiB at a time and trims it to what was actually read; the first short read
// ends the loop. For example, a limit of 150000 reads 65536, 65536 and then 18928. A limit of zero
// or less gives an empty vector.
std::vector<uint8_t> readRest(CxFile& in, int64_t limit) {
    std::vector<uint8_t> out;
    const size_t chunk = 1 << 16;
    while (int64_t(out.size()) < limit) {
        const size_t want = size_t(std::min<int64_t>(int64_t(chunk), limit - int64_t(out.size())));
        const size_t old = out.size();
        out.resize(old + want);
        const size_t got = in.Read(out.data() + old, 1, want);
        out.resize(old + got);
        if (got < want) break;
    }
    return out;
}

// For example, 200,000,000 decoded bytes at ratio 1100 need at least 181,818 stream bytes. Above
// the free limit, an unknown (0) stream size is always refused.
bool decodeSizePlausible(uint64_t decodedBytes, int64_t streamBytes, uint64_t bestRatio) {
    if (decodedBytes <= kFreeDecodeBytes) return true;
    if (streamBytes <= 0) return false;
    return decodedBytes / bestRatio <= uint64_t(streamBytes);
}

RGBQuad pixelColour(const ImageData& image, int x, int yFromBottom) {
    const uint8_t* row = image.row(yFromBottom);
    switch (image.bpp) {
    // 1-bit pixels are packed most significant bit first: x = 10 reads byte 1, shifted right by 5.
    // At 4 bits, even x takes the high nibble.
    case 1: return image.palette[(row[x >> 3] >> (7 - (x & 7))) & 1];
    case 4: return image.palette[(row[x >> 1] >> ((x & 1) ? 0 : 4)) & 15];
    case 8: return image.palette[row[x]];
    // 24-bit bytes are copied in stored order into RGBQuad's blue, green and red, with reserved
    // set to 0.
    default: return RGBQuad{row[3 * x], row[3 * x + 1], row[3 * x + 2], 0};
    }
}

bool isGreyPalette(const ImageData& image) {
    // Only an 8-bit image with exactly 256 entries can qualify.
    if (image.bpp != 8 || image.palette.size() != 256) return false;
    for (const RGBQuad& q : image.palette)
        if (q.red != q.green || q.green != q.blue) return false;
    return true;
}

void fillGreyPalette(ImageData& image) {
    const size_t n = image.palette.size();
    for (size_t i = 0; i < n; ++i) {
        // For example, n = 16 gives entry 1 the value 17; a one-entry table gets 0.
        const uint8_t v = uint8_t(n > 1 ? i * 255 / (n - 1) : 0);
        image.palette[i] = RGBQuad{v, v, v, 0};
    }
}

void flipVertical(ImageData& image) {
    const size_t stride = image.stride();
    std::vector<uint8_t> tmp(stride);
    // Swaps top and bottom rows inward; the middle row of an odd height stays in place.
    for (int top = 0, bottom = image.height - 1; top < bottom; ++top, --bottom) {
        std::memcpy(tmp.data(), image.row(top), stride);
        std::memcpy(image.row(top), image.row(bottom), stride);
        std::memcpy(image.row(bottom), tmp.data(), stride);
    }
    if (!image.alpha.empty()) {
        const size_t w = size_t(image.width);
        for (int top = 0, bottom = image.height - 1; top < bottom; ++top, --bottom)
            std::swap_ranges(image.alpha.begin() + ptrdiff_t(top * w), image.alpha.begin() + ptrdiff_t((top + 1) * w),
                             image.alpha.begin() + ptrdiff_t(bottom * w));
    }
}

// Builds a 40-byte BITMAPINFOHEADER with a positive (bottom-up) height, compression 0 and
// colours-used set to the palette size. The palette follows as blue, green, red, reserved, and
// then the pixel bits verbatim. An invalid image gives an empty vector.
std::vector<uint8_t> PackImageDIB(const ImageData& image) {
    if (!image.valid()) return {};
    const size_t tableBytes = image.palette.size() * 4;
    std::vector<uint8_t> dib(40 + tableBytes + image.bits.size());
    uint8_t* h = dib.data();
    storeU32(h, 40);
    storeU32(h + 4, uint32_t(image.width));
    storeU32(h + 8, uint32_t(image.height));
    storeU16(h + 12, 1);
    storeU16(h + 14, uint16_t(image.bpp));
    storeU32(h + 16, 0);
    storeU32(h + 20, uint32_t(image.bits.size()));
    storeU32(h + 24, uint32_t(ppmFromDpi(image.xDpi)));
    storeU32(h + 28, uint32_t(ppmFromDpi(image.yDpi)));
    storeU32(h + 32, uint32_t(image.palette.size()));
    storeU32(h + 36, 0);
    for (size_t i = 0; i < image.palette.size(); ++i) {
        const RGBQuad& q = image.palette[i];
        uint8_t* p = h + 40 + 4 * i;
        p[0] = q.blue;
        p[1] = q.green;
        p[2] = q.red;
        p[3] = q.reserved;
    }
    if (!image.bits.empty()) std::memcpy(h + 40 + tableBytes, image.bits.data(), image.bits.size());
    return dib;
}

}  // namespace gs
