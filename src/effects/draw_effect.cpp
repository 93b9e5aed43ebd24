/*
 * Fills a drawn shape with one of twelve gradient effects and keeps the draw effect panel's state.
 * fillEntityWithDrawEffect finds the entity's region, cuts it by the selection and, on 24-bit
 * images, draws the entity's pen in black into a scratch mask. It hands all of this to
 * FillWithDrawEffect, which updates the mask, paints the gradient through drawEffectGradient and
 * then finishes by image depth. drawEffectGradient turns each effect id into linear, radial or
 * triangle gradient calls over the shape's bounds, clipped to its region.
 */
#include "effects/draw_effect.h"

#include <algorithm>
#include <vector>

#include "effects/gradient_fill.h"
#include "entities/shapes.h"
#include "gdi/dc.h"
#include "effects/kernel_filter.h"
#include "gdi/dib.h"

namespace gs {

void DrawEffectPanelState::clickEffect(int id) {
    // Ids outside 3001–3012 leave the checked button as it is, and 3000 for none is one of them.
    // Clicking the checked button again clears it, so GetDrawEffect reports 3000.
    if (id < kFirstDrawEffectButton || id > kLastDrawEffectButton) return;
    if (m_checked == id)
        m_checked.reset();
    else
        m_checked = id;
}

DrawEffectPanelState::Layout DrawEffectPanelState::layout(int buttonWidth, int buttonHeight, int buttonCount) {
    // Rows are rounded up: the default 12 buttons make 2 rows, 13 would make 3, and a negative
    // count counts as none. With buttons 24 × 22 the toolbar is {3, 3, 147, 49}, and the two 20 ×
    // 20 toggles sit side by side 9 pixels below it, at {3, 58, 23, 78} and {29, 58, 49, 78}.
    const int rows = (std::max(0, buttonCount) + kButtonsPerRow - 1) / kButtonsPerRow;
    const int height = rows * buttonHeight + 2;
    Layout l;
    l.toolbar = {3, 3, 3 + kButtonsPerRow * buttonWidth, 3 + height};
    l.antialias = {3, height + 12, 23, height + 32};
    l.smooth = {29, height + 12, 49, height + 32};
    return l;
}

namespace {

TriVertex vertex(int x, int y, ColorRef c) { return makeVertex(x, y, c, 255); }

}  // namespace

bool drawEffectGradient(Bitmap& target, const Region* clip, const Rect& b, int effect, ColorRef first,
                        ColorRef second) {
    const int l = b.left, t = b.top, r = b.right, bt = b.bottom;
    switch (effect) {
    // The four linear effects differ only in the value 0, 45, 90 or 135 passed, matching the
    // directions listed with the effect ids.
    case kDrawEffectLinear0: return FillLinearGradient(target, clip, l, t, r, bt, first, second, 0, 255, 255);
    case kDrawEffectLinear45: return FillLinearGradient(target, clip, l, t, r, bt, first, second, 45, 255, 255);
    case kDrawEffectLinear90: return FillLinearGradient(target, clip, l, t, r, bt, first, second, 90, 255, 255);
    case kDrawEffectLinear135: return FillLinearGradient(target, clip, l, t, r, bt, first, second, 135, 255, 255);
    case kDrawEffectMirror0:
    case kDrawEffectMirror90: {
        // Two halves meeting on the middle line, each from colour 1 at its outer edge.
        if (effect == kDrawEffectMirror0) {
            // The box is split at its midpoint. For l = 0 and r = 100, m = 50: the left half runs
            // from colour 1 to colour 2 and the right half from 2 to 1, so colour 2 lies on x =
            // 50. The && stops after a failed first half, leaving the second half undrawn.
            const int m = (l + r) / 2;
            return FillLinearGradient(target, clip, l, t, m, bt, first, second, 0, 255, 255) &&
                   FillLinearGradient(target, clip, m, t, r, bt, second, first, 0, 255, 255);
        }
        const int m = (t + bt) / 2;
        return FillLinearGradient(target, clip, l, t, r, m, first, second, 90, 255, 255) &&
               FillLinearGradient(target, clip, l, m, r, bt, second, first, 90, 255, 255);
    }
    case kDrawEffectMirror45:
    case kDrawEffectMirror135: {
        // Colour 1 at two opposite corners, colour 2 along the diagonal between the other two.
        const bool d45 = effect == kDrawEffectMirror45;
        // For 45 the colour-1 corners are top left and bottom right; for 135 they are top right
        // and bottom left. Both triangles share the edge m1–m2, the diagonal that carries colour
        // 2.
        const TriVertex a = d45 ? vertex(l, t, first) : vertex(r, t, first);
        const TriVertex z = d45 ? vertex(r, bt, first) : vertex(l, bt, first);
        const TriVertex m1 = d45 ? vertex(r, t, second) : vertex(l, t, second);
        const TriVertex m2 = d45 ? vertex(l, bt, second) : vertex(r, bt, second);
        // The triangles are clipped to the bounds box, or to its overlap with the clip when one is
        // given.
        Region inner = Region::fromRect(b);
        if (clip) inner = inner.intersected(*clip);
        return GradientFillTriangle(target, a, m1, m2, &inner) && GradientFillTriangle(target, z, m1, m2, &inner);
    }
    case kDrawEffectSpotHigh:
    case kDrawEffectSpotLow: {
        const int cx = (l + r) / 2, cy = (t + bt) / 2;
        // The peak sits a third of the width and height in from one corner. Bounds {0, 0, 90, 60}
        // give centre (45, 30), a SpotHigh peak at (30, 20), a SpotLow peak at (60, 40), and 90,
        // the longer side, as the next argument.
        const int px = effect == kDrawEffectSpotHigh ? l + b.width() / 3 : r - b.width() / 3;
        const int py = effect == kDrawEffectSpotHigh ? t + b.height() / 3 : bt - b.height() / 3;
        return FillRadialGradient(target, clip, cx, cy, px, py, std::max(b.width(), b.height()), first, second, 256);
    }
    case kDrawEffectPyramid: {
        const int cx = (l + r) / 2, cy = (t + bt) / 2;
        // Four triangles run from the centre to each side's two corners, so together they cover
        // the box; they take the caller's clip directly.
        const TriVertex c = vertex(cx, cy, first);
        const TriVertex tl = vertex(l, t, second), tr = vertex(r, t, second);
        const TriVertex br = vertex(r, bt, second), bl = vertex(l, bt, second);
        return GradientFillTriangle(target, c, tl, tr, clip) && GradientFillTriangle(target, c, tr, br, clip) &&
               GradientFillTriangle(target, c, br, bl, clip) && GradientFillTriangle(target, c, bl, tl, clip);
    }
    case kDrawEffectFan: {
        const int cx = (l + r) / 2, cy = (t + bt) / 2;
        // This is the same radial call as the spots, with the second point on the centre itself.
        return FillRadialGradient(target, clip, cx, cy, cx, cy, std::max(b.width(), b.height()), first, second, 256);
    }
    // kDrawEffectNone and any other id end here.
    default: return false;
    }
}

bool FillWithDrawEffect(const DrawEffectFill& fill) {
    Bitmap* image = fill.image;
    // This check comes before any mask bit or pixel is touched, so a rejected effect changes
    // nothing.
    if (!image || fill.effect < kFirstDrawEffectButton || fill.effect > kLastDrawEffectButton) return false;
    const int bits = image->bitCount();
    if (fill.mask) {
        // Each region pixel's mask bit is set for the transparent colour and cleared otherwise.
        // This happens before the depth is looked at, so palette images get it too.
        fill.region.forEachSpan([&](int y, int x0, int x1) {
            for (int x = x0; x < x1; ++x) SetMaskBit(*fill.mask, x, y, fill.transparentColour);
        });
    }
    if (bits != 24 && bits != 32) {
        // Palette images take no gradient: the shape is filled flat with the first colour.
        DrawingContext dc(image);
        Brush brush;
        brush.color = fill.first;
        dc.fillRegion(fill.region, brush);
        return true;
    }
    if (!drawEffectGradient(*image, &fill.region, fill.bounds, fill.effect, fill.first, fill.second)) return false;
    if (bits == 32) {
        // Gradients write their vertices' alpha (0 for the cones); a filled shape is opaque.
        fill.region.forEachSpan([&](int y, int x0, int x1) {
            if (y < 0 || y >= image->height()) return;
            for (int x = std::max(x0, 0); x < std::min(x1, image->width()); ++x) image->scanLine(y)[4 * x + 3] = 255;
        });
        // Smooth is read only on this 32-bit path; 24-bit images take the pen blending below
        // instead.
        if (fill.smooth) ApplyKernelFilter(CKernelFilter::gaussian(), image, fill.mask, &fill.region);
        return true;
    }
    // 24 bits: the pen's pixels around the fill are blended into their surroundings.
    if (const Bitmap* pen = fill.penCoverage) {
        const CEdgeSmoother smoother;
        // Samples read this copy, so a pixel already blended does not feed into its neighbours'
        // blends.
        const std::vector<uint8_t> copy(image->bitsSpan().begin(), image->bitsSpan().end());
        // The scan covers only the overlap of the image and the scratch mask.
        const int w = std::min(image->width(), pen->width()), h = std::min(image->height(), pen->height());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // The scratch mask is white except where the pen drew black (bit 0), so only pen
                // pixels outside the fill are blended.
                if (fill.region.contains(x, y) || GetMaskBit(*pen, x, y) != 0) continue;
                int fb = 0, c[3];
                for (int ch = 0; ch < 3; ++ch)
                    c[ch] = KernelSample(smoother.filter, ch, x, y, copy.data(), 3, int(image->stride()), image->width(),
                                         image->height(), nullptr, fb, true, true);
                // A -1 in the third channel's sample leaves the pixel as it is.
                if (c[2] == -1) continue;
                uint8_t* p = image->scanLine(y) + 3 * x;
                for (int ch = 0; ch < 3; ++ch) p[ch] = uint8_t(c[ch]);
            }
    }
    return true;
}

