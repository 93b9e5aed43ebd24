/*
 * Encodes archive counts and point arrays. Counts below 0xFFFF take two bytes. Larger counts, and
 * 0xFFFF itself, write the escape 0xFFFF and then 32 bits. For example, 70000 is stored as 0xFFFF
 * followed by 70000, and 0xFFFF as 0xFFFF followed by 0x0000FFFF.
 */
#include "entities/entity_archive.h"

namespace gs {

void writeArchiveCount(ByteWriter& out, uint32_t count) {
    if (count < 0xFFFF) {
        out.u16(uint16_t(count));
        return;
    }
    out.u16(0xFFFF);
    out.u32(count);
}

bool readArchiveCount(ByteReader& in, uint32_t& count) {
    uint16_t small = 0;
    if (!in.u16(small)) return false;
    if (small != 0xFFFF) {
        count = small;
        return true;
    }
    return in.u32(count);
}

void CPoint2DArray::Serialize(ByteWriter& out) const {
    writeArchiveCount(out, uint32_t(m_points.size()));
    for (const Point2D& p : m_points) p.Serialize(out);
}

bool CPoint2DArray::Serialize(ByteReader& in) {
    uint32_t n = 0;
    if (!readArchiveCount(in, n)) return false;
    // Each point takes 16 bytes, so an oversized count is refused before anything is allocated.
    if (uint64_t(n) * 16 > in.remaining()) return false;
    std::vector<Point2D> pts(n);
    for (Point2D& p : pts)
        if (!p.Serialize(in)) return false;
    m_points = std::move(pts);
    return true;
}

}  // namespace gs
