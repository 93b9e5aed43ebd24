#pragma once
// Pixel membership of the shapes the effects restrict themselves to: rectangles, ellipses,
// rounded rectangles and polygons, optionally cut by a rectangle. A pixel belongs to a shape when
// its centre lies inside; boxes run from (left, top) to (right, bottom) with right and bottom
// exclusive, so an ellipse or rounded rectangle never reaches past its box.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "base/geometry.h"

namespace gs {

class ShapeRegion {
public:
    enum class Kind { Rectangle, Ellipse, RoundRect, Polygon };

    static ShapeRegion rectangle(const Rect& box);
    static ShapeRegion ellipse(const Rect& box);
    // Corner ellipses of cornerWidth × cornerHeight, as a rounded rectangle is drawn.
    static ShapeRegion roundRect(const Rect& box, int cornerWidth, int cornerHeight);
    // winding: nonzero winding rule; otherwise alternate (even-odd).
    static ShapeRegion polygon(std::vector<Point> points, bool winding);

    // Keeps only the pixels that also lie in the rectangle, or in the other region.
    ShapeRegion& intersect(const Rect& clip);
    ShapeRegion& intersect(const ShapeRegion& other);

    Kind kind() const { return m_kind; }
    const Rect& box() const { return m_box; }
    bool contains(int x, int y) const;
    // A box holding every member pixel (possibly larger than the shape, never smaller).
    Rect bounds() const;
    bool isEmpty() const { return bounds().isEmpty(); }

private:
    bool shapeContains(int x, int y) const;
    Kind m_kind = Kind::Rectangle;
    Rect m_box;
    int m_cornerWidth = 0;
    int m_cornerHeight = 0;
    std::vector<Point> m_points;
    bool m_winding = true;
    std::optional<Rect> m_clip;
    std::shared_ptr<const ShapeRegion> m_and;
};

// The same tests on plain numbers, for code that walks many boxes (the supersampled edges).
bool ellipseContains(const Rect& box, int64_t x, int64_t y);
bool roundRectContains(const Rect& box, int cornerWidth, int cornerHeight, int64_t x, int64_t y);

}  // namespace gs
