#pragma once
// Internals of the blits shared by blit.cpp and halftone_stretch.cpp.
#include <cstdint>
#include <span>

#include "gdi/bitmap.h"
#include "gdi/blit.h"

namespace gs::detail {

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

// One Halftone stretch: target rectangle (x, y, w, h) with positive extents, source rectangle
// (sx, sy, sw, sh), and the visible part [x0, x1) × [y0, y1) in target offsets (not empty).
struct HalftoneTarget {
    Bitmap* dst;
    int x, y, w, h;
    int sx, sy, sw, sh;
    Rop rop;
    int x0, x1, y0, y1;
};

// Runs every stretch over the same source, reading each source row once.
void halftoneStretch(std::span<const HalftoneTarget> targets, const Bitmap& src);

}  // namespace gs::detail
