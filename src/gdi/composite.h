#pragma once
// Laying a 32-bit picture with alpha over a 24- or 32-bit one. Rows count from the top.
#include "gdi/bitmap.h"
#include "gdi/region.h"

namespace gs {

// Composites the w × h block of the 32-bit source at (sx, sy) over the target with its top-left
// pixel at (tx, ty); pixels outside either bitmap are skipped. A 32-bit target pixel gets
// BlendPixel(target, source colour, source alpha), a 24-bit one (s × a + t × (255 − a)) / 255 per
// channel. 1 on success; 0 when the source is not 32-bit or the target neither 24 nor 32.
int CompositeBitmapAt(const Bitmap& source, int sx, int sy, int w, int h, Bitmap& target, int tx, int ty);

// The same over the common width and height of the two bitmaps, for the pixels in the region
// (every pixel without one).
int CompositeBitmapInRegion(const Bitmap& source, Bitmap& target, const Region* region);

}  // namespace gs
