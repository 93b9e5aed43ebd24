#include "icon/icon_convert.h"

#include "icon/png_block.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "base/checked.h"
#include "gdi/color_mapper.h"
#include "gdi/dib.h"
#include "icon/octree.h"
#include "icon/png_block.h"

namespace gs {

// ---------------------------------------------------------------------------------------------
// Icon image <-> editable pair
// ---------------------------------------------------------------------------------------------

namespace {

// Whether a DIB is already what ConvertDIBFormat would make of it at this size and depth: then
// its rows are taken as they stand, padding included, so that saving an unchanged image writes
// back exactly the bytes it was read with.
bool alreadyInFormat(std::span<const uint8_t> dib, int width, int height, int bits) {
    auto h = readDibHeader(dib);
    if (!h || h->size != BitmapInfoHeader::kSize || h->compression != 0 || h->planes != 1) return false;
    if (h->width != width || h->height != height || h->bitCount != bits) return false;
    switch (bits) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return false;
    }
    if (DIBNumColors(*h) != (bits <= 8 ? (1u << bits) : 0u)) return false;
    if (dib.size() < uint64_t(FindDIBBits(*h)) + uint64_t(BytesPerLine(*h)) * uint64_t(height)) return false;
    if (bits == 1) {
        // A 1-bit conversion always uses black and white.
        const uint8_t* t = dib.data() + 40;
        if (t[0] || t[1] || t[2] || t[4] != 255 || t[5] != 255 || t[6] != 255) return false;
    }
    return true;
}

// The DIB at the image's size and depth: the block itself when it already is, else a conversion.
std::optional<PackedDIB> inFormat(std::span<const uint8_t> dib, int width, int height, int bits, bool stretch,
                                  std::span<const uint8_t>& view) {
    if (alreadyInFormat(dib, width, height, bits)) {
        view = dib;
        return PackedDIB{};
    }
    auto converted = ConvertDIBFormat(dib, width, height, bits, stretch);
    if (converted) view = *converted;
    return converted;
}

}  // namespace

bool dibtoiconimage(IconImage& image, std::span<const uint8_t> colourDib, std::span<const uint8_t> maskDib,
                    bool stretch) {
    if (colourDib.empty()) return false;
    const int width = int(image.width), height = int(image.height);
    if (!pictureSizeAllowed(width, height)) return false;
    const size_t maskStride = size_t((image.width + 31) / 32) * 4;
    const size_t maskBytes = maskStride * image.height;

    std::vector<uint8_t> maskRows;
    if (!maskDib.empty()) {
        std::span<const uint8_t> view;
        auto mask = inFormat(maskDib, width, height, 1, stretch, view);
        if (!mask) return false;
        auto mh = readDibHeader(view);
        if (!mh || view.size() < FindDIBBits(*mh) + maskBytes) return false;
        maskRows.assign(view.begin() + FindDIBBits(*mh), view.begin() + FindDIBBits(*mh) + ptrdiff_t(maskBytes));
    } else if (!image.png && image.andOffset != 0 && size_t(image.andOffset) + maskBytes <= image.data.size()) {
        maskRows.assign(image.andBits(), image.andBits() + maskBytes);
    } else {
        // An image without mask rows yet: every pixel opaque, so the colours show.
        maskRows.assign(maskBytes, 0);
    }

    std::span<const uint8_t> colour;
    auto converted = inFormat(colourDib, width, height, int(image.bitsPerPixel), stretch, colour);
    if (!converted) return false;
    auto ch = readDibHeader(colour);
    if (!ch || ch->size != BitmapInfoHeader::kSize) return false;
    const size_t tableBytes = PaletteSize(*ch);
    const size_t colourBytes = size_t(BytesPerLine(*ch)) * image.height;
    const size_t colourOffset = FindDIBBits(*ch);
    if (colour.size() < colourOffset + colourBytes) return false;

    std::vector<uint8_t> block(BitmapInfoHeader::kSize + tableBytes + colourBytes + maskBytes);
    BitmapInfoHeader header;
    header.biWidth = width;
    header.biHeight = 2 * height;
    header.biBitCount = ch->bitCount;
    header.store(block.data());
    for (size_t i = 0; i + 3 < tableBytes; i += 4)
        std::memcpy(block.data() + 40 + i, colour.data() + 40 + i, 3);  // reserved bytes stay 0
    std::memcpy(block.data() + 40 + tableBytes, colour.data() + colourOffset, colourBytes);
    std::memcpy(block.data() + 40 + tableBytes + colourBytes, maskRows.data(), maskBytes);
    image.data = std::move(block);
    image.png = false;
    image.asRead = false;
    image.xorOffset = uint32_t(40 + tableBytes);
    image.andOffset = uint32_t(40 + tableBytes + colourBytes);
    return true;
}

