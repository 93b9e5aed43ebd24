#include "gdi/blit.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include "gdi/blend.h"
#include "gdi/color_mapper.h"
#include "gdi/halftone_stretch.h"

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
    std::optional<ColourMapper> m_mapper;
};

// Source coordinate for target offset t of a stretch from n source to m target pixels (centre sampling).
inline int sampleIndex(int t, int n, int m) { return int((int64_t(2 * t + 1) * n) / (int64_t(2) * m)); }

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
        const detail::HalftoneTarget target{&dst, x, y, w, h, sx, sy, sw, sh, rop, x0, x1, y0, y1};
        detail::halftoneStretch(std::span(&target, 1), src);
        return true;
    }

    // A plain copy between bitmaps of one byte-aligned depth: whole rows of bytes.
    if (rop == Rop::SrcCopy && sw == w && sh == h && !mirrorX && !mirrorY && src.bitCount() == dst.bitCount() &&
        (src.bitCount() == 24 || src.bitCount() == 32)) {
        const int c0 = std::max(x0, -sx), c1 = std::min(x1, src.width() - sx);
        const int r0 = std::max(y0, -sy), r1 = std::min(y1, src.height() - sy);
        const size_t bytes = size_t(src.bitCount() / 8);
        for (int t = r0; t < r1 && c0 < c1; ++t)
            std::memcpy(dst.scanLine(y + t) + size_t(x + c0) * bytes, src.scanLine(sy + t) + size_t(sx + c0) * bytes,
                        size_t(c1 - c0) * bytes);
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
                dst.setRawPixel(x + c, y + t, detail::applyRop(rop, sv, dv, dstBits));
            }
        }
    }
    return true;
}

bool halftoneStretchMany(std::span<Bitmap* const> targets, const Bitmap& src) {
    std::vector<detail::HalftoneTarget> jobs;
    for (Bitmap* dst : targets) {
        if (!dst) return false;
        if (dst->width() == src.width() && dst->height() == src.height()) {
            BitBlt(*dst, 0, 0, dst->width(), dst->height(), src, 0, 0);
            continue;
        }
        jobs.push_back({dst, 0, 0, dst->width(), dst->height(), 0, 0, src.width(), src.height(), Rop::SrcCopy, 0,
                        dst->width(), 0, dst->height()});
    }
    // A large source split over two threads, by targets: each target is still made by one
    // thread in the same order of sums, so the result does not depend on the split.
    constexpr int64_t kSplitPixels = int64_t(1) << 20;
    if (jobs.size() >= 2 && int64_t(src.width()) * src.height() >= kSplitPixels) {
        std::vector<detail::HalftoneTarget> other;
        for (size_t i = 1; i < jobs.size(); i += 2) other.push_back(jobs[i]);
        for (size_t i = 1, j = 2; j < jobs.size(); ++i, j += 2) jobs[i] = jobs[j];
        jobs.resize((jobs.size() + 1) / 2);
        std::thread helper;
        try {
            helper = std::thread([&] { detail::halftoneStretch(other, src); });
        } catch (const std::system_error&) {
            detail::halftoneStretch(other, src);  // no thread to be had: one after the other
        }
        detail::halftoneStretch(jobs, src);
        if (helper.joinable()) helper.join();
        return true;
    }
    if (!jobs.empty()) detail::halftoneStretch(jobs, src);
    return true;
}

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
            dst.setRawPixel(x + c, y + t, dst.bitCount() == 32 ? BlendPixel(d, colour, a) : blendOpaque(d, colour, a));
        }
    }
    return true;
}

}  // namespace gs
