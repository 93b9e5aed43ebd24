#pragma once
// Drawing entities: small geometric objects in entity coordinates with a colour, a pen and a
// brush, drawn into a drawing context. Entities know nothing of the editor: whoever draws them
// hands over a DrawTarget (the context, the image height for the coordinate flip, and for the
// canvas the image, the mask, the checkpoint and the drawing pipeline).
#include <cstdint>
#include <memory>
#include <optional>

#include "base/bytes.h"
#include "base/color.h"
#include "base/geometry.h"
#include "entities/point2d.h"
#include "gdi/bitmap.h"
#include "gdi/dc.h"
#include "gdi/region.h"

namespace gs {

class CEntity;

// Type codes.
enum EntityType : int {
    kEntityBase = 0,
    kEntityLine = 2,
    kEntityRectangle = 3,
    kEntityCircle = 4,
    kEntityArc = 5,
    kEntityEllipse = 7,
    kEntityText = 8,
    kEntityPix = 9,
    kEntityPolygon = 10,
    kEntityPolybezier = 11,
    kEntitySpray = 12,
    kEntityBmpSection = 13,
};

// Drawing modes: 0 draws for good; the others are previews with their own pens.
enum DrawMode : int {
    kDrawFinal = 0,
    kDrawPreviewBlue = 1,
    kDrawPreviewRed = 2,
    kDrawPreview = 3,      // XOR preview while a tool drags
    kDrawUnpreview = 4,    // the same XOR drawing, to take a preview away
    kDrawMerge = 5,
};

// The colour of the XOR preview pen. White inverts whatever lies under the shape, so the
// preview shows on any picture, and XOR-ing it onto the white coverage scratch clears the
// covered pixels to 0 as a black drawing would.
constexpr ColorRef kXorPreviewColour = 0xFFFFFF;

// What new entities take from the colour bar.
struct EntityDefaults {
    int penStyle = PS_SOLID;
    int penWidth = 1;
    ColorRef color = 0;
    int brushStyle = BS_SOLID;
};

// The colour bar answers this; entities ask it when they are made or reset.
class EntityDefaultsSource {
public:
    virtual ~EntityDefaultsSource() = default;
    virtual EntityDefaults entityDefaults() const = 0;
};
// The program-wide source (none until the colour bar registers itself); not owned.
void setEntityDefaultsSource(const EntityDefaultsSource* source);
const EntityDefaultsSource* entityDefaultsSource();

// Where an entity draws.
class DrawTarget {
public:
    virtual ~DrawTarget() = default;
    // The context with the bitmap to draw into selected.
    virtual DrawingContext& context() = 0;
    // Height of the edited image, for EntityToPixel.
    virtual int imageHeight() const = 0;
    // The canvas's colour image and mask (the bitmap section stamps into both); none elsewhere.
    virtual Bitmap* canvasImage() { return nullptr; }
    virtual Bitmap* canvasMask() { return nullptr; }
    // Records the drawing (refreshes the working copy, pushes an undo step).
    virtual void checkpoint(bool markModified) { (void)markModified; }
    // The canvas pipeline (mask pass, colour pass, opacity, effects). Here: a plain Draw.
    virtual void drawOnCanvas(CEntity& entity, int mode);
};

// A target that is just a context and an image height (scratch bitmaps, the effects).
class ContextTarget : public DrawTarget {
public:
    ContextTarget(DrawingContext& dc, int imageHeight) : m_dc(dc), m_height(imageHeight) {}
    DrawingContext& context() override { return m_dc; }
    int imageHeight() const override { return m_height; }

private:
    DrawingContext& m_dc;
    int m_height;
};

class CEntity {
public:
    CEntity();
    virtual ~CEntity() = default;

    virtual const char* GetRuntimeClassName() const { return "CEntity"; }
    // Stores colour, pen style and pen width as little-endian 32-bit values, then the class's
    // points; loading reads the same and fails on a short input.
    virtual void Serialize(ByteWriter& out) const;
    virtual bool Serialize(ByteReader& in);

    virtual std::unique_ptr<CEntity> Clone() const { return nullptr; }
    virtual void Reset();
    virtual int GetType() const { return m_nType; }
    // Draws through the target's pipeline.
    virtual void DrawOnCanvas(DrawTarget& target, int mode);
    // Draw with entity coordinates taken as device pixels (truncated, not flipped).
    virtual void DrawDevice(DrawTarget& target, int mode) { (void)target, (void)mode; }
    virtual void Draw(DrawTarget& target, int mode) { (void)target, (void)mode; }
    // Draw with the pixel geometry moved by (dx, dy), then multiplied by (sx, sy).
    virtual void DrawOffset(DrawTarget& target, int mode, int sx, int sy, int dx, int dy) {
        (void)target, (void)mode, (void)sx, (void)sy, (void)dx, (void)dy;
    }
    // The shape's region over the pixel geometry moved by (dx, dy) and multiplied by (sx, sy).
    virtual std::optional<Region> CreateRegion(int imageHeight, int sx, int sy, int dx, int dy) const {
        (void)imageHeight, (void)sx, (void)sy, (void)dx, (void)dy;
        return std::nullopt;
    }
    // The shape's box in pixels, normalised, right and bottom + 1; empty by default.
    virtual Rect GetPixelBounds(int imageHeight) const {
        (void)imageHeight;
        return {};
    }
    virtual bool HitTest(const Point2D& p, double tolerance) const {
        (void)p, (void)tolerance;
        return false;
    }
    // (min x, min y, max x, max y) of the defining points; left untouched by default.
    virtual void GetBounds(RectD& bounds) const { (void)bounds; }
    virtual void Move(const Point2D& from, const Point2D& to) { (void)from, (void)to; }
    virtual void Rotate(const Point2D& centre, double angle) { (void)centre, (void)angle; }
    virtual void Mirror(const Point2D& a, const Point2D& b) { (void)a, (void)b; }
    virtual void CenterOn(const Point2D& p) { (void)p; }
    virtual void CenterOnPixel(const Point& pixel, int imageHeight) { (void)pixel, (void)imageHeight; }

    // Takes pen style, pen width, colour and brush style from the registered source; nothing
    // without one.
    void ResetBase();
    void ResetBase(const EntityDefaults& d);

    int m_nType = kEntityBase;
    ColorRef m_crColor = 0;
    int m_nPenStyle = PS_SOLID;
    int m_nPenWidth = 1;
    int m_nBrushStyle = BS_SOLID;
};

// Sets a context's pen, brush and raster operation for drawing an entity in a mode, with a
// transparent background (pattern gaps leave the picture alone), and restores them afterwards.
class EntityPenScope {
public:
    EntityPenScope(DrawingContext& dc, const CEntity& e, int mode);
    ~EntityPenScope();
    EntityPenScope(const EntityPenScope&) = delete;
    EntityPenScope& operator=(const EntityPenScope&) = delete;

private:
    DrawingContext& m_dc;
    Pen m_pen;
    Brush m_brush;
    int m_rop;
    int m_bkMode;
};

// The pen and raster operation for a mode: the entity's own pen in mode 0 (raster operation
// unchanged, returned as -1), the preview pens otherwise.
struct ModePen {
    int rop = -1;
    Pen pen;
};
ModePen penForMode(const CEntity& e, int mode);

}  // namespace gs
