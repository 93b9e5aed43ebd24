#pragma once
// Softening the outline of a drawn shape by supersampled coverage: each pixel whose N × N block
// straddles the outline is blended between its blurred colour and its surroundings in proportion
// to the ink the outline leaves in the block.
#include <cstdint>
#include <span>

#include <optional>

#include "effects/kernel_filter.h"
#include "entities/entity.h"
#include "gdi/bitmap.h"
#include "gdi/region.h"

namespace gs {

struct CEdgeSmoother {
    int factor = 13;        // supersampling factor N
    CKernelFilter filter;   // the Gaussian 1 2 1 / 2 4 2 / 1 2 1, divisor 16, offset 0
    int flag = 1;           // kept for callers; the edge passes do not read it

    // The pen width of the outline at N times the size: 2N / 3.
    int penWidth() const { return 2 * factor / 3; }
};

// An outline at N times the pixel size. Subpixel coordinates (u, v) count from the top-left of
// the scaled pixel bounds.
class EdgeOutline {
public:
    virtual ~EdgeOutline() = default;
    // The shape's box in pixels (right and bottom exclusive).
    virtual Rect pixelBounds() const = 0;
    // A filled shape with a region: blocks wholly inside or outside the region are passed over
    // before any subpixel is counted.
    virtual bool filledWithRegion() const = 0;
    virtual bool inRegion(int64_t u, int64_t v) const = 0;
    // Whether any subpixel of the block [u0, u1) × [v0, v1) lies in the region.
    virtual bool blockTouchesRegion(int64_t u0, int64_t v0, int64_t u1, int64_t v1) const = 0;
    // The ink subpixels of the block.
    virtual int inkCount(int64_t u0, int64_t v0, int64_t u1, int64_t v1) const = 0;
};

// A filled shape given as regions at N times the size, counted from the scaled bounds' corner:
// the shape's region and the ink its outline leaves.
class RegionOutline : public EdgeOutline {
public:
    RegionOutline(const Rect& pixelBounds, Region region, Region ink)
        : m_bounds(pixelBounds), m_region(std::move(region)), m_ink(std::move(ink)) {}
    // The ellipse inscribed in the box, or the box with rounded corners of corner × corner
    // pixels; the ink is a band of the pen width along the inside of the boundary, as a filled
    // shape's pen lies when it is drawn inside its box.
    static RegionOutline ellipse(const Rect& box, int factor, int penWidth);
    static RegionOutline roundRect(const Rect& box, int corner, int factor, int penWidth);

    Rect pixelBounds() const override { return m_bounds; }
    bool filledWithRegion() const override { return true; }
    bool inRegion(int64_t u, int64_t v) const override;
    bool blockTouchesRegion(int64_t u0, int64_t v0, int64_t u1, int64_t v1) const override;
    int inkCount(int64_t u0, int64_t v0, int64_t u1, int64_t v1) const override;

private:
    // The pass asks about the same two subpixel rows (a block's top and bottom) for a whole row
    // of pixels; their spans are kept at hand.
    std::span<const Span> regionRow(int v) const;
    Rect m_bounds;
    Region m_region;
    Region m_ink;
    mutable int m_cachedRows[2] = {INT32_MIN, INT32_MIN};
    mutable std::span<const Span> m_cachedSpans[2];
    mutable int m_nextSlot = 0;
};

// An entity drawn at N times its size into a 1-bit scratch bitmap in black with a pen of the
// smoother's width, and its own region (when its class has one) at the same scale.
class EntityOutline : public EdgeOutline {
public:
    EntityOutline(CEntity& entity, int imageHeight, int factor, int penWidth);
    // False when the scratch bitmap could not be made (an empty or huge shape).
    bool valid() const { return m_ink != nullptr; }

    Rect pixelBounds() const override { return m_bounds; }
    bool filledWithRegion() const override { return m_filled && m_region.has_value(); }
    bool inRegion(int64_t u, int64_t v) const override;
    bool blockTouchesRegion(int64_t u0, int64_t v0, int64_t u1, int64_t v1) const override;
    int inkCount(int64_t u0, int64_t v0, int64_t u1, int64_t v1) const override;

private:
    Rect m_bounds;
    bool m_filled = false;
    std::optional<Region> m_region;
    BitmapPtr m_ink;
};

// The pass itself. Returns 0 (nothing changed) unless the bitmap is 24- or 32-bit; 1 otherwise.
// With a mask, every changed pixel becomes opaque in it.
int antiAliasEdge(const CEdgeSmoother& smoother, Bitmap* bitmap, Bitmap* mask, const EdgeOutline& outline);

// The ellipse inscribed in the rectangle (right and bottom exclusive) as the outline.
int AntiAliasEllipseEdge(const CEdgeSmoother& smoother, Bitmap* bitmap, Bitmap* mask, const Rect& rect, int flag);
// An entity's outline (the canvas pipeline's anti-aliasing); imageHeight is the height of the
// image the entity's coordinates refer to.
int AntiAliasEntityEdge(const CEdgeSmoother& smoother, Bitmap* bitmap, Bitmap* mask, CEntity& entity,
                        int imageHeight);
// A rounded rectangle over the box with corner ellipses of corner × corner pixels.
int antiAliasRoundRectEdge(const CEdgeSmoother& smoother, Bitmap* bitmap, Bitmap* mask, const Rect& box,
                           int corner);

}  // namespace gs
