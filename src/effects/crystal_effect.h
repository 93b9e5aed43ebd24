#pragma once
// The crystal look: the picture cut to an ellipse or a rounded rectangle, laid on a vertical
// gradient, greyed towards its rim, with a white gloss at the top, a lamplight spot at the bottom
// and an optional shadow, projected shadow or reflection; everything else becomes transparent.
// The geometry is laid out in a 32 × 32 design frame and scaled to the image.
#include <cstdint>

#include "base/color.h"
#include "base/geometry.h"
#include "gdi/bitmap.h"
#include "gdi/region.h"

namespace gs {

enum class CrystalBackground : int32_t { None = 0, Shadow = 1, Projection = 2, InvertedImage = 3 };
enum class CrystalShape : int32_t { Ellipse = 0, RectRound = 1 };

// The seven parameters, in record order.
struct CrystalParams {
    int32_t size = 20;               // 14..20; 20 = the shape fills the frame
    ColorRef lightColor = 0xFF9696;  // bottom of the body gradient
    ColorRef darkColor = 0x000000;   // top of the body gradient
    ColorRef lamplightColor = 0xFFFFFF;
    int32_t background = 2;          // CrystalBackground
    int32_t shape = 0;               // CrystalShape; any other value makes Apply fail
    int32_t camber = 2;              // 1..10, radius of the rim shading
    friend bool operator==(const CrystalParams&, const CrystalParams&) = default;
};

class CImageEffect {
public:
    virtual ~CImageEffect() = default;
    virtual int kind() const = 0;
    // Changes the bitmap (and the mask, when given) in place; 1 on success, 0 on failure with
    // both untouched.
    virtual int Apply(Bitmap* bitmap, Bitmap* mask) = 0;
};

class CCrystalEffect : public CImageEffect {
public:
    CCrystalEffect() = default;

    int kind() const override { return 1; }
    void SetParams(int32_t size, ColorRef light, ColorRef dark, ColorRef lamplight, int32_t background,
                   int32_t shape, int32_t camber);
    void SetParams(const CrystalParams& p) { params = p; }

    // Lays out the design-frame geometry from params (run by Apply; public for callers that want
    // to know where the parts go). Starts again from the frame every time.
    void Layout();
    int Apply(Bitmap* bitmap, Bitmap* mask) override;

    // The laid-out rectangles scaled to a W × H image: body, ground and gloss.
    struct PixelLayout {
        Rect shape, ground, highlight;
    };
    PixelLayout pixelLayout(int width, int height) const;

    Rect frame{0, 0, 32, 32};
    Rect shapeRect{0, 0, 32, 32};
    Rect highlightRect{5, 2, 27, 20};
    Rect groundRect{7, 20, 25, 32};
    ColorRef lightColor = 0xFAFAFA;
    ColorRef darkColor = 0x0AFF0A;
    ColorRef lamplightColor = 0xFFFFFF;
    int gradientAngle = 90;
    int camber = 0;
    int background = 0;
    CrystalParams params;
};

// Lays the 32-bit source over a 24- or 32-bit target with the source's alpha, inside the region
// (everywhere without one), over the common size, rows counted from the top. 0 when the source
// is not 32-bit or the target neither 24- nor 32-bit.
int CompositeBitmapInRegion(const Bitmap* source, Bitmap* target, const Region* region);

}  // namespace gs
