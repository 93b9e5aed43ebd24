#include "gdi/dc.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "gdi/color_mapper.h"
#include "gdi/raster.h"

namespace gs {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// On/off run lengths of the cosmetic pen patterns, starting with "on".
std::span<const int> penPattern(int style) {
    static const int dash[] = {18, 6};
    static const int dot[] = {3, 3};
    static const int dashDot[] = {9, 3, 3, 3};
    static const int dashDotDot[] = {9, 3, 3, 3, 3, 3};
    switch (style) {
    case PS_DASH: return dash;
    case PS_DOT: return dot;
    case PS_DASHDOT: return dashDot;
    case PS_DASHDOTDOT: return dashDotDot;
    default: return {};
    }
}

bool patternOn(std::span<const int> pattern, int index) {
    int period = 0;
    for (int n : pattern) period += n;
    int p = index % period;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (p < pattern[i]) return i % 2 == 0;
        p -= pattern[i];
    }
    return true;
}

uint32_t applyRop2(int rop, uint32_t pixel, uint32_t colour, int bits) {
    const uint32_t valueMask = bits >= 32 ? 0x00FFFFFFu : ((1u << bits) - 1);
    uint32_t keep = bits == 32 ? (pixel & 0xFF000000u) : 0;
    uint32_t p = pixel & valueMask, c = colour & valueMask;
    switch (rop) {
    case R2_XORPEN: return keep | (p ^ c);
    case R2_MERGEPEN: return keep | (p | c);
    default: return keep | c;
    }
}

// Shapes reaching further than this from the origin are not drawn: corrupt coordinates must not
// turn into billions of rows of work. Pictures are at most 32768 pixels on a side.
constexpr int kMaxCoordinate = 1 << 16;
constexpr int kMaxPenWidth = 4096;

bool outOfRange(std::initializer_list<int> values) {
    for (int v : values)
        if (v < -kMaxCoordinate || v > kMaxCoordinate) return true;
    return false;
}

bool outOfRange(std::span<const Point> points) {
    for (const Point& p : points)
        if (outOfRange({p.x, p.y})) return true;
    return false;
}

}  // namespace

DrawingContext::DrawingContext() = default;
DrawingContext::DrawingContext(Bitmap* bitmap) : m_bitmap(bitmap) {}
DrawingContext::~DrawingContext() = default;

Bitmap* DrawingContext::selectBitmap(Bitmap* bitmap) {
    Bitmap* old = m_bitmap;
    m_bitmap = bitmap;
    return old;
}

Pen DrawingContext::setPen(const Pen& pen) {
    Pen p = pen;
    p.width = std::clamp(p.width, 1, kMaxPenWidth);
    return std::exchange(m_pen, p);
}
Brush DrawingContext::setBrush(const Brush& brush) { return std::exchange(m_brush, brush); }
int DrawingContext::setRop2(int rop) { return std::exchange(m_rop2, rop); }
ColorRef DrawingContext::setTextColor(ColorRef c) { return std::exchange(m_textColor, c); }
ColorRef DrawingContext::setBkColor(ColorRef c) { return std::exchange(m_bkColor, c); }
int DrawingContext::setBkMode(int mode) { return std::exchange(m_bkMode, mode); }
FillMode DrawingContext::setPolyFillMode(FillMode mode) { return std::exchange(m_fillMode, mode); }

uint32_t DrawingContext::rawColour(ColorRef colour) {
    const uint8_t r = GetRValue(colour), g = GetGValue(colour), b = GetBValue(colour);
    const int bits = m_bitmap->bitCount();
    if (bits <= 8) {
        const auto& table = m_bitmap->colorTable();
        if (!m_mapper || m_mapperTable != table) {
            m_mapperTable = table;
            m_mapper = std::make_unique<ColourMapper>(table);
        }
        return uint32_t(m_mapper->nearest(r, g, b));
    }
    if (bits == 16) return (uint32_t(r >> 3) << 10) | (uint32_t(g >> 3) << 5) | uint32_t(b >> 3);
    return uint32_t(b) | (uint32_t(g) << 8) | (uint32_t(r) << 16);
}

void DrawingContext::paintRegion(const Region& pixels, ColorRef colour, int rop) {
    if (!m_bitmap || pixels.isEmpty()) return;
    Region area = pixels.intersected(Rect{0, 0, m_bitmap->width(), m_bitmap->height()});
    if (m_clip) area = area.intersected(*m_clip);
    if (area.isEmpty()) return;
    const uint32_t raw = rawColour(colour);
    const int bits = m_bitmap->bitCount();
    Bitmap& bmp = *m_bitmap;
    area.forEachSpan([&](int y, int x0, int x1) {
        for (int x = x0; x < x1; ++x) bmp.setRawPixel(x, y, applyRop2(rop, bmp.rawPixel(x, y), raw, bits));
    });
}

ColorRef DrawingContext::setPixel(int x, int y, ColorRef colour) {
    if (!m_bitmap || x < 0 || y < 0 || x >= m_bitmap->width() || y >= m_bitmap->height()) return CLR_INVALID;
    if (m_clip && !m_clip->contains(x, y)) return CLR_INVALID;
    m_bitmap->setRawPixel(x, y, applyRop2(R2_COPYPEN, m_bitmap->rawPixel(x, y), rawColour(colour), m_bitmap->bitCount()));
    return getPixel(x, y);
}

