/*
 * Implements the entity point's geometry and byte form, and the conversions between entity points,
 * image pixels and device pixels. The pixel conversions share one truncating clamp, so every
 * coordinate they return lies within ±2^24.
 */
#include "entities/point2d.h"

#include <algorithm>

namespace gs {

Point2D Point2D::Rotate(const Point2D& c, double a) const {
    const double cs = std::cos(a), sn = std::sin(a);
    return {c.x + (x - c.x) * cs - (y - c.y) * sn, c.y + (x - c.x) * sn + (y - c.y) * cs};
}

Point2D Point2D::Mirror(const Point2D& a, const Point2D& b) const {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    if (len2 == 0) return *this;
    // t is the projection's fraction along a→b. E.g. mirroring (1, 1) in the line through (0, 0)
    // and (1, 0) gives t = 1, foot (1, 0) and result (1, -1).
    const double t = ((x - a.x) * dx + (y - a.y) * dy) / len2;
    const double fx = a.x + t * dx, fy = a.y + t * dy;  // foot of the perpendicular
    return {2 * fx - x, 2 * fy - y};
}

void Point2D::Serialize(ByteWriter& out) const {
    out.f64(x);
    out.f64(y);
}

bool Point2D::Serialize(ByteReader& in) {
    double px = 0, py = 0;
    // Both values are read before either is assigned, so a short read leaves the point unchanged.
    if (!in.f64(px) || !in.f64(py)) return false;
    x = px;
    y = py;
    return true;
}

double Distance(const Point2D& a, const Point2D& b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y));
}

namespace {
int truncClamped(double v) {
    constexpr double kLimit = 1 << 24;
    // Only NaN fails v == v; it maps to 0.
    if (!(v == v)) return 0;
    return int(std::trunc(std::clamp(v, -kLimit, kLimit)));
}
}  // namespace

Point EntityToPixel(const Point2D& p, int height) { return {truncClamped(p.x), truncClamped(height - 1 - p.y)}; }

Point2D PixelToEntity(const Point& p, int height) { return {double(p.x), double(height - p.y - 1)}; }

Point entityToDevice(const Point2D& p) { return {truncClamped(p.x), truncClamped(p.y)}; }

}  // namespace gs