std::optional<Region> drawEffectRegion(const CEntity& entity, int imageHeight) {
    // For a rounded rectangle with b = {10, 10, 50, 30}, the region is {10, 10, 51, 31} with
    // corners of 20 × 10; an unrounded one is b itself.
    const Rect b = entity.GetPixelBounds(imageHeight);
    const Rect grown{b.left, b.top, b.right + 1, b.bottom + 1};
    switch (entity.GetType()) {
    case kEntityRectangle: {
        const auto& rect = static_cast<const CRectangle&>(entity);
        if (!rect.m_bRounded) return Region::fromRect(b);
        return Region::roundRect(grown, b.width() / 2, b.height() / 2);
    }
    case kEntityEllipse:
    case kEntityCircle: return Region::ellipse(grown);
    case kEntityPolygon: return entity.CreateRegion(imageHeight, 1, 1, 0, 0);
    default: return std::nullopt;
    }
}

bool fillEntityWithDrawEffect(CEntity& entity, int imageHeight, Bitmap* image, Bitmap* mask,
                              const std::optional<Rect>& selection, int effect, ColorRef first, ColorRef second,
                              bool smooth) {
    if (!image) return false;
    auto region = drawEffectRegion(entity, imageHeight);
    if (!region) return false;
    // Only the region is cut. fill.bounds below stays the whole shape's box, so a selected part
    // shows its share of the full gradient rather than a gradient squeezed into the cut.
    if (selection) *region = region->intersected(*selection);
    DrawEffectFill fill;
    fill.image = image;
    fill.mask = mask;
    fill.region = std::move(*region);
    fill.bounds = entity.GetPixelBounds(imageHeight);
    fill.effect = effect;
    fill.first = first;
    fill.second = second;
    fill.transparentColour = entity.m_crColor == kTransparentColor;
    fill.smooth = smooth;
    // The pixels the shape's own pen covers, drawn in black into a white scratch mask.
    BitmapPtr pen;
    // The scratch mask is made only for 24-bit images, the only depth whose path reads
    // penCoverage. If it cannot be made, the pen step is skipped and the fill still runs.
    if (image->bitCount() == 24 && (pen = CreateMaskDIBSection(image->width(), image->height()))) {
        FillBitmapBytes(*pen, 0xFF);
        const ColorRef colour = entity.m_crColor;
        // The entity is drawn in black so that its pen clears bits in the white mask. Its colour
        // is put back after the drawing context's scope ends.
        entity.m_crColor = 0x000000;
        {
            DrawingContext dc(pen.get());
            ContextTarget target(dc, imageHeight);
            entity.Draw(target, kDrawFinal);
        }
        entity.m_crColor = colour;
        // pen owns the scratch bitmap and lives until this function returns, which keeps this
        // pointer valid during FillWithDrawEffect.
        fill.penCoverage = pen.get();
    }
    return FillWithDrawEffect(fill);
}

}  // namespace gs
