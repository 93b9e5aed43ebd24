/*
 * Tests CEdgeSmoother's outline anti-aliasing for ellipses, rounded rectangles and shape entities.
 * Each test draws a hard-edged shape, clones it, runs one AntiAlias call and compares the result
 * pixel by pixel. Changes must stay next to the outline, and pixels that change must become opaque
 * in the mask. On 32-bit images the outside pixels gain partial alpha but keep the shape's colour.
 * 24-bit images are blurred instead, and 8-bit or null bitmaps are refused with 0. The second half
 * builds the hard shape by drawing real entities through a drawing context.
 */
#include <gtest/gtest.h>

#include "effects/edge_smoother.h"
#include "gdi/region.h"
#include "gdi/dib.h"

namespace gs {

namespace {

// A 32-bit picture with the ellipse of the box drawn hard: colour inside, transparent outside,
// and its mask.
struct HardShape {
    BitmapPtr image;
    BitmapPtr mask;
};

// Rasterises Region::ellipse(box), so the test and the smoother agree on which pixels are inside;
// bits sets the image depth, and the mask bit is set exactly for the pixels left outside.
HardShape hardEllipse(int w, int h, const Rect& box, uint32_t colour, int bits) {
    HardShape s{Bitmap::create(w, h, bits), CreateMaskDIBSection(w, h)};
    const Region r = Region::ellipse(box);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool in = r.contains(x, y);
            s.image->setRawPixel(x, y, in ? colour : 0u);
            SetMaskBit(*s.mask, x, y, !in);
        }
    return s;
}

}  // namespace

TEST(EdgeSmoother, EllipseEdgeGetsPartialAlphaAndBecomesOpaqueInTheMask) {
    const Rect box{4, 4, 28, 24};
    HardShape s = hardEllipse(32, 28, box, 0xFF2040C0u, 32);
    // The clone is the reference for telling which pixels the smoother changed.
    auto before = s.image->clone();
    CEdgeSmoother smoother;
    smoother.flag = 0;
    // The call returns 1 when it accepts the bitmap and 0 when it refuses it.
    ASSERT_EQ(AntiAliasEllipseEdge(smoother, s.image.get(), s.mask.get(), box, 1), 1);
    const Region r = Region::ellipse(box);
    int partial = 0;
    for (int y = 0; y < 28; ++y)
        for (int x = 0; x < 32; ++x) {
            const uint32_t p = s.image->rawPixel(x, y);
            const uint32_t a = p >> 24;
            // Before smoothing every pixel is either the opaque colour or 0, so any difference is
            // the smoother's work.
            if (p != before->rawPixel(x, y)) {
                // Only pixels next to the outline change, and they become opaque in the mask.
                const bool nearEdge = r.contains(x, y) != r.contains(x + 1, y) || r.contains(x, y) != r.contains(x - 1, y) ||
                                      r.contains(x, y) != r.contains(x, y + 1) || r.contains(x, y) != r.contains(x, y - 1) ||
                                      r.contains(x, y) != r.contains(x + 1, y + 1) || r.contains(x, y) != r.contains(x - 1, y - 1) ||
                                      r.contains(x, y) != r.contains(x + 1, y - 1) || r.contains(x, y) != r.contains(x - 1, y + 1);
                EXPECT_TRUE(nearEdge) << x << "," << y;
                EXPECT_EQ(GetMaskBit(*s.mask, x, y), 0) << x << "," << y;
            }
            // A pixel outside the region with alpha strictly between 0 and 255 is coverage added
            // by the smoother, and more than eight such pixels must appear.
            if (!r.contains(x, y) && a > 0 && a < 255) {
                ++partial;
                EXPECT_EQ(p & 0xFFFFFF, 0x2040C0u) << "the colour comes from the opaque neighbours";
            }
        }
    EXPECT_GT(partial, 8);
    // The middle is not touched.
    EXPECT_EQ(s.image->rawPixel(16, 14), 0xFF2040C0u);
}