bool IconImageFromBitmaps(IconImage& image, const Bitmap& colour, const Bitmap& mask) {
    if (mask.bitCount() != 1 || mask.width() != colour.width() || mask.height() != colour.height()) return false;
    BitmapInfoHeader header = colour.header();
    header.biSize = 40;
    header.biPlanes = 1;
    header.biHeight = 2 * colour.height();
    // The table is as long as the header says, so the block reads back the way it was written;
    // entries the bitmap does not have are written as zeros.
    const uint32_t entries = DIBNumColors(header);
    if (entries > 256) return false;
    const size_t tableBytes = size_t(entries) * 4;
    const size_t colourBytes = colour.bitsSize();
    const size_t maskBytes = mask.bitsSize();
    std::vector<uint8_t> block(40 + tableBytes + colourBytes + maskBytes, 0);
    header.store(block.data());
    const auto& table = colour.colorTable();
    for (size_t i = 0; i < entries && i < table.size(); ++i) {
        block[40 + 4 * i] = table[i].blue;
        block[40 + 4 * i + 1] = table[i].green;
        block[40 + 4 * i + 2] = table[i].red;
    }
    std::memcpy(block.data() + 40 + tableBytes, colour.bits(), colourBytes);
    std::memcpy(block.data() + 40 + tableBytes + colourBytes, mask.bits(), maskBytes);
    image.width = uint32_t(colour.width());
    image.height = uint32_t(colour.height());
    image.bitsPerPixel = uint32_t(colour.bitCount());
    image.data = std::move(block);
    image.png = false;
    image.asRead = false;
    image.xorOffset = uint32_t(40 + tableBytes);
    image.andOffset = uint32_t(40 + tableBytes + colourBytes);
    return true;
}

BitmapPtr IconImageToColourBitmap(const IconImage& image) {
    if (image.png) return decodePngBlock(image.data);
    if (image.data.size() < 40 || image.andOffset > image.data.size()) return nullptr;
    // A packed DIB of the colour part alone: the header with the real height, table and rows.
    std::vector<uint8_t> dib(image.data.begin(), image.data.begin() + image.andOffset);
    auto header = BitmapInfoHeader::load(dib.data());
    header.biHeight /= 2;
    header.store(dib.data());
    auto bitmap = PackedDIBToDIBSection(dib);
    if (!bitmap || uint32_t(bitmap->width()) != image.width || uint32_t(bitmap->height()) != image.height)
        return nullptr;
    return bitmap;
}

BitmapPtr IconImageToMaskBitmap(const IconImage& image) {
    if (image.png) {
        // A PNG image has no mask of its own: transparent exactly where alpha is 0.
        auto colour = decodePngBlock(image.data);
        if (!colour) return nullptr;
        auto mask = CreateMaskDIBSection(colour->width(), colour->height());
        if (!mask) return nullptr;
        for (int y = 0; y < colour->height(); ++y)
            for (int x = 0; x < colour->width(); ++x)
                if ((colour->rawPixel(x, y) >> 24) == 0) mask->setRawPixel(x, y, 1);
        return mask;
    }
    if (image.data.size() < 40) return nullptr;
    auto header = BitmapInfoHeader::load(image.data.data());
    const int width = header.biWidth, height = header.biHeight / 2;
    auto mask = CreateMaskDIBSection(width, height);
    if (!mask) return nullptr;
    if (size_t(image.andOffset) + mask->bitsSize() > image.data.size()) return nullptr;
    std::memcpy(mask->bits(), image.andBits(), mask->bitsSize());
    return mask;
}

