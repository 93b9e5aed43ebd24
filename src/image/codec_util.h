#pragma once
// Small helpers shared by the codecs: exact reads, how much a stream still holds, and the rule
// that keeps a lying header from making a decoder allocate far more than its file could fill.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "image/cx_file.h"
#include "image/image_data.h"

namespace gs {

// Reads exactly n bytes; false on a short read.
inline bool readExact(CxFile& in, void* dst, size_t n) { return n == 0 || in.Read(dst, 1, n) == n; }

// Bytes between the position and the end of the stream (0 when unknown or past the end).
int64_t streamRemaining(CxFile& in);

// Reads up to `limit` bytes from the position to the end of the stream, in chunks, so a stream
// whose size is wrong never makes us allocate more than it really holds.
std::vector<uint8_t> readRest(CxFile& in, int64_t limit);

// Decoded pictures up to this many bytes are always allowed; above it the stream must be large
// enough that the format's best compression ratio could fill the picture.
constexpr uint64_t kFreeDecodeBytes = uint64_t(64) << 20;
bool decodeSizePlausible(uint64_t decodedBytes, int64_t streamBytes, uint64_t bestRatio);

// The image's 32-bit colour reference of a pixel (for any depth), top-down coordinates.
RGBQuad pixelColour(const ImageData& image, int x, int yFromBottom);

// Whether an 8-bit image's colour table is all grey levels.
bool isGreyPalette(const ImageData& image);
// Fills a grey ramp over the table (entry i of n = i × 255 / (n − 1)).
void fillGreyPalette(ImageData& image);

// Reverses the order of the rows (and of the alpha plane).
void flipVertical(ImageData& image);

// Dots per inch from pixels per metre and back, clamped to what a header field can hold.
inline int dpiFromPpm(int32_t ppm) { return int(std::floor(double(ppm) * 0.0254 + 0.5)); }
inline int32_t ppmFromDpi(int dpi) {
    const double ppm = std::floor(double(dpi) / 0.0254 + 0.5);
    return ppm >= 2147483647.0 ? 2147483647 : ppm <= -2147483648.0 ? int32_t(-2147483647 - 1) : int32_t(ppm);
}

}  // namespace gs
