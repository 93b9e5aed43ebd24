/*
 * Stream helpers the format codecs share: reading the rest of a stream in bounded chunks, writing
 * a buffer whole, moving a decoded record into the caller's record while keeping its settings, and
 * building grey palettes.
 */
#include "image/own_codecs_io.h"

#include <limits>
#include <utility>

namespace gs {

std::vector<uint8_t> readStreamRest(CxFile& in) {
    std::vector<uint8_t> data;
    constexpr size_t kChunk = 1 << 16;
    const size_t kLimit = size_t(std::numeric_limits<int32_t>::max());
    const int32_t size = in.Size();
    const int32_t pos = in.Tell();
    if (size > 0 && pos >= 0 && size > pos) data.reserve(size_t(size - pos));  // bounded by int32
    for (;;) {
        const size_t old = data.size();
        // The buffer stops growing once it holds INT32_MAX bytes, whatever the stream still has.
        if (old >= kLimit) break;
        data.resize(old + kChunk);
        const size_t got = in.Read(data.data() + old, 1, kChunk);
        data.resize(old + got);
        // A short read marks the end; a stream that is an exact multiple of 64 KiB ends with one
        // more read that returns 0.
        if (got < kChunk) break;
    }
    return data;
}

bool writeStream(CxFile& out, const std::vector<uint8_t>& bytes) {
    if (bytes.empty()) return true;
    return out.Write(bytes.data(), 1, bytes.size()) == bytes.size();
}

void adoptDecoded(ImageData& target, ImageData&& decoded) {
    const int frame = target.frame;
    const uint8_t quality = target.quality;
    const uint8_t alphaMax = target.alphaMax;
    target = std::move(decoded);
    target.frame = frame;
    target.quality = quality;
    target.alphaMax = alphaMax;
}

std::vector<RGBQuad> greyPalette(int bpp) {
    const int n = 1 << bpp;
    std::vector<RGBQuad> palette(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        // Spreads the indices evenly from 0 to 255. Example: bpp 4 gives n 16, and index 5 becomes
        // 5 × 255 / 15 = 85.
        const uint8_t v = uint8_t(i * 255 / (n - 1));
        palette[size_t(i)] = {v, v, v, 0};
    }
    return palette;
}

}  // namespace gs
