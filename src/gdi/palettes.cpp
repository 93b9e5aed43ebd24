/*
 * Builds the fixed colour tables once each, as function-local statics, from a single 20-entry
 * list; the 16-entry table is returned by value as a copy of that list's first 16 entries.
 */
#include "gdi/palettes.h"

namespace gs {

namespace {
// Takes red, green, blue in reading order but stores them blue first, as RGBQuad lays them out,
// with the reserved byte zero.
constexpr RGBQuad q(int r, int g, int b) { return RGBQuad{uint8_t(b), uint8_t(g), uint8_t(r), 0}; }
}  // namespace

const std::array<RGBQuad, 20>& defaultPalette20() {
    static const std::array<RGBQuad, 20> table = {
        q(0, 0, 0),       q(128, 0, 0),     q(0, 128, 0),     q(128, 128, 0),   q(0, 0, 128),
        q(128, 0, 128),   q(0, 128, 128),   q(192, 192, 192), q(192, 220, 192), q(166, 202, 240),
        q(255, 251, 240), q(160, 160, 164), q(128, 128, 128), q(255, 0, 0),     q(0, 255, 0),
        q(255, 255, 0),   q(0, 0, 255),     q(255, 0, 255),   q(0, 255, 255),   q(255, 255, 255),
    };
    return table;
}

std::array<RGBQuad, 16> defaultPalette16() {
    std::array<RGBQuad, 16> t{};
    for (int i = 0; i < 16; ++i) t[i] = defaultPalette20()[i];
    return t;
}

const std::array<RGBQuad, 256>& halftonePalette256() {
    static const std::array<RGBQuad, 256> table = [] {
        std::array<RGBQuad, 256> t{};
        const auto& sys = defaultPalette20();
        for (int i = 0; i < 10; ++i) t[i] = sys[i];
        for (int i = 0; i < 10; ++i) t[246 + i] = sys[10 + i];
        // Twenty greys that the cube lacks, between black and white.
        static const int greys[20] = {4,  8,  12, 17, 22, 28, 34, 41, 47, 57,
                                      66, 77, 85, 95, 108, 119, 134, 150, 166, 186};
        for (int i = 0; i < 20; ++i) t[10 + i] = q(greys[i], greys[i], greys[i]);
        // Greys fill 10-29, so the cube starts at 30; 30 + 6×6×6 = 246 ends exactly where the last
        // ten static colours begin.
        int n = 30;
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 6; ++g)
                for (int b = 0; b < 6; ++b) t[n++] = q(r * 51, g * 51, b * 51);
        return t;
    }();
    return table;
}

}  // namespace gs
