/*
 * Rasterises gradients straight into the pixel bytes of 24- and 32-bit bitmaps. A rectangle
 * interpolates each 16-bit channel with integers along one axis. A triangle fits one plane per
 * channel through its vertices and, row by row, finds the span of pixel centres inside all three
 * edges. The linear gradient maps its angle to a rectangle or to two triangles split along a
 * diagonal, and the radial gradient becomes a fan of triangles about one peak. Every write passes
 * through writableArea and forEachClipped, so a clip region limits all of them.
 */
#include "effects/gradient_fill.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace gs {

namespace {

// Only these depths have the byte layout putPixel writes; the fills return false for any other
// depth.
bool fillable(const Bitmap& b) { return b.bitCount() == 24 || b.bitCount() == 32; }

// Writes one pixel from 16-bit channels.
inline void putPixel(Bitmap& target, int x, int y, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    // Bytes go in blue, green, red, alpha order, each the high byte of its 16-bit channel: 0xFF00
    // writes 0xFF.
    uint8_t* p = target.scanLine(y) + x * (target.bitCount() / 8);
    p[0] = uint8_t(b >> 8);
    p[1] = uint8_t(g >> 8);
    p[2] = uint8_t(r >> 8);
    if (target.bitCount() == 32) p[3] = uint8_t(a >> 8);
}

inline uint32_t lerp16(uint16_t c1, uint16_t c2, int64_t num, int64_t den) {
    // Truncates towards zero. With c1 0, c2 0xFF00, num 3 and den 4 the result is 0xBF40; in the
    // rectangle fill num stays below den, so c2 itself is never reached.
    return uint32_t(int64_t(c1) + (int64_t(c2) - int64_t(c1)) * num / den);
}

// The rows and columns a fill may touch: the bitmap, cut by the clip's bounds.
Rect writableArea(const Bitmap& target, const Region* clip) {
    Rect area{0, 0, target.width(), target.height()};
    // Only the clip's bounding box is used here; forEachClipped applies the clip's spans row by
    // row.
    if (clip) area = area.intersected(clip->bounds());
    return area;
}

// Calls fn(x, y) for the pixels x0..x1-1 of row y that the clip lets through.
template <class Fn>
void forEachClipped(const Region* clip, int y, int x0, int x1, Fn fn) {
    if (x0 >= x1) return;
    if (!clip) {
        for (int x = x0; x < x1; ++x) fn(x, y);
        return;
    }
    // Each span of the clip on row y is cut to x0..x1; a span wholly outside leaves a >= b and
    // writes nothing.
    for (const Span& s : clip->row(y)) {
        const int a = std::max(x0, s.x0), b = std::min(x1, s.x1);
        for (int x = a; x < b; ++x) fn(x, y);
    }
}

}  // namespace

TriVertex makeVertex(int x, int y, ColorRef colour, uint8_t alpha) {
    TriVertex v;
    v.x = x;
    v.y = y;
    // Shifting by 8 maps 0xFF to 0xFF00, whose high byte putPixel writes back as 0xFF, so vertex
    // colours come out unchanged.
    v.red = uint16_t(GetRValue(colour) << 8);
    v.green = uint16_t(GetGValue(colour) << 8);
    v.blue = uint16_t(GetBValue(colour) << 8);
    v.alpha = uint16_t(alpha << 8);
    return v;
}

bool GradientFillRect(Bitmap& target, const TriVertex& a, const TriVertex& b, GradientMode mode,
                      const Region* clip) {
    if (!fillable(target)) return false;
    Rect box = Rect{a.x, a.y, b.x, b.y};
    // The from vertex is the one with the smaller coordinate along the gradient, so after
    // normalising it sits at box.left or box.top with its own colour. With a at x 100 and b at x
    // 0, the fill runs from b's colour at the left.
    const bool swapped = mode == GradientMode::RectH ? b.x < a.x : b.y < a.y;
    const TriVertex& from = swapped ? b : a;
    const TriVertex& to = swapped ? a : b;
    box = box.normalized();
    Rect area = box.intersected(writableArea(target, clip));
    // A zero-width or zero-height box ends here, before span could be used as a divisor; having
    // nothing to fill still counts as success.
    if (area.isEmpty()) return true;
    const int64_t span = mode == GradientMode::RectH ? box.width() : box.height();
    for (int y = area.top; y < area.bottom; ++y) {
        forEachClipped(clip, y, area.left, area.right, [&](int x, int yy) {
            // For RectH across a box 4 wide, x - box.left takes the values 0..3, so the last
            // column written gets from plus 3/4 of the difference.
            const int64_t pos = mode == GradientMode::RectH ? x - box.left : yy - box.top;
            putPixel(target, x, yy, lerp16(from.red, to.red, pos, span), lerp16(from.green, to.green, pos, span),
                     lerp16(from.blue, to.blue, pos, span), lerp16(from.alpha, to.alpha, pos, span));
        });
    }
    return true;
}

