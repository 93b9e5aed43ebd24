/*
 * Tests whether a pixel, judged by its centre, lies in a rectangle, an ellipse, a rounded
 * rectangle or a polygon. Coordinates are doubled so that half-pixel centres stay whole numbers.
 * The factory functions normalise the box, or for a polygon take it from the points. The intersect
 * calls add a clip rectangle or chain another region behind a shared pointer. contains tests the
 * clip, then the chained region, then the shape. bounds narrows the box by the same two limits.
 */
#include "effects/shape_region.h"

#include <algorithm>
#include <climits>

namespace gs {

bool ellipseContains(const Rect& box, int64_t x, int64_t y) {
    const int64_t w = int64_t(box.right) - box.left;
    const int64_t h = int64_t(box.bottom) - box.top;
    // An empty or inverted box holds no pixel.
    if (w <= 0 || h <= 0) return false;
    if (x < box.left || x >= box.right || y < box.top || y >= box.bottom) return false;
    // Doubled offsets of the pixel centre from the ellipse centre, compared in integers:
    // (X / w)^2 + (Y / h)^2 <= 1.
    const int64_t X = 2 * x + 1 - box.left - box.right;
    const int64_t Y = 2 * y + 1 - box.top - box.bottom;
    // Computed in floating point where the products could overflow.
    if (w > 3000000 || h > 3000000) {
        double dx = double(X) / double(w), dy = double(Y) / double(h);
        return dx * dx + dy * dy <= 1.0;
    }
    // Example, box {0,0,4,4}: pixel (0,0) gives X = Y = -3, so 9*16 + 9*16 = 288 > 256, which is
    // outside; pixel (1,0) gives X = -1, so 16 + 144 = 160 <= 256, which is inside.
    return X * X * h * h + Y * Y * w * w <= w * w * h * h;
}

bool roundRectContains(const Rect& box, int cornerWidth, int cornerHeight, int64_t x, int64_t y) {
    if (x < box.left || x >= box.right || y < box.top || y >= box.bottom) return false;
    const int ew = std::clamp(cornerWidth, 0, box.width());
    const int eh = std::clamp(cornerHeight, 0, box.height());
    // With corners narrower than two pixels either way, every pixel of the box is inside, as in a
    // plain rectangle.
    if (ew < 2 || eh < 2) return true;
    // Outside the four corner squares the pixel is inside; in a corner it must lie in that
    // corner's ellipse.
    const int64_t cx2 = 2 * x + 1;
    const int64_t cy2 = 2 * y + 1;
    Rect corner;
    // The test is in doubled units, so the centre must lie in the corner's outer half-width.
    // Example: left 0 and ew 6 need cx2 < 6, so columns 0 to 2 take the left corner.
    if (cx2 < 2 * int64_t(box.left) + ew) {
        corner.left = box.left;
        corner.right = box.left + ew;
    } else if (cx2 > 2 * int64_t(box.right) - ew) {
        corner.left = box.right - ew;
        corner.right = box.right;
    } else {
        return true;
    }
    if (cy2 < 2 * int64_t(box.top) + eh) {
        corner.top = box.top;
        corner.bottom = box.top + eh;
    } else if (cy2 > 2 * int64_t(box.bottom) - eh) {
        corner.top = box.bottom - eh;
        corner.bottom = box.bottom;
    } else {
        return true;
    }
    // The corner box is ew by eh and sits flush in that corner, so only the quarter of its ellipse
    // that faces the corner decides.
    return ellipseContains(corner, x, y);
}

ShapeRegion ShapeRegion::rectangle(const Rect& box) {
    ShapeRegion r;
    r.m_kind = Kind::Rectangle;
    r.m_box = box.normalized();
    return r;
}

ShapeRegion ShapeRegion::ellipse(const Rect& box) {
    ShapeRegion r;
    r.m_kind = Kind::Ellipse;
    r.m_box = box.normalized();
    return r;
}

ShapeRegion ShapeRegion::roundRect(const Rect& box, int cornerWidth, int cornerHeight) {
    ShapeRegion r;
    r.m_kind = Kind::RoundRect;
    r.m_box = box.normalized();
    // Negative sizes become 0, which roundRectContains treats as square corners.
    r.m_cornerWidth = std::max(0, cornerWidth);
    r.m_cornerHeight = std::max(0, cornerHeight);
    return r;
}

// The box spans the extreme points with right and bottom inclusive; bounds adds the missing 1.
// With no points the default box stays.
ShapeRegion ShapeRegion::polygon(std::vector<Point> points, bool winding) {
    ShapeRegion r;
    r.m_kind = Kind::Polygon;
    r.m_winding = winding;
    if (!points.empty()) {
        int l = INT_MAX, t = INT_MAX, rr = INT_MIN, b = INT_MIN;
        for (const Point& p : points) {
            l = std::min(l, p.x);
            t = std::min(t, p.y);
            rr = std::max(rr, p.x);
            b = std::max(b, p.y);
        }
        r.m_box = {l, t, rr, b};
    }
    r.m_points = std::move(points);
    return r;
}

// Successive clips narrow to their overlap, which may leave an empty rectangle.
ShapeRegion& ShapeRegion::intersect(const Rect& clip) {
    Rect c = clip.normalized();
    if (m_clip) {
        Rect i{std::max(m_clip->left, c.left), std::max(m_clip->top, c.top), std::min(m_clip->right, c.right),
               std::min(m_clip->bottom, c.bottom)};
        m_clip = i;
    } else {
        m_clip = c;
    }
    return *this;
}

// The chained region is shared and const. A second intersect copies the chain, intersects the copy
// and swaps the pointer, so copies made earlier keep the old chain.
ShapeRegion& ShapeRegion::intersect(const ShapeRegion& other) {
    if (m_and) {
        ShapeRegion both = *m_and;
        both.intersect(other);
        m_and = std::make_shared<const ShapeRegion>(std::move(both));
    } else {
        m_and = std::make_shared<const ShapeRegion>(other);
    }
    return *this;
}

bool ShapeRegion::shapeContains(int x, int y) const {
    switch (m_kind) {
    case Kind::Rectangle: return m_box.contains(x, y);
    case Kind::Ellipse: return ellipseContains(m_box, x, y);
    case Kind::RoundRect: return roundRectContains(m_box, m_cornerWidth, m_cornerHeight, x, y);
    case Kind::Polygon: {
        if (m_points.size() < 3) return false;
        // Crossings of a ray from the pixel centre towards +x, in doubled coordinates.
        const int64_t px = 2 * int64_t(x) + 1, py = 2 * int64_t(y) + 1;
        int wind = 0, crossings = 0;
        const size_t n = m_points.size();
        for (size_t i = 0; i < n; ++i) {
            const Point& a = m_points[i];
            const Point& b = m_points[(i + 1) % n];
            const int64_t ay = 2 * int64_t(a.y), by = 2 * int64_t(b.y);
            const int64_t ax = 2 * int64_t(a.x), bx = 2 * int64_t(b.x);
            // Vertices are even in doubled units and py is odd, so no centre lies level with a
            // vertex. The half-open test counts a vertex shared by two edges once.
            bool upward = ay <= py && by > py;
            bool downward = by <= py && ay > py;
            if (!upward && !downward) continue;
            // Which side of the edge the centre lies on.
            const int64_t cross = (bx - ax) * (py - ay) - (px - ax) * (by - ay);
            if (upward && cross > 0) {
                ++wind;
                ++crossings;
            } else if (downward && cross < 0) {
                --wind;
                ++crossings;
            }
        }
        // Nonzero winding counts signed crossings; the alternate rule needs an odd number.
        return m_winding ? wind != 0 : (crossings & 1) != 0;
    }
    }
    return false;
}

bool ShapeRegion::contains(int x, int y) const {
    if (m_clip && !m_clip->contains(x, y)) return false;
    if (m_and && !m_and->contains(x, y)) return false;
    return shapeContains(x, y);
}

Rect ShapeRegion::bounds() const {
    Rect b = m_box;
    // Polygon boxes hold the maximum points inclusively, so 1 is added to make right and bottom
    // exclusive like the other shapes.
    if (m_kind == Kind::Polygon) b = {m_box.left, m_box.top, m_box.right + 1, m_box.bottom + 1};
    if (m_clip) b = b.intersected(*m_clip);
    if (m_and) b = b.intersected(m_and->bounds());
    // An empty result comes back as a default rectangle.
    if (b.isEmpty()) return {};
    return b;
}

}  // namespace gs
