#pragma once
// Turning icon images into editable pairs (colour bitmap at the image's depth plus a 1-bit mask,
// set bit = transparent) and back, and converting a pair to any other size and depth with octree
// colour reduction and alpha flattening.
#include <cstdint>
#include <span>
#include <vector>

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

// The most colours the octree gives an 8-bit and a 4-bit table. The 8-bit table leaves its last
// 20 entries unused (they are written as black, and no pixel refers to them).
constexpr int kOctreeColours8 = 236;
constexpr int kOctreeColours4 = 16;

// A 32-bit pixel value (blue, green, red, alpha) flattened to a 24-bit pixel value over the
// background colour: alpha 0 gives black, otherwise each channel is
// (source × alpha + background × (255 − alpha)) / 255. With kNoBackground the pixel's lightness
// L becomes 2L − L × min(alpha + 127, 255) / 255 instead, so opaque pixels keep their colour.
uint32_t flattenPixel(uint32_t pixel, ColorRef background);

// Converts a pair into an existing target pair of any size and depth: octree tables for 8 and
// 4 bits from 24 and 32 bits (and between 4 and 8), flattening from 32 to 24 bits, a plain copy
// at the same depth, nearest colours of the default table otherwise; a 32-bit source gives the
// mask where alpha is 0, a 32-bit target from any other depth gets alpha from the mask. When the
// sizes differ, stretch scales colour on colour; without it the source is centred when smaller
// and cut at the right and bottom when larger, and the rest of the target mask is transparent.
// False when a mask is not 1-bit or the target mask's size differs from the target's.
bool CopyImageWithMask(const Bitmap& sourceColour, const Bitmap& sourceMask, Bitmap& targetColour,
                       Bitmap& targetMask, bool stretch, ColorRef background);

// Octree tables already worked out, so that converting one source into several formats of the
// same depth quantizes it once. An entry is valid only while its source bitmap is unchanged.
struct OctreeTableCache {
    struct Entry {
        const Bitmap* source;
        int bits;
        ColorRef background;
        std::vector<RGBQuad> table;
        int colours;  // how many leading entries are the octree's
    };
    std::vector<Entry> entries;
};
bool CopyImageWithMask(const Bitmap& sourceColour, const Bitmap& sourceMask, Bitmap& targetColour,
                       Bitmap& targetMask, bool stretch, ColorRef background, OctreeTableCache* cache);

// The saving pipeline for one image: its colour bitmap at the image's depth and its mask at 1 bit
// through dibtoiconimage with stretch.
bool assembleIconImage(IconImage& image, const Bitmap& colour, const Bitmap& mask);

}  // namespace gs
