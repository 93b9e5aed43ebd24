#pragma once
// The geometric entities: line, rectangle (plain or rounded), circle, arc, ellipse, polygon and
// Bézier curve. Their geometry is a list of defining points; bounds, moves, rotations and
// mirrors work on those points.
#include <span>
#include <vector>

#include "entities/entity.h"

namespace gs {

// Pixel box of two entity points: normalised, right and bottom + 1.
Rect pixelBox(const Point2D& a, const Point2D& b, int imageHeight);
// The same with entity coordinates taken as device pixels.
Rect deviceBox(const Point2D& a, const Point2D& b);
// A pixel box moved by (dx, dy), then multiplied by (sx, sy).
Rect scaleBox(const Rect& box, int sx, int sy, int dx, int dy);
// A pixel moved by (dx, dy), multiplied by (sx, sy), at the centre of its sx × sy block.
Point scalePoint(const Point& p, int sx, int sy, int dx, int dy);

// How a shape's entity points become pixels: flipped into the image (Draw), taken as device
// pixels (DrawDevice), or flipped, moved and scaled (DrawOffset).
struct PixelMap {
    enum Kind { Image, Device, Scaled };
    Kind kind = Image;
    int height = 0;
    int sx = 1, sy = 1, dx = 0, dy = 0;
    Point point(const Point2D& p) const;
    Rect box(const Point2D& a, const Point2D& b) const;
};

// An entity defined by points.
class CShapeEntity : public CEntity {
public:
    void Draw(DrawTarget& target, int mode) override;
    void DrawDevice(DrawTarget& target, int mode) override;
    void DrawOffset(DrawTarget& target, int mode, int sx, int sy, int dx, int dy) override;
    // Draws with the context's pen, brush and raster operation set for the mode.
    virtual void render(DrawTarget& target, int mode, const PixelMap& map) = 0;

    void Serialize(ByteWriter& out) const override;
    bool Serialize(ByteReader& in) override;
    Rect GetPixelBounds(int imageHeight) const override;
    // Within the bounds widened by the tolerance.
    bool HitTest(const Point2D& p, double tolerance) const override;
    void GetBounds(RectD& bounds) const override;
    void Move(const Point2D& from, const Point2D& to) override;
    void Rotate(const Point2D& centre, double angle) override;
    void Mirror(const Point2D& a, const Point2D& b) override;
    // Puts the centre of the bounds on the point, using whole-pixel halves of their size.
    void CenterOn(const Point2D& p) override;
    void CenterOnPixel(const Point& pixel, int imageHeight) override;

    using CEntity::Serialize;
    virtual std::span<Point2D> points() = 0;
    std::span<const Point2D> points() const { return const_cast<CShapeEntity*>(this)->points(); }
};

class CLine : public CShapeEntity {
public:
    CLine();
    CLine(const Point2D& start, const Point2D& end);
    const char* GetRuntimeClassName() const override { return "CLine"; }
    std::unique_ptr<CEntity> Clone() const override;
    void Reset() override;
    // MoveTo(start), LineTo(end), then the end pixel itself.
    void render(DrawTarget& target, int mode, const PixelMap& map) override;
    std::span<Point2D> points() override { return m_pts; }

    Point2D m_pts[2];  // start, end
};

class CRectangle : public CShapeEntity {
public:
    CRectangle();
    CRectangle(const Point2D& corner1, const Point2D& corner2);
    const char* GetRuntimeClassName() const override { return "CRectangle"; }
    std::unique_ptr<CEntity> Clone() const override;
    void Reset() override;
    // Rectangle over the pixel box, or RoundRect with corners of min(width, height) / 2.
    void render(DrawTarget& target, int mode, const PixelMap& map) override;
    std::optional<Region> CreateRegion(int imageHeight, int sx, int sy, int dx, int dy) const override;
    std::span<Point2D> points() override { return m_pts; }
    void SetRounded(bool rounded) { m_bRounded = rounded ? 1 : 0; }

