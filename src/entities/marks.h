#pragma once
// The entities that mark pixels rather than outline a shape: a single pixel (or a stamp of a
// brush shape), a spray of random pixels in an ellipse, and a block of text.
#include <cstdint>
#include <optional>
#include <string>

#include "entities/shapes.h"

namespace gs {

class CPix : public CEntity {
public:
    CPix();
    explicit CPix(const Point2D& point);
    const char* GetRuntimeClassName() const override { return "CPix"; }
    void Serialize(ByteWriter& out) const override;
    bool Serialize(ByteReader& in) override;
    std::unique_ptr<CEntity> Clone() const override;
    void Reset() override;
    // With a brush shape the brush shape goes through the target's pipeline itself (it is
    // composited, filled and smoothed as the entity it is); without one, the pixel does.
    void DrawOnCanvas(DrawTarget& target, int mode) override;
    // Without a brush shape: the point's pixel in the entity colour. With one: the brush shape
    // drawn through the target's pipeline in the same mode.
    void Draw(DrawTarget& target, int mode) override;
    void DrawDevice(DrawTarget& target, int mode) override;
    void Move(const Point2D& from, const Point2D& to) override;

    // The brush shape is not owned; it must outlive the drawing.
    void SetBrushShape(CEntity* shape) { m_pBrushShape = shape; }
    CEntity* GetBrushShape() const { return m_pBrushShape; }

    Point2D m_point;
    CEntity* m_pBrushShape = nullptr;
};

class CSpray : public CShapeEntity {
public:
    CSpray();
    CSpray(const Point2D& corner1, const Point2D& corner2);
    const char* GetRuntimeClassName() const override { return "CSpray"; }
    std::unique_ptr<CEntity> Clone() const override;
    void Reset() override;
    // Sets up to trunc(width × height × 0.5) random pixels of the box's part on the bitmap that
    // fall inside its ellipse, from a generator seeded once from the clock.
    void render(DrawTarget& target, int mode, const PixelMap& map) override;
    std::span<Point2D> points() override { return m_pts; }
    // Restarts this thread's spray pattern from a fixed seed, so a drawing can be repeated
    // exactly (the fuzz targets need each input to behave the same every time).
    static void seedPattern(uint32_t seed);

    Point2D m_pts[2];
};

class CText : public CEntity {
public:
    CText();
    CText(const Point2D& position, std::string text, Size boxSize, std::optional<FontSpec> font);
    const char* GetRuntimeClassName() const override { return "CText"; }
    // Only the position is stored after the base fields.
    void Serialize(ByteWriter& out) const override;
    bool Serialize(ByteReader& in) override;
    std::unique_ptr<CEntity> Clone() const override;
    void Reset() override;
    // The text in the entity colour, transparent background, in a box centred on the position.
    void Draw(DrawTarget& target, int mode) override;
    void DrawDevice(DrawTarget& target, int mode) override;
    // The box and the font height multiplied by the scale.
    void DrawOffset(DrawTarget& target, int mode, int sx, int sy, int dx, int dy) override;
    Rect GetPixelBounds(int imageHeight) const override;
    void GetBounds(RectD& bounds) const override;
    void Move(const Point2D& from, const Point2D& to) override;

    std::optional<FontSpec> m_font;
    Size m_size;
    std::string m_text;
    Point2D m_position;

private:
    Rect boxAt(const Point& centre) const;
    void drawIn(DrawTarget& target, int mode, const Rect& box, int scale);
};

}  // namespace gs
