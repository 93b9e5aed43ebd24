#include "gdi/blit.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "gdi/blend.h"
#include "gdi/color_mapper.h"

namespace gs {

uint32_t BlendPixel(uint32_t pixel, ColorRef colour, uint8_t alpha) {
    const float a = float(alpha) * (1.0f / 255.0f);
    const float d = float(pixel >> 24) * (1.0f / 255.0f);
    const float o = 1.0f - (1.0f - d) * (1.0f - a);
    uint32_t out = uint32_t(int(o * 255.0f)) << 24;
    if (o == 0.0f) return out;
    const uint8_t c[3] = {GetBValue(colour), GetGValue(colour), GetRValue(colour)};
    for (int i = 0; i < 3; ++i) {
        float p = float((pixel >> (8 * i)) & 0xFF);
        int t = int(float(c[i]) * a + p * (1.0f - a) * d) % 256;
        out |= uint32_t(uint8_t(int(float(t) / o))) << (8 * i);
    }
    return out;
}

namespace {

// Converts source pixels to the target's raw pixel values.
class PixelConverter {
public:
    PixelConverter(const Bitmap& src, const Bitmap& dst) : m_src(src), m_dst(dst) {
        if (dst.bitCount() <= 8) {
            if (src.bitCount() <= 8 && src.colorTable() == dst.colorTable())
                m_sameTable = true;
            else
                m_mapper.emplace(dst.colorTable());
        }
    }

