#pragma once
// Draw effects: gradient fills of drawn shapes instead of a flat fill, with the draw effect
// panel's state (which effect is checked, "Antialias" and "Smooth").
#include <optional>
#include <vector>

#include "base/color.h"
#include "base/geometry.h"
#include "effects/edge_smoother.h"
#include "entities/entity.h"
#include "gdi/bitmap.h"
#include "gdi/region.h"

namespace gs {

// Effect ids, in the order of the panel's buttons.
enum DrawEffectId : int {
    kDrawEffectNone = 3000,
    kDrawEffectLinear0 = 3001,     // colour 1 at the left, colour 2 at the right
    kDrawEffectLinear45 = 3002,    // top left to bottom right
    kDrawEffectLinear90 = 3003,    // top to bottom
    kDrawEffectLinear135 = 3004,   // top right to bottom left
    kDrawEffectMirror0 = 3005,     // colour 1 at both sides, colour 2 on the middle line
    kDrawEffectMirror45 = 3006,
    kDrawEffectMirror90 = 3007,
    kDrawEffectMirror135 = 3008,
    kDrawEffectSpotHigh = 3009,    // a cone of colour 1 peaking a third in from the top left
    kDrawEffectSpotLow = 3010,     // the same peaking a third in from the bottom right
    kDrawEffectPyramid = 3011,     // colour 1 at the centre, colour 2 at the four corners
    kDrawEffectFan = 3012,         // circular fan, colour 1 at the centre
};
constexpr int kFirstDrawEffectButton = kDrawEffectLinear0;
constexpr int kLastDrawEffectButton = kDrawEffectFan;

// The panel without its window: a group of effect buttons of which at most one is checked, and
// two toggles.
class DrawEffectPanelState {
public:
    static constexpr int kButtonsPerRow = 6;

    // The checked effect, or 3000 when none is checked.
    int GetDrawEffect() const { return m_checked.value_or(kDrawEffectNone); }
    bool IsAntiAliasOn() const { return m_antialias; }
    bool IsSmoothOn() const { return m_smooth; }

    // A click on an effect button: checks it, or unchecks it when it was checked. Other ids are
    // ignored.
    void clickEffect(int id);
    void setAntiAlias(bool on) { m_antialias = on; }
    void setSmooth(bool on) { m_smooth = on; }

    struct Layout {
        Rect toolbar, antialias, smooth;
    };
    // Where the parts go for buttons of this size.
    static Layout layout(int buttonWidth, int buttonHeight, int buttonCount = kLastDrawEffectButton -
                                                                              kFirstDrawEffectButton + 1);

private:
    std::optional<int> m_checked;
    bool m_antialias = false;
    bool m_smooth = false;
};

// The fill of one drawn shape with an effect.
struct DrawEffectFill {
    Bitmap* image = nullptr;
    Bitmap* mask = nullptr;             // 1-bit, set bit = transparent; may be none
    Region region;                      // the shape's region, already cut by any selection
    Rect bounds;                        // the shape's pixel bounds
    int effect = kDrawEffectNone;
    ColorRef first = 0;                 // the gradient's first and second colours
    ColorRef second = 0xFFFFFF;
    bool transparentColour = false;     // drawing with the transparent colour
    bool smooth = false;                // "Smooth" on the panel
    // On images of 24 bits: the pixels the shape's own pen covers (1-bit, black = covered), whose
    // pixels outside the region are blended into their surroundings. None skips that step.
    const Bitmap* penCoverage = nullptr;
};

// Fills the region of the image with the effect over the bounds. The mask becomes opaque inside
// the region (transparent for the transparent colour). On a 32-bit image the filled pixels are
// opaque, and "Smooth" blurs the region once. Images of 16 bits or fewer take a flat fill in the
// first colour instead. False (nothing changed) for effect 3000 or an unknown effect.
bool FillWithDrawEffect(const DrawEffectFill& fill);

// The region a drawn shape is filled in: a rectangle's box (rounded: the box grown by one pixel
// at the right and bottom with corners of half its width × half its height), the ellipse of an
// ellipse's or circle's box grown the same way, a polygon's points with the winding rule. None
// for the other entities, which take no fill effect.
std::optional<Region> drawEffectRegion(const CEntity& entity, int imageHeight);

// The fill-effect step of drawing an entity on the canvas: its region, cut by the selection,
// filled with the effect; on a 24-bit image the entity's own pen pixels around the fill are
// blended in. imageHeight is the canvas image's height.
bool fillEntityWithDrawEffect(CEntity& entity, int imageHeight, Bitmap* image, Bitmap* mask,
                              const std::optional<Rect>& selection, int effect, ColorRef first, ColorRef second,
                              bool smooth);

// The effect alone, drawn into any 24- or 32-bit bitmap inside the clip.
bool drawEffectGradient(Bitmap& target, const Region* clip, const Rect& bounds, int effect, ColorRef first,
                        ColorRef second);

}  // namespace gs
