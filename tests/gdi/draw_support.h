#pragma once
// Canvases and pictures for the drawing tests: a white bitmap of any depth with the table the
// editor gives that depth, and its pixels as text through a legend of colours.
#include <string>
#include <utility>
#include <vector>

#include "gdi/bitmap.h"
#include "gdi/color_mapper.h"
#include "gdi/dc.h"
#include "gdi/palettes.h"
#include "support/test_support.h"

namespace gs::test {

inline BitmapPtr whiteCanvas(int w, int h, int bits) {
    auto b = Bitmap::create(w, h, bits);
    if (bits == 1) b->colorTable() = {RGBQuad{0, 0, 0, 0}, RGBQuad{255, 255, 255, 0}};
    if (bits == 4) {
        auto t = defaultPalette16();
        b->colorTable().assign(t.begin(), t.end());
    }
    if (bits == 8) {
        const auto& t = halftonePalette256();
        b->colorTable().assign(t.begin(), t.end());
    }
    DrawingContext dc(b.get());
    dc.fillSolidRect({0, 0, w, h}, 0xFFFFFF);
    return b;
}

// The raw value a colour takes in this bitmap (alpha 0 on 32 bits).
inline uint32_t rawOf(const Bitmap& b, ColorRef c) {
    if (b.bitCount() <= 8) {
        ColourMapper m(b.colorTable());
        return uint32_t(m.nearest(GetRValue(c), GetGValue(c), GetBValue(c)));
    }
    return uint32_t(GetBValue(c)) | (uint32_t(GetGValue(c)) << 8) | (uint32_t(GetRValue(c)) << 16);
}

// '.' white, '#' black, 'o' red, 'b' blue.
inline std::string picture(const Bitmap& b) {
    return textFromBitmap(b, {{'.', rawOf(b, 0xFFFFFF)},
                              {'#', rawOf(b, 0)},
                              {'o', rawOf(b, RGB(255, 0, 0))},
                              {'b', rawOf(b, RGB(0, 0, 255))}});
}

}  // namespace gs::test
