#include "effects/crystal_effect.h"

#include "gdi/composite.h"

#include <algorithm>
#include <cstring>

#include "effects/edge_smoother.h"
#include "effects/gradient_fill.h"
#include "effects/kernel_filter.h"
#include "base/bytes.h"
#include "gdi/blend.h"
#include "gdi/dib.h"

namespace gs {

namespace {

constexpr ColorRef kWhite = 0xFFFFFF;
constexpr ColorRef kShadeGrey = 0x969696;
constexpr uint8_t kShadowAlpha = 135;

void shrink(Rect& r, int dx, int dy) { r.inflate(-dx, -dy); }

// The region of a shape over a box (right and bottom exclusive).
Region shapeRegion(bool ellipse, const Rect& box) {
    if (ellipse) return Region::ellipse(box);
    const int e = std::min(box.width(), box.height()) / 3;
    return Region::roundRect(box, e, e);
}

// A box with its right and bottom edges included, as the design rectangles are used.
Rect inclusive(const Rect& r) { return {r.left, r.top, r.right + 1, r.bottom + 1}; }

// Visits the pixels of the inclusive box (l..r, t..b) that lie in the image and in the region.
template <class Fn>
void forEachIn(const Bitmap& image, const Rect& box, const Region& region, Fn fn) {
    const Rect area = inclusive(box).intersected({0, 0, image.width(), image.height()});
    if (area.isEmpty()) return;
    for (int y = area.top; y < area.bottom; ++y)
        for (const Span& s : region.row(y))
            for (int x = std::max(s.x0, area.left); x < std::min(s.x1, area.right); ++x) fn(x, y);
}

uint8_t* pixelAt(Bitmap& b, int x, int y) { return b.scanLine(y) + size_t(x) * 4; }

void fillMask(Bitmap* mask, const Region& region, bool transparent) {
    if (!mask) return;
    region.forEachSpan([&](int y, int x0, int x1) {
        for (int x = x0; x < x1; ++x) SetMaskBit(*mask, x, y, transparent);
    });
}

// Softens a shape's outline: the ellipse inscribed in the box, or the rounded rectangle over it
// with the corners the regions use.
void softenOutline(Bitmap& image, Bitmap* mask, bool ellipse, const Rect& box) {
    CEdgeSmoother smoother;
    smoother.flag = 0;
    if (ellipse) {
        AntiAliasEllipseEdge(smoother, &image, mask, box, 1);
    } else {
        antiAliasRoundRectEdge(smoother, &image, mask, box, std::min(box.width(), box.height()) / 3);
    }
}

}  // namespace

void CCrystalEffect::SetParams(int32_t size, ColorRef light, ColorRef dark, ColorRef lamplight, int32_t bg,
                               int32_t shape, int32_t cam) {
    params = {size, light, dark, lamplight, bg, shape, cam};
}

void CCrystalEffect::Layout() {
    const bool ellipse = params.shape == int32_t(CrystalShape::Ellipse);
    const int m = std::min(frame.width(), frame.height());
    // Sizes and cambers beyond what the dialog offers are brought into its ranges, so that no
    // caller can lay the shape out inside out or ask for a rim of unbounded radius.
    const int size = std::clamp<int>(params.size, 14, 20);
    const int inset = (20 - size) * m / 20;
    shapeRect = frame;
    shrink(shapeRect, inset, inset);
    groundRect = {};
    switch (CrystalBackground(params.background)) {
    case CrystalBackground::Shadow:
        groundRect = shapeRect;
        shrink(shapeRect, 1, 1);
        break;
    case CrystalBackground::Projection: {
        groundRect = {shapeRect.left, shapeRect.top + shapeRect.height() / 2, shapeRect.right, shapeRect.bottom};
        const int k = shapeRect.width() / (ellipse ? 6 : 10);
        shrink(groundRect, k, 0);
        shrink(shapeRect, 1, 1);
        shapeRect.offset(0, -1);
        break;
    }
    case CrystalBackground::InvertedImage: {
        const int k = shapeRect.height() / 11;
        shrink(shapeRect, k, k);
        shapeRect.offset(0, -k);
        groundRect = {shapeRect.left, shapeRect.bottom - 1, shapeRect.right, shapeRect.bottom + 2 * k - 1};
        break;
    }
    default: break;
    }
    highlightRect = {shapeRect.left, shapeRect.top, shapeRect.right, shapeRect.top + shapeRect.height() / 2};
    const int dy = highlightRect.height() / 10;
    const int dx = highlightRect.width() / (ellipse ? 6 : 11);
    shrink(highlightRect, dx, dy);
    lightColor = params.lightColor;
    darkColor = params.darkColor;
    lamplightColor = params.lamplightColor;
    camber = std::clamp<int>(params.camber, 1, 10);
    background = params.background;
}

CCrystalEffect::PixelLayout CCrystalEffect::pixelLayout(int width, int height) const {
    // x scales in double precision, y in single precision; both truncate.
    const double sx = double(width) / double(frame.width());
    const float sy = float(double(height) / double(frame.height()));
    auto scale = [&](const Rect& r) {
        return Rect{int(r.left * sx), int(float(r.top) * sy), int(r.right * sx), int(float(r.bottom) * sy)};
    };
    return {scale(shapeRect), scale(groundRect), scale(highlightRect)};
}

namespace {

// The shadow or projected shadow: black at 135/255 under the body. The ground box ends one
// pixel smaller than it came in on each far side, for the reflection.
void drawShadow(Bitmap& glass, Bitmap* mask, bool ellipse, Rect& ground) {
    ground.right += 1;
    ground.bottom += 1;
    const Region groundRegion = shapeRegion(ellipse, ground);
    forEachIn(glass, {ground.left, ground.top, ground.right - 1, ground.bottom - 1}, groundRegion, [&](int x, int y) {
        uint8_t* p = pixelAt(glass, x, y);
        p[0] = p[1] = p[2] = 0;
    });
    fillMask(mask, groundRegion, false);
    forEachIn(glass, ground, groundRegion, [&](int x, int y) { pixelAt(glass, x, y)[3] = kShadowAlpha; });
    ground.right -= 2;
    ground.bottom -= 2;
    softenOutline(glass, mask, ellipse, inclusive(ground));
}

// The lamplight spot: the gloss rectangle reflected through the body's centre, kept inside the
// body (at small sizes the truncated spot can reach past its rim), then blurred.
void drawLamplightSpot(Bitmap& glass, Bitmap* mask, bool ellipse, const Rect& body, const Rect& gloss,
                       const Region& bodyRegion, ColorRef lamplight) {
    const int bw = body.right - body.left, bh = body.bottom - body.top;
    Rect spot{bw - (gloss.left - body.left) - 1, bh - (gloss.top - body.top) - 1, bw - (gloss.right - body.left) - 1,
              bh - (gloss.bottom - body.top) - 1};
    spot = spot.normalized();
    spot.offset(body.left + 1, body.top + 1);
    const Region spotRegion = shapeRegion(ellipse, inclusive(spot)).intersected(bodyRegion);
    const int span = spot.bottom - spot.top;
    if (span > 0) {
        forEachIn(glass, spot, spotRegion, [&](int x, int y) {
            const int a = std::max(0, (y - spot.top) * 255 / span - 50);
            uint8_t* p = pixelAt(glass, x, y);
            storeU32(p, BlendPixel(loadU32(p), lamplight, uint8_t(std::min(a, 255))));
        });
    }
    if (ellipse)
        softenOutline(glass, nullptr, true, spot);
    else
        softenOutline(glass, mask, false, inclusive(spot));
    const CKernelFilter gaussian;
    for (int pass = 0; pass < 3; ++pass) ApplyKernelFilter(gaussian, &glass, nullptr, &spotRegion);
}

// The rim shading: grey towards the edge, the further out the larger the camber.
void drawRimShading(Bitmap& glass, Bitmap& shading, bool ellipse, const Rect& body, const Region& bodyRegion,
                    int camber) {
    const Rect area = body.intersected({0, 0, glass.width(), glass.height()});
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            uint8_t* p = pixelAt(shading, x, y);
            p[0] = p[1] = p[2] = 0xFF;
        }
    const int cx = (body.left + body.right) / 2, cy = (body.top + body.bottom) / 2;
    const int radius = int(int64_t(camber) * std::max(body.width(), body.height()) * 7 / 10);
    FillRadialGradient(shading, &bodyRegion, cx, cy, cx, cy + 5, radius, kWhite, 0x000000, 256);
    softenOutline(shading, nullptr, ellipse, ellipse ? body : inclusive(body));
    forEachIn(glass, body, bodyRegion, [&](int x, int y) {
        uint8_t* p = pixelAt(glass, x, y);
        const uint8_t blue = pixelAt(shading, x, y)[0];
        storeU32(p, BlendPixel(loadU32(p), kShadeGrey, uint8_t(255 - blue)));
    });
}

// The gloss, strongest at its top row.
void drawGloss(Bitmap& glass, bool ellipse, const Rect& gloss, const Region& bodyRegion) {
    const Region glossRegion = shapeRegion(ellipse, inclusive(gloss)).intersected(bodyRegion);
    const int span = gloss.bottom - gloss.top;
    if (span > 0) {
        forEachIn(glass, gloss, glossRegion, [&](int x, int y) {
            const int a = std::max(0, (gloss.bottom - y) * 255 / span - 80);
            uint8_t* p = pixelAt(glass, x, y);
            storeU32(p, BlendPixel(loadU32(p), kWhite, uint8_t(std::min(a, 255))));
        });
    }
    if (ellipse) softenOutline(glass, nullptr, true, gloss);
}

// The reflection: the bottom of the icon mirrored below it into the ground box, fading out.
void drawReflection(Bitmap& glass, Bitmap* mask, const Rect& ground) {
    if (ground.bottom <= ground.top) return;
    const int W = glass.width(), H = glass.height();
    const int span = ground.bottom - ground.top;
    for (int y = std::max(ground.top, 0); y <= ground.bottom && y < H; ++y) {
        const int mirrored = 2 * ground.top - y;
        if (mirrored < 0 || mirrored >= H) continue;
        for (int x = std::max(ground.left, 0); x <= ground.right && x < W; ++x) {
            const uint8_t* src = pixelAt(glass, x, mirrored);
            uint8_t* dst = pixelAt(glass, x, y);
            const int alpha = (ground.bottom - y) * src[3] / span;
            dst[0] = src[0];
            dst[1] = src[1];
            dst[2] = src[2];
            dst[3] = uint8_t(alpha);
            if (mask && GetMaskBit(*mask, x, mirrored) == 0) SetMaskBit(*mask, x, y, false);
        }
    }
}

}  // namespace

