#include "gdi/raster.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gs::raster {

namespace {

constexpr double kPi = std::numbers::pi;

// A coordinate held to the raster limit (for values computed in floating point).
inline int clampX(double v) {
    if (!(v == v)) return 0;
    return int(std::clamp(v, double(-kRasterLimit), double(kRasterLimit)));
}

// Whether the pixel at doubled offsets (di2, dj2) from the box centre lies in the ellipse of a
// w × h box. The semi-axes are 0.2 pixel shorter than the box's halves (doubled: w - 0.4).
inline bool insideEllipse(int64_t di2, int64_t dj2, int w, int h) {
    double u = double(di2) / (double(w) - 0.4);
    double v = double(dj2) / (double(h) - 0.4);
    return u * u + v * v <= 1.0;
}

// First pixel column of row j of the ellipse of box.
int ellipseRowStart(const Rect& box, int j) {
    const int w = box.width(), h = box.height();
    const int64_t dj2 = 2 * int64_t(j) + 1 - 2 * int64_t(box.top) - h;
    const int centre = box.left + (w - 1) / 2;  // leftmost pixel of the middle
    // The ellipse touches all four sides of its box: the middle row(s) span the whole width and
    // every row holds the middle column(s), even where the shortened axes would miss them.
    if (dj2 >= -1 && dj2 <= 1) return box.left;
    auto di2 = [&](int i) { return 2 * int64_t(i) + 1 - 2 * int64_t(box.left) - w; };
    if (!insideEllipse(di2(centre), dj2, w, h)) return centre;
    double v = double(dj2) / (double(h) - 0.4);
    double s = std::sqrt(std::max(0.0, 1.0 - v * v)) * (double(w) - 0.4);
    int i = box.left + int(std::ceil((double(w) - 1.0 - s) / 2.0));
    i = std::clamp(i, box.left, centre);
    while (i > box.left && insideEllipse(di2(i - 1), dj2, w, h)) --i;
    while (i < centre && !insideEllipse(di2(i), dj2, w, h)) ++i;
    return i;
}

}  // namespace

void ellipseArea(const Rect& box0, RegionBuilder& out) {
    Rect box = box0.normalized();
    if (box.isEmpty()) return;
    for (int j = std::max(box.top, -kRasterLimit); j < std::min(box.bottom, kRasterLimit); ++j) {
        int i = ellipseRowStart(box, j);
        out.add(j, i, box.left + box.right - i);
    }
}

void roundRectArea(const Rect& box0, int ew, int eh, RegionBuilder& out) {
    Rect box = box0.normalized();
    if (box.isEmpty()) return;
    ew = std::clamp(std::abs(ew), 0, box.width());
    eh = std::clamp(std::abs(eh), 0, box.height());
    if (ew < 2 || eh < 2) {
        out.addRect(box);
        return;
    }
    const Rect topCorner{box.left, box.top, box.left + ew, box.top + eh};
    const Rect bottomCorner{box.left, box.bottom - eh, box.left + ew, box.bottom};
    for (int j = std::max(box.top, -kRasterLimit); j < std::min(box.bottom, kRasterLimit); ++j) {
        int i = box.left;
        const int64_t centre2 = 2 * int64_t(j) + 1;
        if (centre2 < 2 * int64_t(box.top) + eh)
            i = ellipseRowStart(topCorner, j);
        else if (centre2 > 2 * int64_t(box.bottom) - eh)
            i = ellipseRowStart(bottomCorner, j);
        out.add(j, i, box.left + box.right - i);
    }
}

