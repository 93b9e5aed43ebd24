#pragma once
// Colour reduction for GIF output: a true-colour picture becomes palette indices.
#include <cstdint>
#include <span>
#include <vector>

#include "base/color.h"

namespace gs {

// The pixels are 0xRRGGBB values; `use` marks the pixels that take part (others get index 0).
// Returns at most `maxColours` entries and one index per pixel. Pictures with few enough colours
// keep them exactly; others get a median-cut palette and the nearest entry for each pixel.
std::vector<RGBQuad> quantizeColours(std::span<const uint32_t> pixels, std::span<const uint8_t> use,
                                     int maxColours, std::vector<uint8_t>& indices);

}  // namespace gs
