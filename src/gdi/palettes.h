#pragma once
// The two fixed colour tables of the display system: the default palette (its first 16 entries
// serve 4-bit images) and the 256-entry halftone palette (8-bit images).
#include <array>

#include "base/color.h"

namespace gs {

// The 20 static colours of the default palette, in palette order.
const std::array<RGBQuad, 20>& defaultPalette20();
// Entries 0-15 of the default palette.
std::array<RGBQuad, 16> defaultPalette16();
// The halftone palette of a 256-colour display: 10 static colours, a grey ramp, the 6×6×6 colour
// cube (components 0, 51, 102, 153, 204, 255) and the last 10 static colours.
const std::array<RGBQuad, 256>& halftonePalette256();

}  // namespace gs
