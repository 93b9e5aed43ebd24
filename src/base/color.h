#pragma once
// Colour references (0x00BBGGRR) and pixel values (bytes in memory order: blue, green, red, alpha).
#include <cstdint>

namespace gs {

using ColorRef = uint32_t;

// The drawing colour that means "transparent", and the background colour that means "none".
constexpr ColorRef kTransparentColor = 0xFFFFFFFFu;

constexpr ColorRef RGB(int r, int g, int b) {
    return ColorRef(uint8_t(r)) | (ColorRef(uint8_t(g)) << 8) | (ColorRef(uint8_t(b)) << 16);
}
constexpr uint8_t GetRValue(ColorRef c) { return uint8_t(c); }
constexpr uint8_t GetGValue(ColorRef c) { return uint8_t(c >> 8); }
constexpr uint8_t GetBValue(ColorRef c) { return uint8_t(c >> 16); }

struct RGBQuad {
    uint8_t blue = 0;
    uint8_t green = 0;
    uint8_t red = 0;
    uint8_t reserved = 0;
    friend bool operator==(const RGBQuad&, const RGBQuad&) = default;
};

constexpr RGBQuad quadFromColorRef(ColorRef c) { return {GetBValue(c), GetGValue(c), GetRValue(c), 0}; }
constexpr ColorRef colorRefFromQuad(const RGBQuad& q) { return RGB(q.red, q.green, q.blue); }

// A display palette entry (red, green, blue, flags), as a logical palette holds it.
struct PaletteEntry {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    uint8_t flags = 0;
    friend bool operator==(const PaletteEntry&, const PaletteEntry&) = default;
};

}  // namespace gs
