#pragma once
// A set of pixels kept as sorted, non-touching horizontal spans per row, so membership is a row
// lookup and a short search. Regions clip drawing and answer the per-pixel "is it inside"
// questions of the effects. Shapes use the same rasterisation as the drawing context, so a filled
// ellipse and the elliptic region of the same box cover the same pixels. Regions hold pixels
// within ±65536 of the origin; shapes reaching further are cut there.
#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "base/geometry.h"

namespace gs {

enum class FillMode { Alternate = 1, Winding = 2 };

struct Span {
    int x0 = 0;  // first pixel
    int x1 = 0;  // one past the last pixel
    friend bool operator==(const Span&, const Span&) = default;
};

class Region {
public:
    Region() = default;

    // The box l..r-1, t..b-1 (normalised first).
    static Region fromRect(const Rect& box);
    // The ellipse inscribed in the box: a pixel is inside when its centre lies inside the ellipse
    // whose semi-axes are 0.2 pixel shorter than half the box's width and height, centred on the
    // box. It touches all four sides: its middle row(s) and column(s) always span the box.
    // Symmetric about both axes of the box; a 1-pixel-wide box gives a full column.
    static Region ellipse(const Rect& box);
    // The box with its corners rounded by quarters of an ew × eh ellipse (clamped to the box).
    static Region roundRect(const Rect& box, int ew, int eh);
    // Pixels whose centres lie inside the polygon with these vertices (pixel-corner coordinates).
    static Region polygon(std::span<const Point> points, FillMode mode);
    // The pixels DrawingContext::polygon fills for these vertices (pixel-centre coordinates).
    static Region pixelPolygon(std::span<const Point> points, FillMode mode);

    bool isEmpty() const { return m_spans.empty(); }
    // Smallest box holding every pixel; empty for an empty region.
    Rect bounds() const;
    // PtInRegion.
    bool contains(int x, int y) const;
    // RectInRegion: whether any pixel of the box lies in the region.
    bool intersects(const Rect& box) const;
    // Number of pixels.
    int64_t area() const;

    void offset(int dx, int dy);
    Region intersected(const Region& other) const;
    Region united(const Region& other) const;
    Region subtracted(const Region& other) const;
    Region intersected(const Rect& box) const { return intersected(fromRect(box)); }

    // Rows top() .. top() + rowCount() - 1; spans of one row (empty outside).
    int top() const { return m_top; }
    int rowCount() const { return int(m_rowStart.empty() ? 0 : m_rowStart.size() - 1); }
    std::span<const Span> row(int y) const;

    template <class F>
    void forEachSpan(F&& f) const {
        for (int r = 0; r < rowCount(); ++r)
            for (uint32_t i = m_rowStart[size_t(r)]; i < m_rowStart[size_t(r) + 1]; ++i)
                f(m_top + r, m_spans[i].x0, m_spans[i].x1);
    }

    friend bool operator==(const Region& a, const Region& b);

private:
    friend class RegionBuilder;
    int m_top = 0;
    std::vector<uint32_t> m_rowStart;  // rowCount + 1 offsets into m_spans
    std::vector<Span> m_spans;
};

// Collects spans row by row in any order, overlapping or not, and makes a region of their union.
class RegionBuilder {
public:
    RegionBuilder() = default;
    // Keeps only what falls inside the rectangle (the spans of a wide pen beyond the picture
    // need not be collected at all).
    explicit RegionBuilder(const Rect& clip) : m_clip(clip), m_clipped(true) {}
    void add(int y, int x0, int x1);
    // Narrows the rows first..last (inclusive) to those the builder keeps, so a shape can skip
    // rows that would be thrown away; false when none is left.
    bool keptRows(int& first, int& last) const {
        if (m_clipped) {
            first = std::max(first, m_clip.top);
            last = std::min(last, m_clip.bottom - 1);
        }
        return first <= last;
    }
    void addRect(const Rect& r);
    Region build();

private:
    std::vector<std::pair<int, Span>> m_items;
    Rect m_clip;
    bool m_clipped = false;
};

}  // namespace gs