bool assembleIconImage(IconImage& image, const Bitmap& colour, const Bitmap& mask) {
    auto colourDib = BitmapToPackedDIB(colour, 0, int(image.bitsPerPixel));
    auto maskDib = BitmapToPackedDIB(mask, 0, 1);
    if (!colourDib || !maskDib) return false;
    return dibtoiconimage(image, *colourDib, *maskDib, true);
}

// ---------------------------------------------------------------------------------------------
// Flattening translucent pixels
// ---------------------------------------------------------------------------------------------

namespace {

struct Hsl {
    double h = 0, s = 0, l = 0;
};

Hsl toHsl(double r, double g, double b) {
    const double mx = std::max({r, g, b}), mn = std::min({r, g, b});
    Hsl out;
    out.l = (mx + mn) / 2;
    if (mx == mn) return out;
    const double d = mx - mn;
    out.s = out.l > 0.5 ? d / (2 - mx - mn) : d / (mx + mn);
    if (mx == r)
        out.h = (g - b) / d + (g < b ? 6 : 0);
    else if (mx == g)
        out.h = (b - r) / d + 2;
    else
        out.h = (r - g) / d + 4;
    out.h /= 6;
    return out;
}

double hueToChannel(double p, double q, double t) {
    if (t < 0) t += 1;
    if (t > 1) t -= 1;
    if (t < 1.0 / 6) return p + (q - p) * 6 * t;
    if (t < 1.0 / 2) return q;
    if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
    return p;
}

uint8_t toByte(double v) { return uint8_t(std::clamp(std::lround(v * 255.0), 0L, 255L)); }

}  // namespace

uint32_t flattenPixel(uint32_t pixel, ColorRef background) {
    const uint32_t a = pixel >> 24;
    const uint32_t b = pixel & 0xFF, g = (pixel >> 8) & 0xFF, r = (pixel >> 16) & 0xFF;
    if (background != kNoBackground) {
        if (a == 0) return 0;
        const uint32_t bb = GetBValue(background), bg = GetGValue(background), br = GetRValue(background);
        const uint32_t ob = (b * a + bb * (255 - a)) / 255;
        const uint32_t og = (g * a + bg * (255 - a)) / 255;
        const uint32_t orr = (r * a + br * (255 - a)) / 255;
        return ob | (og << 8) | (orr << 16);
    }
    // No background: the less opaque a pixel, the lighter it turns.
    Hsl hsl = toHsl(r / 255.0, g / 255.0, b / 255.0);
    hsl.l = std::clamp(2 * hsl.l - hsl.l * double(std::min<uint32_t>(a + 127, 255)) / 255.0, 0.0, 1.0);
    double rr, gg, bl;
    if (hsl.s == 0) {
        rr = gg = bl = hsl.l;
    } else {
        const double q = hsl.l < 0.5 ? hsl.l * (1 + hsl.s) : hsl.l + hsl.s - hsl.l * hsl.s;
        const double p = 2 * hsl.l - q;
        rr = hueToChannel(p, q, hsl.h + 1.0 / 3);
        gg = hueToChannel(p, q, hsl.h);
        bl = hueToChannel(p, q, hsl.h - 1.0 / 3);
    }
    return uint32_t(toByte(bl)) | (uint32_t(toByte(gg)) << 8) | (uint32_t(toByte(rr)) << 16);
}

// ---------------------------------------------------------------------------------------------
// Converting a pair to another size and depth
// ---------------------------------------------------------------------------------------------

