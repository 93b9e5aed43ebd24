#pragma once
// Gradient fills into 24- and 32-bit bitmaps: rectangles (horizontal or vertical) and triangles
// with 16-bit colour channels (8-bit value × 256), and the linear and radial gradients built on
// them. Rectangles leave their right column and bottom row unfilled; triangles fill the pixels
// whose centres lie inside. A clip region, when given, limits every write. On a 32-bit bitmap
// the alpha channel is interpolated like the colours.
//
// These walk each triangle row by row and touch only the pixels they fill, which keeps the
// 256-triangle cones of the crystal effect cheap however far their rim reaches past the image.
#include <cstdint>

#include "base/color.h"
#include "gdi/bitmap.h"
#include "gdi/dc.h"
#include "gdi/region.h"

namespace gs {

TriVertex makeVertex(int x, int y, ColorRef colour, uint8_t alpha);

enum class GradientMode { RectH, RectV };

// Rectangle from a to b; the colour runs from a to b.
bool GradientFillRect(Bitmap& target, const TriVertex& a, const TriVertex& b, GradientMode mode,
                      const Region* clip = nullptr);
bool GradientFillTriangle(Bitmap& target, const TriVertex& v0, const TriVertex& v1, const TriVertex& v2,
                          const Region* clip = nullptr);

// 0: colour1 at the left edge to colour2 at the right; 90: top to bottom; 45: top left to
// bottom right; 135: top right to bottom left. Any other angle (the remainder of angle / 180,
// with the sign of the angle) fails.
bool FillLinearGradient(Bitmap& target, const Region* clip, int left, int top, int right, int bottom,
                        ColorRef colour1, ColorRef colour2, int angle, uint8_t alpha1, uint8_t alpha2);

// A cone of colour from the peak (px, py) in centreColour to the circle of the radius about
// (cx, cy) in edgeColour, as `segments` triangles; alpha 0 everywhere.
bool FillRadialGradient(Bitmap& target, const Region* clip, int cx, int cy, int px, int py, int radius,
                        ColorRef centreColour, ColorRef edgeColour, int segments);

}  // namespace gs
