#pragma once
// The tools that draw outlines and shapes: the two-click shapes (line, rectangles, rounded
// rectangles, ellipses, circle), the arc, the polygon and the Bézier curve.
#include <vector>

#include "editor/tools/entity_tool.h"

namespace gs {

enum class ShapeKind { Line, Rectangle, RoundRectangle, Ellipse, Circle };

// First press: start; moves preview; second press commits. Shift keeps a line horizontal or
// vertical and a box square.
class ShapeTool : public EntityTool {
public:
    ShapeTool(ToolEnv& env, ShapeKind kind) : EntityTool(env), m_kind(kind) {}
    ToolType GetType() const override;
    bool OnButtonDown(uint32_t flags, EntityPoint point) override;
    bool OnMouseMove(uint32_t flags, EntityPoint point) override;
    bool OnRightButtonDown(uint32_t flags, EntityPoint point) override;
    void Cancel() override;

    // The end point with the Shift constraint of this kind of shape applied.
    static Point2D constrain(ShapeKind kind, const Point2D& start, const Point2D& p, uint32_t flags);

private:
    std::unique_ptr<CEntity> make() const;
    ShapeKind m_kind;
    Point2D m_start, m_end;
};

// Press 1: centre; press 2: start of the arc (the radius); press 3: commits the arc from the
// start, counter-clockwise, to the direction of the pointer.
class ArcTool : public EntityTool {
public:
    using EntityTool::EntityTool;
    ToolType GetType() const override { return ToolType::Arc; }
    bool OnButtonDown(uint32_t flags, EntityPoint point) override;
    bool OnMouseMove(uint32_t flags, EntityPoint point) override;
    bool OnRightButtonDown(uint32_t flags, EntityPoint point) override;
    void Cancel() override;

private:
    Point2D m_centre, m_start;
};

// Every press adds a vertex; a double click ends the polygon (three vertices at least, else
// nothing is drawn).
class PolygonTool : public EntityTool {
public:
    using EntityTool::EntityTool;
    ToolType GetType() const override { return ToolType::Polygon; }
    bool OnButtonDown(uint32_t flags, EntityPoint point) override;
    bool OnMouseMove(uint32_t, EntityPoint) override { return false; }
    bool OnRightButtonDown(uint32_t flags, EntityPoint point) override;
    bool OnDoubleClick(uint32_t flags, EntityPoint point) override;
    void Cancel() override;
    size_t vertexCount() const { return m_vertices.size(); }

private:
    std::vector<Point2D> m_vertices;
};

// A cubic Bézier curve in four presses: the start, the end (a straight curve follows the
// pointer until then), the first control point, and the second control point, which commits.
// Between presses the curve follows the pointer in the role of the next point.
class CurveTool : public EntityTool {
public:
    using EntityTool::EntityTool;
    ToolType GetType() const override { return ToolType::Curve; }
    bool OnButtonDown(uint32_t flags, EntityPoint point) override;
    bool OnMouseMove(uint32_t flags, EntityPoint point) override;
    bool OnRightButtonDown(uint32_t flags, EntityPoint point) override;
    void Cancel() override;

private:
    // The four control points with the pointer in the place of the point not yet given.
    std::vector<Point2D> controlPoints(const Point2D& pointer) const;
    Point2D m_p0, m_p1, m_p3;
};

}  // namespace gs
