#pragma once
// A rectangular piece of picture placed between two corners: a colour bitmap with a 1-bit mask
// (set bit = transparent), either stamped opaque through its mask or alpha-blended (depth 32).
// It is what a lifted, moved, copied or pasted selection becomes.
#include "entities/entity.h"

namespace gs {

class CBmpSection : public CEntity {
public:
    CBmpSection();
    // Takes the bitmaps; the size is read from the image when there is one.
    CBmpSection(const Point2D& corner1, const Point2D& corner2, BitmapPtr image, BitmapPtr mask, int depth);

    const char* GetRuntimeClassName() const override { return "CBmpSection"; }
    // The base fields, then the corners as four doubles; no bitmaps.
    void Serialize(ByteWriter& out) const override;
    bool Serialize(ByteReader& in) override;
    // Same corners and depth, copies of both bitmaps.
    std::unique_ptr<CEntity> Clone() const override;
    void Reset() override;
    // Draws straight into the canvas, without the shape pipeline.
    void DrawOnCanvas(DrawTarget& target, int mode) override;
    // Stamps the section, stretched to its corners, into the target's canvas image and mask;
    // mode 0 then records a checkpoint. Nothing without both bitmaps or without a canvas.
    void Draw(DrawTarget& target, int mode) override;
    void GetBounds(RectD& bounds) const override;

    void SetCorner1(const Point2D& p) { m_corner1 = p; }
    void SetCorner2(const Point2D& p) { m_corner2 = p; }
    Point2D GetCorner1() const { return m_corner1; }
    Point2D GetCorner2() const { return m_corner2; }
    const Bitmap* image() const { return m_image.get(); }
    const Bitmap* mask() const { return m_mask.get(); }

    int32_t m_nHeight = 0;
    int32_t m_nWidth = 0;
    int32_t m_nDepth = 8;

private:
    BitmapPtr m_image;
    BitmapPtr m_mask;
    Point2D m_corner1;
    Point2D m_corner2;
};

}  // namespace gs
