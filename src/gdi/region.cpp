/*
 * Builds and queries pixel regions stored as one sorted span list plus per-row offsets into it.
 * Every shape constructor and set operation feeds spans into a RegionBuilder, and its build()
 * sorts them, merges overlapping or touching spans and lays out the offsets. Queries then read one
 * row's slice through row(). Set operations produce their result row by row and leave all merging
 * to build().
 */
#include "gdi/region.h"

#include <algorithm>
#include <climits>

#include "gdi/raster.h"

namespace gs {

// Rows outside the clip are dropped and the span is trimmed to its columns; a span left empty or
// reversed, by clipping or by its input, is discarded, so stored items always have x1 > x0.
void RegionBuilder::add(int y, int x0, int x1) {
    if (m_clipped) {
        if (y < m_clip.top || y >= m_clip.bottom) return;
        x0 = std::max(x0, m_clip.left);
        x1 = std::min(x1, m_clip.right);
    }
    if (x1 > x0) m_items.push_back({y, Span{x0, x1}});
}

// Cutting to ±kRasterLimit keeps a corrupt rectangle from looping over billions of rows, and
// keptRows skips rows the clip would discard anyway; an empty or fully clipped box adds nothing.
void RegionBuilder::addRect(const Rect& r0) {
    Rect r = r0.normalized().intersected({-raster::kRasterLimit, -raster::kRasterLimit, raster::kRasterLimit,
                                          raster::kRasterLimit});
    int first = r.top, last = r.bottom - 1;
    if (!keptRows(first, last)) return;
    for (int y = first; y <= last; ++y) add(y, r.left, r.right);
}

// Items end up ordered by row and then by left edge, so only the last stored span of a row can
// meet the next one. m_rowStart gets one entry per row from the first to the last used row, plus a
// closing entry; rows with no items get equal offsets, an empty slice. The builder is emptied for
// reuse.
Region RegionBuilder::build() {
    Region out;
    if (m_items.empty()) return out;
    const auto rowThenLeft = [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : a.second.x0 < b.second.x0;
    };
    // Most shapes add their rows in order: a rectangle of a million rows then costs one pass.
    if (!std::is_sorted(m_items.begin(), m_items.end(), rowThenLeft))
        std::sort(m_items.begin(), m_items.end(), rowThenLeft);
    const int top = m_items.front().first;
    const int bottom = m_items.back().first + 1;
    out.m_top = top;
    out.m_rowStart.assign(size_t(bottom - top) + 1, 0);
    size_t i = 0;
    for (int y = top; y < bottom; ++y) {
        out.m_rowStart[size_t(y - top)] = uint32_t(out.m_spans.size());
        while (i < m_items.size() && m_items[i].first == y) {
            // Example: [2,5) then [5,8) in one row become [2,8). The size check stops a span of
            // the previous row from being extended.
            Span s = m_items[i].second;
            // Merge overlapping and touching spans.
            if (!out.m_spans.empty() && out.m_spans.size() > out.m_rowStart[size_t(y - top)] &&
                s.x0 <= out.m_spans.back().x1)
                out.m_spans.back().x1 = std::max(out.m_spans.back().x1, s.x1);
            else
                out.m_spans.push_back(s);
            ++i;
        }
    }
    out.m_rowStart[size_t(bottom - top)] = uint32_t(out.m_spans.size());
    m_items.clear();
    return out;
}

Region Region::fromRect(const Rect& box) {
    RegionBuilder b;
    b.addRect(box);
    return b.build();
}

Region Region::ellipse(const Rect& box) {
    RegionBuilder b;
    raster::ellipseArea(box, b);
    return b.build();
}

Region Region::roundRect(const Rect& box, int ew, int eh) {
    RegionBuilder b;
    raster::roundRectArea(box, ew, eh, b);
    return b.build();
}

Region Region::polygon(std::span<const Point> points, FillMode mode) {
    std::vector<raster::PointD> p;
    p.reserve(points.size());
    for (const Point& q : points) p.push_back({double(q.x), double(q.y)});
    RegionBuilder b;
    // An offset of 0.5 samples each pixel at its centre when vertices lie on pixel corners;
    // pixelPolygon passes 0 because its vertices already lie on pixel centres.
    raster::polygonArea(p, mode, 0.5, b);
    return b.build();
}

Region Region::pixelPolygon(std::span<const Point> points, FillMode mode) {
    std::vector<raster::PointD> p;
    p.reserve(points.size());
    for (const Point& q : points) p.push_back({double(q.x), double(q.y)});
    RegionBuilder b;
    raster::polygonArea(p, mode, 0.0, b);
    return b.build();
}

std::span<const Span> Region::row(int y) const {
    int r = y - m_top;
    if (r < 0 || r >= rowCount()) return {};
    return {m_spans.data() + m_rowStart[size_t(r)], m_rowStart[size_t(r) + 1] - m_rowStart[size_t(r)]};
}

Rect Region::bounds() const {
    if (m_spans.empty()) return {};
    int l = INT_MAX, r = INT_MIN;
    for (const Span& s : m_spans) {
        l = std::min(l, s.x0);
        r = std::max(r, s.x1);
    }
    int t = m_top, b = m_top + rowCount();
    // Leading and trailing rows may be empty after an operation; trim them.
    while (t < b && row(t).empty()) ++t;
    while (b > t && row(b - 1).empty()) --b;
    return {l, t, r, b};
}

bool Region::contains(int x, int y) const {
    auto spans = row(y);
    // Rows hold few spans; the first span ending after x decides.
    auto it = std::upper_bound(spans.begin(), spans.end(), x, [](int v, const Span& s) { return v < s.x1; });
    // Example with spans [2,5) and [8,10): x = 4 finds [2,5) and is inside; x = 5 finds [8,10),
    // whose x0 of 8 exceeds 5, so it is outside.
    return it != spans.end() && it->x0 <= x;
}

bool Region::intersects(const Rect& box0) const {
    Rect box = box0.normalized();
    for (int y = std::max(box.top, m_top); y < std::min(box.bottom, m_top + rowCount()); ++y)
        for (const Span& s : row(y))
            if (s.x0 < box.right && s.x1 > box.left) return true;
    return false;
}

int64_t Region::area() const {
    int64_t n = 0;
    for (const Span& s : m_spans) n += s.x1 - s.x0;
    return n;
}

// Row offsets stay valid unchanged because rows are numbered relative to m_top.
void Region::offset(int dx, int dy) {
    m_top += dy;
    for (Span& s : m_spans) {
        s.x0 += dx;
        s.x1 += dx;
    }
}

namespace {

enum class Op { And, Or, Minus };

// Or adds both rows unmerged. And advances whichever span ends first, so each overlapping pair is
// met once. Minus keeps j across a's spans because both rows are sorted.
void combineRow(std::span<const Span> a, std::span<const Span> b, Op op, int y, RegionBuilder& out) {
    if (op == Op::Or) {
        for (const Span& s : a) out.add(y, s.x0, s.x1);
        for (const Span& s : b) out.add(y, s.x0, s.x1);
        return;
    }
    if (op == Op::And) {
        size_t i = 0, j = 0;
        while (i < a.size() && j < b.size()) {
            int x0 = std::max(a[i].x0, b[j].x0), x1 = std::min(a[i].x1, b[j].x1);
            if (x0 < x1) out.add(y, x0, x1);
            if (a[i].x1 < b[j].x1) ++i; else ++j;
        }
        return;
    }
    size_t j = 0;
    for (const Span& s : a) {
        int x = s.x0;
        while (j < b.size() && b[j].x1 <= x) ++j;
        size_t k = j;
        // Example: a [0,10) minus b [2,4),[6,8) emits [0,2) and [4,6) here, and the tail [8,10)
        // after the loop.
        while (k < b.size() && b[k].x0 < s.x1) {
            if (b[k].x0 > x) out.add(y, x, b[k].x0);
            x = std::max(x, b[k].x1);
            ++k;
        }
        if (x < s.x1) out.add(y, x, s.x1);
    }
}

// And visits only rows both regions have, Or the rows of either, and Minus only a's rows, since b
// cannot add pixels.
Region combine(const Region& a, const Region& b, Op op) {
    RegionBuilder out;
    int top, bottom;
    if (op == Op::And) {
        top = std::max(a.top(), b.top());
        bottom = std::min(a.top() + a.rowCount(), b.top() + b.rowCount());
    } else if (op == Op::Or) {
        top = std::min(a.top(), b.top());
        bottom = std::max(a.top() + a.rowCount(), b.top() + b.rowCount());
    } else {
        top = a.top();
        bottom = a.top() + a.rowCount();
    }
    for (int y = top; y < bottom; ++y) combineRow(a.row(y), b.row(y), op, y, out);
    return out.build();
}

}  // namespace

Region Region::intersected(const Region& o) const { return combine(*this, o, Op::And); }
Region Region::united(const Region& o) const { return combine(*this, o, Op::Or); }
Region Region::subtracted(const Region& o) const { return combine(*this, o, Op::Minus); }

// Comparing span lists row by row works because build() leaves spans merged and sorted. Two empty
// regions have equal empty bounds and compare equal.
bool operator==(const Region& a, const Region& b) {
    Rect ba = a.bounds(), bb = b.bounds();
    if (!(ba == bb)) return false;
    for (int y = ba.top; y < ba.bottom; ++y) {
        auto ra = a.row(y), rb = b.row(y);
        if (!std::equal(ra.begin(), ra.end(), rb.begin(), rb.end())) return false;
    }
    return true;
}

}  // namespace gs
