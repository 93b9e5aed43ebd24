// Gradient fills and flood fill of the drawing context.
#include <algorithm>
#include <cmath>
#include <vector>

#include "gdi/dc.h"

namespace gs {

namespace {

// Channels are held as 64-bit values so that the barycentric sums in the triangle fill, a 16-bit
// channel times an edge value, fit without overflow.
struct Colour16 {
    int64_t r, g, b, a;
};

Colour16 colourOf(const TriVertex& v) { return {v.red, v.green, v.blue, v.alpha}; }

// Twice the signed area of the triangle a, b, p, built from 64-bit products. It is zero when p
// lies on the line ab, and its sign tells which side p is on. With a=(0,0), b=(4,0) and p=(0,3) it
// is 4*3 - 0*0 = 12.
int64_t edge(const TriVertex& a, const TriVertex& b, int64_t px, int64_t py) {
    return int64_t(b.x - a.x) * (py - a.y) - int64_t(b.y - a.y) * (px - a.x);
}

// Top-left rule for a triangle that runs clockwise on the screen: points on a top edge (running
// right) or a left edge (running up) belong to it, points on the other edges do not, so
// triangles sharing an edge never paint a pixel twice.
bool edgeIncludes(const TriVertex& a, const TriVertex& b, int64_t e) {
    // A pixel strictly inside the edge is in and one strictly outside is out. Only a pixel exactly
    // on the edge (e == 0) goes to the tie-break below.
    if (e > 0) return true;
    if (e < 0) return false;
    return (a.y == b.y && b.x > a.x) || b.y < a.y;
}

}  // namespace

bool DrawingContext::gradientFill(std::span<const TriVertex> v, std::span<const GradientRect> rects, int mode) {
    // Only the two rectangle modes are accepted. Any other mode, or no selected bitmap, fails
    // before anything is drawn.
    if (!m_bitmap || (mode != GRADIENT_FILL_RECT_H && mode != GRADIENT_FILL_RECT_V)) return false;
    const bool alpha = m_bitmap->bitCount() == 32;
    for (const GradientRect& gr : rects) {
        // A bad vertex index stops the whole call with false, but rectangles earlier in the list
        // are already painted.
        if (gr.upperLeft >= v.size() || gr.lowerRight >= v.size()) return false;
        const TriVertex& p = v[gr.upperLeft];
        const TriVertex& q = v[gr.lowerRight];
        Rect box = Rect{p.x, p.y, q.x, q.y}.normalized();
        if (box.isEmpty()) continue;
        // The colours follow their vertices when the corners come in reverse order.
        const bool horizontal = mode == GRADIENT_FILL_RECT_H;
        const bool pFirst = horizontal ? p.x <= q.x : p.y <= q.y;
        const Colour16 c0 = colourOf(pFirst ? p : q), c1 = colourOf(pFirst ? q : p);
        // t runs from 0 at the box's first column (or row) to extent-1 at its last, so the far
        // colour is never quite reached. For a width of 4 and red going from 0 to 0xFF00, the
        // columns get 0, 63, 127 and 191.
        const int64_t extent = horizontal ? box.width() : box.height();
        // Pixels are limited to the part of the box inside the bitmap and, when set, the clip
        // region. t is still measured from the unclipped box, so a clipped gradient keeps its
        // colours.
        Region area = Region::fromRect(box.intersected(Rect{0, 0, m_bitmap->width(), m_bitmap->height()}));
        if (m_clip) area = area.intersected(*m_clip);
        area.forEachSpan([&](int y, int x0, int x1) {
            for (int x = x0; x < x1; ++x) {
                int64_t t = horizontal ? x - box.left : y - box.top;
                auto lerp = [&](int64_t a, int64_t b) { return uint32_t((a + (b - a) * t / extent) >> 8); };
                uint32_t r = lerp(c0.r, c1.r), g = lerp(c0.g, c1.g), b = lerp(c0.b, c1.b);
                // 32-bit targets get the interpolated alpha in the top byte, with red, green and
                // blue below it. Other depths go through rawColour into the target's format,
                // without alpha.
                if (alpha)
                    m_bitmap->setRawPixel(x, y, b | (g << 8) | (r << 16) | (lerp(c0.a, c1.a) << 24));
                else
                    m_bitmap->setRawPixel(x, y, rawColour(RGB(int(r), int(g), int(b))));
            }
        });
    }
    return true;
}

bool DrawingContext::gradientFill(std::span<const TriVertex> v, std::span<const GradientTriangle> tris) {
    if (!m_bitmap) return false;
    const bool alpha = m_bitmap->bitCount() == 32;
    const Rect bounds{0, 0, m_bitmap->width(), m_bitmap->height()};
    for (const GradientTriangle& tr : tris) {
        if (tr.vertex1 >= v.size() || tr.vertex2 >= v.size() || tr.vertex3 >= v.size()) return false;
        TriVertex a = v[tr.vertex1], b = v[tr.vertex2], c = v[tr.vertex3];
        // area2 is twice the triangle's signed area. Collinear triangles are skipped, and a
        // negative area swaps b and c so every triangle reaches the test with the one winding
        // edgeIncludes expects.
        int64_t area2 = edge(a, b, c.x, c.y);
        if (area2 == 0) continue;
        if (area2 < 0) {
            std::swap(b, c);
            area2 = -area2;
        }
        // The maxima get 1 added because a box excludes its right column and bottom row, and
        // vertices lying there must be tested too.
        Rect box{std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y}), std::max({a.x, b.x, c.x}) + 1,
                 std::max({a.y, b.y, c.y}) + 1};
        Region area = Region::fromRect(box.intersected(bounds));
        if (m_clip) area = area.intersected(*m_clip);
        const Colour16 ca = colourOf(a), cb = colourOf(b), cc = colourOf(c);
        area.forEachSpan([&](int y, int x0, int x1) {
            for (int x = x0; x < x1; ++x) {
                // Each weight is the edge value opposite a vertex, and the three sum to area2. At
                // vertex a the weights are (area2, 0, 0), so the pixel takes a's colour exactly.
                int64_t wa = edge(b, c, x, y), wb = edge(c, a, x, y), wc = edge(a, b, x, y);
                if (!edgeIncludes(b, c, wa) || !edgeIncludes(c, a, wb) || !edgeIncludes(a, b, wc)) continue;
                auto mix = [&](int64_t pa, int64_t pb, int64_t pc) {
                    // The weighted sum is divided by area2, clamped to the 16-bit range and
                    // reduced to 8 bits.
                    int64_t s = (pa * wa + pb * wb + pc * wc) / area2;
                    return uint32_t(std::clamp<int64_t>(s, 0, 65535) >> 8);
                };
                uint32_t r = mix(ca.r, cb.r, cc.r), g = mix(ca.g, cb.g, cc.g), bl = mix(ca.b, cb.b, cc.b);
                if (alpha)
                    m_bitmap->setRawPixel(x, y, bl | (g << 8) | (r << 16) | (mix(ca.a, cb.a, cc.a) << 24));
                else
                    m_bitmap->setRawPixel(x, y, rawColour(RGB(int(r), int(g), int(bl))));
            }
        });
    }
    return true;
}

