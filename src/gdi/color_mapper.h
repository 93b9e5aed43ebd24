#pragma once
// Nearest-colour mapping into a colour table: least squared RGB distance, lowest index on ties,
// cached per colour.
#include <cstdint>
#include <span>
#include <vector>

#include "base/color.h"

namespace gs {

class ColourMapper {
public:
    explicit ColourMapper(std::span<const RGBQuad> table);
    // Index of the entry nearest to (r, g, b).
    int nearest(uint8_t r, uint8_t g, uint8_t b);
    int nearestBGR(uint32_t bgr) { return nearest(uint8_t(bgr >> 16), uint8_t(bgr >> 8), uint8_t(bgr)); }

private:
    std::vector<RGBQuad> m_table;
    // Direct-mapped cache: key (24-bit colour + 1, 0 = empty) and answer.
    std::vector<uint32_t> m_keys;
    std::vector<uint16_t> m_values;
};

}  // namespace gs
