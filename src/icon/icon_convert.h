#pragma once
// Turning icon images into editable pairs (colour bitmap at the image's depth plus a 1-bit mask,
// set bit = transparent) and back, and converting a pair to any other size and depth with octree
// colour reduction and alpha flattening.
#include <cstdint>
#include <span>

#include "base/color.h"
#include "gdi/bitmap.h"
#include "icon/icon_resource.h"

namespace gs {

// The background colour over which translucent pixels are flattened; 0xFFFFFFFF means none
// (flattening then darkens by lightness instead).
constexpr ColorRef kDefaultBackground = 0xFFFFFF;
constexpr ColorRef kNoBackground = 0xFFFFFFFF;

// Replaces the image's data block from packed DIBs; the image keeps its width, height and depth.
// Without a mask DIB the image's present mask rows are kept.
bool dibtoiconimage(IconImage& image, std::span<const uint8_t> colourDib, std::span<const uint8_t> maskDib,
                    bool stretch);
// Replaces the image from a pair of bitmaps of equal size without conversion.
bool IconImageFromBitmaps(IconImage& image, const Bitmap& colour, const Bitmap& mask);
BitmapPtr IconImageToColourBitmap(const IconImage& image);
BitmapPtr IconImageToMaskBitmap(const IconImage& image);

// Converts a pair into an existing target pair of any size and depth.
bool CopyImageWithMask(const Bitmap& sourceColour, const Bitmap& sourceMask, Bitmap& targetColour,
                       Bitmap& targetMask, bool stretch, ColorRef background);

// The saving pipeline for one image: its colour bitmap at the image's depth and its mask at 1 bit
// through dibtoiconimage with stretch.
bool AssembleIconImage(IconImage& image, const Bitmap& colour, const Bitmap& mask);

}  // namespace gs