bool GradientFillTriangle(Bitmap& target, const TriVertex& v0, const TriVertex& v1, const TriVertex& v2,
                          const Region* clip) {
    if (!fillable(target)) return false;
    const double x0 = v0.x, y0 = v0.y, x1 = v1.x, y1 = v1.y, x2 = v2.x, y2 = v2.y;
    // Twice the signed area; its sign gives the winding, which the edge test below relies on.
    const double det = (x1 - x0) * (y2 - y0) - (x2 - x0) * (y1 - y0);
    if (det == 0.0) return true;  // a degenerate triangle covers no pixel centre
    Rect area = writableArea(target, clip);
    const int top = std::max(area.top, int(std::floor(std::min({y0, y1, y2}))));
    // The rows are cut to the triangle's vertical extent, so a triangle far outside the bitmap
    // costs only the rows it overlaps.
    const int bottom = std::min(area.bottom, int(std::ceil(std::max({y0, y1, y2}))) + 1);
    // Channel gradients over x and y for the plane through the three vertices.
    auto plane = [&](double c0, double c1, double c2, double& dx, double& dy) {
        // Cramer's rule for c(x, y) = c0 + dx·(x − x0) + dy·(y − y0) through the three vertices.
        dx = ((c1 - c0) * (y2 - y0) - (c2 - c0) * (y1 - y0)) / det;
        dy = ((c2 - c0) * (x1 - x0) - (c1 - c0) * (x2 - x0)) / det;
    };
    double c0[4] = {double(v0.red), double(v0.green), double(v0.blue), double(v0.alpha)};
    double c1[4] = {double(v1.red), double(v1.green), double(v1.blue), double(v1.alpha)};
    double c2[4] = {double(v2.red), double(v2.green), double(v2.blue), double(v2.alpha)};
    double gx[4], gy[4];
    for (int i = 0; i < 4; ++i) plane(c0[i], c1[i], c2[i], gx[i], gy[i]);
    const double xs[3] = {x0, x1, x2}, ys[3] = {y0, y1, y2};
    for (int y = top; y < bottom; ++y) {
        const double cy = y + 0.5;
        // The span of pixel centres on this row inside all three edges.
        double lo = area.left, hi = area.right - 1;
        bool empty = false;
        for (int e = 0; e < 3 && !empty; ++e) {
            const double ax = xs[e], ay = ys[e], bx = xs[(e + 1) % 3], by = ys[(e + 1) % 3];
            // Inside means the same side as the third vertex: sign of det.
            // f(x) = (bx - ax) * (cy - ay) - (x - ax) * (by - ay), scaled by the orientation.
            const double k = det > 0 ? 1.0 : -1.0;
            // Multiplying by k makes f positive on the side of the third vertex whatever the
            // winding: for the edge v0→v1, f at v2 equals det.
            const double slope = -(by - ay) * k;           // df/dx
            const double f0 = ((bx - ax) * (cy - ay) + ax * (by - ay)) * k;  // f at x = 0
            // f(cx) >= 0 with cx = x + 0.5.
            if (slope == 0.0) {
                // A horizontal edge gives a constant f along the row, and a negative value means
                // the whole row lies outside.
                if (f0 < 0) empty = true;
            } else if (slope > 0) {
                // Follows from f0 + slope·(x + 0.5) >= 0. The 1e-9 lets centres lying exactly on
                // an edge count as inside despite rounding, so pixels on an edge shared by two
                // triangles are written by both, and the later triangle wins.
                lo = std::max(lo, std::ceil(-f0 / slope - 0.5 - 1e-9));
            } else {
                hi = std::min(hi, std::floor(-f0 / slope - 0.5 + 1e-9));
            }
        }
        if (empty || lo > hi) continue;
        forEachClipped(clip, y, int(lo), int(hi) + 1, [&](int x, int yy) {
            const double dx = x + 0.5 - x0, dy = cy - y0;
            uint32_t ch[4];
            for (int i = 0; i < 4; ++i)
                ch[i] = uint32_t(std::clamp(c0[i] + gx[i] * dx + gy[i] * dy, 0.0, 65535.0));
            putPixel(target, x, yy, ch[0], ch[1], ch[2], ch[3]);
        });
    }
    return true;
}

