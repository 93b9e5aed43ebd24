// Truevision TGA: colour-mapped, true-colour and grey pictures, plain or run-length encoded.
#include <cstring>

#include "base/bytes.h"
#include "base/checked.h"
#include "base/user_text.h"
#include "image/own_codecs.h"
#include "image/own_codecs_io.h"

namespace gs {

namespace {

// The fixed header ends here; the image ID field, if any, follows it directly and its length is
// header byte 0.
constexpr size_t kHeaderSize = 18;

// Widens a 5-bit channel to 8 bits by copying its top three bits into the low three, so 31 gives
// 255, 0 gives 0 and 16 gives 132.
uint8_t expand5(unsigned v) { return uint8_t((v << 3) | (v >> 2)); }

// The 16-bit value holds blue in bits 0 to 4, green in 5 to 9 and red in 10 to 14; bit 15 is left
// to the caller, which reads it as the alpha bit.
RGBQuad color555(const uint8_t* p) {
    const unsigned v = loadU16(p);
    return {expand5(v & 31), expand5((v >> 5) & 31), expand5((v >> 10) & 31), 0};
}

// Hands out the file's pixels one at a time, through run-length packets when the file has them.
class PixelSource {
public:
    // Keeps a reference to data, so the vector must outlive the source; pos is the first pixel
    // byte after the header, ID field and colour map.
    PixelSource(const std::vector<uint8_t>& data, size_t pos, size_t pixelBytes, bool rle)
        : m_data(data), m_pos(pos), m_pixelBytes(pixelBytes), m_rle(rle) {}

