#pragma once
// Block transfers between bitmaps of any depth. Coordinates count rows from the top.
// Colours are converted to the target's format on the way: indices through the source's colour
// table, and to the nearest entry of the target's table for targets of 8 bits or less.
// On a 32-bit target the raster operations other than SRCCOPY leave the alpha byte alone;
// SRCCOPY from a 32-bit source copies alpha and from any other source writes alpha 0.
#include <cstdint>
#include <span>

#include "gdi/bitmap.h"

namespace gs {

enum class Rop : uint32_t {
    SrcCopy = 0x00CC0020,
    SrcAnd = 0x008800C6,
    SrcInvert = 0x00660046,
    SrcPaint = 0x00EE0086,
};

enum class StretchMode {
    ColorOnColor = 3,  // rows and columns dropped or repeated, no averaging
    Halftone = 4,      // each target pixel averages its source area (alpha-weighted when shrinking)
};

bool BitBlt(Bitmap& dst, int x, int y, int w, int h, const Bitmap& src, int sx, int sy, Rop rop = Rop::SrcCopy);

bool StretchBlt(Bitmap& dst, int x, int y, int w, int h, const Bitmap& src, int sx, int sy, int sw, int sh,
                Rop rop = Rop::SrcCopy, StretchMode mode = StretchMode::ColorOnColor);

// The Halftone stretch of the whole source into each whole target: every target gets what one
// StretchBlt(target, 0, 0, its width, its height, src, 0, 0, src width, src height, SrcCopy,
// Halftone) gives it, but the source's rows are read and weighted once for all of them.
bool halftoneStretchMany(std::span<Bitmap* const> targets, const Bitmap& src);

// Straight-alpha "over" of a 32-bit source onto a 24- or 32-bit target, stretched colour on
// colour, each source pixel's alpha scaled by constantAlpha / 255.
bool AlphaBlend(Bitmap& dst, int x, int y, int w, int h, const Bitmap& src, int sx, int sy, int sw, int sh,
                uint8_t constantAlpha = 255);

}  // namespace gs
