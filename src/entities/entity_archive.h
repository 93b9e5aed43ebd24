#pragma once
// The archive encodings entities share: element counts (a 16-bit count, or 0xFFFF followed by
// a 32-bit count) and a growable array of points stored as raw 16-byte records.
#include <cstdint>
#include <vector>

#include "base/bytes.h"
#include "entities/point2d.h"

namespace gs {

void writeArchiveCount(ByteWriter& out, uint32_t count);
bool readArchiveCount(ByteReader& in, uint32_t& count);

class CPoint2DArray {
public:
    std::vector<Point2D> m_points;

    // Count, then x and y of every point as little-endian doubles.
    void Serialize(ByteWriter& out) const;
    // Fails, leaving the array as it was, when the count asks for more points than remain.
    bool Serialize(ByteReader& in);
};

}  // namespace gs