    // The next pixel's bytes, or nullptr at the end of the data.
    const uint8_t* next() {
        if (!m_rle) return take();
        // A packet header's low seven bits are the count minus one and its top bit marks a repeat:
        // 0x83 is one pixel shown four times, 0x05 is six literal pixels.
        if (m_left == 0) {
            if (m_pos >= m_data.size()) return nullptr;
            const uint8_t packet = m_data[m_pos++];
            m_left = (packet & 0x7Fu) + 1;
            m_repeat = (packet & 0x80) != 0;
            if (m_repeat) {
                const uint8_t* p = take();
                if (!p) return nullptr;
                // The repeated pixel is read once and kept in m_run, which holds up to four bytes,
                // the largest pixel size the decoder accepts.
                std::memcpy(m_run, p, m_pixelBytes);
            }
        }
        --m_left;
        return m_repeat ? m_run : take();
    }

private:
    const uint8_t* take() {
        // Written as a subtraction so it cannot overflow; m_pos never passes the end, because it
        // only advances when enough bytes remain.
        if (m_data.size() - m_pos < m_pixelBytes) return nullptr;
        const uint8_t* p = m_data.data() + m_pos;
        m_pos += m_pixelBytes;
        return p;
    }
    const std::vector<uint8_t>& m_data;
    size_t m_pos;
    size_t m_pixelBytes;
    bool m_rle;
    unsigned m_left = 0;
    bool m_repeat = false;
    uint8_t m_run[4] = {};
};

bool fail(std::string& error, const char* text) {
    error = userText(text);
    return false;
}

}  // namespace

// Reads the rest of the stream into memory, checks the header, reads or skips the colour map, and
// checks that enough data remains before allocating. It then decodes the rows into a separate
// picture, so image is only replaced once every row has decoded.
bool DecodeTga(CxFile& in, ImageData& image, std::string& error, const bool* escape) {
    const std::vector<uint8_t> data = readStreamRest(in);
    if (data.size() < kHeaderSize) return fail(error, GS_TEXT("gs", "Not a TGA"));
    const uint8_t* h = data.data();
    const unsigned idLength = h[0], mapType = h[1], type = h[2];
    const unsigned mapFirst = loadU16(h + 3), mapLength = loadU16(h + 5), mapBits = h[7];
    const int width = loadU16(h + 12), height = loadU16(h + 14);
    const unsigned depth = h[16], descriptor = h[17];

    // Clearing bit 3 separates the kind from the run-length flag: type 10 gives kind 2 with
    // run-length packets, type 3 gives kind 3 without.
    const unsigned kind = type & ~8u;  // 1 colour-mapped, 2 true colour, 3 grey; +8 run-length
    if ((type != kind && type != kind + 8) || kind < 1 || kind > 3)
        return fail(error, GS_TEXT("gs", "Unknown TGA image type"));
    const bool rle = (type & 8) != 0;

    size_t pos = kHeaderSize + idLength;
    if (pos > data.size()) return fail(error, GS_TEXT("gs", "corrupted TGA"));

    // The colour map is read for colour-mapped pictures and skipped for the others.
    std::vector<RGBQuad> map;
    if (mapType == 1) {
        // Entry size in bytes: 15 or 16 bits give 2, 24 give 3, 32 give 4; three- and four-byte
        // entries are read as blue, green, red.
        const size_t entryBytes = (mapBits + 7) / 8;
        if (mapLength > 0 && entryBytes != 2 && entryBytes != 3 && entryBytes != 4)
            return fail(error, GS_TEXT("gs", "corrupted TGA"));
        const size_t mapBytes = size_t(mapLength) * entryBytes;
        if (data.size() - pos < mapBytes) return fail(error, GS_TEXT("gs", "corrupted TGA"));
        if (kind == 1) {
            // Entries go in at mapFirst; any that would land at 256 or beyond are dropped, and
            // unset entries stay black.
            map.assign(256, RGBQuad{});
            for (size_t i = 0; i < mapLength && mapFirst + i < 256; ++i) {
                const uint8_t* e = data.data() + pos + i * entryBytes;
                map[mapFirst + i] = entryBytes == 2 ? color555(e) : RGBQuad{e[0], e[1], e[2], 0};
            }
        }
        pos += mapBytes;
    }

    int bpp = 0;
    bool withAlpha = false;
    // bpp is the depth of the picture in memory, not the file's depth: every true-colour depth
    // becomes 24-bit, and 16-bit grey becomes 8-bit with an alpha plane.
    if (kind == 1 && depth == 8) {
        bpp = 8;
    } else if (kind == 2 && (depth == 15 || depth == 16 || depth == 24 || depth == 32)) {
        bpp = 24;
        // 16-bit pixels carry one alpha bit; it means something only when the header says so.
        withAlpha = depth == 32 || (depth == 16 && (descriptor & 0x0F) != 0);
    } else if (kind == 3 && (depth == 8 || depth == 16)) {
        bpp = 8;
        withAlpha = depth == 16;
    }
    if (bpp == 0 || width == 0 || height == 0) return fail(error, GS_TEXT("gs", "TGA Create failed"));
    const size_t pixelBytes = (depth + 7) / 8;
    const uint64_t pixels = uint64_t(width) * uint64_t(height);
    // The least data that can hold this many pixels: checked before anything is allocated.
    const uint64_t least = rle ? (pixels + 127) / 128 * (1 + pixelBytes) : pixels * pixelBytes;
    if (data.size() - pos < least) return fail(error, GS_TEXT("gs", "corrupted TGA"));
    ImageData decoded;
    if (!decoded.create(width, height, bpp)) return fail(error, GS_TEXT("gs", "TGA Create failed"));
    // A colour-mapped file without a usable map is shown through a grey ramp.
    if (kind == 1) decoded.palette = map.empty() ? greyPalette(8) : map;
    if (kind == 3) decoded.palette = greyPalette(8);
    if (withAlpha) decoded.createAlpha(255);


    // Memory rows run bottom-up, as the file's default does, so file row y is memory row y unless
    // descriptor bit 5 marks the file as top-down.
    const bool topDown = (descriptor & 0x20) != 0;
    const bool rightToLeft = (descriptor & 0x10) != 0;
    PixelSource source(data, pos, pixelBytes, rle);
    for (int y = 0; y < height; ++y) {
        if (cancelled(escape)) return fail(error, GS_TEXT("gs", "Cancelled"));
        const int memRow = topDown ? height - 1 - y : y;
        uint8_t* row = decoded.row(memRow);
        uint8_t* alphaRow = withAlpha ? decoded.alpha.data() + size_t(memRow) * size_t(width) : nullptr;
        for (int i = 0; i < width; ++i) {
            const uint8_t* p = source.next();
            if (!p) return fail(error, GS_TEXT("gs", "corrupted TGA"));
            const int x = rightToLeft ? width - 1 - i : i;
            switch (depth) {
                case 8: row[x] = p[0]; break;
                // Two-byte grey pixels are the grey level then alpha; two-byte colour pixels take
                // alpha from the top bit of the second byte, but only when the header asked for
                // alpha.
                case 15:
                case 16:
                    if (kind == 3) {
                        row[x] = p[0];
                        alphaRow[x] = p[1];
                    } else {
                        const RGBQuad c = color555(p);
                        row[3 * x] = c.blue;
                        row[3 * x + 1] = c.green;
                        row[3 * x + 2] = c.red;
                        if (alphaRow) alphaRow[x] = (p[1] & 0x80) ? 255 : 0;
                    }
                    break;
                default:
                    // Covers 24- and 32-bit pixels, whose first three bytes are already blue,
                    // green, red; the fourth byte, when present, is alpha.
                    std::memcpy(row + 3 * x, p, 3);
                    if (alphaRow) alphaRow[x] = p[3];
            }
        }
    }
    decoded.numFrames = 1;
    adoptDecoded(image, std::move(decoded));
    return true;
}

// Always writes uncompressed, bottom-up, left to right, as a colour-mapped or a true-colour file.
bool EncodeTga(CxFile& out, const ImageData& image, std::string& error) {
    if (!image.valid() || (image.bpp != 8 && image.bpp != 24))
        return fail(error, GS_TEXT("gs", "Bit depth must be 8 or 24"));
    const int width = image.width, height = image.height;
    // A picture with an alpha plane keeps it as 32-bit true colour; the others stay as they are.
    const bool withAlpha = image.alpha.size() == size_t(width) * size_t(height);
    // An 8-bit picture with alpha cannot keep its indices, so its colours are looked up in the
    // palette and written as 32-bit pixels.
    const bool mapped = image.bpp == 8 && !withAlpha;
    const unsigned depth = mapped ? 8 : (withAlpha ? 32 : 24);

    ByteWriter w;
    w.u8(0);                  // no identification field
    w.u8(mapped ? 1 : 0);     // colour map present
    w.u8(mapped ? 1 : 2);     // colour-mapped or true colour, uncompressed
    w.u16(0);                 // first map entry
    w.u16(mapped ? 256 : 0);  // map length
    w.u8(mapped ? 24 : 0);    // bits per map entry
    w.u16(0);
    w.u16(0);  // origin
    w.u16(uint16_t(width));
    w.u16(uint16_t(height));
    w.u8(uint8_t(depth));
    // Value 8 declares eight alpha bits; bit 5 stays clear, which makes the file bottom-up and
    // lets memory row 0 be written first.
    w.u8(withAlpha ? 8 : 0);  // rows bottom-up, left to right; alpha bits
    if (mapped) {
        // The map always has 256 three-byte entries in blue, green, red order, whatever the
        // palette holds.
        for (unsigned i = 0; i < 256; ++i) {
            const RGBQuad c = paletteColor(image, i);
            w.u8(c.blue);
            w.u8(c.green);
            w.u8(c.red);
        }
    }
    // The product only sizes the reservation below; an overflow fails the save before anything is
    // written.
    const auto size = checkedMul(uint64_t(width) * uint64_t(height), depth / 8);
    if (!size) return fail(error, GS_TEXT("gs", "Bit depth must be 8 or 24"));
    w.data().reserve(w.data().size() + size_t(*size));
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = image.row(y);
        if (mapped || !withAlpha) {
            w.bytes(row, size_t(width) * (depth / 8));
            continue;
        }
        const uint8_t* alphaRow = image.alpha.data() + size_t(y) * size_t(width);
        for (int x = 0; x < width; ++x) {
            if (image.bpp == 24) {
                w.bytes(row + 3 * x, 3);
            } else {
                const RGBQuad c = paletteColor(image, row[x]);
                w.u8(c.blue);
                w.u8(c.green);
                w.u8(c.red);
            }
            w.u8(alphaRow[x]);
        }
    }
    // The whole file is built in memory and written in one call.
    if (!writeStream(out, w.data())) return fail(error, GS_TEXT("gs", "Can't write TGA data"));
    return true;
}

}  // namespace gs