    uint32_t convert(int x, int yFromTop) {
        if (m_sameTable) return m_src.rawPixel(x, yFromTop);
        uint32_t bgra = m_src.pixelBGRA(x, yFromTop);
        switch (m_dst.bitCount()) {
        case 1: case 2: case 4: case 8: return uint32_t(m_mapper->nearestBGR(bgra & 0xFFFFFF));
        case 16: {
            uint32_t b = (bgra & 0xFF) >> 3, g = ((bgra >> 8) & 0xFF) >> 3, r = ((bgra >> 16) & 0xFF) >> 3;
            return (r << 10) | (g << 5) | b;
        }
        case 24: return bgra & 0xFFFFFF;
        default: return m_src.bitCount() == 32 ? bgra : (bgra & 0xFFFFFF);
        }
    }

private:
    const Bitmap& m_src;
    const Bitmap& m_dst;
    bool m_sameTable = false;
    std::optional<ColorMapper> m_mapper;
};

inline uint32_t applyRop(Rop rop, uint32_t s, uint32_t d, int dstBits) {
    uint32_t mask = dstBits >= 32 ? 0xFFFFFFFFu : ((1u << dstBits) - 1);
    switch (rop) {
    case Rop::SrcCopy: return s;
    case Rop::SrcAnd:
        return dstBits == 32 ? ((s & d & 0xFFFFFF) | (d & 0xFF000000u)) : (s & d) & mask;
    case Rop::SrcInvert:
        return dstBits == 32 ? (((s ^ d) & 0xFFFFFF) | (d & 0xFF000000u)) : (s ^ d) & mask;
    case Rop::SrcPaint:
        return dstBits == 32 ? (((s | d) & 0xFFFFFF) | (d & 0xFF000000u)) : (s | d) & mask;
    }
    return s;
}

// Source coordinate for target offset t of a stretch from n source to m target pixels (centre sampling).
inline int sampleIndex(int t, int n, int m) { return int((int64_t(2 * t + 1) * n) / (int64_t(2) * m)); }

void halftoneStretch(Bitmap& dst, int x, int y, int w, int h, const Bitmap& src, int sx, int sy, int sw, int sh,
                     Rop rop, int x0, int x1, int y0, int y1);

}  // namespace

bool BitBlt(Bitmap& dst, int x, int y, int w, int h, const Bitmap& src, int sx, int sy, Rop rop) {
    return StretchBlt(dst, x, y, w, h, src, sx, sy, w, h, rop, StretchMode::ColorOnColor);
}

bool StretchBlt(Bitmap& dst, int x, int y, int w, int h, const Bitmap& src, int sx, int sy, int sw, int sh, Rop rop,
                StretchMode mode) {
    if (w == 0 || h == 0 || sw == 0 || sh == 0) return false;
    // A negative extent on one side only mirrors along that axis.
    bool mirrorX = (w < 0) != (sw < 0);
    bool mirrorY = (h < 0) != (sh < 0);
    if (w < 0) { x += w; w = -w; }
    if (h < 0) { y += h; h = -h; }
    if (sw < 0) { sx += sw; sw = -sw; }
    if (sh < 0) { sy += sh; sh = -sh; }
    int x0 = std::max(0, -x), x1 = std::min(w, dst.width() - x);
    int y0 = std::max(0, -y), y1 = std::min(h, dst.height() - y);
    if (x0 >= x1 || y0 >= y1) return true;

    if (mode == StretchMode::Halftone && !mirrorX && !mirrorY && (sw != w || sh != h)) {
        halftoneStretch(dst, x, y, w, h, src, sx, sy, sw, sh, rop, x0, x1, y0, y1);
        return true;
    }

    PixelConverter conv(src, dst);
    std::vector<int> columns(size_t(x1 - x0));
    for (int t = x0; t < x1; ++t) {
        int s = sw == w ? t : sampleIndex(t, sw, w);
        columns[size_t(t - x0)] = sx + (mirrorX ? sw - 1 - s : s);
    }
    const int dstBits = dst.bitCount();
    for (int t = y0; t < y1; ++t) {
        int s = sh == h ? t : sampleIndex(t, sh, h);
        int srcY = sy + (mirrorY ? sh - 1 - s : s);
        if (srcY < 0 || srcY >= src.height()) continue;
        for (int c = x0; c < x1; ++c) {
            int srcX = columns[size_t(c - x0)];
            if (srcX < 0 || srcX >= src.width()) continue;
            uint32_t sv = conv.convert(srcX, srcY);
            if (rop == Rop::SrcCopy) {
                dst.setRawPixel(x + c, y + t, sv);
            } else {
                uint32_t dv = dst.rawPixel(x + c, y + t);
                dst.setRawPixel(x + c, y + t, applyRop(rop, sv, dv, dstBits));
            }
        }
    }
    return true;
}

namespace {

// Area-averaging stretch. Shrinking averages every source pixel that falls in the target
// pixel's footprint (colours weighted by alpha when the source has alpha); enlarging falls back
// to bilinear interpolation so enlarged pictures do not turn blocky.
void halftoneStretch(Bitmap& dst, int x, int y, int w, int h, const Bitmap& src, int sx, int sy, int sw, int sh,
                     Rop rop, int x0, int x1, int y0, int y1) {
    const bool srcAlpha = src.bitCount() == 32;
    auto fetch = [&](int px, int py) -> uint32_t {
        px = std::clamp(px, 0, src.width() - 1);
        py = std::clamp(py, 0, src.height() - 1);
        uint32_t v = src.pixelBGRA(px, py);
        if (!srcAlpha) v |= 0xFF000000u;
        return v;
    };
    // Per-axis footprints in source coordinates with the share of each source pixel.
    struct Span { int first; int last; std::vector<float> weights; };
    auto footprints = [](int n, int m, int origin, int t0, int t1) {
        std::vector<Span> spans;
        for (int t = t0; t < t1; ++t) {
            Span sp;
            if (n > m) {
                double a = double(t) * n / m, b = double(t + 1) * n / m;
                sp.first = int(std::floor(a));
                sp.last = std::min(int(std::ceil(b)) - 1, n - 1);
                for (int i = sp.first; i <= sp.last; ++i)
                    sp.weights.push_back(float(std::min(b, double(i + 1)) - std::max(a, double(i))));
            } else {
                double c = (t + 0.5) * n / m - 0.5;
                int i = int(std::floor(c));
                float f = float(c - i);
                sp.first = i;
                sp.last = i + 1;
                sp.weights = {1.0f - f, f};
            }
            sp.first += origin;
            sp.last += origin;
            spans.push_back(std::move(sp));
        }
        return spans;
    };
    auto cols = footprints(sw, w, sx, x0, x1);
    auto rows = footprints(sh, h, sy, y0, y1);
    std::optional<ColorMapper> mapper;
    if (dst.bitCount() <= 8) mapper.emplace(dst.colorTable());
    for (int ty = y0; ty < y1; ++ty) {
        const Span& rs = rows[size_t(ty - y0)];
        for (int tx = x0; tx < x1; ++tx) {
            const Span& cs = cols[size_t(tx - x0)];
            double sumA = 0, sumB = 0, sumG = 0, sumR = 0, sumW = 0;
            for (size_t j = 0; j < rs.weights.size(); ++j) {
                for (size_t i = 0; i < cs.weights.size(); ++i) {
                    double wgt = double(rs.weights[j]) * cs.weights[i];
                    if (wgt <= 0) continue;
                    uint32_t p = fetch(cs.first + int(i), rs.first + int(j));
                    double a = double(p >> 24);
                    sumW += wgt;
                    sumA += a * wgt;
                    double cw = srcAlpha ? a * wgt : wgt * 255.0;
                    sumB += double(p & 0xFF) * cw;
                    sumG += double((p >> 8) & 0xFF) * cw;
                    sumR += double((p >> 16) & 0xFF) * cw;
                }
            }
            double colourWeight = srcAlpha ? sumA : sumW * 255.0;
            uint32_t b = 0, g = 0, r = 0;
            if (colourWeight > 0) {
                b = uint32_t(std::lround(sumB / colourWeight));
                g = uint32_t(std::lround(sumG / colourWeight));
                r = uint32_t(std::lround(sumR / colourWeight));
            }
            uint32_t a = sumW > 0 ? uint32_t(std::lround(sumA / sumW)) : 0;
            uint32_t bgr = std::min(b, 255u) | (std::min(g, 255u) << 8) | (std::min(r, 255u) << 16);
            uint32_t value;
            switch (dst.bitCount()) {
            case 1: case 2: case 4: case 8: value = uint32_t(mapper->nearestBGR(bgr)); break;
            case 16: value = (((bgr >> 19) & 31) << 10) | (((bgr >> 11) & 31) << 5) | ((bgr >> 3) & 31); break;
            case 24: value = bgr; break;
            default: value = bgr | ((srcAlpha ? std::min(a, 255u) : 0u) << 24); break;
            }
            if (rop == Rop::SrcCopy)
                dst.setRawPixel(x + tx, y + ty, value);
            else
                dst.setRawPixel(x + tx, y + ty, applyRop(rop, value, dst.rawPixel(x + tx, y + ty), dst.bitCount()));
        }
    }
}

}  // namespace

bool AlphaBlend(Bitmap& dst, int x, int y, int w, int h, const Bitmap& src, int sx, int sy, int sw, int sh,
                uint8_t constantAlpha) {
    if (src.bitCount() != 32 || (dst.bitCount() != 24 && dst.bitCount() != 32)) return false;
    if (w <= 0 || h <= 0 || sw <= 0 || sh <= 0) return false;
    int x0 = std::max(0, -x), x1 = std::min(w, dst.width() - x);
    int y0 = std::max(0, -y), y1 = std::min(h, dst.height() - y);
    for (int t = y0; t < y1; ++t) {
        int srcY = sy + (sh == h ? t : sampleIndex(t, sh, h));
        if (srcY < 0 || srcY >= src.height()) continue;
        for (int c = x0; c < x1; ++c) {
            int srcX = sx + (sw == w ? c : sampleIndex(c, sw, w));
            if (srcX < 0 || srcX >= src.width()) continue;
            uint32_t s = src.rawPixel(srcX, srcY);
            uint8_t a = uint8_t((s >> 24) * constantAlpha / 255);
            ColorRef colour = RGB(int((s >> 16) & 0xFF), int((s >> 8) & 0xFF), int(s & 0xFF));
            uint32_t d = dst.rawPixel(x + c, y + t);
            dst.setRawPixel(x + c, y + t, dst.bitCount() == 32 ? BlendPixel(d, colour, a) : BlendOpaque(d, colour, a));
        }
    }
    return true;
}

}  // namespace gs
