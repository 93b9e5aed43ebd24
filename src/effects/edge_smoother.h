#pragma once
// Softening the outline of a drawn shape by supersampled coverage: each pixel whose N × N block
// straddles the outline is blended between its blurred colour and its surroundings in proportion
// to the ink the outline leaves in the block.
#include <cstdint>

#include "effects/kernel_filter.h"
#include "gdi/bitmap.h"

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

// An ellipse or rounded rectangle filling its box, with ink along the inside of its boundary
// (a pen of the smoother's width drawn inside the region, as a filled shape is drawn).
class ShapeOutline : public EdgeOutline {
public:
    static ShapeOutline ellipse(const Rect& box, int factor, int penWidth);
    // Corner ellipses of corner × corner pixels.
    static ShapeOutline roundRect(const Rect& box, int corner, int factor, int penWidth);

    Rect pixelBounds() const override { return m_box; }
    bool filledWithRegion() const override { return true; }
    bool inRegion(int64_t u, int64_t v) const override;
    bool blockTouchesRegion(int64_t u0, int64_t v0, int64_t u1, int64_t v1) const override;
    int inkCount(int64_t u0, int64_t v0, int64_t u1, int64_t v1) const override;

private:
    bool inScaled(const Rect& box, int corner, int64_t u, int64_t v) const;
    bool m_round = false;
    Rect m_box;          // pixels
    Rect m_outer;        // subpixels, from (0, 0)
    Rect m_inner;        // the outer box less the pen width on every side
    int m_corner = 0;    // subpixels
    int m_innerCorner = 0;
};

// The pass itself. Returns 0 (nothing changed) unless the bitmap is 24- or 32-bit; 1 otherwise.
// With a mask, every changed pixel becomes opaque in it.
int AntiAliasEdge(const CEdgeSmoother& smoother, Bitmap* bitmap, Bitmap* mask, const EdgeOutline& outline);

// The ellipse inscribed in the rectangle (right and bottom exclusive) as the outline.
int AntiAliasEllipseEdge(const CEdgeSmoother& smoother, Bitmap* bitmap, Bitmap* mask, const Rect& rect, int flag);
// A rounded rectangle over the box with corner ellipses of corner × corner pixels.
int AntiAliasRoundRectEdge(const CEdgeSmoother& smoother, Bitmap* bitmap, Bitmap* mask, const Rect& box,
                           int corner);

}  // namespace gs
