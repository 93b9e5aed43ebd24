#pragma once
// Gradient fills into 24- and 32-bit bitmaps: the rectangle and triangle forms with 16-bit
// colour channels (8-bit value × 256), and the linear and radial gradients built on them.
// Rectangles leave their right column and bottom row unfilled; triangles fill the pixels whose
// centres lie inside. A clip region, when given, limits every write. On a 32-bit bitmap the
// alpha channel is interpolated like the colours.
#include <cstdint>

#include "base/color.h"
#include "effects/shape_region.h"
#include "gdi/bitmap.h"

namespace gs {

struct TriVertex {
    int x = 0;
    int y = 0;
    uint16_t red = 0;
    uint16_t green = 0;
    uint16_t blue = 0;
    uint16_t alpha = 0;
};

TriVertex makeVertex(int x, int y, ColorRef colour, uint8_t alpha);

enum class GradientMode { RectH, RectV };

// Rectangle from a (top left) to b (bottom right); the colour runs from a to b.
bool GradientFillRect(Bitmap& target, const TriVertex& a, const TriVertex& b, GradientMode mode,
                      const ShapeRegion* clip = nullptr);
bool GradientFillTriangle(Bitmap& target, const TriVertex& v0, const TriVertex& v1, const TriVertex& v2,
                          const ShapeRegion* clip = nullptr);

// 0: colour1 at the left edge to colour2 at the right; 90: top to bottom; 45: top left to
// bottom right; 135: top right to bottom left. Any other angle (mod 180) fails.
bool FillLinearGradient(Bitmap& target, const ShapeRegion* clip, int left, int top, int right, int bottom,
                        ColorRef colour1, ColorRef colour2, int angle, uint8_t alpha1, uint8_t alpha2);

// A cone of colour from the peak (px, py) in centreColour to the circle of the radius about
// (cx, cy) in edgeColour, as `segments` triangles; alpha 0 everywhere.
bool FillRadialGradient(Bitmap& target, const ShapeRegion* clip, int cx, int cy, int px, int py, int radius,
                        ColorRef centreColour, ColorRef edgeColour, int segments);

}  // namespace gs
