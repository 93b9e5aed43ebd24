/*
 * Builds entities from presses for the outline tools, each of which counts its presses in
 * m_nState. Between the first press and the last, moves and presses show the shape through
 * preview(). The final press, or a double click for the polygon, commits it with commit() and sets
 * m_bResult. Cancel or a right press removes the preview with takeAway() and returns to state 0.
 * ShapeTool keeps its two ends and makes the entity for its kind on demand, while the arc, polygon
 * and curve tools keep the points given so far.
 */
#include "editor/tools/shape_tools.h"

#include <cmath>

namespace gs {

// --- Two-click shapes --------------------------------------------------------------------------

ToolType ShapeTool::GetType() const {
    switch (m_kind) {
    case ShapeKind::Line: return ToolType::Line;
    // Rounded rectangles report the rectangle tool type.
    case ShapeKind::Rectangle:
    case ShapeKind::RoundRectangle: return ToolType::Rectangle;
    case ShapeKind::Circle: return ToolType::Circle;
    case ShapeKind::Ellipse: return ToolType::Ellipse;
    }
    // Reached only for a value outside the enum.
    return ToolType::Line;
}

Point2D ShapeTool::constrain(ShapeKind kind, const Point2D& start, const Point2D& p, uint32_t flags) {
    // Without Shift the pointer is used as it is.
    if (!(flags & mouse_flags::kShift)) return p;
    const double dx = std::fabs(p.x - start.x), dy = std::fabs(p.y - start.y);
    // Lines snap to the longer axis: start (0, 0) and pointer (3, 7) give (0, 7); a tie keeps x.
    if (kind == ShapeKind::Line) return dy >= dx ? Point2D{start.x, p.y} : Point2D{p.x, start.y};
    // Boxes take their height from the x distance, in the pointer's y direction: start (0, 0) and
    // pointer (5, -2) give (5, -5).
    const double s = p.y > start.y ? 1.0 : -1.0;
    return {p.x, start.y + s * dx};
}

std::unique_ptr<CEntity> ShapeTool::make() const {
    switch (m_kind) {
    case ShapeKind::Line: return std::make_unique<CLine>(m_start, m_end);
    case ShapeKind::Rectangle: return std::make_unique<CRectangle>(m_start, m_end);
    case ShapeKind::RoundRectangle: {
        auto r = std::make_unique<CRectangle>(m_start, m_end);
        r->SetRounded(true);
        return r;
    }
    case ShapeKind::Ellipse: return std::make_unique<CEllipse>(m_start, m_end);
    case ShapeKind::Circle: return std::make_unique<CCircle>(m_start, m_end);
    }
    return nullptr;
}

bool ShapeTool::OnButtonDown(uint32_t flags, EntityPoint point) {
    if (m_nState == 0) {
        // Both ends start at the press, so a preview before any move is a single point.
        m_start = m_end = toPoint(point);
        m_nState = 1;
        return false;
    }
    // The committing press is constrained like a move, so Shift holds right up to the commit.
    m_end = constrain(m_kind, m_start, toPoint(point), flags);
    auto shape = make();
    commit(*shape);
    m_bResult = 1;
    m_nState = 0;
    // True only when a shape was committed.
    return true;
}

bool ShapeTool::OnMouseMove(uint32_t flags, EntityPoint point) {
    if (m_nState != 1) return false;
    m_end = constrain(m_kind, m_start, toPoint(point), flags);
    preview(make());
    return false;
}

bool ShapeTool::OnRightButtonDown(uint32_t, EntityPoint) {
    Cancel();
    return false;
}

void ShapeTool::Cancel() {
    // Only state 1 has a preview to take away.
    if (m_nState == 1) takeAway();
    m_nState = 0;
}

// --- Arc ---------------------------------------------------------------------------------------

bool ArcTool::OnButtonDown(uint32_t, EntityPoint point) {
    const Point2D p = toPoint(point);
    switch (m_nState) {
    case 0:
        m_centre = p;
        m_nState = 1;
        return false;
    case 1:
        m_start = p;
        m_nState = 2;
        return false;
    default: {
        CArc arc(m_centre, m_start, p);
        commit(arc);
        m_bResult = 1;
        m_nState = 0;
        return true;
    }
    }
}

bool ArcTool::OnMouseMove(uint32_t, EntityPoint point) {
    const Point2D p = toPoint(point);
    if (m_nState == 1) {
        // Before the start is given, a radius line follows the pointer.
        preview(std::make_unique<CLine>(m_centre, p));
    } else if (m_nState == 2) {
        // Once the start is given, both radii and the arc are previewed together as one group.
        auto group = std::make_unique<EntityGroup>();
        group->add(std::make_unique<CLine>(m_centre, m_start));
        group->add(std::make_unique<CLine>(m_centre, p));
        group->add(std::make_unique<CArc>(m_centre, m_start, p));
        preview(std::move(group));
    }
    return false;
}

bool ArcTool::OnRightButtonDown(uint32_t, EntityPoint) {
    Cancel();
    return false;
}

void ArcTool::Cancel() {
    takeAway();
    m_nState = 0;
}

// --- Polygon -----------------------------------------------------------------------------------

bool PolygonTool::OnButtonDown(uint32_t, EntityPoint point) {
    m_vertices.push_back(toPoint(point));
    // One vertex previews as a line from the point to itself, two as a line, and three or more as
    // the polygon.
    if (m_vertices.size() < 3)
        preview(std::make_unique<CLine>(m_vertices.front(), m_vertices.back()));
    else
        preview(std::make_unique<CPolygon>(m_vertices));
    // m_nState mirrors the vertex count, so it is nonzero once any vertex is placed.
    m_nState = int(m_vertices.size());
    return false;
}

bool PolygonTool::OnDoubleClick(uint32_t, EntityPoint) {
    bool drawn = false;
    // With fewer than three vertices the preview is taken away and nothing is committed; the
    // vertices are cleared either way.
    if (m_vertices.size() >= 3) {
        CPolygon polygon(m_vertices);
        commit(polygon);
        m_bResult = 1;
        drawn = true;
    } else {
        takeAway();
    }
    m_vertices.clear();
    m_nState = 0;
    return drawn;
}

bool PolygonTool::OnRightButtonDown(uint32_t, EntityPoint) {
    Cancel();
    return false;
}

void PolygonTool::Cancel() {
    takeAway();
    m_vertices.clear();
    m_nState = 0;
}

// --- Curve -------------------------------------------------------------------------------------

std::vector<Point2D> CurveTool::controlPoints(const Point2D& q) const {
    switch (m_nState) {
    case 1: return {m_p0, m_p0, q, q};       // the end follows the pointer: a straight curve
    case 2: return {m_p0, q, q, m_p3};       // bending by the first control point
    default: return {m_p0, m_p1, q, m_p3};   // and by the second
    }
}

bool CurveTool::OnButtonDown(uint32_t, EntityPoint point) {
    const Point2D p = toPoint(point);
    switch (m_nState) {
    case 0: m_p0 = p; m_nState = 1; return false;
    // The end comes second; the preview below is then redrawn for the new state, with this press
    // point in the role of the next point.
    case 1: m_p3 = p; m_nState = 2; break;
    case 2: m_p1 = p; m_nState = 3; break;
    default: {
        // The fourth press gives the second control point, which sits between m_p1 and the end in
        // control order.
        CPolybezier curve(std::vector<Point2D>{m_p0, m_p1, p, m_p3});
        commit(curve);
        m_bResult = 1;
        m_nState = 0;
        return true;
    }
    }
    preview(std::make_unique<CPolybezier>(controlPoints(p)));
    return false;
}

bool CurveTool::OnMouseMove(uint32_t, EntityPoint point) {
    if (m_nState == 0) return false;
    preview(std::make_unique<CPolybezier>(controlPoints(toPoint(point))));
    return false;
}

bool CurveTool::OnRightButtonDown(uint32_t, EntityPoint) {
    Cancel();
    return false;
}

void CurveTool::Cancel() {
    takeAway();
    m_nState = 0;
}

}  // namespace gs
