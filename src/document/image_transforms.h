#pragma once
// Whole-image transformations on raw pixel values, so they work at every depth (masks included).
// Source and target have the same size and depth; coordinates are rows in memory (bottom first).
#include "gdi/bitmap.h"

namespace gs {

// (x, y) → (width − 1 − x, y).
void mirrorPixels(const Bitmap& source, Bitmap& target);
// (x, y) → (x, height − 1 − y).
void flipPixels(const Bitmap& source, Bitmap& target);
// Turns the source by `angle` degrees (positive = counter-clockwise as seen) about its centre into
// the target, which keeps its size: pixels that receive nothing keep the target's value (clear it
// first), and corners turned out of the image are cut off. Sines and cosines are kept in single
// precision, so results match pixel for pixel what the program always produced.
void rotatePixels(const Bitmap& source, Bitmap& target, double angle);

// A quarter turn into a new bitmap of the swapped size (same depth and colour table):
// counterClockwise as seen, or clockwise. None when the bitmap cannot be made.
BitmapPtr RotateQuarterPixels(const Bitmap& source, bool counterClockwise);

// Accepted by the rotate dialog.
inline bool acceptRotateAngle(double angle) { return angle >= -360.0 && angle <= 360.0; }
// Angles that leave the image alone.
inline bool rotationDoesNothing(double angle) { return angle == 0.0 || angle >= 360.0; }

}  // namespace gs
