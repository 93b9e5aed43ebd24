#include "gdi/color_mapper.h"

namespace gs {

namespace {
constexpr size_t kCacheSize = 4096;
}

ColourMapper::ColourMapper(std::span<const RGBQuad> table)
    : m_table(table.begin(), table.end()), m_keys(kCacheSize, 0), m_values(kCacheSize, 0) {}

int ColourMapper::nearest(uint8_t r, uint8_t g, uint8_t b) {
    if (m_table.empty()) return 0;
    uint32_t colour = (uint32_t(r) << 16) | (uint32_t(g) << 8) | b;
    size_t slot = ((colour * 2654435761u) >> 20) & (kCacheSize - 1);
    if (m_keys[slot] == colour + 1) return m_values[slot];
    int best = 0;
    int bestDistance = 1 << 30;
    for (size_t i = 0; i < m_table.size(); ++i) {
        int dr = int(m_table[i].red) - r, dg = int(m_table[i].green) - g, db = int(m_table[i].blue) - b;
        int d = dr * dr + dg * dg + db * db;
        if (d < bestDistance) {
            bestDistance = d;
            best = int(i);
            if (d == 0) break;
        }
    }
    m_keys[slot] = colour + 1;
    m_values[slot] = uint16_t(best);
    return best;
}

}  // namespace gs