ColorRef DrawingContext::getPixel(int x, int y) const {
    if (!m_bitmap || x < 0 || y < 0 || x >= m_bitmap->width() || y >= m_bitmap->height()) return CLR_INVALID;
    uint32_t v = m_bitmap->pixelBGRA(x, y);
    return RGB(int((v >> 16) & 0xFF), int((v >> 8) & 0xFF), int(v & 0xFF));
}

Point DrawingContext::moveTo(int x, int y) {
    m_styleCursor = 0;
    return std::exchange(m_pos, Point{x, y});
}

// Orders pixels into the pattern of a width-1 styled pen, or keeps them all "on".
DrawingContext::PenPixels DrawingContext::penPixels(std::vector<Point> ordered) {
    PenPixels out;
    RegionBuilder on, off;
    auto pattern = penPattern(m_pen.style);
    for (const Point& p : ordered) {
        bool isOn = pattern.empty() || patternOn(pattern, m_styleCursor++);
        (isOn ? on : off).add(p.y, p.x, p.x + 1);
    }
    out.on = on.build();
    out.off = off.build();
    return out;
}

DrawingContext::PenPixels DrawingContext::penPath(std::span<const Point> pts, bool closed, bool skipLast) {
    if (m_pen.style == PS_NULL || pts.empty()) return {};
    if (m_pen.width > 1) {
        std::vector<raster::PointD> path;
        for (const Point& p : pts) path.push_back({double(p.x), double(p.y)});
        RegionBuilder b;
        raster::stroke(path, closed, m_pen.width, b);
        return {b.build(), {}};
    }
    std::vector<Point> ordered;
    for (size_t i = 0; i + 1 < pts.size(); ++i) raster::line(pts[i], pts[i + 1], ordered);
    if (closed)
        raster::line(pts.back(), pts.front(), ordered);
    else if (!skipLast)
        ordered.push_back(pts.back());
    // A closed path that collapsed to one point still covers that pixel.
    if (closed && ordered.empty()) ordered.push_back(pts.front());
    return penPixels(std::move(ordered));
}

// The outline of an area (ellipse or rounded box) as a pen draws it: one-pixel pens take the
// area's border pixels in counter-clockwise order from angle a0 (limited to the sweep up to a1
// unless full); wider pens stroke a path through those pixels.
DrawingContext::PenPixels DrawingContext::penCurve(const Region& area, const Rect& box, double a0, double a1,
                                                   bool full) {
    if (m_pen.style == PS_NULL) return {};
    const raster::PointD c = raster::ellipseCentre(box);
    double sweep = a1 - a0;
    while (sweep <= 0) sweep += kTwoPi;
    struct Item {
        double angle;
        double dist;
        Point p;
    };
    std::vector<Item> items;
    // Only the border pixels from which the pen can reach the bitmap are traced (one pixel beyond
    // it for a one-pixel pen, the width and two more for a wider one): the border of the area cut
    // a pixel wider than that, kept where it is the area's own border (a pixel's test looks one
    // pixel around it). A curve far larger than the picture then costs what the picture's rows
    // cost. A patterned one-pixel pen needs the whole border, whose length sets its phase.
    const bool clipped = m_bitmap && (m_pen.width > 1 || penPattern(m_pen.style).empty());
    Rect reach{0, 0, m_bitmap ? m_bitmap->width() : 0, m_bitmap ? m_bitmap->height() : 0};
    const int margin = m_pen.width > 1 ? m_pen.width + 2 : 1;
    reach.inflate(margin, margin);
    Region border;
    bool beyond = false;  // some of the border lies out of the pen's reach
    if (clipped) {
        Rect wider = reach;
        wider.inflate(1, 1);
        border = raster::outline(area.intersected(wider)).intersected(reach);
        const Rect all = area.bounds();
        beyond = !area.isEmpty() && (all.left < reach.left || all.top < reach.top || all.right > reach.right ||
                                     all.bottom > reach.bottom);
    } else {
        border = raster::outline(area);
    }
    border.forEachSpan([&](int y, int x0, int x1) {
        for (int x = x0; x < x1; ++x) {
            double a = raster::screenAngle(c, x, y) - a0;
            while (a < 0) a += kTwoPi;
            while (a >= kTwoPi) a -= kTwoPi;
            if (!full && a > sweep + 1e-12) continue;
            items.push_back({a, std::hypot(x - c.x, y - c.y), {x, y}});
        }
    });
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return a.angle != b.angle ? a.angle < b.angle : a.dist < b.dist;
    });
    if (m_pen.width > 1) {
        // The curve's points are neighbouring pixels: where two in a row are not, a stretch beyond
        // the reach lies between them, and the path is cut there, which loses nothing visible.
        RegionBuilder b = m_bitmap ? RegionBuilder(Rect{-1, -1, m_bitmap->width() + 1, m_bitmap->height() + 1})
                                   : RegionBuilder();
        std::vector<raster::PointD> path;
        auto flush = [&](bool closed) {
            if (!path.empty()) raster::stroke(path, closed, m_pen.width, b);
            path.clear();
        };
        Point last{};
        for (const Item& it : items) {
            if (beyond && !path.empty() && (std::abs(it.p.x - last.x) > 1 || std::abs(it.p.y - last.y) > 1))
                flush(false);
            path.push_back({double(it.p.x), double(it.p.y)});
            last = it.p;
        }
        flush(full && !beyond);
        return {b.build(), {}};
    }
    std::vector<Point> ordered;
    for (const Item& it : items) ordered.push_back(it.p);
    return penPixels(std::move(ordered));
}