TEST(EdgeSmoother, TwentyFourBitImagesAreOnlyBlurredAtTheEdgeAndOthersRefused) {
    const Rect box{2, 2, 14, 14};
    // With no alpha channel the only expected change is grey mixed from the white shape and the
    // black around it, so blue and green match in every changed pixel.
    HardShape s = hardEllipse(16, 16, box, 0xFFFFFF, 24);
    auto before = s.image->clone();
    CEdgeSmoother smoother;
    ASSERT_EQ(AntiAliasEllipseEdge(smoother, s.image.get(), nullptr, box, 1), 1);
    int grey = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const uint32_t p = s.image->rawPixel(x, y);
            if (p != before->rawPixel(x, y)) {
                EXPECT_EQ(p & 0xFF, (p >> 8) & 0xFF);  // a plain blur of black and white
                ++grey;
            }
        }
    EXPECT_GT(grey, 0);
    // Corner (0, 0) is far from the ellipse and (8, 8) is deep inside it, so both stay as drawn.
    EXPECT_EQ(s.image->rawPixel(0, 0), 0u);
    EXPECT_EQ(s.image->rawPixel(8, 8), 0xFFFFFFu);
    auto p8 = Bitmap::create(8, 8, 8);
    // An 8-bit palette image and a null image are both refused with 0.
    EXPECT_EQ(AntiAliasEllipseEdge(smoother, p8.get(), nullptr, box, 1), 0);
    EXPECT_EQ(AntiAliasEllipseEdge(smoother, nullptr, nullptr, box, 1), 0);
}

TEST(EdgeSmoother, RectangleInteriorIsNeverTouched) {
    // Only the pixels whose block straddles the outline change: the rounded corners.
    auto image = Bitmap::create(12, 12, 32);
    // The straight sides lie wholly inside or outside the region, so changes are allowed only
    // where x and y are both within two pixels of the box's sides, near the rounded corners.
    const Region r = Region::roundRect({2, 2, 10, 10}, 4, 4);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
            if (r.contains(x, y)) image->setRawPixel(x, y, 0xFF00FF00u);
    auto before = image->clone();
    CEdgeSmoother smoother;
    ASSERT_EQ(antiAliasRoundRectEdge(smoother, image.get(), nullptr, {2, 2, 10, 10}, 4), 1);
    int changed = 0;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            if (image->rawPixel(x, y) == before->rawPixel(x, y)) continue;
            ++changed;
            EXPECT_TRUE((x < 4 || x >= 8) && (y < 4 || y >= 8)) << x << "," << y;  // only at the corners
        }
    EXPECT_GT(changed, 0);
}

}  // namespace gs

#include "entities/shapes.h"
#include "gdi/dc.h"