namespace {

// Which source pixel lands on which target pixel. The conversion is computed only for the pixels
// that reach the target: with stretch these are the rows and columns a colour-on-colour stretch
// picks, without it the part of the source that fits (centred when the source is smaller). Only
// the octree looks at every source pixel, so its table is that of the whole picture.
struct Placement {
    std::vector<int> xs;  // source column of target column ox + i
    std::vector<int> ys;  // source row (from the top) of target row oy + j
    int ox = 0;
    int oy = 0;
};

// Source index of target offset t when n pixels are stretched over m, sampling pixel centres
// (the rule of the colour-on-colour StretchBlt).
int sampleIndex(int t, int n, int m) { return int((int64_t(2 * t + 1) * n) / (int64_t(2) * m)); }

Placement placementFor(int sw, int sh, int tw, int th, bool stretch) {
    Placement p;
    if (sw == tw && sh == th) {
        for (int i = 0; i < tw; ++i) p.xs.push_back(i);
        for (int j = 0; j < th; ++j) p.ys.push_back(j);
    } else if (stretch) {
        for (int i = 0; i < tw; ++i) p.xs.push_back(sampleIndex(i, sw, tw));
        for (int j = 0; j < th; ++j) p.ys.push_back(sampleIndex(j, sh, th));
    } else {
        if (sw < tw || sh < th) {
            p.ox = std::max(0, (tw - sw) / 2);
            p.oy = std::max(0, (th - sh) / 2);
        }
        for (int i = 0; i < sw && p.ox + i < tw; ++i) p.xs.push_back(i);
        for (int j = 0; j < sh && p.oy + j < th; ++j) p.ys.push_back(j);
    }
    return p;
}

enum class Method { Copy, Octree, Flatten, Convert };

Method methodFor(int s, int t) {
    if (s == t) return Method::Copy;
    const bool paletteTarget = t == 4 || t == 8;
    if (paletteTarget && (s == 4 || s == 8 || s == 24 || s == 32)) return Method::Octree;
    if (s == 32 && t == 24) return Method::Flatten;
    return Method::Convert;
}

// The 24-bit colour (pixel value blue, green, red) the octree and flattening see for a source
// pixel: indices expanded through the colour table, 32-bit pixels flattened.
class SourceColours {
public:
    SourceColours(const Bitmap& source, ColorRef background) : m_source(source), m_background(background) {}
    uint32_t at(int x, int yFromTop) const {
        switch (m_source.bitCount()) {
        case 24: return m_source.rawPixel(x, yFromTop);
        case 32: return flattenPixel(m_source.rawPixel(x, yFromTop), m_background);
        default: return m_source.pixelBGRA(x, yFromTop) & 0xFFFFFF;
        }
    }
    // Calls f(blue, green, red) for every pixel, rows from the top, columns from the left.
    template <typename F>
    void forEach(F f) const {
        const int w = m_source.width(), h = m_source.height();
        for (int y = 0; y < h; ++y) {
            const uint8_t* row = m_source.scanLine(y);
            if (m_source.bitCount() == 24) {
                for (int x = 0; x < w; ++x) f(row[3 * x], row[3 * x + 1], row[3 * x + 2]);
            } else if (m_source.bitCount() == 32 && m_background != kNoBackground) {
                for (int x = 0; x < w; ++x) {
                    uint32_t v = flattenPixel(uint32_t(row[4 * x]) | (uint32_t(row[4 * x + 1]) << 8) |
                                                  (uint32_t(row[4 * x + 2]) << 16) | (uint32_t(row[4 * x + 3]) << 24),
                                              m_background);
                    f(uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16));
                }
            } else {
                for (int x = 0; x < w; ++x) {
                    uint32_t v = at(x, y);
                    f(uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16));
                }
            }
        }
    }

private:
    const Bitmap& m_source;
    ColorRef m_background;
};

// Octree table of the whole source: the octree's colours first, zeros after them. Returns how
// many entries are the octree's.
int octreeTable(const SourceColours& colours, int bits, std::vector<RGBQuad>& table) {
    Octree tree;
    colours.forEach([&](uint8_t b, uint8_t g, uint8_t r) { tree.AddColor(r, g, b); });
    std::array<RGBQuad, 256> entries{};
    const int maximum = bits == 8 ? kOctreeColours8 : kOctreeColours4;
    int n = tree.GetPaletteColors(entries, {}, maximum);
    table.assign(size_t(1) << bits, RGBQuad{});
    std::copy(entries.begin(), entries.begin() + n, table.begin());
    return n;
}

uint32_t packFor16(uint32_t bgr) {
    return (((bgr >> 19) & 31) << 10) | (((bgr >> 11) & 31) << 5) | ((bgr >> 3) & 31);
}

}  // namespace