// Fills the area less the outline with the brush, then draws the outline.
void DrawingContext::paintShape(const Region* area, const PenPixels& pen) {
    if (area && m_brush.style != BS_HOLLOW) {
        Region inside = area->subtracted(pen.on).subtracted(pen.off);
        paintRegion(inside, m_brush.color, m_rop2);
    }
    paintRegion(pen.on, m_pen.color, m_rop2);
    if (m_bkMode == OPAQUE) paintRegion(pen.off, m_bkColor, m_rop2);
}

void DrawingContext::lineTo(int x, int y) {
    Point pts[2] = {m_pos, {x, y}};
    if (!outOfRange(pts)) paintShape(nullptr, penPath(pts, false, true));
    m_pos = {x, y};
}

void DrawingContext::rectangle(int l, int t, int r, int b) {
    Rect box = Rect{l, t, r, b}.normalized();
    if (box.isEmpty() || outOfRange({l, t, r, b})) return;
    m_styleCursor = 0;
    Point path[4] = {{box.left, box.top}, {box.right - 1, box.top}, {box.right - 1, box.bottom - 1},
                     {box.left, box.bottom - 1}};
    Region area = Region::fromRect(box);
    paintShape(&area, penPath(path, true, false));
}

void DrawingContext::roundRect(int l, int t, int r, int b, int ew, int eh) {
    Rect box = Rect{l, t, r, b}.normalized();
    if (box.isEmpty() || outOfRange({l, t, r, b})) return;
    m_styleCursor = 0;
    Region area = Region::roundRect(box, ew, eh);
    paintShape(&area, penCurve(area, box, 0, 0, true));
}

void DrawingContext::ellipse(int l, int t, int r, int b) {
    Rect box = Rect{l, t, r, b}.normalized();
    if (box.isEmpty() || outOfRange({l, t, r, b})) return;
    m_styleCursor = 0;
    Region area = Region::ellipse(box);
    paintShape(&area, penCurve(area, box, 0, 0, true));
}

void DrawingContext::arc(int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
    Rect box = Rect{l, t, r, b}.normalized();
    if (box.isEmpty() || outOfRange({l, t, r, b})) return;
    m_styleCursor = 0;
    const raster::PointD c = raster::ellipseCentre(box);
    double a0 = raster::screenAngle(c, xs, ys);
    double a1 = raster::screenAngle(c, xe, ye);
    bool full = std::abs(a1 - a0) < 1e-12;
    Region area = Region::ellipse(box);
    paintShape(nullptr, penCurve(area, box, a0, a1, full));
}

void DrawingContext::polygon(std::span<const Point> points) {
    if (points.size() < 2 || outOfRange(points)) return;
    m_styleCursor = 0;
    std::vector<raster::PointD> p;
    for (const Point& q : points) p.push_back({double(q.x), double(q.y)});
    RegionBuilder b;
    raster::polygonArea(p, m_fillMode, 0.0, b);
    Region area = b.build();
    paintShape(&area, penPath(points, true, false));
}

void DrawingContext::polyBezier(std::span<const Point> points) {
    if (points.size() < 4 || outOfRange(points)) return;
    m_styleCursor = 0;
    auto flat = raster::flattenBeziers(points);
    if (m_pen.width > 1) {
        if (m_pen.style == PS_NULL) return;
        RegionBuilder b;
        raster::stroke(flat, false, m_pen.width, b);
        paintShape(nullptr, {b.build(), {}});
        return;
    }
    std::vector<Point> pts;
    for (const auto& q : flat) {
        Point p{int(std::lround(q.x)), int(std::lround(q.y))};
        if (pts.empty() || !(pts.back() == p)) pts.push_back(p);
    }
    if (pts.size() == 1) return;
    paintShape(nullptr, penPath(pts, false, true));
}

void DrawingContext::fillRect(const Rect& box, const Brush& brush) {
    if (brush.style == BS_HOLLOW || !m_bitmap) return;
    paintRegion(Region::fromRect(box.normalized().intersected({0, 0, m_bitmap->width(), m_bitmap->height()})),
                brush.color, R2_COPYPEN);
}

void DrawingContext::fillSolidRect(const Rect& box, ColorRef colour) { fillRect(box, Brush{BS_SOLID, colour}); }

void DrawingContext::fillRegion(const Region& region, const Brush& brush) {
    if (brush.style == BS_HOLLOW) return;
    paintRegion(region, brush.color, R2_COPYPEN);
}

}  // namespace gs