bool FillLinearGradient(Bitmap& target, const Region* clip, int left, int top, int right, int bottom,
                        ColorRef colour1, ColorRef colour2, int angle, uint8_t alpha1, uint8_t alpha2) {
    // The remainder keeps the angle's sign: 225 becomes 45 and 180 becomes 0, but -90 stays -90
    // and fails.
    const int a = angle % 180;
    TriVertex v1 = makeVertex(left, top, colour1, alpha1);
    TriVertex v2 = makeVertex(right, bottom, colour2, alpha2);
    switch (a) {
    case 0: return GradientFillRect(target, v1, v2, GradientMode::RectH, clip);
    case 90: return GradientFillRect(target, v1, v2, GradientMode::RectV, clip);
    case 45:
    case 135: {
        TriVertex mid = v1;
        // The two other corners take the channel average: 0 and 0xFF00 give 0x7F80.
        mid.red = uint16_t((uint32_t(v1.red) + v2.red) / 2);
        mid.green = uint16_t((uint32_t(v1.green) + v2.green) / 2);
        mid.blue = uint16_t((uint32_t(v1.blue) + v2.blue) / 2);
        mid.alpha = uint16_t((uint32_t(v1.alpha) + v2.alpha) / 2);
        TriVertex m1 = mid, m2 = mid;
        if (a == 135) {
            // For 135, colour1 moves to the top right and colour2 to the bottom left.
            v1.x = right;
            v2.x = left;
        }
        // The other two corners, (left, bottom) and (right, top) with x exchanged for 135.
        m1.x = a == 45 ? left : right;
        m1.y = bottom;
        m2.x = a == 45 ? right : left;
        m2.y = top;
        // Like the rectangle forms, the right column and bottom row stay unfilled.
        Region inner = Region::fromRect({left, top, right, bottom});
        if (clip) inner = inner.intersected(*clip);
        // The two triangles meet along the diagonal from v1 to v2, and both include it.
        return GradientFillTriangle(target, v1, v2, m1, &inner) && GradientFillTriangle(target, v1, v2, m2, &inner);
    }
    default: return false;
    }
}

bool FillRadialGradient(Bitmap& target, const Region* clip, int cx, int cy, int px, int py, int radius,
                        ColorRef centreColour, ColorRef edgeColour, int segments) {
    if (segments < 1) return false;
    std::vector<TriVertex> v(size_t(segments) + 1);
    // The peak is at (px, py), which need not be the circle's centre, so the cone can lean to one
    // side.
    v[0] = makeVertex(px, py, centreColour, 0);
    for (int i = 1; i <= segments; ++i) {
        const double theta = 2.0 * std::numbers::pi * double(i - 1) / double(segments);
        // Rim points are truncated towards zero. With 4 segments, radius 10 and centre (0, 0) they
        // are (10, 0), (0, 10), (-10, 0) and (0, -10).
        v[size_t(i)] = makeVertex(cx + int(radius * std::cos(theta)), cy + int(radius * std::sin(theta)),
                                  edgeColour, 0);
    }
    bool ok = true;
    for (int i = 1; i <= segments; ++i)
        ok = GradientFillTriangle(target, v[0], v[size_t(i)], v[size_t(i % segments + 1)], clip) && ok;
    return ok;
}

}  // namespace gs
