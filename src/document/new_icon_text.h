#pragma once
// The three lines a new icon file shows until the user makes a real icon: `Click`, `"Make!"` and
// `Button`, centred from the top of the 48 × 48 image in blue (colour reference 0xC80A0A) on a
// transparent ground. The mask receives the same text in black, so the text is opaque.
#include "base/color.h"
#include "base/user_text.h"
#include "gdi/bitmap.h"

namespace gs {

inline constexpr ColorRef kNewIconTextColour = 0xC80A0A;
inline constexpr const char* kNewIconText = GS_TEXT("gs", "Click\n\"Make!\"\nButton");

// False when no font engine is available (the icon then stays blank).
bool drawNewIconText(Bitmap& colour, Bitmap& mask);

}  // namespace gs