bool CopyImageWithMask(const Bitmap& sourceColour, const Bitmap& sourceMask, Bitmap& targetColour,
                       Bitmap& targetMask, bool stretch, ColorRef background) {
    return CopyImageWithMask(sourceColour, sourceMask, targetColour, targetMask, stretch, background, nullptr);
}

bool CopyImageWithMask(const Bitmap& sourceColour, const Bitmap& sourceMask, Bitmap& targetColour,
                       Bitmap& targetMask, bool stretch, ColorRef background, OctreeTableCache* cache) {
    const Bitmap& S = sourceColour;
    Bitmap& T = targetColour;
    if (sourceMask.bitCount() != 1 || targetMask.bitCount() != 1) return false;
    if (targetMask.width() != T.width() || targetMask.height() != T.height()) return false;
    const int s = S.bitCount(), t = T.bitCount();
    const bool sameSize = S.width() == T.width() && S.height() == T.height();
    const Placement p = placementFor(S.width(), S.height(), T.width(), T.height(), stretch);
    if (!sameSize && !stretch) FillBitmapBytes(targetMask, 0xFF);

    const SourceColours colours(S, background);
    const Method method = methodFor(s, t);
    auto forEachPlaced = [&](auto f) {
        for (size_t j = 0; j < p.ys.size(); ++j)
            for (size_t i = 0; i < p.xs.size(); ++i) f(p.xs[i], p.ys[j], p.ox + int(i), p.oy + int(j));
    };
    auto maskBitAt = [&](int x, int y) -> uint32_t {
        if (s == 32) return (S.rawPixel(x, y) >> 24) == 0 ? 1 : 0;
        if (x >= sourceMask.width() || y >= sourceMask.height()) return 0;
        return sourceMask.rawPixel(x, y);
    };

    switch (method) {
    case Method::Copy:
        if (t <= 8) T.colorTable() = S.colorTable();
        forEachPlaced([&](int sx, int sy, int tx, int ty) { T.setRawPixel(tx, ty, S.rawPixel(sx, sy)); });
        break;
    case Method::Octree: {
        int n = 0;
        const OctreeTableCache::Entry* known = nullptr;
        if (cache)
            for (const auto& e : cache->entries)
                if (e.source == &S && e.bits == t && e.background == background) known = &e;
        if (known) {
            T.colorTable() = known->table;
            n = known->colours;
        } else {
            n = octreeTable(colours, t, T.colorTable());
            if (cache) cache->entries.push_back({&S, t, background, T.colorTable(), n});
        }
        // Pixels map only to the octree's colours, never to the unused entries behind them.
        ColourMapper mapper(std::span<const RGBQuad>(T.colorTable().data(), size_t(n)));
        forEachPlaced([&](int sx, int sy, int tx, int ty) {
            T.setRawPixel(tx, ty, uint32_t(mapper.nearestBGR(colours.at(sx, sy))));
        });
        break;
    }
    case Method::Flatten:
        forEachPlaced([&](int sx, int sy, int tx, int ty) { T.setRawPixel(tx, ty, colours.at(sx, sy)); });
        break;
    case Method::Convert: {
        if (t <= 8) {
            auto table = DefaultColorTable(t);
            if (!table.empty()) T.colorTable() = table;
        }
        ColourMapper mapper(T.colorTable());
        forEachPlaced([&](int sx, int sy, int tx, int ty) {
            const uint32_t bgr = S.pixelBGRA(sx, sy) & 0xFFFFFF;
            uint32_t v;
            switch (t) {
            case 1: case 2: case 4: case 8: v = uint32_t(mapper.nearestBGR(bgr)); break;
            case 16: v = packFor16(bgr); break;
            case 32: v = bgr | (maskBitAt(sx, sy) ? 0u : 0xFF000000u); break;
            default: v = bgr; break;
            }
            T.setRawPixel(tx, ty, v);
        });
        break;
    }
    }
    forEachPlaced([&](int sx, int sy, int tx, int ty) { targetMask.setRawPixel(tx, ty, maskBitAt(sx, sy)); });
    return true;
}

}  // namespace gs
