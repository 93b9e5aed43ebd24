// ZSoft PCX: run-length encoded rows of one to four planes.
#include <algorithm>
#include <cstring>

#include "base/bytes.h"
#include "base/checked.h"
#include "base/user_text.h"
#include "image/own_codecs.h"
#include "image/own_codecs_io.h"

namespace gs {

namespace {

// Fixed header size. Pixel data starts right after it.
constexpr size_t kHeaderSize = 128;
constexpr size_t kTrailingPaletteSize = 769;  // the byte 12 and 256 red-green-blue entries

// Sets the user-facing text and returns false, so callers can return its result directly.
bool fail(std::string& error, const char* text) {
    error = userText(text);
    return false;
}

// Packed: one plane of 1, 2, 4 or 8 bits. Planar: several 1-bit planes merged into a 4-bit index.
// TrueColour: 8-bit red, green and blue planes, plus alpha for a fourth.
enum class Layout { Packed, Planar, TrueColour };

// Expands the run-length data into one scan line (all planes) at a time. Runs may continue from
// one line into the next, but never past the end of the picture.
class RunDecoder {
public:
    // total is the number of decoded bytes the whole picture may contain. Every literal and every
    // run counts against it.
    RunDecoder(const uint8_t* data, size_t size, uint64_t total) : m_data(data), m_size(size), m_left(total) {}

