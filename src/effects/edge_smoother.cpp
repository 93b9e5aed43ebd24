/*
 * Builds the outlines of drawn shapes at N times their size and runs the anti-aliasing pass over
 * them. RegionOutline holds an ellipse or rounded rectangle as two scaled regions: the shape, and
 * the pen band inside its boundary. EntityOutline draws an entity into a 1-bit scratch bitmap and
 * takes its region at the same scale. antiAliasEdge maps each pixel of the outline's bounds inside
 * the bitmap to an N × N subpixel block, skips blocks the outline does not cross, and rewrites the
 * rest from a Gaussian sample of an unchanged copy of the picture. The three entry points check
 * the depth, build the matching outline and call the pass.
 */
#include "effects/edge_smoother.h"

#include <algorithm>
#include <vector>

#include "base/checked.h"
#include "gdi/dc.h"
#include "gdi/dib.h"

namespace gs {

namespace {

// The scaled box starts at the origin, so subpixel coordinates count from the bounds' top-left: a
// 10 × 6 box at factor 13 gives {0, 0, 130, 78}.
Rect scaledBox(const Rect& box, int factor) { return {0, 0, box.width() * factor, box.height() * factor}; }

}  // namespace

RegionOutline RegionOutline::ellipse(const Rect& box, int factor, int penWidth) {
    const Rect b = box.normalized();
    const Rect outer = scaledBox(b, factor);
    Rect inner = outer;
    // The inner shape is the outer one shrunk by the pen width on every side. For a 10 × 10 box at
    // factor 13 with pen 8 that is {8, 8, 122, 122}, leaving an 8-subpixel ring. When the pen
    // fills the shape, the inner box is empty and the ink is the whole region.
    inner.inflate(-penWidth, -penWidth);
    Region region = Region::ellipse(outer);
    Region ink = inner.isEmpty() ? region : region.subtracted(Region::ellipse(inner));
    return RegionOutline(b, std::move(region), std::move(ink));
}

RegionOutline RegionOutline::roundRect(const Rect& box, int corner, int factor, int penWidth) {
    const Rect b = box.normalized();
    const Rect outer = scaledBox(b, factor);
    Rect inner = outer;
    inner.inflate(-penWidth, -penWidth);
    // Negative corners count as 0. The inner corner shrinks by twice the pen width, one pen for
    // each side, in step with the inner box. Corner 4 at factor 13 with pen 8 gives 52 outside and
    // 36 inside; the inner value never goes below 0.
    const int e = std::max(0, corner) * factor;
    const int ei = std::max(0, e - 2 * penWidth);
    Region region = Region::roundRect(outer, e, e);
    Region ink = inner.isEmpty() ? region : region.subtracted(Region::roundRect(inner, ei, ei));
    return RegionOutline(b, std::move(region), std::move(ink));
}

std::span<const Span> RegionOutline::regionRow(int v) const {
    // Two slots hold the last two rows asked for, and a miss replaces them in turn. The pass asks
    // for a block's top and bottom subpixel rows for every pixel of a pixel row, so both stay
    // cached for the whole row; at factor 1 they are the same row.
    for (int i = 0; i < 2; ++i)
        if (m_cachedRows[i] == v) return m_cachedSpans[i];
    const int slot = m_nextSlot;
    m_nextSlot ^= 1;
    m_cachedRows[slot] = v;
    m_cachedSpans[slot] = m_region.row(v);
    return m_cachedSpans[slot];
}

bool RegionOutline::inRegion(int64_t u, int64_t v) const {
    // Spans are half-open, [x0, x1).
    for (const Span& s : regionRow(int(v)))
        if (u >= s.x0 && u < s.x1) return true;
    return false;
}

bool RegionOutline::blockTouchesRegion(int64_t u0, int64_t v0, int64_t u1, int64_t v1) const {
    return m_region.intersects({int(u0), int(v0), int(u1), int(v1)});
}

int RegionOutline::inkCount(int64_t u0, int64_t v0, int64_t u1, int64_t v1) const {
    int count = 0;
    for (int64_t v = v0; v < v1; ++v)
        for (const Span& s : m_ink.row(int(v))) {
            // The overlap of each ink span with [u0, u1) is added for every subpixel row: a span
            // [5, 20) and a block [13, 26) count 7.
            const int64_t a = std::max<int64_t>(u0, s.x0), b = std::min<int64_t>(u1, s.x1);
            if (b > a) count += int(b - a);
        }
    return count;
}

EntityOutline::EntityOutline(CEntity& entity, int imageHeight, int factor, int penWidth) {
    m_bounds = entity.GetPixelBounds(imageHeight);
    // An empty shape returns with no scratch bitmap, which makes valid() false, so the entry point
    // returns 0.
    if (m_bounds.isEmpty()) return;
    // The scaled size is computed in 64 bits so that a large shape times the factor cannot
    // overflow before the kMaxPictureSide check.
    const int64_t w = int64_t(m_bounds.width()) * factor, h = int64_t(m_bounds.height()) * factor;
    if (w > kMaxPictureSide || h > kMaxPictureSide) return;
    m_ink = CreateMaskDIBSection(int(w), int(h));
    if (!m_ink) return;
    // The scratch bitmap starts all white (every bit 1), so only what the drawing below turns
    // black counts as ink.
    FillBitmapBytes(*m_ink, 0xFF);
    // The region takes the same scale and offset as the drawing, so u and v index both alike.
    m_region = entity.CreateRegion(imageHeight, factor, factor, -m_bounds.left, -m_bounds.top);
    // Only a solid brush counts as filled; other shapes are judged by their ink alone.
    m_filled = entity.m_nBrushStyle == BS_SOLID;
    // Drawn in black with the wide pen for the moment.
    const ColorRef colour = entity.m_crColor;
    const int width = entity.m_nPenWidth;
    entity.m_crColor = 0x000000;
    entity.m_nPenWidth = penWidth;
    {
        DrawingContext dc(m_ink.get());
        ContextTarget target(dc, imageHeight);
        entity.DrawOffset(target, kDrawFinal, factor, factor, -m_bounds.left, -m_bounds.top);
    }
    entity.m_crColor = colour;
    entity.m_nPenWidth = width;
}

// Without a region no subpixel is inside, and blockTouchesRegion likewise answers false.
bool EntityOutline::inRegion(int64_t u, int64_t v) const { return m_region && m_region->contains(int(u), int(v)); }

bool EntityOutline::blockTouchesRegion(int64_t u0, int64_t v0, int64_t u1, int64_t v1) const {
    return m_region && m_region->intersects({int(u0), int(v0), int(u1), int(v1)});
}

int EntityOutline::inkCount(int64_t u0, int64_t v0, int64_t u1, int64_t v1) const {
    if (!m_ink) return 0;
    int count = 0;
    for (int64_t v = v0; v < v1; ++v)
        for (int64_t u = u0; u < u1; ++u)
            if (GetMaskBit(*m_ink, int(u), int(v)) == 0) ++count;
    return count;
}

int antiAliasEdge(const CEdgeSmoother& smoother, Bitmap* bitmap, Bitmap* mask, const EdgeOutline& outline) {
    if (!bitmap) return 0;
    const int bpp = bitmap->bitCount();
    if (bpp != 24 && bpp != 32) return 0;
    // A factor below 1 is treated as 1.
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

    // The pixel loop is clipped to the bitmap. Bounds at left −5 and 20 wide, over a bitmap 10
    // wide, give i from 5 to 14, which is x from 0 to 9.
    const int i0 = std::max(0, -bounds.left), j0 = std::max(0, -bounds.top);
    const int i1 = std::min(bounds.width(), width - bounds.left);
    const int j1 = std::min(bounds.height(), height - bounds.top);
    for (int j = j0; j < j1; ++j) {
        const int y = bounds.top + j;
        for (int i = i0; i < i1; ++i) {
            const int x = bounds.left + i;
            // This is the pixel's N × N block in subpixels, with right and bottom exclusive.
            const int64_t u0 = int64_t(i) * N, v0 = int64_t(j) * N, u1 = u0 + N, v1 = v0 + N;
            int count = 0;
            if (filled) {
                // Four corner tests settle most blocks cheaply. The test over the whole block is
                // needed only when no corner is inside, since a thin part of the region may still
                // cross the block between the corners.
                const bool c00 = outline.inRegion(u0, v0), c10 = outline.inRegion(u1 - 1, v0);
                const bool c01 = outline.inRegion(u0, v1 - 1), c11 = outline.inRegion(u1 - 1, v1 - 1);
                if (c00 && c10 && c01 && c11) continue;  // wholly inside
                if (!(c00 || c10 || c01 || c11) && !outline.blockTouchesRegion(u0, v0, u1, v1)) continue;
                count = outline.inkCount(u0, v0, u1, v1);
            } else {
                // Without a usable region, a block with no ink is left alone.
                count = outline.inkCount(u0, v0, u1, v1);
                if (count == 0) continue;
            }
            int fb[4] = {0, 0, 0, 0};
            int c[4];
            for (int ch = 0; ch < 3; ++ch)
                c[ch] = KernelSample(smoother.filter, ch, x, y, copy.data(), bytes, stride, width, height, mask, fb[ch],
                                     true, true);
            // A -1 in the third channel's sample leaves the pixel and its mask bit as they are.
            if (c[2] == -1) continue;
            uint8_t* p = bitmap->scanLine(y) + x * bytes;
            if (bytes == 3) {
                // On 24 bits the blurred colour is written as is; the ink count only decides
                // whether the pixel is touched.
                for (int ch = 0; ch < 3; ++ch) p[ch] = uint8_t(c[ch]);
            } else {
                const int a = std::max(0, KernelSample(smoother.filter, 3, x, y, copy.data(), bytes, stride, width,
                                                       height, mask, fb[3], true, true));
                // Coverage is the sampled alpha scaled by the ink share of the block. At factor 13
                // (169 subpixels), 52 ink subpixels and alpha 255 give 255 × 52 / 169 = 78, so
                // each channel becomes (c × 78 + fb × 177) / 255. Alpha only rises, to the larger
                // of its old value and the coverage.
                const int cov = int(std::min<int64_t>(255, int64_t(a) * count / area));
                for (int ch = 0; ch < 3; ++ch)
                    p[ch] = uint8_t(std::clamp((c[ch] * cov + fb[ch] * (255 - cov)) / 255, 0, 255));
                p[3] = uint8_t(std::max<int>(p[3], cov));
            }
            // Changes go to the mask copy so that later samples still see the mask as it was; the
            // copy replaces the mask after the loop.
            if (mask) SetMaskBit(maskCopy, mask->width(), mask->height(), x, y, false);
        }
    }
    if (mask) std::copy(maskCopy.begin(), maskCopy.end(), mask->bitsSpan().begin());
    return 1;
}

// The last argument is not read.
int AntiAliasEllipseEdge(const CEdgeSmoother& smoother, Bitmap* bitmap, Bitmap* mask, const Rect& rect, int) {
    // The depth check here returns before an outline is built for a depth the pass would refuse.
    if (!bitmap || (bitmap->bitCount() != 24 && bitmap->bitCount() != 32)) return 0;
    return antiAliasEdge(smoother, bitmap, mask, RegionOutline::ellipse(rect, smoother.factor, smoother.penWidth()));
}

int AntiAliasEntityEdge(const CEdgeSmoother& smoother, Bitmap* bitmap, Bitmap* mask, CEntity& entity,
                        int imageHeight) {
    if (!bitmap || (bitmap->bitCount() != 24 && bitmap->bitCount() != 32)) return 0;
    EntityOutline outline(entity, imageHeight, smoother.factor, smoother.penWidth());
    // An empty or oversized shape, or a scratch bitmap that could not be made, returns 0 before
    // the pass.
    if (!outline.valid()) return 0;
    return antiAliasEdge(smoother, bitmap, mask, outline);
}

int antiAliasRoundRectEdge(const CEdgeSmoother& smoother, Bitmap* bitmap, Bitmap* mask, const Rect& box,
                           int corner) {
    if (!bitmap || (bitmap->bitCount() != 24 && bitmap->bitCount() != 32)) return 0;
    return antiAliasEdge(smoother, bitmap, mask,
                         RegionOutline::roundRect(box, corner, smoother.factor, smoother.penWidth()));
}

}  // namespace gs
