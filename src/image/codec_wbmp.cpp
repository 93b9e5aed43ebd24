// WAP wireless bitmaps, type 0: a black-and-white picture, rows from the top, set bits white.
#include <cstring>

#include "base/user_text.h"
#include "image/own_codecs.h"
#include "image/own_codecs_io.h"

namespace gs {

namespace {

// A WBMP multi-byte integer: 7 bits per byte, most significant first, high bit = more follows.
bool readUintVar(const std::vector<uint8_t>& data, size_t& pos, uint32_t& value) {
    value = 0;
    for (int i = 0; i < 4; ++i) {
        if (pos >= data.size()) return false;
        const uint8_t b = data[pos++];
        value = (value << 7) | (b & 0x7Fu);
        if (!(b & 0x80)) return true;
    }
    return false;
}

void writeUintVar(std::vector<uint8_t>& out, uint32_t value) {
    uint8_t tmp[5];
    int n = 0;
    do {
        tmp[n++] = uint8_t(value & 0x7F);
        value >>= 7;
    } while (value != 0);
    while (n > 1) out.push_back(uint8_t(tmp[--n] | 0x80));
    out.push_back(tmp[0]);
}

uint64_t wbmpDataSize(uint64_t width, uint64_t height) { return (width + 7) / 8 * height; }

int luma(const RGBQuad& q) { return q.red * 299 + q.green * 587 + q.blue * 114; }

}  // namespace

bool DecodeWbmp(CxFile& in, ImageData& image, std::string& error, const bool* escape) {
    const std::vector<uint8_t> data = readStreamRest(in);
    if (data.size() < 4) {
        error = translate("gs", "Not a WBMP");
        return false;
    }
    size_t pos = 0;
    uint32_t type = 0;
    if (!readUintVar(data, pos, type)) {
        error = translate("gs", "Not a WBMP");
        return false;
    }
    if (type != 0) {
        error = translate("gs", "Unsupported WBMP type");
        return false;
    }
    const size_t fixedHeader = pos++;
    (void)fixedHeader;
    // Sides are multi-byte integers in the standard; older files of ours wrote sides of 128 to 255
    // as one plain byte. Take the plain reading only when it, and not the standard one, fits the data.
    uint32_t width = 0, height = 0;
    size_t varPos = pos;
    const bool varOk = readUintVar(data, varPos, width) && readUintVar(data, varPos, height);
    const bool varExact = varOk && data.size() - varPos == wbmpDataSize(width, height);
    const uint32_t plainWidth = data[2], plainHeight = data[3];
    const bool plainExact = data.size() - 4 == wbmpDataSize(plainWidth, plainHeight);
    if ((plainExact && !varExact) || !varOk) {
        width = plainWidth;
        height = plainHeight;
        pos = 4;
    } else {
        pos = varPos;
    }
    if (width == 0 || height == 0) {
        error = translate("gs", "WBMP Create failed");
        return false;
    }
    if (data.size() - pos < wbmpDataSize(width, height)) {
        error = translate("gs", "Corrupted WBMP");
        return false;
    }
    ImageData decoded;
    if (!decoded.create(int(width), int(height), 1)) {
        error = translate("gs", "WBMP Create failed");
        return false;
    }
    const size_t rowBytes = (size_t(width) + 7) / 8;
    decoded.palette = greyPalette(1);
    const uint8_t lastMask = uint8_t(0xFF00u >> (((width - 1) & 7) + 1));
    for (uint32_t y = 0; y < height; ++y) {
        if (cancelled(escape)) {
            error = translate("gs", "Cancelled");
            return false;
        }
        uint8_t* row = decoded.row(int(height - 1 - y));
        std::memcpy(row, data.data() + pos, rowBytes);
        row[rowBytes - 1] &= lastMask;
        pos += rowBytes;
    }
    decoded.numFrames = 1;
    adoptDecoded(image, std::move(decoded));
    return true;
}

bool EncodeWbmp(CxFile& out, const ImageData& image, std::string& error) {
    if (!image.valid() || image.bpp != 1 || image.width >= 256 || image.height >= 256) {
        error = translate("gs", "Can't save this image as WBMP");
        return false;
    }
    // Set bits are white in a WBMP; flip them when our palette has the light colour first.
    const bool invert = luma(paletteColor(image, 0)) > luma(paletteColor(image, 1));
    std::vector<uint8_t> bytes{0, 0};
    writeUintVar(bytes, uint32_t(image.width));
    writeUintVar(bytes, uint32_t(image.height));
    const size_t rowBytes = (size_t(image.width) + 7) / 8;
    const uint8_t lastMask = uint8_t(0xFF00u >> (((image.width - 1) & 7) + 1));
    for (int y = image.height - 1; y >= 0; --y) {
        const uint8_t* row = image.row(y);
        for (size_t i = 0; i < rowBytes; ++i) {
            uint8_t b = invert ? uint8_t(~row[i]) : row[i];
            if (i + 1 == rowBytes) b &= lastMask;
            bytes.push_back(b);
        }
    }
    if (!writeStream(out, bytes)) {
        error = translate("gs", "Can't save this image as WBMP");
        return false;
    }
    return true;
}

}  // namespace gs
