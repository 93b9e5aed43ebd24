#include "effects/edge_smoother.h"

#include <algorithm>
#include <vector>

#include "effects/shape_region.h"
#include "icon/dib.h"

namespace gs {

ShapeOutline ShapeOutline::ellipse(const Rect& box, int factor, int penWidth) {
    ShapeOutline o;
    o.m_box = box.normalized();
    o.m_outer = {0, 0, o.m_box.width() * factor, o.m_box.height() * factor};
    o.m_inner = o.m_outer;
    o.m_inner.inflate(-penWidth, -penWidth);
    return o;
}

ShapeOutline ShapeOutline::roundRect(const Rect& box, int corner, int factor, int penWidth) {
    ShapeOutline o = ellipse(box, factor, penWidth);
    o.m_round = true;
    o.m_corner = std::max(0, corner) * factor;
    o.m_innerCorner = std::max(0, o.m_corner - 2 * penWidth);
    return o;
}

bool ShapeOutline::inScaled(const Rect& box, int corner, int64_t u, int64_t v) const {
    return m_round ? roundRectContains(box, corner, corner, u, v) : ellipseContains(box, u, v);
}

bool ShapeOutline::inRegion(int64_t u, int64_t v) const { return inScaled(m_outer, m_corner, u, v); }

bool ShapeOutline::blockTouchesRegion(int64_t u0, int64_t v0, int64_t u1, int64_t v1) const {
    // The shape is convex and symmetric about its centre: the block point nearest the centre is
    // the one to test (exact for the ellipse, close enough for the rounded corners).
    const int64_t cu = (int64_t(m_outer.left) + m_outer.right) / 2;
    const int64_t cv = (int64_t(m_outer.top) + m_outer.bottom) / 2;
    return inRegion(std::clamp(cu, u0, u1 - 1), std::clamp(cv, v0, v1 - 1));
}

int ShapeOutline::inkCount(int64_t u0, int64_t v0, int64_t u1, int64_t v1) const {
    int count = 0;
    for (int64_t v = v0; v < v1; ++v)
        for (int64_t u = u0; u < u1; ++u)
            if (inRegion(u, v) && !inScaled(m_inner, m_innerCorner, u, v)) ++count;
    return count;
}

int AntiAliasEdge(const CEdgeSmoother& smoother, Bitmap* bitmap, Bitmap* mask, const EdgeOutline& outline) {
    if (!bitmap) return 0;
    const int bpp = bitmap->bitCount();
    if (bpp != 24 && bpp != 32) return 0;
    const int N = std::max(1, smoother.factor);
    const Rect bounds = outline.pixelBounds();
    const int width = bitmap->width(), height = bitmap->height();
    const int bytes = bpp / 8;
    const int stride = int(bitmap->stride());
    // Samples read the picture and the mask as they were; results go to the bitmap and to a
    // copy of the mask written back at the end.
    const std::vector<uint8_t> copy(bitmap->bitsSpan().begin(), bitmap->bitsSpan().end());
    std::vector<uint8_t> maskCopy;
    if (mask) maskCopy.assign(mask->bitsSpan().begin(), mask->bitsSpan().end());
    const bool filled = outline.filledWithRegion();
    const int64_t area = int64_t(N) * N;

    const int i0 = std::max(0, -bounds.left), j0 = std::max(0, -bounds.top);
    const int i1 = std::min(bounds.width(), width - bounds.left);
    const int j1 = std::min(bounds.height(), height - bounds.top);
    for (int j = j0; j < j1; ++j) {
        const int y = bounds.top + j;
        for (int i = i0; i < i1; ++i) {
            const int x = bounds.left + i;
            const int64_t u0 = int64_t(i) * N, v0 = int64_t(j) * N, u1 = u0 + N, v1 = v0 + N;
            int count = 0;
            if (filled) {
                const bool c00 = outline.inRegion(u0, v0), c10 = outline.inRegion(u1 - 1, v0);
                const bool c01 = outline.inRegion(u0, v1 - 1), c11 = outline.inRegion(u1 - 1, v1 - 1);
                if (c00 && c10 && c01 && c11) continue;  // wholly inside
                if (!(c00 || c10 || c01 || c11) && !outline.blockTouchesRegion(u0, v0, u1, v1)) continue;
                count = outline.inkCount(u0, v0, u1, v1);
            } else {
                count = outline.inkCount(u0, v0, u1, v1);
                if (count == 0) continue;
            }
            int fb[4] = {0, 0, 0, 0};
            int c[4];
            for (int ch = 0; ch < 3; ++ch)
                c[ch] = KernelSample(smoother.filter, ch, x, y, copy.data(), bytes, stride, width, height, mask, fb[ch],
                                     true, true);
            if (c[2] == -1) continue;
            uint8_t* p = bitmap->scanLine(y) + x * bytes;
            if (bytes == 3) {
                for (int ch = 0; ch < 3; ++ch) p[ch] = uint8_t(c[ch]);
            } else {
                const int a = std::max(0, KernelSample(smoother.filter, 3, x, y, copy.data(), bytes, stride, width,
                                                       height, mask, fb[3], true, true));
                const int cov = int(std::min<int64_t>(255, int64_t(a) * count / area));
                for (int ch = 0; ch < 3; ++ch)
                    p[ch] = uint8_t(std::clamp((c[ch] * cov + fb[ch] * (255 - cov)) / 255, 0, 255));
                p[3] = uint8_t(std::max<int>(p[3], cov));
            }
            if (mask) SetMaskBit(maskCopy, mask->width(), mask->height(), x, y, false);
        }
    }
    if (mask) std::copy(maskCopy.begin(), maskCopy.end(), mask->bitsSpan().begin());
    return 1;
}

int AntiAliasEllipseEdge(const CEdgeSmoother& smoother, Bitmap* bitmap, Bitmap* mask, const Rect& rect, int) {
    return AntiAliasEdge(smoother, bitmap, mask, ShapeOutline::ellipse(rect, smoother.factor, smoother.penWidth()));
}

int AntiAliasRoundRectEdge(const CEdgeSmoother& smoother, Bitmap* bitmap, Bitmap* mask, const Rect& box,
                           int corner) {
    return AntiAliasEdge(smoother, bitmap, mask,
                         ShapeOutline::roundRect(box, corner, smoother.factor, smoother.penWidth()));
}

}  // namespace gs