namespace gs {

namespace {

// Draws the entity for good into a 32-bit image (colour bytes, then alpha 255 where drawn) and
// makes those pixels opaque in the mask.
void drawHard(CEntity& e, Bitmap& image, Bitmap& mask) {
    // The coverage mask starts with every bit 1, so drawing the entity in colour 0 clears exactly
    // the pixels it covers.
    auto coverage = CreateMaskDIBSection(image.width(), image.height());
    FillBitmapBytes(*coverage, 0xFF);
    const ColorRef colour = e.m_crColor;
    // The entity's own colour is put back after drawing, so the entity is returned as it was
    // given.
    e.m_crColor = 0;
    {
        // The inner scope ends the context and its target before the coverage bits are read below.
        DrawingContext dc(coverage.get());
        ContextTarget target(dc, image.height());
        e.Draw(target, kDrawFinal);
    }
    e.m_crColor = colour;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (GetMaskBit(*coverage, x, y) == 0) {
                // Drawn pixels get a fixed opaque colour, with alpha 255 in the top byte, and a 0
                // mask bit.
                image.setRawPixel(x, y, 0xFF000000u | 0x3080C0u);
                SetMaskBit(mask, x, y, false);
            }
}

// Flips a pixel row into entity coordinates, which count y upward: py = 4 with height 24 gives 19.
Point2D entityPoint(int px, int py, int height) { return Point2D(px, height - 1 - py); }

}  // namespace

TEST(EdgeSmoother, EntityEdgesGetCoverageAndFilledInteriorsStay) {
    const int H = 24;
    // The same checks run for an ellipse and a rounded rectangle spanning pixels 3–20 across and
    // 4–19 down.
    for (bool ellipse : {true, false}) {
        auto image = Create32BitDIBSection(24, H);
        auto mask = CreateMaskDIBSection(24, H);
        FillBitmapBytes(*mask, 0xFF);
        std::unique_ptr<CEntity> e;
        if (ellipse) {
            e = std::make_unique<CEllipse>(entityPoint(3, 4, H), entityPoint(20, 19, H));
        } else {
            auto r = std::make_unique<CRectangle>(entityPoint(3, 4, H), entityPoint(20, 19, H));
            r->SetRounded(true);
            e = std::move(r);
        }
        e->m_crColor = RGB(0xC0, 0x80, 0x30);
        e->m_nBrushStyle = BS_SOLID;
        drawHard(*e, *image, *mask);
        auto before = image->clone();
        CEdgeSmoother smoother;
        smoother.flag = 0;
        ASSERT_EQ(AntiAliasEntityEdge(smoother, image.get(), mask.get(), *e, H), 1);
        int partial = 0, changed = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < 24; ++x) {
                const uint32_t p = image->rawPixel(x, y);
                if (p != before->rawPixel(x, y)) {
                    ++changed;
                    EXPECT_EQ(GetMaskBit(*mask, x, y), 0);
                    // Changes must stay within about three pixels of the shape's sides (x ≤ 5, x ≥
                    // 18, y ≤ 6, y ≥ 17); a change farther in would mean the filled interior was
                    // touched.
                    EXPECT_TRUE(x <= 5 || x >= 18 || y <= 6 || y >= 17) << "inside at " << x << "," << y;
                }
                if ((p >> 24) > 0 && (p >> 24) < 255) ++partial;
            }
        EXPECT_GT(partial, 4) << ellipse;
        // Before smoothing alpha is only 0 or 255, so every partial pixel has changed, and changed
        // must be at least partial.
        EXPECT_GT(changed, partial - 1);
    }
    // A plain filled rectangle: every block lies wholly inside or outside, nothing changes.
    auto image = Create32BitDIBSection(16, 16);
    auto mask = CreateMaskDIBSection(16, 16);
    CRectangle rect(entityPoint(2, 2, 16), entityPoint(12, 12, 16));
    rect.m_nBrushStyle = BS_SOLID;
    drawHard(rect, *image, *mask);
    auto before = CopyBitmapBits(*image);
    // A plain rectangle has no curved edge, so the call returns 1 and leaves every byte as it was.
    ASSERT_EQ(AntiAliasEntityEdge(CEdgeSmoother{}, image.get(), mask.get(), rect, 16), 1);
    EXPECT_EQ(CopyBitmapBits(*image), before);
    // Unsuitable bitmaps are refused.
    auto p8 = Bitmap::create(16, 16, 8);
    EXPECT_EQ(AntiAliasEntityEdge(CEdgeSmoother{}, p8.get(), nullptr, rect, 16), 0);
    CLine line(entityPoint(1, 1, 16), entityPoint(14, 9, 16));
    auto i24 = Bitmap::create(16, 16, 24);
    // A line on a 24-bit image is accepted with 1, unlike the 8-bit image above.
    EXPECT_EQ(AntiAliasEntityEdge(CEdgeSmoother{}, i24.get(), nullptr, line, 16), 1);
}

}  // namespace gs
