/*
 * Checks how entities map their coordinates to pixels and draw themselves through a ContextTarget.
 * It then checks their geometry, defaults and regions, and how they cope with extreme input.
 * Entity y counts upwards, so every conversion flips rows against the picture height given to the
 * target, and many expected pictures follow from that flip. Scene gives each test a white image, a
 * DrawingContext on it and a target, and black() gives entities a black solid pen so drawn pixels
 * read '#'.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "draw_support.h"
#include "entities/marks.h"
#include "entities/shapes.h"

namespace gs {

using test::picture;
using test::whiteCanvas;

namespace {

// A white 24-bit image and a target over it.
struct Scene {
    BitmapPtr image;
    DrawingContext dc;
    ContextTarget target;
    // Members initialise in declaration order, so the image exists before dc selects it and dc
    // exists before target wraps it; reordering the fields would pass them an unconstructed
    // pointer.
    Scene(int w, int h, int bits = 24) : image(whiteCanvas(w, h, bits)), dc(image.get()), target(dc, h) {}
};

// Returns a copy with colour 0, a solid pen of the given width and the given brush, hollow by
// default, so only the outline inks unless a test asks for a fill.
template <class T>
T black(T e, int brush = BS_HOLLOW, int width = 1) {
    e.m_crColor = 0;
    e.m_nBrushStyle = brush;
    e.m_nPenWidth = width;
    e.m_nPenStyle = PS_SOLID;
    return e;
}

class FixedDefaults : public EntityDefaultsSource {
public:
    // Field order is pen style, pen width, colour and brush style, matching how EntityBase reads
    // them back.
    EntityDefaults entityDefaults() const override { return {PS_DOT, 4, RGB(1, 2, 3), BS_HOLLOW}; }
};

}  // namespace

TEST(EntityCoordinates, FlipRowsAndTruncateTowardsZero) {
    // x truncates and y becomes height − 1 − y, so (2.9, 0) in height 10 gives (2, 9).
    EXPECT_EQ(EntityToPixel({2.9, 0}, 10), (Point{2, 9}));
    EXPECT_EQ(EntityToPixel({0, 9}, 10), (Point{0, 0}));
    // Here y is 10 − 1 − 9.5 = −0.5, which also truncates to 0.
    EXPECT_EQ(EntityToPixel({-0.5, 9.5}, 10), (Point{0, 0}));  // both truncate towards zero
    EXPECT_EQ(EntityToPixel({1e300, std::nan("")}, 10).y, 0);
    EXPECT_EQ(PixelToEntity({3, 0}, 10), (Point2D{3, 9}));
    for (int y = 0; y < 10; ++y) EXPECT_EQ(EntityToPixel(PixelToEntity({y, y}, 10), 10), (Point{y, y}));
}

TEST(EntityDraw, LineToItsOwnStartSetsOnePixelAndIncludesItsEnd) {
    Scene s(6, 4);
    black(CLine({2, 1}, {2, 1})).Draw(s.target, kDrawFinal);
    EXPECT_EQ(picture(*s.image),
              "......\n"
              "......\n"
              "..#...\n"
              "......\n");
    Scene t(6, 4);
    // Entity y 3 is row 0, and the line covers x 0 to 5 inclusive, all six pixels.
    black(CLine({0, 3}, {5, 3})).Draw(t.target, kDrawFinal);
    EXPECT_EQ(picture(*t.image).substr(0, 7), "######\n");
}

TEST(EntityDraw, RectangleCornersInEitherOrderIncludeTheFartherCorner) {
    Scene a(7, 5), b(7, 5);
    black(CRectangle({1, 3}, {5, 1})).Draw(a.target, kDrawFinal);
    black(CRectangle({5, 1}, {1, 3})).Draw(b.target, kDrawFinal);
    EXPECT_EQ(picture(*a.image),
              ".......\n"
              ".#####.\n"
              ".#...#.\n"
              ".#####.\n"
              ".......\n");
    EXPECT_EQ(picture(*a.image), picture(*b.image));
    // Entity y 3 and 1 become rows 1 and 3; the pixel bounds end one past the outline on the right
    // and at the bottom.
    EXPECT_EQ(CRectangle({1, 3}, {5, 1}).GetPixelBounds(5), (Rect{1, 1, 6, 4}));
}

TEST(EntityDraw, RoundedRectangleUsesHalfTheShorterSideForItsCorners) {
    // 10 × 4 pixels: corner ellipses of 2 × 2.
    Scene e(12, 6), want(12, 6);
    // Entity 1..10 by 1..4 is 10 × 4 pixels and half the shorter side is 2, so the result must
    // match a round rectangle with 2 × 2 corners over pixel rows 1–4.
    CRectangle r = black(CRectangle({1, 1}, {10, 4}), BS_SOLID);
    r.SetRounded(true);
    r.Draw(e.target, kDrawFinal);
    want.dc.setBrush({BS_SOLID, 0});
    want.dc.roundRect(1, 1, 11, 5, 2, 2);
    EXPECT_EQ(picture(*e.image), picture(*want.image));
    // A taller box rounds visibly: 9 × 9 gives 4 × 4 corners that leave the corner pixel out.
    Scene big(10, 10);
    CRectangle sq = black(CRectangle({0, 0}, {8, 8}));
    sq.SetRounded(true);
    sq.Draw(big.target, kDrawFinal);
    // Half of 9 truncates to 4, and the 4 × 4 corner leaves pixel (0, 1), the box's top-left
    // corner, white, while (0, 4) is inked.
    EXPECT_EQ(big.image->rawPixel(0, 1), 0xFFFFFFu);
    EXPECT_EQ(big.image->rawPixel(0, 4), 0u);
}

TEST(EntityDraw, CircleArcAndEllipseBoxes) {
    // A circle of radius 3 around (5, 5) covers the 7 × 7 box around its centre pixel.
    EXPECT_EQ(CCircle({5, 5}, {8, 5}).GetPixelBounds(11), (Rect{2, 2, 9, 9}));
    // Entity y 1 to 3 in height 11 flips to rows 9 to 7, so the box spans rows 7 to 9 and columns
    // 1 to 6.
    EXPECT_EQ(CEllipse({1, 1}, {6, 3}).GetPixelBounds(11), (Rect{1, 7, 7, 10}));
    // The arc's end lies on the circle through the start, towards the direction point.
    CArc arc({0, 0}, {4, 0}, {0, 10});
    EXPECT_NEAR(arc.m_pts[2].x, 0, 1e-12);
    // The radius of 4, from centre (0, 0) to start (4, 0), is laid along the direction towards (0,
    // 10), which gives (0, 4).
    EXPECT_NEAR(arc.m_pts[2].y, 4, 1e-12);
    // Drawn counter-clockwise on screen from start (right) to end (top): the upper right quarter.
    Scene s(11, 11);
    // With centre (5, 5) the direction (5, 20) points up in entity space, which stays up on screen
    // after the row flip, so the end is pixel (5, 1).
    CArc quarter = black(CArc({5, 5}, {9, 5}, {5, 20}));
    quarter.Draw(s.target, kDrawFinal);
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 11; ++x)
            if (s.image->rawPixel(x, y) == 0) {
                EXPECT_TRUE(x >= 5 && y <= 5) << x << "," << y;
            }
    EXPECT_EQ(s.image->rawPixel(9, 5), 0u);
    EXPECT_EQ(s.image->rawPixel(5, 1), 0u);
}

TEST(EntityDraw, XorPreviewTakesItselfAwayAndRestoresTheContextState) {
    Scene s(12, 10);
    s.dc.fillSolidRect({0, 0, 6, 10}, RGB(0, 0, 255));
    const std::string before = picture(*s.image);
    CEllipse e = black(CEllipse({1, 1}, {10, 8}), BS_SOLID, 3);
    e.Draw(s.target, kDrawPreview);
    EXPECT_NE(picture(*s.image), before);
    // Drawing again in unpreview mode must undo the preview pixel for pixel, even over the blue
    // half.
    e.Draw(s.target, kDrawUnpreview);
    EXPECT_EQ(picture(*s.image), before);
    EXPECT_EQ(s.dc.rop2(), R2_COPYPEN);
    EXPECT_EQ(s.dc.pen(), Pen{});
    // Mode 2 draws with a solid red pen whatever the entity's colour.
    CLine l = black(CLine({0, 0}, {11, 0}));
    l.m_nPenStyle = PS_DOT;
    // Entity y 0 in height 10 is row 9, and pixel (7, 9) must be red even though the entity's own
    // pen is dotted and black.
    l.Draw(s.target, kDrawPreviewRed);
    EXPECT_EQ(s.image->rawPixel(7, 9), 0xFF0000u);
    EXPECT_EQ(penForMode(l, kDrawPreviewBlue).pen.color, 0xFF0000u);
    EXPECT_EQ(penForMode(l, kDrawMerge).rop, R2_MERGEPEN);
}

TEST(EntityDraw, PolygonPolybezierAndTheirRegions) {
    Scene s(10, 10);
    std::vector<Point2D> tri = {{1, 8}, {8, 8}, {1, 1}};
    CPolygon p = black(CPolygon(tri), BS_SOLID);
    p.Draw(s.target, kDrawFinal);
    // The region is built for height 10 at scale 1 with no offset, the same geometry as the plain
    // draw.
    auto region = p.CreateRegion(10, 1, 1, 0, 0);
    ASSERT_TRUE(region);
    // The region is what the fill covers: every region pixel is drawn.
    region->forEachSpan([&](int y, int x0, int x1) {
        for (int x = x0; x < x1; ++x) EXPECT_EQ(s.image->rawPixel(x, y), 0u) << x << "," << y;
    });
    Scene c(10, 10);
    CPolybezier curve = black(CPolybezier({{0, 0}, {0, 9}, {9, 9}, {9, 0}}));
    curve.Draw(c.target, kDrawFinal);
    EXPECT_EQ(c.image->rawPixel(0, 9), 0u);
    EXPECT_EQ(c.image->rawPixel(9, 9), 0u);  // the last point, set on its own
}

TEST(EntityGeometry, CenterOnUsesWholePixelHalves) {
    // The size-10 square brush covers 11 × 11 pixels centred on the pointer.
    Scene s(21, 21);
    CRectangle sq = black(CRectangle({0, 0}, {10, 10}), BS_SOLID);
    // A size-10 square around pixel (10, 10) has entity bounds 5 to 15, and since those pixels are
    // inclusive the exclusive pixel bounds end at 16.
    sq.CenterOnPixel({10, 10}, 21);
    sq.Draw(s.target, kDrawFinal);
    EXPECT_EQ(sq.GetPixelBounds(21), (Rect{5, 5, 16, 16}));
    RectD b;
    sq.GetBounds(b);
    EXPECT_EQ(b, (RectD{5, 5, 15, 15}));
    sq.Move({0, 0}, {1, -1});
    sq.GetBounds(b);
    EXPECT_EQ(b, (RectD{6, 4, 16, 14}));
    // (5, 2) lies one unit past the segment's x range and hits with tolerance 1; (5.5, 2) lies 1.5
    // past and misses.
    EXPECT_TRUE(CLine({0, 0}, {4, 4}).HitTest({5, 2}, 1.0));
    EXPECT_FALSE(CLine({0, 0}, {4, 4}).HitTest({5.5, 2}, 1.0));
    // Rotation and mirroring act on every defining point.
    CLine l({1, 0}, {2, 0});
    // A quarter turn about the origin sends (2, 0) to (0, 2); mirroring across the line through
    // (0, 0) and (1, 1) then returns it to (2, 0).
    l.Rotate({0, 0}, std::numbers::pi / 2);
    EXPECT_NEAR(l.m_pts[1].x, 0, 1e-12);
    EXPECT_NEAR(l.m_pts[1].y, 2, 1e-12);
    l.Mirror({0, 0}, {1, 1});
    EXPECT_NEAR(l.m_pts[1].x, 2, 1e-12);
    EXPECT_NEAR(l.m_pts[1].y, 0, 1e-12);
    // A pixel mark has no bounds of its own.
    RectD untouched{1, 2, 3, 4};
    CPix({5, 5}).GetBounds(untouched);
    EXPECT_EQ(untouched, (RectD{1, 2, 3, 4}));
}

TEST(EntityBase, TakesTheRegisteredDefaultsAtConstructionAndReset) {
    // This line is built before any source is registered, so it keeps pen width 1 until Reset.
    CLine plain;
    EXPECT_EQ(plain.m_nPenWidth, 1);
    FixedDefaults defaults;
    setEntityDefaultsSource(&defaults);
    CEllipse e({0, 0}, {1, 1});
    EXPECT_EQ(e.m_nPenStyle, PS_DOT);
    EXPECT_EQ(e.m_nPenWidth, 4);
    EXPECT_EQ(e.m_crColor, RGB(1, 2, 3));
    EXPECT_EQ(e.m_nBrushStyle, BS_HOLLOW);
    EXPECT_EQ(e.GetType(), kEntityEllipse);
    // Reset reads the registered defaults again and clears the points.
    plain.Reset();
    EXPECT_EQ(plain.m_nPenWidth, 4);
    EXPECT_EQ(plain.m_pts[1], (Point2D{}));
    // The source is global, and leaving it set would change the defaults of entities built by
    // later tests.
    setEntityDefaultsSource(nullptr);
}

TEST(Spray, OneByOneBoxTriesNoPixelAndLargerBoxesStayInTheirEllipse) {
    Scene s(5, 5);
    black(CSpray({2, 2}, {2, 2})).Draw(s.target, kDrawFinal);
    EXPECT_EQ(picture(*s.image), ".....\n.....\n.....\n.....\n.....\n");
    Scene big(20, 20);
    black(CSpray({0, 0}, {19, 19})).Draw(big.target, kDrawFinal);
    Region ellipse = Region::ellipse({0, 0, 20, 20});
    int set = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            if (big.image->rawPixel(x, y) == 0) {
                ++set;
                // Every sprayed pixel must lie in the ellipse of the 20 × 20 box.
                EXPECT_TRUE(ellipse.contains(x, y)) << x << "," << y;
            }
    // 200 tries with replacement over about 300 pixels.
    EXPECT_GT(set, 60);
    EXPECT_LE(set, 200);
}

TEST(Spray, ASeededPatternRepeatsAndABoxBeyondThePictureSpraysItsVisiblePart) {
    auto draw = [](const Point2D& a, const Point2D& b) {
        Scene s(20, 20);
        black(CSpray(a, b)).Draw(s.target, kDrawFinal);
        return picture(*s.image);
    };
    // Seeding with the same value before each draw must give the same picture.
    CSpray::seedPattern(7);
    const std::string first = draw({0, 0}, {19, 19});
    CSpray::seedPattern(7);
    EXPECT_EQ(draw({0, 0}, {19, 19}), first);
    // A box 60000 pixels wide around the picture: its ellipse covers the whole picture, which
    // gets the spray's density (200 tries over 400 pixels), and drawing it takes no longer.
    const std::string far = draw({-30000, -30000}, {30000, 30000});
    const auto set = std::count(far.begin(), far.end(), '#');
    EXPECT_GT(set, 100);
    EXPECT_LE(set, 200);
}

TEST(Pix, DrawsItsPixelOrHandsTheBrushShapeToThePipeline) {
    struct CountingTarget : ContextTarget {
        using ContextTarget::ContextTarget;
        int pipelined = 0;
        void drawOnCanvas(CEntity& e, int mode) override {
            ++pipelined;
            ContextTarget::drawOnCanvas(e, mode);
        }
    };
    auto image = whiteCanvas(9, 9, 24);
    DrawingContext dc(image.get());
    CountingTarget target(dc, 9);
    CPix pix = black(CPix({4, 4}));
    pix.DrawOnCanvas(target, kDrawFinal);
    EXPECT_EQ(image->rawPixel(4, 4), 0u);
    EXPECT_EQ(target.pipelined, 1);
    CRectangle brush = black(CRectangle({0, 0}, {2, 2}), BS_SOLID);
    // The 3 × 3 square (entity 0..2) centred on (4, 4) covers pixels 3 to 5 on each axis, so (6,
    // 6) stays white.
    brush.CenterOn({4, 4});
    pix.SetBrushShape(&brush);
    // The brush shape runs the pipeline once, as itself.
    pix.DrawOnCanvas(target, kDrawFinal);
    EXPECT_EQ(target.pipelined, 2);
    EXPECT_EQ(image->rawPixel(3, 3), 0u);
    EXPECT_EQ(image->rawPixel(5, 5), 0u);
    EXPECT_EQ(image->rawPixel(6, 6), 0xFFFFFFu);
}

TEST(Text, DrawsCentredOnItsPositionInItsColour) {
    Scene s(40, 30);
    CText t({20, 15}, "Ab", {24, 16}, FontSpec{"DejaVu Sans", 14, 700, false});
    t.m_crColor = RGB(255, 0, 0);
    // Centre (20, 15) in height 30 is pixel row 14, so the 24 × 16 box spans x 8 to 32 and y 6 to
    // 22.
    EXPECT_EQ(t.GetPixelBounds(30), (Rect{8, 6, 32, 22}));
    t.Draw(s.target, kDrawFinal);
    int red = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            uint32_t v = s.image->rawPixel(x, y);
            if (v != 0xFFFFFFu) {
                // Every changed pixel must be pure red and lie inside that box.
                EXPECT_EQ(v, 0xFF0000u);
                EXPECT_TRUE(Rect({8, 6, 32, 22}).contains(x, y)) << x << "," << y;
                ++red;
            }
        }
    EXPECT_GT(red, 10);
}

}  // namespace gs

namespace gs {

TEST(EntityDraw, CorruptCoordinatesNeitherHangNorOverflow) {
    // Points as a damaged file might hold them: huge, infinite and not-a-number.
    const double big = 1e300, inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
    Scene s(8, 8);
    const std::string before = picture(*s.image);
    std::vector<std::unique_ptr<CEntity>> shapes;
    shapes.push_back(std::make_unique<CEllipse>(Point2D{-big, big}, Point2D{big, -big}));
    shapes.push_back(std::make_unique<CRectangle>(Point2D{-inf, 0}, Point2D{inf, nan}));
    shapes.push_back(std::make_unique<CSpray>(Point2D{-big, -big}, Point2D{big, big}));
    shapes.push_back(std::make_unique<CCircle>(Point2D{0, 0}, Point2D{big, 0}));
    shapes.push_back(std::make_unique<CArc>(Point2D{0, 0}, Point2D{big, 0}, Point2D{0, 1}));
    shapes.push_back(std::make_unique<CPolygon>(std::vector<Point2D>{{-big, 0}, {big, 5}, {0, big}}));
    for (auto& e : shapes) {
        e->m_nPenWidth = 1 << 30;
        e->Draw(s.target, kDrawFinal);
        e->DrawOffset(s.target, kDrawFinal, 13, 13, -5, -5);
        auto r = e->CreateRegion(8, 13, 13, 0, 0);
        if (r) {
            // Any region that is made must stay within 2 << 16 = 131072 rows.
            EXPECT_LE(r->bounds().height(), 2 << 16);
        }
    }
    // A wide line across the picture from far away still draws its visible part.
    CLine far({-60000, 4}, {60000, 4});
    far.m_crColor = 0;
    // Entity y 4 in height 8 is pixel row 3.
    far.Draw(s.target, kDrawFinal);
    EXPECT_NE(picture(*s.image), before);
}

}  // namespace gs

namespace gs {

TEST(EntityDraw, OffsetDrawingAndRegionsAtASupersamplingScale) {
    // Pixel geometry moved by (dx, dy), then scaled by 13: points land on block centres, boxes
    // on block edges.
    auto scratch = whiteCanvas(39, 13, 1);
    DrawingContext dc(scratch.get());
    ContextTarget target(dc, 3);
    CLine line = black(CLine(PixelToEntity({1, 2}, 3), PixelToEntity({3, 2}, 3)));
    line.DrawOffset(target, kDrawFinal, 13, 13, -1, -2);
    // The line's pixels (1, 2) and (3, 2) shift to (0, 0) and (2, 0), and the block centres give x
    // from 0 × 13 + 6 = 6 to 2 × 13 + 6 = 32 on row 6.
    for (int x = 0; x < 39; ++x) EXPECT_EQ(scratch->rawPixel(x, 6), (x >= 6 && x <= 32) ? 0u : 1u) << x;

    CEllipse e(PixelToEntity({1, 1}, 4), PixelToEntity({3, 2}, 4));
    EXPECT_EQ(e.GetPixelBounds(4), (Rect{1, 1, 4, 3}));
    auto region = e.CreateRegion(4, 13, 13, -1, -1);
    ASSERT_TRUE(region);
    // Pixel bounds {1, 1, 4, 3} shifted by −1 give {0, 0, 3, 2}, and times 13 give {0, 0, 39, 26}.
    EXPECT_EQ(*region, Region::ellipse({0, 0, 39, 26}));
    // Hollow: the wide pen is pulled in by its width so it stays inside the scaled box.
    auto big = whiteCanvas(39, 26, 1);
    DrawingContext dbig(big.get());
    ContextTarget tbig(dbig, 4);
    CEllipse hollow = black(e, BS_HOLLOW, 8);
    hollow.DrawOffset(tbig, kDrawFinal, 13, 13, -1, -1);
    // Starts inverted, with left and top at the maximum and right and bottom at zero, so the first
    // inked pixel sets all four sides.
    Rect inked{39, 26, 0, 0};
    for (int y = 0; y < 26; ++y)
        for (int x = 0; x < 39; ++x)
            if (big->rawPixel(x, y) == 0) {
                inked = {std::min(inked.left, x), std::min(inked.top, y), std::max(inked.right, x + 1),
                         std::max(inked.bottom, y + 1)};
            }
    // With pen width 8, the ink must stay at least 4 pixels inside the 39 × 26 box on every side.
    EXPECT_GE(inked.left, 4);
    EXPECT_LE(inked.right, 35);
    EXPECT_GE(inked.top, 4);
    EXPECT_LE(inked.bottom, 22);
}

}  // namespace gs
