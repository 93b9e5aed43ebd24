#pragma once
#include <cstdint>

#include "base/color.h"

namespace gs {

// Composites a colour reference with coverage alpha (0-255) "over" a 32-bit pixel value
// (blue, green, red, alpha in memory order), in single precision with truncation, so results
// match byte for byte wherever it is used.
uint32_t BlendPixel(uint32_t pixel, ColorRef colour, uint8_t alpha);

// The same compositing over a 24-bit pixel: (source × a + target × (255 − a)) / 255 per channel.
inline uint32_t blendOpaque(uint32_t bgr, ColorRef colour, uint8_t a) {
    uint32_t b = (GetBValue(colour) * a + (bgr & 0xFF) * (255u - a)) / 255u;
    uint32_t g = (GetGValue(colour) * a + ((bgr >> 8) & 0xFF) * (255u - a)) / 255u;
    uint32_t r = (GetRValue(colour) * a + ((bgr >> 16) & 0xFF) * (255u - a)) / 255u;
    return b | (g << 8) | (r << 16);
}

}  // namespace gs