    int32_t m_bRounded = 0;
    Point2D m_pts[2];  // corner1, corner2

};

class CEllipse : public CShapeEntity {
public:
    CEllipse();
    CEllipse(const Point2D& corner1, const Point2D& corner2);
    const char* GetRuntimeClassName() const override { return "CEllipse"; }
    std::unique_ptr<CEntity> Clone() const override;
    void Reset() override;
    void render(DrawTarget& target, int mode, const PixelMap& map) override;
    // The scaled box is inset by the pen width (hollow) or half of it (filled).
    std::optional<Region> CreateRegion(int imageHeight, int sx, int sy, int dx, int dy) const override;
    std::span<Point2D> points() override { return m_pts; }

    Point2D m_pts[2];  // corner1, corner2
};

class CCircle : public CShapeEntity {
public:
    CCircle();
    CCircle(const Point2D& centre, const Point2D& point);
    const char* GetRuntimeClassName() const override { return "CCircle"; }
    std::unique_ptr<CEntity> Clone() const override;
    void Reset() override;
    // Ellipse over the circle's box; in mode 3 also the radius line.
    void render(DrawTarget& target, int mode, const PixelMap& map) override;
    std::optional<Region> CreateRegion(int imageHeight, int sx, int sy, int dx, int dy) const override;
    Rect GetPixelBounds(int imageHeight) const override;
    std::span<Point2D> points() override { return m_pts; }

    Point2D m_pts[2];  // centre, point on the circle

private:
    Rect circleBox(int imageHeight) const;
};

class CArc : public CShapeEntity {
public:
    CArc();
    // The end lies on the circle through start, in the direction of the third point.
    CArc(const Point2D& centre, const Point2D& start, const Point2D& direction);
    const char* GetRuntimeClassName() const override { return "CArc"; }
    std::unique_ptr<CEntity> Clone() const override;
    void Reset() override;
    // Counter-clockwise on screen from the start pixel to the end pixel.
    void render(DrawTarget& target, int mode, const PixelMap& map) override;
    Rect GetPixelBounds(int imageHeight) const override;
    std::span<Point2D> points() override { return m_pts; }

    Point2D m_pts[3];  // centre, start, end
};

class CPolygon : public CShapeEntity {
public:
    CPolygon() { m_nType = kEntityPolygon; }
    explicit CPolygon(std::vector<Point2D> points);
    const char* GetRuntimeClassName() const override { return "CPolygon"; }
    // Only the base fields are stored; the points are not.
    void Serialize(ByteWriter& out) const override { CEntity::Serialize(out); }
    bool Serialize(ByteReader& in) override { return CEntity::Serialize(in); }
    std::unique_ptr<CEntity> Clone() const override;
    void Reset() override;
    void render(DrawTarget& target, int mode, const PixelMap& map) override;
    // Winding fill over the points as pixels.
    std::optional<Region> CreateRegion(int imageHeight, int sx, int sy, int dx, int dy) const override;
    std::span<Point2D> points() override { return m_points; }

    std::vector<Point2D> m_points;
};

class CPolybezier : public CShapeEntity {
public:
    CPolybezier() { m_nType = kEntityPolybezier; }
    explicit CPolybezier(std::vector<Point2D> points);
    const char* GetRuntimeClassName() const override { return "CPolybezier"; }
    void Serialize(ByteWriter& out) const override { CEntity::Serialize(out); }
    bool Serialize(ByteReader& in) override { return CEntity::Serialize(in); }
    std::unique_ptr<CEntity> Clone() const override;
    void Reset() override;
    // PolyBezier through the points, then the last point's pixel.
    void render(DrawTarget& target, int mode, const PixelMap& map) override;
    std::span<Point2D> points() override { return m_points; }

    std::vector<Point2D> m_points;
};

}  // namespace gs
