#pragma once
// Pixel-exact rasterisation of the shapes the drawing context and the regions share. Coordinates
// are pixel indices (a point (x, y) names the pixel whose centre it is) unless a function says
// otherwise. Everything writes spans into a RegionBuilder, so overlapping pieces of one shape
// are painted once.
#include <span>
#include <vector>

#include "base/geometry.h"
#include "gdi/region.h"

namespace gs::raster {

// Rows and columns further than this from the origin are never produced, whatever the shape:
// corrupt coordinates cannot turn into unbounded work.
constexpr int kRasterLimit = 1 << 16;

struct PointD {
    double x = 0;
    double y = 0;
};

// The inside of the ellipse inscribed in the box (see Region::ellipse).
void ellipseArea(const Rect& box, RegionBuilder& out);
// The box with corners rounded by quarter ellipses of ew × eh.
void roundRectArea(const Rect& box, int ew, int eh, RegionBuilder& out);
// Pixels (x, y) whose sample point (x + offset, y + offset) lies inside the polygon; edges on the
// left and top are inside, on the right and bottom outside.
void polygonArea(std::span<const PointD> points, FillMode mode, double offset, RegionBuilder& out);

// The pixels of the area that touch its outside through one of their four sides.
Region outline(const Region& area);

// A one-pixel line from a to b, b excluded (a alone when a == b is not drawn either).
void line(Point a, Point b, std::vector<Point>& out);

// Everything within width / 2 of the path: round caps and joins. Odd widths centre the pen on
// the pixel, even widths on its top-left corner, so a width-w stroke is w pixels across.
void stroke(std::span<const PointD> path, bool closed, int width, RegionBuilder& out);

// The ellipse's centre in pixel-index coordinates.
PointD ellipseCentre(const Rect& box);

// Screen angle of (x, y) seen from c, counter-clockwise from the positive x axis, in [0, 2π).
double screenAngle(PointD c, double x, double y);

// Points of a cubic Bézier chain (1 + 3n points; extra points ignored), flattened.
std::vector<PointD> flattenBeziers(std::span<const Point> points);

}  // namespace gs::raster
