/*
 * Turns each shape's entity points into pixels through one of three mappings, draws or builds
 * regions from them, and implements the point-list operations every shape shares. Draw, DrawDevice
 * and DrawOffset only pick a PixelMap and call the shape's render. render converts the points with
 * PixelMap::point or PixelMap::box while an EntityPenScope is held on the target's context.
 * Bounds, hit tests, moves, rotations, mirrors and serialization all walk the span that points()
 * returns, so a shape's geometry is exactly that span.
 */
#include "entities/shapes.h"

#include <algorithm>
#include <cmath>

namespace gs {

Rect pixelBox(const Point2D& a, const Point2D& b, int h) {
    Point p = EntityToPixel(a, h), q = EntityToPixel(b, h);
    // Normalising first lets the two points come in any order, and the +1 makes right and bottom
    // exclusive so the far corner pixel is inside. E.g. a = (2, 3), b = (5, 1) and height 10 give
    // pixels (2, 6) and (5, 8), hence (2, 6, 6, 9).
    Rect r = Rect{p.x, p.y, q.x, q.y}.normalized();
    return {r.left, r.top, r.right + 1, r.bottom + 1};
}

Rect deviceBox(const Point2D& a, const Point2D& b) {
    Point p = entityToDevice(a), q = entityToDevice(b);
    Rect r = Rect{p.x, p.y, q.x, q.y}.normalized();
    return {r.left, r.top, r.right + 1, r.bottom + 1};
}

namespace {
// Scaled coordinates are held to ±2^28 so that no product overflows.
int scaled(int v, int d, int s, int extra) {
    constexpr int64_t kLimit = int64_t(1) << 28;
    // Worked in 64 bits before clamping. E.g. v = 3, d = 1, s = 4 gives 16; scalePoint adds s / 2
    // = 2 to give 18, inside the block 16..19.
    return int(std::clamp((int64_t(v) + d) * s + extra, -kLimit, kLimit));
}
}  // namespace

Rect scaleBox(const Rect& b, int sx, int sy, int dx, int dy) {
    return {scaled(b.left, dx, sx, 0), scaled(b.top, dy, sy, 0), scaled(b.right, dx, sx, 0),
            scaled(b.bottom, dy, sy, 0)};
}

Point scalePoint(const Point& p, int sx, int sy, int dx, int dy) {
    return {scaled(p.x, dx, sx, sx / 2), scaled(p.y, dy, sy, sy / 2)};
}

Point PixelMap::point(const Point2D& p) const {
    switch (kind) {
    case Device: return entityToDevice(p);
    case Scaled: return scalePoint(EntityToPixel(p, height), sx, sy, dx, dy);
    // Image, and any other kind, flips through the image height.
    default: return EntityToPixel(p, height);
    }
}

Rect PixelMap::box(const Point2D& a, const Point2D& b) const {
    switch (kind) {
    case Device: return deviceBox(a, b);
    case Scaled: return scaleBox(pixelBox(a, b, height), sx, sy, dx, dy);
    default: return pixelBox(a, b, height);
    }
}

// ---- CShapeEntity

void CShapeEntity::Draw(DrawTarget& target, int mode) {
    // These three differ only in the mapping they hand to render.
    render(target, mode, PixelMap{PixelMap::Image, target.imageHeight()});
}

void CShapeEntity::DrawDevice(DrawTarget& target, int mode) {
    render(target, mode, PixelMap{PixelMap::Device, target.imageHeight()});
}

void CShapeEntity::DrawOffset(DrawTarget& target, int mode, int sx, int sy, int dx, int dy) {
    render(target, mode, PixelMap{PixelMap::Scaled, target.imageHeight(), sx, sy, dx, dy});
}

void CShapeEntity::Serialize(ByteWriter& out) const {
    CEntity::Serialize(out);
    // Base fields come first, then every point in span order. The reader below fills the existing
    // span, so the point count comes from the entity, not from the stream.
    for (const Point2D& p : points()) p.Serialize(out);
}

bool CShapeEntity::Serialize(ByteReader& in) {
    if (!CEntity::Serialize(in)) return false;
    for (Point2D& p : points())
        if (!p.Serialize(in)) return false;
    return true;
}

void CShapeEntity::GetBounds(RectD& b) const {
    auto pts = points();
    // With no points the caller's bounds are left as they were.
    if (pts.empty()) return;
    b = {pts[0].x, pts[0].y, pts[0].x, pts[0].y};
    for (const Point2D& p : pts) {
        b.left = std::min(b.left, p.x);
        b.top = std::min(b.top, p.y);
        b.right = std::max(b.right, p.x);
        b.bottom = std::max(b.bottom, p.y);
    }
}

Rect CShapeEntity::GetPixelBounds(int imageHeight) const {
    if (points().empty()) return {};
    RectD b;
    GetBounds(b);
    // RectD's top holds the smaller y, which becomes the lower pixel row; pixelBox normalises, so
    // the order does not matter.
    return pixelBox({b.left, b.top}, {b.right, b.bottom}, imageHeight);
}

bool CShapeEntity::HitTest(const Point2D& p, double tolerance) const {
    if (points().empty()) return false;
    RectD b;
    GetBounds(b);
    // Points on the widened edges count as hits.
    return p.x >= b.left - tolerance && p.x <= b.right + tolerance && p.y >= b.top - tolerance &&
           p.y <= b.bottom + tolerance;
}

void CShapeEntity::Move(const Point2D& from, const Point2D& to) {
    const Point2D d = to - from;
    for (Point2D& p : points()) p += d;
}

void CShapeEntity::Rotate(const Point2D& centre, double angle) {
    for (Point2D& p : points()) p = p.Rotate(centre, angle);
}

void CShapeEntity::Mirror(const Point2D& a, const Point2D& b) {
    for (Point2D& p : points()) p = p.Mirror(a, b);
}

void CShapeEntity::CenterOn(const Point2D& p) {
    if (points().empty()) return;
    RectD b;
    GetBounds(b);
    // Sizes are truncated and halved in integer steps. E.g. bounds (0, 0)-(5, 3) centred on (10,
    // 10) give w = 5 and h = 3, so the lower-left corner moves to (8, 9).
    const int w = int(std::trunc(b.right - b.left)), h = int(std::trunc(b.bottom - b.top));
    Move({b.left, b.top}, {p.x - w / 2, p.y - h / 2});
}

void CShapeEntity::CenterOnPixel(const Point& pixel, int imageHeight) {
    CenterOn(PixelToEntity(pixel, imageHeight));
}

namespace {
template <class T>
void zero(T& pts) {
    // Points are zeroed in place; a vector keeps its length.
    for (Point2D& p : pts) p = {};
}
}  // namespace

// ---- CLine

CLine::CLine() { m_nType = kEntityLine; }
CLine::CLine(const Point2D& start, const Point2D& end) : CLine() {
    m_pts[0] = start;
    m_pts[1] = end;
}
std::unique_ptr<CEntity> CLine::Clone() const { return std::make_unique<CLine>(*this); }
void CLine::Reset() {
    ResetBase();
    m_nType = kEntityLine;
    zero(m_pts);
}

void CLine::render(DrawTarget& target, int mode, const PixelMap& map) {
    DrawingContext& dc = target.context();
    // Held for the whole render so that the pen, brush and raster operation set for the mode apply
    // to every call below.
    EntityPenScope scope(dc, *this, mode);
    Point a = map.point(m_pts[0]), b = map.point(m_pts[1]);
    dc.moveTo(a.x, a.y);
    dc.lineTo(b.x, b.y);
    // The end pixel is set on its own in the entity colour, so it is drawn whatever lineTo does
    // with its last point.
    dc.setPixel(b.x, b.y, m_crColor);
}

// ---- CRectangle

CRectangle::CRectangle() { m_nType = kEntityRectangle; }
CRectangle::CRectangle(const Point2D& c1, const Point2D& c2) : CRectangle() {
    m_pts[0] = c1;
    m_pts[1] = c2;
}
std::unique_ptr<CEntity> CRectangle::Clone() const { return std::make_unique<CRectangle>(*this); }
void CRectangle::Reset() {
    ResetBase();
    m_nType = kEntityRectangle;
    zero(m_pts);
}

void CRectangle::render(DrawTarget& target, int mode, const PixelMap& map) {
    DrawingContext& dc = target.context();
    EntityPenScope scope(dc, *this, mode);
    Rect box = map.box(m_pts[0], m_pts[1]);
    if (m_bRounded) {
        // The corner ellipse is half the shorter side: a 10 × 6 box gives e = 3.
        int e = std::min(box.width(), box.height()) / 2;
        dc.roundRect(box.left, box.top, box.right, box.bottom, e, e);
    } else {
        dc.rectangle(box.left, box.top, box.right, box.bottom);
    }
}

std::optional<Region> CRectangle::CreateRegion(int h, int sx, int sy, int dx, int dy) const {
    // Regions always use the scaled mapping.
    Rect box = PixelMap{PixelMap::Scaled, h, sx, sy, dx, dy}.box(m_pts[0], m_pts[1]);
    if (!m_bRounded) return Region::fromRect(box);
    int e = std::min(box.width(), box.height()) / 2;
    return Region::roundRect(box, e, e);
}

// ---- CEllipse

CEllipse::CEllipse() { m_nType = kEntityEllipse; }
CEllipse::CEllipse(const Point2D& c1, const Point2D& c2) : CEllipse() {
    m_pts[0] = c1;
    m_pts[1] = c2;
}
std::unique_ptr<CEntity> CEllipse::Clone() const { return std::make_unique<CEllipse>(*this); }
void CEllipse::Reset() {
    ResetBase();
    m_nType = kEntityEllipse;
    zero(m_pts);
}

void CEllipse::render(DrawTarget& target, int mode, const PixelMap& map) {
    DrawingContext& dc = target.context();
    EntityPenScope scope(dc, *this, mode);
    Rect box = map.box(m_pts[0], m_pts[1]);
    if (map.kind == PixelMap::Scaled) {
        // The wide pen is centred on the outline; keep it inside the scaled box.
        int inset = m_nBrushStyle == BS_HOLLOW ? m_nPenWidth : m_nPenWidth / 2;
        box.inflate(-inset, -inset);
    }
    dc.ellipse(box.left, box.top, box.right, box.bottom);
}

std::optional<Region> CEllipse::CreateRegion(int h, int sx, int sy, int dx, int dy) const {
    return Region::ellipse(PixelMap{PixelMap::Scaled, h, sx, sy, dx, dy}.box(m_pts[0], m_pts[1]));
}

// ---- CCircle

CCircle::CCircle() { m_nType = kEntityCircle; }
CCircle::CCircle(const Point2D& centre, const Point2D& point) : CCircle() {
    m_pts[0] = centre;
    m_pts[1] = point;
}
std::unique_ptr<CEntity> CCircle::Clone() const { return std::make_unique<CCircle>(*this); }
void CCircle::Reset() {
    ResetBase();
    m_nType = kEntityCircle;
    zero(m_pts);
}

namespace {
Rect circleBoxFor(const Point2D& c, const Point2D& p, const PixelMap& map) {
    const double r = Distance(c, p);
    // This is the square around the circle, with the radius taken from the centre to the second
    // point. E.g. centre (10, 10) and point (13, 14) give r = 5 and corners (5, 15), (15, 5),
    // which box normalises.
    return map.box({c.x - r, c.y + r}, {c.x + r, c.y - r});
}
}  // namespace

// Covers the whole circle, not just the two defining points that the shared point bounds would
// use.
Rect CCircle::GetPixelBounds(int h) const { return circleBoxFor(m_pts[0], m_pts[1], PixelMap{PixelMap::Image, h}); }

void CCircle::render(DrawTarget& target, int mode, const PixelMap& map) {
    DrawingContext& dc = target.context();
    EntityPenScope scope(dc, *this, mode);
    Rect box = circleBoxFor(m_pts[0], m_pts[1], map);
    dc.ellipse(box.left, box.top, box.right, box.bottom);
    // The radius line is added only in the kDrawPreview mode.
    if (mode == kDrawPreview) {
        Point c = map.point(m_pts[0]), p = map.point(m_pts[1]);
        dc.moveTo(c.x, c.y);
        dc.lineTo(p.x, p.y);
    }
}

std::optional<Region> CCircle::CreateRegion(int h, int sx, int sy, int dx, int dy) const {
    return Region::ellipse(circleBoxFor(m_pts[0], m_pts[1], PixelMap{PixelMap::Scaled, h, sx, sy, dx, dy}));
}

// ---- CArc

CArc::CArc() { m_nType = kEntityArc; }
CArc::CArc(const Point2D& centre, const Point2D& start, const Point2D& direction) : CArc() {
    m_pts[0] = centre;
    m_pts[1] = start;
    const double r = Distance(centre, start);
    // Only the direction of the third point counts; its distance is ignored. E.g. centre (0, 0),
    // start (3, 4) and direction (0, 10) give r = 5, a = π/2 and an end of about (0, 5).
    const double a = std::atan2(direction.y - centre.y, direction.x - centre.x);
    m_pts[2] = {centre.x + r * std::cos(a), centre.y + r * std::sin(a)};
}
std::unique_ptr<CEntity> CArc::Clone() const { return std::make_unique<CArc>(*this); }
void CArc::Reset() {
    ResetBase();
    m_nType = kEntityArc;
    zero(m_pts);
}

// Returns the full circle's box, whatever part of the circle the arc spans.
Rect CArc::GetPixelBounds(int h) const { return circleBoxFor(m_pts[0], m_pts[1], PixelMap{PixelMap::Image, h}); }

void CArc::render(DrawTarget& target, int mode, const PixelMap& map) {
    DrawingContext& dc = target.context();
    EntityPenScope scope(dc, *this, mode);
    Rect box = circleBoxFor(m_pts[0], m_pts[1], map);
    Point s = map.point(m_pts[1]), e = map.point(m_pts[2]);
    dc.arc(box.left, box.top, box.right, box.bottom, s.x, s.y, e.x, e.y);
}

// ---- CPolygon

CPolygon::CPolygon(std::vector<Point2D> points) : CPolygon() { m_points = std::move(points); }
std::unique_ptr<CEntity> CPolygon::Clone() const { return std::make_unique<CPolygon>(*this); }
void CPolygon::Reset() {
    ResetBase();
    m_nType = kEntityPolygon;
    zero(m_points);
}

void CPolygon::render(DrawTarget& target, int mode, const PixelMap& map) {
    DrawingContext& dc = target.context();
    EntityPenScope scope(dc, *this, mode);
    // Each point is mapped separately and the stored order is kept, so the outline follows that
    // order.
    std::vector<Point> pts;
    for (const Point2D& p : m_points) pts.push_back(map.point(p));
    dc.polygon(pts);
}

std::optional<Region> CPolygon::CreateRegion(int h, int sx, int sy, int dx, int dy) const {
    PixelMap map{PixelMap::Scaled, h, sx, sy, dx, dy};
    std::vector<Point> pts;
    for (const Point2D& p : m_points) pts.push_back(map.point(p));
    // With the winding rule, areas the outline crosses over stay inside the region.
    return Region::pixelPolygon(pts, FillMode::Winding);
}

// ---- CPolybezier

CPolybezier::CPolybezier(std::vector<Point2D> points) : CPolybezier() { m_points = std::move(points); }
std::unique_ptr<CEntity> CPolybezier::Clone() const { return std::make_unique<CPolybezier>(*this); }
void CPolybezier::Reset() {
    ResetBase();
    m_nType = kEntityPolybezier;
    zero(m_points);
}

void CPolybezier::render(DrawTarget& target, int mode, const PixelMap& map) {
    // Needed because pts.back() below would read an empty vector.
    if (m_points.empty()) return;
    DrawingContext& dc = target.context();
    EntityPenScope scope(dc, *this, mode);
    std::vector<Point> pts;
    for (const Point2D& p : m_points) pts.push_back(map.point(p));
    dc.polyBezier(pts);
    dc.setPixel(pts.back().x, pts.back().y, m_crColor);
}

}  // namespace gs