void polygonArea(std::span<const PointD> p, FillMode mode, double offset, RegionBuilder& out) {
    const size_t n = p.size();
    if (n < 3) return;
    double minY = p[0].y, maxY = p[0].y;
    for (const PointD& q : p) {
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    struct Crossing {
        double x;
        int dir;
    };
    std::vector<Crossing> xs;
    const int yFirst = int(std::clamp(std::floor(minY - offset), double(-kRasterLimit), double(kRasterLimit)));
    const int yLast = int(std::clamp(std::ceil(maxY - offset), double(-kRasterLimit), double(kRasterLimit)));
    for (int y = yFirst; y <= yLast; ++y) {
        const double sy = y + offset;
        xs.clear();
        for (size_t k = 0; k < n; ++k) {
            const PointD& a = p[k];
            const PointD& b = p[(k + 1) % n];
            if (a.y == b.y) continue;
            bool down = a.y < b.y;
            double y0 = down ? a.y : b.y, y1 = down ? b.y : a.y;
            if (sy < y0 || sy >= y1) continue;
            double x = a.x + (sy - a.y) * (b.x - a.x) / (b.y - a.y);
            xs.push_back({x, down ? 1 : -1});
        }
        std::sort(xs.begin(), xs.end(), [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
        int wind = 0;
        for (size_t k = 0; k + 1 < xs.size(); ++k) {
            wind += xs[k].dir;
            bool inside = mode == FillMode::Alternate ? (k % 2 == 0) : wind != 0;
            if (inside) out.add(y, clampX(std::ceil(xs[k].x - offset)), clampX(std::ceil(xs[k + 1].x - offset)));
        }
    }
}

Region outline(const Region& area) {
    // Interior: the pixel and its four neighbours are all in the area.
    Region up = area, down = area;
    up.offset(0, 1);
    down.offset(0, -1);
    RegionBuilder shrunk;
    area.forEachSpan([&](int y, int x0, int x1) { shrunk.add(y, x0 + 1, x1 - 1); });
    Region interior = area.intersected(up).intersected(down).intersected(shrunk.build());
    return area.subtracted(interior);
}

void line(Point a, Point b, std::vector<Point>& out) {
    int dx = std::abs(b.x - a.x), dy = std::abs(b.y - a.y);
    int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
    if (dx >= dy) {
        // x-major: one pixel per column; the error term rounds the exact y to the nearest row,
        // halves towards the start's side.
        int err = 0;
        int y = a.y;
        for (int i = 0; i < dx; ++i) {
            out.push_back({a.x + i * sx, y});
            err += 2 * dy;
            if (err > dx) {
                y += sy;
                err -= 2 * dx;
            }
        }
    } else {
        int err = 0;
        int x = a.x;
        for (int i = 0; i < dy; ++i) {
            out.push_back({x, a.y + i * sy});
            err += 2 * dx;
            if (err > dy) {
                x += sx;
                err -= 2 * dy;
            }
        }
    }
}

namespace {

// Adds the pixels within r of the segment a-b (a point when a == b). The slice of the capsule
// on one row is an interval: the union of the two end discs' slices and the slice of the band
// around the segment.
void capsule(PointD a, PointD b, double r, RegionBuilder& out) {
    constexpr double eps = 1e-9;
    const double vx = b.x - a.x, vy = b.y - a.y;
    const double len = std::sqrt(vx * vx + vy * vy);
    int y0 = clampX(std::floor(std::min(a.y, b.y) - r)), y1 = clampX(std::ceil(std::max(a.y, b.y) + r));
    if (!out.keptRows(y0, y1)) return;
    for (int y = y0; y <= y1; ++y) {
        double lo = 1e300, hi = -1e300;
        auto disc = [&](const PointD& c) {
            double dy = y - c.y;
            double h2 = r * r - dy * dy;
            if (h2 < -eps) return;
            double h = std::sqrt(std::max(0.0, h2));
            lo = std::min(lo, c.x - h);
            hi = std::max(hi, c.x + h);
        };
        disc(a);
        disc(b);
        if (len > 0) {
            // Band: |cross| <= r * len and 0 <= dot <= len², both linear in x.
            double bLo = -1e300, bHi = 1e300;
            auto limit = [&](double k, double c0, double minV, double maxV) {
                // minV <= k * x + c0 <= maxV
                if (k == 0) {
                    if (c0 < minV - eps || c0 > maxV + eps) bLo = 1e300;
                    return;
                }
                double p = (minV - c0) / k, q = (maxV - c0) / k;
                if (p > q) std::swap(p, q);
                bLo = std::max(bLo, p);
                bHi = std::min(bHi, q);
            };
            const double dy = y - a.y;
            // cross = (x - a.x) * vy - dy * vx
            limit(vy, -a.x * vy - dy * vx, -r * len, r * len);
            // dot = (x - a.x) * vx + dy * vy
            limit(vx, -a.x * vx + dy * vy, 0, len * len);
            if (bLo <= bHi) {
                lo = std::min(lo, bLo);
                hi = std::max(hi, bHi);
            }
        }
        if (lo > hi) continue;
        out.add(y, clampX(std::ceil(lo - eps)), clampX(std::floor(hi + eps)) + 1);
    }
}

}  // namespace

void stroke(std::span<const PointD> path, bool closed, int width, RegionBuilder& out) {
    if (path.empty() || width < 1) return;
    const double r = width / 2.0;
    const double shift = (width % 2 == 0) ? -0.5 : 0.0;
    auto at = [&](size_t i) { return PointD{path[i].x + shift, path[i].y + shift}; };
    if (path.size() == 1) {
        capsule(at(0), at(0), r, out);
        return;
    }
    for (size_t i = 0; i + 1 < path.size(); ++i) capsule(at(i), at(i + 1), r, out);
    if (closed) capsule(at(path.size() - 1), at(0), r, out);
}

PointD ellipseCentre(const Rect& b) {
    return {b.left + (b.width() - 1) / 2.0, b.top + (b.height() - 1) / 2.0};
}

double screenAngle(PointD c, double x, double y) {
    double a = std::atan2(-(y - c.y), x - c.x);
    if (a < 0) a += 2 * kPi;
    return a;
}

std::vector<PointD> flattenBeziers(std::span<const Point> p) {
    std::vector<PointD> out;
    if (p.empty()) return out;
    out.push_back({double(p[0].x), double(p[0].y)});
    for (size_t k = 0; k + 3 < p.size(); k += 3) {
        const PointD a{double(p[k].x), double(p[k].y)}, b{double(p[k + 1].x), double(p[k + 1].y)};
        const PointD c{double(p[k + 2].x), double(p[k + 2].y)}, d{double(p[k + 3].x), double(p[k + 3].y)};
        double len = std::hypot(b.x - a.x, b.y - a.y) + std::hypot(c.x - b.x, c.y - b.y) +
                     std::hypot(d.x - c.x, d.y - c.y);
        int steps = std::clamp(int(std::ceil(len / 2.0)), 1, 4096);
        for (int i = 1; i <= steps; ++i) {
            double t = double(i) / steps, u = 1 - t;
            double x = u * u * u * a.x + 3 * u * u * t * b.x + 3 * u * t * t * c.x + t * t * t * d.x;
            double y = u * u * u * a.y + 3 * u * u * t * b.y + 3 * u * t * t * c.y + t * t * t * d.y;
            out.push_back({x, y});
        }
    }
    return out;
}

}  // namespace gs::raster