    // Fills the line; false, with the error text, when the runs do not fit the picture.
    bool line(uint8_t* out, size_t length, std::string& error) {
        // A run left over from the previous line is used up first, which is how runs carry across
        // lines.
        size_t filled = 0;
        while (filled < length) {
            if (m_run > 0) {
                const size_t n = std::min<size_t>(m_run, length - filled);
                std::memset(out + filled, m_value, n);
                filled += n;
                m_run -= unsigned(n);
                continue;
            }
            if (m_pos >= m_size) return fail(error, GS_TEXT("gs", "corrupted PCX"));
            const uint8_t b = m_data[m_pos++];
            // A byte with both top bits set is a count in the low six bits (0..63), followed by
            // the value to repeat. A count of 0 adds nothing.
            if ((b & 0xC0) == 0xC0) {
                if (m_pos >= m_size) return fail(error, GS_TEXT("gs", "corrupted PCX"));
                m_value = m_data[m_pos++];
                m_run = b & 0x3Fu;
                // A run longer than the bytes the picture still has room for is refused rather
                // than cut short.
                if (m_run > m_left) return fail(error, GS_TEXT("gs", "repeat count spans end of image"));
                m_left -= m_run;
            } else {
                if (m_left == 0) return fail(error, GS_TEXT("gs", "repeat count spans end of image"));
                --m_left;
                out[filled++] = b;
            }
        }
        return true;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    // Next unread byte of the run-length data.
    size_t m_pos = 0;
    // Decoded bytes still allowed before the picture is full.
    uint64_t m_left;
    // Copies of m_value still owed from the current run.
    unsigned m_run = 0;
    uint8_t m_value = 0;
};

// Header palette: up to 16 red-green-blue triples from byte 16, turned around into RGBQuad's blue,
// green, red order.
void headerPalette(const uint8_t* header, ImageData& image, size_t entries) {
    for (size_t i = 0; i < entries && i < image.palette.size(); ++i) {
        const uint8_t* e = header + 16 + 3 * i;
        image.palette[i] = {e[2], e[1], e[0], 0};
    }
}

}  // namespace

bool DecodePcx(CxFile& in, ImageData& image, std::string& error, const bool* escape) {
    // The whole rest of the stream is read at once, so the trailing palette can be located from
    // the end.
    const std::vector<uint8_t> data = readStreamRest(in);
    if (data.size() < kHeaderSize) return fail(error, GS_TEXT("gs", "Can't read PCX image"));
    const uint8_t* h = data.data();
    if (h[0] != 10) return fail(error, GS_TEXT("gs", "Error: Not a PCX file"));
    if (h[2] != 1) return fail(error, GS_TEXT("gs", "PCX file has unknown encoding scheme"));
    const unsigned bits = h[3];
    // The window bounds are inclusive. For example, Xmin 0 and Xmax 639 give a width of 640.
    const int width = int(loadU16(h + 8)) - int(loadU16(h + 4)) + 1;
    const int height = int(loadU16(h + 10)) - int(loadU16(h + 6)) + 1;
    const unsigned planes = h[65];
    const size_t bytesPerLine = loadU16(h + 66);
    if (planes > 4) return fail(error, GS_TEXT("gs", "Can't handle image with more than 4 planes"));
    if (planes == 0 || width <= 0 || height <= 0) return fail(error, GS_TEXT("gs", "corrupted PCX"));

    Layout layout;
    int bpp;
    // Three or four 8-bit planes become 24 bits. A single 2-bit plane is widened to 4 bits, since
    // 2-bit images are not kept.
    if (planes >= 3 && bits == 8) {
        layout = Layout::TrueColour;
        bpp = 24;
    } else if (planes == 1 && (bits == 1 || bits == 2 || bits == 4 || bits == 8)) {
        layout = Layout::Packed;
        bpp = bits == 2 ? 4 : int(bits);
    } else if (planes > 1 && bits == 1) {
        layout = Layout::Planar;
        bpp = 4;
    } else if (planes > 1 && bits == 8) {
        return fail(error, GS_TEXT("gs", "Can't handle more than 1 bit per pixel"));
    } else if (planes > 1) {
        return fail(error, GS_TEXT("gs", "Can't handle packed pixels with more than 1 plane."));
    } else {
        return fail(error, GS_TEXT("gs", "corrupted PCX"));
    }
    // A line must have room for one plane row of width pixels.
    if (bytesPerLine < (uint64_t(width) * bits + 7) / 8) return fail(error, GS_TEXT("gs", "corrupted PCX"));

    size_t dataEnd = data.size();
    const bool trailingPalette = layout == Layout::Packed && bits == 8;
    if (trailingPalette) {
        // 8-bit packed files end with 769 bytes starting with 12. These are removed from the run
        // data.
        if (data.size() < kHeaderSize + kTrailingPaletteSize || data[data.size() - kTrailingPaletteSize] != 12)
            return fail(error, GS_TEXT("gs", "bad color map signature"));
        dataEnd -= kTrailingPaletteSize;
    }
    // A run byte pair yields at most 63 bytes: more than that per byte of data cannot be there.
    const size_t lineBytes = bytesPerLine * planes;
    const uint64_t total = uint64_t(lineBytes) * uint64_t(height);
    // A count byte plus value gives at most 63 bytes, which is below 32 per data byte. For
    // example, 1000 data bytes can yield at most 32000 decoded bytes.
    if (total > uint64_t(dataEnd - kHeaderSize) * 32) return fail(error, GS_TEXT("gs", "corrupted PCX"));

    ImageData decoded;
    if (!decoded.create(width, height, bpp)) return fail(error, GS_TEXT("gs", "corrupted PCX"));
    // Resolution is taken from the header only when non-zero. Otherwise the defaults from create
    // remain.
    if (loadU16(h + 12) > 0) decoded.xDpi = loadU16(h + 12);
    if (loadU16(h + 14) > 0) decoded.yDpi = loadU16(h + 14);
    if (trailingPalette) {
        const uint8_t* p = data.data() + data.size() - kTrailingPaletteSize + 1;
        for (size_t i = 0; i < 256; ++i) decoded.palette[i] = {p[3 * i + 2], p[3 * i + 1], p[3 * i], 0};
    } else if (layout == Layout::Packed && bits == 1) {
        // Many writers leave the header palette empty for black-and-white pictures.
        headerPalette(h, decoded, 2);
        // When both entries are equal, the header holds no usable colours, so black and white is
        // used.
        if (decoded.palette[0] == decoded.palette[1]) decoded.palette = greyPalette(1);
    } else if (bpp == 4) {
        headerPalette(h, decoded, 16);
    }
    // A fourth 8-bit plane is treated as alpha.
    if (layout == Layout::TrueColour && planes == 4) decoded.createAlpha(255);

    RunDecoder runs(data.data() + kHeaderSize, dataEnd - kHeaderSize, total);
    std::vector<uint8_t> line(lineBytes);
    // Bytes of real pixel data per row. Line padding beyond this is not copied.
    const size_t packedBytes = (size_t(width) * bits + 7) / 8;
    for (int y = 0; y < height; ++y) {
        if (cancelled(escape)) return fail(error, GS_TEXT("gs", "Cancelled"));
        if (!runs.line(line.data(), line.size(), error)) return false;
        // The file's first line is the top of the picture, stored in the last memory row.
        const int memRow = height - 1 - y;
        uint8_t* row = decoded.row(memRow);
        switch (layout) {
            case Layout::TrueColour: {
                const uint8_t* r = line.data();
                const uint8_t* g = r + bytesPerLine;
                const uint8_t* b = g + bytesPerLine;
                for (int x = 0; x < width; ++x) {
                    // Planes arrive as red, green, blue and are written in memory's blue, green,
                    // red order.
                    row[3 * x] = b[x];
                    row[3 * x + 1] = g[x];
                    row[3 * x + 2] = r[x];
                }
                if (planes == 4)
                    std::memcpy(decoded.alpha.data() + size_t(memRow) * size_t(width), b + bytesPerLine, size_t(width));
                break;
            }
            case Layout::Packed:
                if (bits == 2) {
                    for (int x = 0; x < width; ++x)
                        setPixelIndex(row, x, 4, (line[size_t(x) >> 2] >> (6 - 2 * (x & 3))) & 3u);
                } else {
                    std::memcpy(row, line.data(), packedBytes);
                }
                break;
            case Layout::Planar:
                for (int x = 0; x < width; ++x) {
                    unsigned index = 0;
                    for (unsigned p = 0; p < planes; ++p)
                        index |= ((line[p * bytesPerLine + (size_t(x) >> 3)] >> (7 - (x & 7))) & 1u) << p;
                    setPixelIndex(row, x, 4, index);
                }
                break;
        }
    }
    decoded.numFrames = 1;
    // The finished picture replaces the caller's image only after every line decoded.
    adoptDecoded(image, std::move(decoded));
    return true;
}

namespace {

// One plane's scan line as runs: a run of 2 or more, or any byte with both top bits set, is
// written as a count byte and the value.
void encodeLine(ByteWriter& w, const uint8_t* line, size_t length) {
    // For example, the bytes AA AA AA 05 C7 become C3 AA, 05, C1 C7. The lone C7 needs a count of
    // 1 because its top two bits are set.
    size_t i = 0;
    while (i < length) {
        const uint8_t v = line[i];
        size_t run = 1;
        while (i + run < length && run < 63 && line[i + run] == v) ++run;
        if (run > 1 || (v & 0xC0) == 0xC0) w.u8(uint8_t(0xC0 | run));
        w.u8(v);
        i += run;
    }
}

}  // namespace

bool EncodePcx(CxFile& out, const ImageData& image, std::string& error) {
    if (!image.valid() || (image.bpp != 1 && image.bpp != 4 && image.bpp != 8 && image.bpp != 24))
        return fail(error, GS_TEXT("gs", "cannot write PCX header"));
    const int width = image.width, height = image.height;
    // 24 bits as three planes of red, green and blue; 4 bits as four one-bit planes; 1 and 8 bits
    // as one plane.
    const unsigned planes = image.bpp == 24 ? 3 : (image.bpp == 4 ? 4 : 1);
    // Only 8-bit and 24-bit images use 8 bits per plane. 1-bit and 4-bit images use 1 bit per
    // plane.
    const unsigned bits = image.bpp == 24 || image.bpp == 8 ? 8 : 1;
    size_t bytesPerLine = (size_t(width) * bits + 7) / 8;
    // For example, width 5 at 1 bit gives 1 byte, padded to 2.
    bytesPerLine += bytesPerLine & 1;  // lines have an even length

    uint8_t header[kHeaderSize] = {};
    header[0] = 10;
    // Version byte 5, then run-length encoding 1. The window's Xmin and Ymin stay 0.
    header[1] = 5;
    header[2] = 1;
    header[3] = uint8_t(bits);
    storeU16(header + 8, uint16_t(width - 1));
    storeU16(header + 10, uint16_t(height - 1));
    storeU16(header + 12, uint16_t(std::clamp(image.xDpi, 0, 65535)));
    storeU16(header + 14, uint16_t(std::clamp(image.yDpi, 0, 65535)));
    if (image.bpp <= 4) {
        for (size_t i = 0; i < 16; ++i) {
            // Only 2^bpp entries come from the image. For a 1-bit image, entries 2 to 15 are zero.
            const RGBQuad c = i < (size_t(1) << image.bpp) ? paletteColor(image, unsigned(i)) : RGBQuad{};
            header[16 + 3 * i] = c.red;
            header[17 + 3 * i] = c.green;
            header[18 + 3 * i] = c.blue;
        }
    }
    header[65] = uint8_t(planes);
    storeU16(header + 66, uint16_t(bytesPerLine));
    // Palette information field set to 1.
    storeU16(header + 68, 1);
    if (out.Write(header, 1, kHeaderSize) != kHeaderSize) return fail(error, GS_TEXT("gs", "cannot write PCX header"));

    ByteWriter w;
    std::vector<uint8_t> line(bytesPerLine * planes);
    // Lines are written from memory row height-1, the top of the picture, downward.
    for (int y = height - 1; y >= 0; --y) {
        const uint8_t* row = image.row(y);
        // Zeroing makes the padding bytes 0 and clears every plane bit before the 4-bit loop sets
        // some.
        std::fill(line.begin(), line.end(), 0);
        if (image.bpp == 24) {
            for (int x = 0; x < width; ++x) {
                // Memory holds blue, green, red. PCX wants the red plane first, then green, then
                // blue.
                line[size_t(x)] = row[3 * x + 2];
                line[bytesPerLine + size_t(x)] = row[3 * x + 1];
                line[2 * bytesPerLine + size_t(x)] = row[3 * x];
            }
        } else if (image.bpp == 4) {
            for (int x = 0; x < width; ++x) {
                const unsigned index = pixelIndex(row, x, 4);
                for (unsigned p = 0; p < 4; ++p)
                    if (index & (1u << p)) line[p * bytesPerLine + (size_t(x) >> 3)] |= uint8_t(0x80u >> (x & 7));
            }
        } else {
            std::memcpy(line.data(), row, (size_t(width) * bits + 7) / 8);
        }
        for (unsigned p = 0; p < planes; ++p) encodeLine(w, line.data() + p * bytesPerLine, bytesPerLine);
    }
    // 8-bit images end with the marker 12 and 256 red-green-blue entries, matching what DecodePcx
    // looks for.
    if (image.bpp == 8) {
        w.u8(12);
        for (unsigned i = 0; i < 256; ++i) {
            const RGBQuad c = paletteColor(image, i);
            w.u8(c.red);
            w.u8(c.green);
            w.u8(c.blue);
        }
    }
    // The header has already been written at this point, so a failure here leaves a partial file.
    if (!writeStream(out, w.data())) return fail(error, GS_TEXT("gs", "cannot write PCX data"));
    return true;
}

}  // namespace gs
