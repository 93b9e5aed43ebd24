/*
 * Tests the draw-effect panel state and the effect fills. The first test drives
 * DrawEffectPanelState through clicks and checks its layout rectangles. The second fills a 60 × 60
 * box with each effect from 3001 to 3012 and probes four points to see which of two colours
 * dominates. The third covers the default id, palette targets, the transparent-colour option and
 * pen coverage. The last fills shape entities through drawEffectRegion and
 * fillEntityWithDrawEffect, with a selection rectangle cutting the result. In every mask a 1 bit
 * is transparent and a 0 bit is opaque.
 */
#include <gtest/gtest.h>

#include "effects/draw_effect.h"
#include "gdi/dib.h"

namespace gs {

TEST(DrawEffectPanel, OneEffectAtATimeAndTheLayout) {
    DrawEffectPanelState panel;
    EXPECT_EQ(panel.GetDrawEffect(), 3000);
    panel.clickEffect(3005);
    EXPECT_EQ(panel.GetDrawEffect(), 3005);
    panel.clickEffect(3012);
    EXPECT_EQ(panel.GetDrawEffect(), 3012);
    // Clicking the effect that is already selected turns it off and returns to the default 3000;
    // clicking 2999, below the range, leaves 3000 in place.
    panel.clickEffect(3012);
    EXPECT_EQ(panel.GetDrawEffect(), 3000);
    panel.clickEffect(2999);
    EXPECT_EQ(panel.GetDrawEffect(), 3000);
    EXPECT_FALSE(panel.IsAntiAliasOn());
    panel.setSmooth(true);
    EXPECT_TRUE(panel.IsSmoothOn());
    // Twelve 16 × 15 buttons: two rows of six.
    const auto l = DrawEffectPanelState::layout(16, 15);
    // With 16-pixel-wide buttons the toolbar spans 6 × 16 = 96 pixels from its 3-pixel margin, so
    // it ends at 99; the two check boxes sit below it, 20 pixels square and 26 apart.
    EXPECT_EQ(l.toolbar, (Rect{3, 3, 99, 35}));
    EXPECT_EQ(l.antialias, (Rect{3, 44, 23, 64}));
    EXPECT_EQ(l.smooth, (Rect{29, 44, 49, 64}));
}

TEST(DrawEffect, EveryEffectPutsItsColoursWhereItSays) {
    const ColorRef first = RGB(255, 0, 0), second = RGB(0, 0, 255);
    const Rect box{0, 0, 60, 60};
    // Which colour dominates at a few points: 'f' first, 's' second, '-' either.
    struct Case {
        int effect;
        const char* topLeft;
        const char* centre;
        const char* bottomRight;
        const char* topRight;
    } cases[] = {
        {3001, "f", "-", "s", "s"}, {3002, "f", "-", "s", "-"}, {3003, "f", "-", "s", "f"},
        {3004, "-", "-", "-", "f"}, {3005, "f", "s", "f", "f"}, {3006, "f", "s", "f", "s"},
        {3007, "f", "s", "f", "f"}, {3008, "s", "s", "s", "f"}, {3009, "-", "f", "s", "-"},
        {3010, "s", "f", "-", "-"}, {3011, "s", "f", "s", "s"}, {3012, "-", "f", "-", "-"},
    };
    // Reads the raw 32-bit pixel as 0xAARRGGBB, with red in bits 16–23 and blue in bits 0–7. A
    // channel must lead by more than 60 to count, so red 255 against blue 0 gives 'f' and an even
    // 128/128 blend gives '-'.
    auto dominant = [&](const Bitmap& b, int x, int y) {
        const uint32_t p = b.rawPixel(x, y);
        const int red = int((p >> 16) & 0xFF), blue = int(p & 0xFF);
        return red > blue + 60 ? 'f' : blue > red + 60 ? 's' : '-';
    };
    for (const Case& c : cases) {
        // The image is one pixel larger than the box, so column and row 60 lie outside the filled
        // rectangle and show whether the fill leaks.
        auto image = Bitmap::create(61, 61, 32);
        auto mask = CreateMaskDIBSection(61, 61);
        // All mask bits start at 1 (transparent); the fill must clear the ones it paints.
        FillBitmapBytes(*mask, 0xFF);
        DrawEffectFill fill{image.get(), mask.get(), Region::fromRect(box), box, c.effect, first, second};
        ASSERT_TRUE(FillWithDrawEffect(fill)) << c.effect;
        const struct {
            const char* want;
            int x, y;
        } probes[] = {{c.topLeft, 2, 2}, {c.centre, 30, 30}, {c.bottomRight, 57, 57}, {c.topRight, 57, 2}};
        // Probes marked '-' are skipped because either colour may win there.
        for (const auto& p : probes)
            if (*p.want != '-') {
                EXPECT_EQ(dominant(*image, p.x, p.y), *p.want) << c.effect << " at " << p.x << "," << p.y;
            }
        EXPECT_EQ(image->rawPixel(10, 10) >> 24, 255u) << "filled pixels are opaque";
        EXPECT_EQ(GetMaskBit(*mask, 10, 10), 0);
        EXPECT_EQ(image->rawPixel(60, 60), 0u) << "outside the region";
        EXPECT_EQ(GetMaskBit(*mask, 60, 60), 1);
    }
}

TEST(DrawEffect, NoEffectPaletteImagesAndThePenAroundTheFill) {
    auto image = Bitmap::create(8, 8, 24);
    // 3000, the panel's default, takes no fill and reports false, so the image stays black for the
    // pen check below.
    DrawEffectFill fill{image.get(), nullptr, Region::fromRect({2, 2, 6, 6}), {2, 2, 6, 6}, 3000};
    EXPECT_FALSE(FillWithDrawEffect(fill));
    // The transparent colour clears the mask inside the region; a palette image is filled flat
    // with the first colour's nearest entry.
    auto palette = Bitmap::create(8, 8, 4);
    palette->colorTable() = DefaultColorTable(4);
    auto mask = CreateMaskDIBSection(8, 8);
    DrawEffectFill clear{palette.get(), mask.get(), Region::fromRect({2, 2, 6, 6}), {2, 2, 6, 6}, 3001,
                         RGB(255, 0, 0), RGB(0, 0, 255)};
    clear.transparentColour = true;
    EXPECT_TRUE(FillWithDrawEffect(clear));
    EXPECT_EQ(GetMaskBit(*mask, 3, 3), 1);
    // Pixel (1, 1) lies outside the region, so its mask bit and its palette index both stay 0.
    EXPECT_EQ(GetMaskBit(*mask, 1, 1), 0);
    EXPECT_EQ(palette->pixelBGRA(3, 3) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(palette->rawPixel(1, 1), 0u);
    // 24 bits: the pen's pixels outside the region are blurred with their neighbours.
    auto pen = CreateMaskDIBSection(8, 8);
    FillBitmapBytes(*pen, 0xFF);
    for (int x = 1; x < 7; ++x) SetMaskBit(*pen, x, 1, false);  // a pen row above the fill
    // Both colours are white, so the fill is 0xFFFFFF whatever the gradient, and any non-zero pen
    // pixel can only come from blending with it.
    DrawEffectFill withPen{image.get(), nullptr, Region::fromRect({2, 2, 6, 6}), {2, 2, 6, 6}, 3003,
                           RGB(255, 255, 255), RGB(255, 255, 255)};
    withPen.penCoverage = pen.get();
    ASSERT_TRUE(FillWithDrawEffect(withPen));
    EXPECT_EQ(image->rawPixel(3, 3), 0xFFFFFFu);
    EXPECT_NE(image->rawPixel(3, 1), 0u);  // blended towards the white fill below
    EXPECT_EQ(image->rawPixel(3, 0), 0u);  // not a pen pixel
}

}  // namespace gs

#include "entities/shapes.h"

namespace gs {

TEST(DrawEffect, EntitiesAreFilledInTheirRegionCutByTheSelection) {
    const int H = 20;
    auto image = Create32BitDIBSection(20, H);
    auto mask = CreateMaskDIBSection(20, H);
    FillBitmapBytes(*mask, 0xFF);
    // Entity y counts upward: with H = 20, y = H − 1 − 2 = 17 is pixel row 2, so the ellipse
    // covers pixels 2 to 17 on both axes.
    CEllipse e(Point2D(2, H - 1 - 2), Point2D(17, H - 1 - 17));
    e.m_crColor = RGB(10, 20, 30);
    const auto region = drawEffectRegion(e, H);
    ASSERT_TRUE(region);
    EXPECT_EQ(region->bounds(), (Rect{2, 2, 19, 19}));  // the bounds grown by one
    // The selection ends at x = 10, so pixel (5, 10) is painted and made opaque, while (12, 10)
    // keeps value 0 and mask bit 1.
    ASSERT_TRUE(fillEntityWithDrawEffect(e, H, image.get(), mask.get(), Rect{0, 0, 10, 20}, kDrawEffectLinear90,
                                         RGB(255, 0, 0), RGB(0, 0, 255), false));
    EXPECT_EQ(image->rawPixel(5, 10) >> 24, 255u);
    EXPECT_EQ(GetMaskBit(*mask, 5, 10), 0);
    EXPECT_EQ(image->rawPixel(12, 10), 0u) << "cut by the selection";
    EXPECT_EQ(GetMaskBit(*mask, 12, 10), 1);
    // Rounded rectangles round their grown box by half its size; lines take no fill.
    CRectangle r(Point2D(0, H - 1), Point2D(9, H - 1 - 5));
    r.SetRounded(true);
    EXPECT_EQ(drawEffectRegion(r, H)->bounds(), (Rect{0, 0, 11, 7}));
    EXPECT_FALSE(drawEffectRegion(r, H)->contains(0, 0));
    CLine line(Point2D(0, 0), Point2D(5, 5));
    EXPECT_FALSE(drawEffectRegion(line, H));
    // A line has no region, so the fill fails even with no selection to cut it.
    EXPECT_FALSE(fillEntityWithDrawEffect(line, H, image.get(), mask.get(), std::nullopt, 3001, 0, 0, false));
}

}  // namespace gs