bool DrawingContext::extFloodFill(int x, int y, ColorRef colour, int type) {
    if (!m_bitmap) return false;
    const int w = m_bitmap->width(), h = m_bitmap->height();
    const int bits = m_bitmap->bitCount();
    // The bits compared are the index at 8 bits and below, the 15 colour bits at 16 bits, and
    // blue, green and red at 24 and 32 bits, so a 32-bit pixel's alpha byte never affects the
    // match.
    const uint32_t valueMask = bits >= 24 ? 0xFFFFFFu : bits == 16 ? 0x7FFFu : ((1u << bits) - 1);
    const uint32_t key = rawColour(colour) & valueMask;
    const bool surface = type == FLOODFILLSURFACE;
    // seen marks filled pixels so ok() rejects them. This ends the loop and keeps each pixel from
    // being added twice.
    std::vector<uint8_t> seen(size_t(w) * size_t(h), 0);
    // True for a pixel inside the bitmap and the clip that is not yet filled and matches the key
    // (surface) or differs from it (border).
    auto ok = [&](int px, int py) {
        if (px < 0 || py < 0 || px >= w || py >= h || seen[size_t(py) * size_t(w) + size_t(px)]) return false;
        if (m_clip && !m_clip->contains(px, py)) return false;
        bool same = (m_bitmap->rawPixel(px, py) & valueMask) == key;
        return surface ? same : !same;
    };
    // A seed outside the bitmap or the clip, or of the wrong colour for the fill type, fails with
    // nothing drawn.
    if (!ok(x, y)) return false;
    // Span fill with an explicit work list: each entry is a pixel known to start or lie in a run.
    RegionBuilder filled;
    std::vector<Point> work{{x, y}};
    while (!work.empty()) {
        Point p = work.back();
        work.pop_back();
        // A queued seed may have been covered by a run filled after it was pushed, so it is tested
        // again.
        if (!ok(p.x, p.y)) continue;
        int x0 = p.x, x1 = p.x + 1;
        while (ok(x0 - 1, p.y)) --x0;
        while (ok(x1, p.y)) ++x1;
        for (int i = x0; i < x1; ++i) seen[size_t(p.y) * size_t(w) + size_t(i)] = 1;
        filled.add(p.y, x0, x1);
        // One seed is pushed per run of fillable pixels directly above and below the new run. For
        // a run over 0..10 whose upper row is fillable at 0..3 and 6..10, seeds 0 and 6 are
        // pushed.
        for (int ny : {p.y - 1, p.y + 1}) {
            bool inRun = false;
            for (int i = x0; i < x1; ++i) {
                bool good = ok(i, ny);
                if (good && !inRun) work.push_back({i, ny});
                inRun = good;
            }
        }
    }
    // The area is painted in the brush colour by copy, ignoring rop2. A hollow brush paints
    // nothing but still reports success.
    if (m_brush.style != BS_HOLLOW) {
        Region r = filled.build();
        paintRegion(r, m_brush.color, R2_COPYPEN);
    }
    return true;
}

}  // namespace gs
