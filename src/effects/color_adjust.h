#pragma once
// Per-pixel colour changes: colour shift, brightness and contrast, random noise. Each works on
// the pixels of a 24- or 32-bit bitmap (alpha untouched) or, for a palette image, on its colour
// table entries, and may be limited to a rectangle.
#include <optional>

#include "base/geometry.h"
#include "gdi/bitmap.h"

namespace gs {

// Adds the deltas to red, green and blue, each limited to 0..255. 0 without a bitmap, for a
// bitmap with a colour table, or for one that is neither 24- nor 32-bit.
int ColorizeBitmap(Bitmap* bitmap, int dRed, int dGreen, int dBlue);
// c = trunc((c − 128) × f + brightness + 128) with f = (contrast + 100) / 100 in single
// precision, limited to 0..255. Returns as ColorizeBitmap.
int BrightnessContrastBitmap(Bitmap* bitmap, int brightness, int contrast);

// The same operations on any image: through the colour table when it has one, else on the
// pixels inside the rectangle (the whole image without one). False for an image they cannot
// change (16-bit).
bool colorizeImage(Bitmap& image, const std::optional<Rect>& selection, int dRed, int dGreen, int dBlue);
bool brightnessContrastImage(Bitmap& image, const std::optional<Rect>& selection, int brightness, int contrast);
// One std::rand() per channel, red, green, blue in that order, for each pixel (or table entry):
// c += trunc((v / 32767 − 0.5) × amount), limited to 0..255.
bool noiseImage(Bitmap& image, const std::optional<Rect>& selection, int amount);

}  // namespace gs
