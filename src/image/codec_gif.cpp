// GIF reading: the file's blocks are walked once to find every image, then the chosen frame is
// decoded, composed over the frames before it as their disposal methods ask.
#include <algorithm>
#include <memory>
#include <unordered_map>

#include "base/bytes.h"
#include "base/user_text.h"
#include "image/lzw.h"
#include "image/own_codecs.h"
#include "image/own_codecs_io.h"

namespace gs {

namespace {

struct GifImage {
    int left = 0, top = 0, width = 0, height = 0;
    bool interlaced = false;
    size_t tablePos = 0;  // local colour table
    int tableSize = 0;    // 0: the global table applies
    int minCodeSize = 0;
    size_t dataPos = 0;   // first data sub-block
    bool complete = false;
    int transIndex = -1;  // from the graphic control extension before the image
    int disposal = 0;
    int delay = 0;        // hundredths of a second
};

struct GifFile {
    int screenWidth = 0, screenHeight = 0;
    int background = 0;
    size_t globalPos = 0;
    int globalSize = 0;
    std::vector<GifImage> images;
};

bool fail(std::string& error, const char* text) {
    error = userText(text);
    return false;
}

bool skipSubBlocks(const std::vector<uint8_t>& d, size_t& pos) {
    for (;;) {
        if (pos >= d.size()) return false;
        const size_t n = d[pos++];
        if (n == 0) return true;
        if (d.size() - pos < n) return false;
        pos += n;
    }
}

// Walks the blocks. Stops quietly at the trailer, at the end of the data or at a byte that starts
// no block; an image whose data run past the end is kept but marked incomplete.
bool parseGif(const std::vector<uint8_t>& d, GifFile& file, std::string& error) {
    if (d.size() < 6 || d[0] != 'G' || d[1] != 'I' || d[2] != 'F' || d[3] != '8')
        return fail(error, GS_TEXT("gs", "Not a GIF"));
    if (d.size() < 13) return fail(error, GS_TEXT("gs", "corrupted GIF"));
    file.screenWidth = loadU16(&d[6]);
    file.screenHeight = loadU16(&d[8]);
    const uint8_t flags = d[10];
    file.background = d[11];
    size_t pos = 13;
    if (flags & 0x80) {
        file.globalSize = 2 << (flags & 7);
        file.globalPos = pos;
        if (d.size() - pos < size_t(file.globalSize) * 3) return fail(error, GS_TEXT("gs", "corrupted GIF"));
        pos += size_t(file.globalSize) * 3;
    }
    int transIndex = -1, disposal = 0, delay = 0;
    while (pos < d.size()) {
        const uint8_t introducer = d[pos++];
        if (introducer == 0x3B) break;
        if (introducer == 0x21) {
            if (pos >= d.size()) break;
            const uint8_t label = d[pos++];
            if (label == 0xF9 && pos < d.size() && d[pos] >= 4 && d.size() - pos > 4) {
                const uint8_t packed = d[pos + 1];
                delay = loadU16(&d[pos + 2]);
                transIndex = (packed & 1) ? d[pos + 4] : -1;
                disposal = (packed >> 2) & 7;
            }
            if (!skipSubBlocks(d, pos)) break;
            continue;
        }
        if (introducer != 0x2C) break;
        if (d.size() - pos < 9) break;
        GifImage img;
        img.left = loadU16(&d[pos]);
        img.top = loadU16(&d[pos + 2]);
        img.width = loadU16(&d[pos + 4]);
        img.height = loadU16(&d[pos + 6]);
        const uint8_t packed = d[pos + 8];
        pos += 9;
        img.interlaced = (packed & 0x40) != 0;
        img.transIndex = transIndex;
        img.disposal = disposal;
        img.delay = delay;
        transIndex = -1;
        disposal = delay = 0;
        if (packed & 0x80) {
            img.tableSize = 2 << (packed & 7);
            img.tablePos = pos;
            if (d.size() - pos < size_t(img.tableSize) * 3) break;
            pos += size_t(img.tableSize) * 3;
        }
        if (pos >= d.size()) break;
        img.minCodeSize = d[pos++];
        img.dataPos = pos;
        img.complete = skipSubBlocks(d, pos);
        file.images.push_back(img);
        if (!img.complete) break;
    }
    return true;
}

std::vector<RGBQuad> framePalette(const std::vector<uint8_t>& d, const GifFile& file, const GifImage& img) {
    size_t pos = img.tableSize ? img.tablePos : file.globalPos;
    const int size = img.tableSize ? img.tableSize : file.globalSize;
    if (size == 0) return greyPalette(8);
    std::vector<RGBQuad> palette(static_cast<size_t>(size));
    for (auto& entry : palette) {
        entry = {d[pos + 2], d[pos + 1], d[pos], 0};
        pos += 3;
    }
    return palette;
}

// Decodes one image's rows, handing each to sink(frameRow, values, count). Rows come in file
// order, which for interlaced images is every 8th row from 0, every 8th from 4, every 4th from 2,
// then every other row from 1. False, with the error text, when the data is bad.
template <class Sink>
bool decodeImage(const std::vector<uint8_t>& d, const GifImage& img, const bool* escape, std::string& error,
                 Sink&& sink) {
    std::vector<uint8_t> codes;
    for (size_t pos = img.dataPos; d[pos] != 0; pos += size_t(d[pos]) + 1)
        codes.insert(codes.end(), d.begin() + std::ptrdiff_t(pos + 1), d.begin() + std::ptrdiff_t(pos + 1 + d[pos]));
    auto lzw = std::make_unique<LzwDecoder>(codes, img.minCodeSize);
    if (!lzw->valid()) return fail(error, GS_TEXT("gs", "corrupted GIF"));
    std::vector<uint8_t> values(size_t(img.width));
    static constexpr int kStart[4] = {0, 4, 2, 1};
    static constexpr int kStep[4] = {8, 8, 4, 2};
    int pass = 0, y = 0;
    for (int i = 0; i < img.height; ++i) {
        if (cancelled(escape)) return fail(error, GS_TEXT("gs", "Cancelled"));
        const size_t got = lzw->read(values.data(), values.size());
        if (img.interlaced) {
            while (pass < 4 && y >= img.height) {
                ++pass;
                y = pass < 4 ? kStart[pass] : 0;
            }
        }
        if (got > 0) sink(y, values.data(), got);
        if (got < values.size()) break;  // the code stream ended early: the rest stays as it was
        y += img.interlaced ? kStep[pass] : 1;
    }
    return true;
}

struct Canvas {
    int x0 = 0, y0 = 0, width = 0, height = 0;  // in screen coordinates
};

// The area the frames up to `last` cover, together with the logical screen. A screen much larger
// than the data could ever fill is dropped for the frames' own area.
bool chooseCanvas(const GifFile& file, int last, size_t dataSize, Canvas& canvas) {
    int x0 = 0, y0 = 0, x1 = file.screenWidth, y1 = file.screenHeight;
    int fx0 = 65535, fy0 = 65535, fx1 = 0, fy1 = 0;
    for (int i = 0; i <= last; ++i) {
        const GifImage& img = file.images[size_t(i)];
        fx0 = std::min(fx0, img.left);
        fy0 = std::min(fy0, img.top);
        fx1 = std::max(fx1, img.left + img.width);
        fy1 = std::max(fy1, img.top + img.height);
    }
    x1 = std::max(x1, fx1);
    y1 = std::max(y1, fy1);
    // One byte of code stream holds at most a few thousand pixels.
    const uint64_t most = std::max<uint64_t>(uint64_t(1) << 22, uint64_t(dataSize) * 2600);
    if (uint64_t(x1 - x0) * uint64_t(y1 - y0) > most) {
        x0 = fx0;
        y0 = fy0;
        x1 = fx1;
        y1 = fy1;
    }
    canvas = {x0, y0, x1 - x0, y1 - y0};
    return canvas.width > 0 && canvas.height > 0 && uint64_t(canvas.width) * uint64_t(canvas.height) <= most;
}

int depthFor(size_t colours) { return colours <= 2 ? 1 : (colours <= 16 ? 4 : 8); }

// Makes the indexed picture: palette padded to 256 entries with white when there is a
// transparent index.
bool makeIndexed(ImageData& out, const Canvas& c, const std::vector<uint8_t>& values, std::vector<RGBQuad> palette,
                 int transIndex) {
    const uint8_t maxValue = values.empty() ? 0 : *std::max_element(values.begin(), values.end());
    const int bpp = transIndex >= 0 ? 8 : depthFor(std::max(palette.size(), size_t(maxValue) + 1));
    if (!out.create(c.width, c.height, bpp)) return false;
    if (transIndex >= 0) palette.resize(256, RGBQuad{255, 255, 255, 0});
    for (size_t i = 0; i < out.palette.size() && i < palette.size(); ++i) out.palette[i] = palette[i];
    for (int y = 0; y < c.height; ++y) {
        uint8_t* row = out.row(c.height - 1 - y);
        const uint8_t* src = values.data() + size_t(y) * size_t(c.width);
        if (bpp == 8) std::copy(src, src + c.width, row);
        else
            for (int x = 0; x < c.width; ++x) setPixelIndex(row, x, bpp, src[x]);
    }
    out.transIndex = transIndex;
    if (transIndex >= 0) out.transColor = out.palette[size_t(transIndex)];
    return true;
}

constexpr uint32_t kOpaque = 0xFF000000u;

uint32_t argb(const RGBQuad& q) { return kOpaque | (uint32_t(q.red) << 16) | (uint32_t(q.green) << 8) | q.blue; }

// Composes frames 0..last in colour, then goes back to indices when the last frame's palette
// can show the result, else keeps true colour with an alpha plane.
bool composeFrames(const std::vector<uint8_t>& d, const GifFile& file, int last, const Canvas& c, const bool* escape,
                   ImageData& out, std::string& error) {
    const size_t count = size_t(c.width) * size_t(c.height);
    const bool firstTransparent = file.images[0].transIndex >= 0;
    const uint32_t background = (!firstTransparent && file.globalSize > 0 && file.background < file.globalSize)
                                    ? argb(framePalette(d, file, file.images[0])[size_t(file.background)])
                                    : 0;
    std::vector<uint32_t> canvas(count, background);
    std::vector<uint32_t> saved;
    for (int i = 0; i <= last; ++i) {
        const GifImage& img = file.images[size_t(i)];
        const std::vector<RGBQuad> palette = framePalette(d, file, img);
        const int fx = img.left - c.x0, fy = img.top - c.y0;
        auto inCanvas = [&](int x, int y) { return x >= 0 && y >= 0 && x < c.width && y < c.height; };
        // Restoring to the previous picture needs only the frame's own area kept.
        auto forFrameArea = [&](auto&& visit) {
            for (int y = std::max(0, fy); y < std::min(c.height, fy + img.height); ++y)
                for (int x = std::max(0, fx); x < std::min(c.width, fx + img.width); ++x)
                    visit(canvas[size_t(y) * size_t(c.width) + size_t(x)]);
        };
        saved.clear();
        if (img.disposal == 3 && i < last) forFrameArea([&](uint32_t& p) { saved.push_back(p); });
        const bool decoded = decodeImage(d, img, escape, error, [&](int y, const uint8_t* v, size_t n) {
            for (size_t x = 0; x < n; ++x) {
                if (int(v[x]) == img.transIndex || !inCanvas(fx + int(x), fy + y)) continue;
                canvas[size_t(fy + y) * size_t(c.width) + size_t(fx) + x] =
                    v[x] < palette.size() ? argb(palette[v[x]]) : kOpaque;
            }
        });
        if (!decoded) return false;
        if (i == last) break;
        if (img.disposal == 2) {
            // "Restore to background" clears the frame's area to transparent, as browsers and
            // ImageMagick show it, rather than to the screen's background colour.
            forFrameArea([](uint32_t& p) { p = 0; });
        } else if (img.disposal == 3) {
            size_t k = 0;
            forFrameArea([&](uint32_t& p) { p = saved[k++]; });
        }
    }

    const GifImage& target = file.images[size_t(last)];
    const std::vector<RGBQuad> palette = framePalette(d, file, target);
    std::unordered_map<uint32_t, uint8_t> lookup;
    for (size_t i = palette.size(); i-- > 0;)
        if (int(i) != target.transIndex) lookup[argb(palette[i])] = uint8_t(i);
    std::vector<uint8_t> values(count);
    bool indexed = true, anyTransparent = false;
    for (size_t i = 0; i < count && indexed; ++i) {
        if ((canvas[i] & kOpaque) == 0) {
            anyTransparent = true;
            if (target.transIndex < 0) indexed = false;
            values[i] = uint8_t(std::max(target.transIndex, 0));
            continue;
        }
        auto it = lookup.find(canvas[i]);
        if (it == lookup.end()) indexed = false;
        else values[i] = it->second;
    }
    if (indexed)
        return makeIndexed(out, c, values, palette, target.transIndex) || fail(error, GS_TEXT("gs", "corrupted GIF"));

    anyTransparent = std::any_of(canvas.begin(), canvas.end(), [](uint32_t p) { return (p & kOpaque) == 0; });
    if (!out.create(c.width, c.height, 24)) return fail(error, GS_TEXT("gs", "corrupted GIF"));
    if (anyTransparent) out.createAlpha(255);
    for (int y = 0; y < c.height; ++y) {
        const int memRow = c.height - 1 - y;
        uint8_t* row = out.row(memRow);
        for (int x = 0; x < c.width; ++x) {
            const uint32_t p = canvas[size_t(y) * size_t(c.width) + size_t(x)];
            row[3 * x] = uint8_t(p);
            row[3 * x + 1] = uint8_t(p >> 8);
            row[3 * x + 2] = uint8_t(p >> 16);
            if (anyTransparent) out.alpha[size_t(memRow) * size_t(c.width) + size_t(x)] = (p & kOpaque) ? 255 : 0;
        }
    }
    return true;
}

// The first frame alone: decoded straight into palette indices.
bool firstFrame(const std::vector<uint8_t>& d, const GifFile& file, const Canvas& c, const bool* escape, ImageData& out,
                std::string& error) {
    const GifImage& img = file.images[0];
    const int transIndex = img.transIndex;
    const uint8_t fill = uint8_t(transIndex >= 0 ? transIndex : (file.globalSize > 0 ? file.background : 0));
    std::vector<uint8_t> values(size_t(c.width) * size_t(c.height), fill);
    const int fx = img.left - c.x0, fy = img.top - c.y0;
    const bool decoded = decodeImage(d, img, escape, error, [&](int y, const uint8_t* v, size_t n) {
        if (fy + y < 0 || fy + y >= c.height) return;
        for (size_t x = 0; x < n; ++x) {
            const int cx = fx + int(x);
            if (int(v[x]) == transIndex || cx < 0 || cx >= c.width) continue;
            values[size_t(fy + y) * size_t(c.width) + size_t(cx)] = v[x];
        }
    });
    if (!decoded) return false;
    return makeIndexed(out, c, values, framePalette(d, file, img), transIndex) ||
           fail(error, GS_TEXT("gs", "corrupted GIF"));
}

}  // namespace

bool DecodeGif(CxFile& in, ImageData& image, std::string& error, const bool* escape) {
    const std::vector<uint8_t> data = readStreamRest(in);
    GifFile file;
    if (!parseGif(data, file, error)) return false;
    int complete = 0;
    while (complete < int(file.images.size()) && file.images[size_t(complete)].complete) ++complete;
    image.numFrames = complete;
    const int frame = image.frame;
    if (frame < 0 || frame >= int(file.images.size()))
        return fail(error, file.images.empty() ? GS_TEXT("gs", "corrupted GIF")
                                               : GS_TEXT("gs", "Error: frame not present in GIF file"));
    if (frame >= complete) return fail(error, GS_TEXT("gs", "corrupted GIF"));
    Canvas canvas;
    if (!chooseCanvas(file, frame, data.size(), canvas)) return fail(error, GS_TEXT("gs", "corrupted GIF"));

    ImageData decoded;
    const bool ok = frame == 0 ? firstFrame(data, file, canvas, escape, decoded, error)
                               : composeFrames(data, file, frame, canvas, escape, decoded, error);
    if (!ok) return false;
    decoded.numFrames = complete;
    adoptDecoded(image, std::move(decoded));
    return true;
}

}  // namespace gs