int CCrystalEffect::Apply(Bitmap* bitmap, Bitmap* mask) {
    Layout();
    if (!bitmap || bitmap->bitCount() != 32) return 0;
    if (params.shape != int32_t(CrystalShape::Ellipse) && params.shape != int32_t(CrystalShape::RectRound)) return 0;
    const bool ellipse = params.shape == int32_t(CrystalShape::Ellipse);
    const int W = bitmap->width(), H = bitmap->height();

    // The body of the glass, the ground box below it (shadow or reflection) and the gloss.
    const PixelLayout layout = pixelLayout(W, H);
    const Rect body = layout.shape;
    Rect ground = layout.ground;
    const Rect gloss = layout.highlight;

    BitmapPtr glass = Create32BitDIBSection(W, H);
    BitmapPtr shading = Create32BitDIBSection(W, H);
    if (!glass || !shading) return 0;

    if (mask) FillBitmapBytes(*mask, 0xFF);
    if (background == int(CrystalBackground::Shadow) || background == int(CrystalBackground::Projection))
        drawShadow(*glass, mask, ellipse, ground);

    // The body: the gradient from dark at the top to light at the bottom, opaque.
    const Region bodyRegion = shapeRegion(ellipse, inclusive(body));
    FillLinearGradient(*glass, &bodyRegion, body.left, body.top, body.right, body.bottom, darkColor, lightColor,
                       gradientAngle, 0, 0);
    forEachIn(*glass, body, bodyRegion, [&](int x, int y) { pixelAt(*glass, x, y)[3] = 255; });
    fillMask(mask, bodyRegion, false);
    softenOutline(*glass, mask, ellipse, ellipse ? body : inclusive(body));

    drawLamplightSpot(*glass, mask, ellipse, body, gloss, bodyRegion, lamplightColor);

    // The picture, inside a one-pixel margin of the body.
    const Region pictureRegion = shapeRegion(ellipse, {body.left + 1, body.top + 1, body.right - 1, body.bottom - 1});
    CompositeBitmapInRegion(bitmap, glass.get(), &pictureRegion);

    drawRimShading(*glass, *shading, ellipse, body, bodyRegion, camber);
    drawGloss(*glass, ellipse, gloss, bodyRegion);
    if (background == int(CrystalBackground::InvertedImage)) drawReflection(*glass, mask, ground);

    std::memcpy(bitmap->bits(), glass->bits(), std::min(bitmap->bitsSize(), glass->bitsSize()));
    return 1;
}

int CompositeBitmapInRegion(const Bitmap* source, Bitmap* target, const Region* region) {
    return source && target ? CompositeBitmapInRegion(*source, *target, region) : 0;
}

}  // namespace gs
