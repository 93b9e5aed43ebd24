#pragma once
// Entity coordinates: two doubles, x the pixel column and y counted upwards from the bottom row.
#include <cmath>

#include "base/bytes.h"
#include "base/geometry.h"

namespace gs {

struct Point2D {
    double x = 0;
    double y = 0;

    Point2D() = default;
    Point2D(double px, double py) : x(px), y(py) {}

    Point2D operator+(const Point2D& o) const { return {x + o.x, y + o.y}; }
    Point2D operator-(const Point2D& o) const { return {x - o.x, y - o.y}; }
    Point2D& operator+=(const Point2D& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    friend bool operator==(const Point2D&, const Point2D&) = default;

    // Rotation about a centre by an angle in radians (counter-clockwise with y upwards).
    Point2D Rotate(const Point2D& centre, double angle) const;
    // Reflection about the line through a and b (the point itself when a == b).
    Point2D Mirror(const Point2D& a, const Point2D& b) const;

    // Two little-endian IEEE doubles, x first.
    void Serialize(ByteWriter& out) const;
    bool Serialize(ByteReader& in);
};

double Distance(const Point2D& a, const Point2D& b);

// (min x, min y, max x, max y) in entity coordinates.
struct RectD {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    friend bool operator==(const RectD&, const RectD&) = default;
};

// Entity point → pixel (row counted from the top) of an image `height` rows high, truncating
// towards zero: (trunc(x), trunc(height - 1 - y)). Values beyond ±2^24 (or not numbers) are
// held at the limit so that a corrupt point cannot overflow later arithmetic.
Point EntityToPixel(const Point2D& p, int height);
// Pixel → entity point: (px, height - py - 1).
Point2D PixelToEntity(const Point& p, int height);
// Entity coordinates taken as device pixels: truncated, not flipped.
Point entityToDevice(const Point2D& p);

}  // namespace gs
