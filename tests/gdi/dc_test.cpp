#include <gtest/gtest.h>

#include <tuple>

#include "draw_support.h"
#include "gdi/dc.h"

namespace gs {

using test::picture;
using test::whiteCanvas;

// The shape rules hold on every depth: drawn in black on white they give the same picture.
class DepthTest : public ::testing::TestWithParam<int> {};

INSTANTIATE_TEST_SUITE_P(Depths, DepthTest, ::testing::Values(1, 4, 8, 24, 32),
                         [](const auto& test) { return std::to_string(test.param) + "bit"; });

TEST_P(DepthTest, LineToExcludesItsEndAndALineToTheSamePointDrawsNothing) {
    auto b = whiteCanvas(6, 3, GetParam());
    DrawingContext dc(b.get());
    dc.moveTo(0, 0);
    dc.lineTo(5, 0);
    dc.moveTo(2, 2);
    dc.lineTo(2, 2);
    dc.setPixel(4, 2, 0);
    EXPECT_EQ(picture(*b),
              "#####.\n"
              "......\n"
              "....#.\n");
    EXPECT_EQ(dc.currentPosition(), (Point{2, 2}));
}

TEST_P(DepthTest, RectangleCornersInEitherOrderCoverTheSameBox) {
    auto a = whiteCanvas(7, 5, GetParam());
    auto b = whiteCanvas(7, 5, GetParam());
    DrawingContext da(a.get()), db(b.get());
    da.setBrush({BS_HOLLOW, 0});
    db.setBrush({BS_HOLLOW, 0});
    da.rectangle(1, 1, 6, 4);
    db.rectangle(6, 4, 1, 1);
    EXPECT_EQ(picture(*a),
              ".......\n"
              ".#####.\n"
              ".#...#.\n"
              ".#####.\n"
              ".......\n");
    EXPECT_EQ(picture(*a), picture(*b));
}

TEST_P(DepthTest, EllipsesAreSymmetricAboutBothAxesOfTheirBox) {
    for (Rect box : {Rect{0, 0, 9, 7}, Rect{0, 0, 10, 6}, Rect{0, 0, 3, 3}, Rect{0, 0, 2, 5}, Rect{0, 0, 13, 13}}) {
        auto b = whiteCanvas(box.right, box.bottom, GetParam());
        DrawingContext dc(b.get());
        dc.setBrush({BS_SOLID, 0});
        dc.setPen({PS_SOLID, 1, 0});
        dc.ellipse(box.left, box.top, box.right, box.bottom);
        for (int y = 0; y < box.bottom; ++y)
            for (int x = 0; x < box.right; ++x) {
                uint32_t v = b->rawPixel(x, y);
                EXPECT_EQ(v, b->rawPixel(box.right - 1 - x, y)) << x << "," << y;
                EXPECT_EQ(v, b->rawPixel(x, box.bottom - 1 - y)) << x << "," << y;
            }
        // The box is touched on all four sides and nothing leaves it.
        EXPECT_EQ(b->rawPixel(box.right / 2, 0), b->rawPixel(box.right / 2, box.bottom - 1));
        EXPECT_NE(b->rawPixel(box.right / 2, 0), test::rawOf(*b, 0xFFFFFF)) << box.right;
    }
}

TEST_P(DepthTest, ClipRegionLimitsEveryOperation) {
    auto b = whiteCanvas(8, 4, GetParam());
    DrawingContext dc(b.get());
    dc.setClipRegion(Region::fromRect({2, 1, 6, 3}));
    dc.setBrush({BS_SOLID, 0});
    dc.rectangle(0, 0, 8, 4);
    dc.setPixel(0, 0, 0);
    EXPECT_EQ(dc.getPixel(0, 0), dc.getPixel(7, 3));
    EXPECT_EQ(picture(*b),
              "........\n"
              "..####..\n"
              "..####..\n"
              "........\n");
    dc.setClipRegion(std::nullopt);
    dc.fillSolidRect({0, 0, 1, 1}, 0);
    EXPECT_EQ(dc.getPixel(0, 0), 0u);
}

TEST_P(DepthTest, XorPenDrawnTwiceRestoresThePicture) {
    auto b = whiteCanvas(12, 12, GetParam());
    DrawingContext dc(b.get());
    dc.fillSolidRect({0, 0, 6, 12}, 0);
    const std::string before = picture(*b);
    dc.setRop2(R2_XORPEN);
    dc.setPen({PS_SOLID, 3, 0xFFFFFF});
    dc.setBrush({BS_HOLLOW, 0});
    Point star[] = {{6, 0}, {10, 11}, {1, 4}, {11, 4}, {2, 11}};
    for (int i = 0; i < 2; ++i) {
        dc.polygon(star);
        dc.ellipse(1, 1, 11, 9);
        if (i == 0) { EXPECT_NE(picture(*b), before); }
    }
    EXPECT_EQ(picture(*b), before);
}

TEST(DrawingContext, ColoursTakeTheNearestTableEntryOnIndexedTargets) {
    auto b = whiteCanvas(2, 1, 4);
    DrawingContext dc(b.get());
    dc.setPixel(0, 0, RGB(250, 10, 10));  // nearest: bright red, entry 9 of the 16-colour table
    EXPECT_EQ(dc.getPixel(0, 0), RGB(255, 0, 0));
    auto m = whiteCanvas(2, 1, 1);
    DrawingContext dm(m.get());
    dm.setPixel(0, 0, RGB(200, 0, 0));  // closer to black than to white
    EXPECT_EQ(m->rawPixel(0, 0), 0u);
}

TEST(DrawingContext, ThirtyTwoBitTargetsKeepTheirAlpha) {
    auto b = Bitmap::create(4, 1, 32);
    b->setRawPixel(0, 0, 0x80FFFFFFu);
    b->setRawPixel(1, 0, 0x00FFFFFFu);
    b->setRawPixel(2, 0, 0xFF000000u);
    DrawingContext dc(b.get());
    dc.setPen({PS_SOLID, 1, RGB(1, 2, 3)});
    dc.moveTo(0, 0);
    dc.lineTo(3, 0);
    EXPECT_EQ(b->rawPixel(0, 0), 0x80010203u);
    EXPECT_EQ(b->rawPixel(1, 0), 0x00010203u);
    EXPECT_EQ(b->rawPixel(2, 0), 0xFF010203u);
    dc.setRop2(R2_MERGEPEN);
    dc.setPen({PS_SOLID, 1, RGB(0x10, 0, 0)});
    dc.moveTo(0, 0);
    dc.lineTo(1, 0);
    EXPECT_EQ(b->rawPixel(0, 0), 0x80110203u);
}

TEST(DrawingContext, CosmeticPensDrawTheirPatternsAndWidePensAreSolid) {
    auto b = whiteCanvas(24, 6, 24);
    DrawingContext dc(b.get());
    dc.setBkMode(TRANSPARENT);
    for (int style : {PS_DOT, PS_DASH, PS_DASHDOT, PS_DASHDOTDOT}) {
        dc.setPen({style, 1, 0});
        dc.moveTo(0, style - 1);
        dc.lineTo(24, style - 1);
    }
    dc.setPen({PS_DOT, 2, 0});
    dc.moveTo(0, 5);
    dc.lineTo(23, 5);
    EXPECT_EQ(picture(*b),
              "##################......\n"   // dash
              "###...###...###...###...\n"   // dot
              "#########...###...######\n"   // dash-dot
              "#########...###...###...\n"   // dash-dot-dot
              "########################\n"   // a dotted pen two pixels wide: solid, round caps
              "########################\n");
    // Opaque background fills the gaps with the background colour.
    auto o = whiteCanvas(12, 1, 24);
    DrawingContext doo(o.get());
    doo.setBkColor(RGB(255, 0, 0));
    doo.setPen({PS_DOT, 1, 0});
    doo.moveTo(0, 0);
    doo.lineTo(12, 0);
    EXPECT_EQ(picture(*o), "###ooo###ooo\n");
}

TEST(DrawingContext, PolygonFillModes) {
    Point star[] = {{6, 0}, {10, 11}, {1, 4}, {11, 4}, {2, 11}};
    auto alt = whiteCanvas(12, 12, 24), wind = whiteCanvas(12, 12, 24);
    for (auto* b : {alt.get(), wind.get()}) {
        DrawingContext dc(b);
        dc.setPen({PS_NULL, 1, 0});
        dc.setBrush({BS_SOLID, RGB(255, 0, 0)});
        dc.setPolyFillMode(b == alt.get() ? FillMode::Alternate : FillMode::Winding);
        dc.polygon(star);
    }
    // The pentagon in the middle is inside only with winding fill.
    EXPECT_EQ(alt->rawPixel(6, 6), 0xFFFFFFu);
    EXPECT_EQ(wind->rawPixel(6, 6), 0xFF0000u);
    EXPECT_EQ(alt->rawPixel(6, 2), 0xFF0000u);
    EXPECT_EQ(wind->rawPixel(6, 2), 0xFF0000u);
}

TEST(DrawingContext, RectangleOutlineWithPenAndInsideWithBrush) {
    auto b = whiteCanvas(6, 5, 24);
    DrawingContext dc(b.get());
    dc.setBrush({BS_SOLID, RGB(255, 0, 0)});
    dc.setPen({PS_SOLID, 1, 0});
    dc.rectangle(0, 0, 5, 4);
    EXPECT_EQ(picture(*b),
              "#####.\n"
              "#ooo#.\n"
              "#ooo#.\n"
              "#####.\n"
              "......\n");
}

TEST(DrawingContext, ArcRunsCounterClockwiseFromStartToEnd) {
    // From the right-hand point to the top point: the upper right quarter only.
    auto b = whiteCanvas(9, 9, 24);
    DrawingContext dc(b.get());
    dc.arc(0, 0, 9, 9, 8, 4, 4, 0);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x)
            if (b->rawPixel(x, y) == 0) { EXPECT_TRUE(x >= 4 && y <= 4) << x << "," << y; }
    EXPECT_EQ(b->rawPixel(8, 4), 0u);
    EXPECT_EQ(b->rawPixel(4, 0), 0u);
    // The reverse direction draws the other three quarters.
    auto c = whiteCanvas(9, 9, 24);
    DrawingContext dc2(c.get());
    dc2.arc(0, 0, 9, 9, 4, 0, 8, 4);
    EXPECT_EQ(c->rawPixel(0, 4), 0u);
    EXPECT_EQ(c->rawPixel(6, 1), 0xFFFFFFu);
}

TEST(DrawingContext, DrawTextPaintsInsideItsBoxInTheTextColourOnly) {
    auto b = whiteCanvas(40, 24, 24);
    DrawingContext dc(b.get());
    dc.setTextColor(RGB(0, 0, 255));
    dc.setBkMode(TRANSPARENT);
    dc.setFont(FontSpec{"DejaVu Sans", 16, 700, false});
    const Rect box{4, 4, 36, 20};
    ASSERT_TRUE(dc.drawText("Hi!", box));
    int inked = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 40; ++x) {
            uint32_t v = b->rawPixel(x, y);
            if (!box.contains(x, y)) {
                EXPECT_EQ(v, 0xFFFFFFu) << x << "," << y;
                continue;
            }
            EXPECT_TRUE(v == 0xFFFFFFu || v == 0x0000FFu) << x << "," << y;  // blue is 0xBBGGRR 0x0000FF in BGR
            inked += v != 0xFFFFFFu;
        }
    EXPECT_GT(inked, 20);
    auto size = measureText(FontSpec{"DejaVu Sans", 16, 400, false}, "Hi\nthere");
    ASSERT_TRUE(size);
    EXPECT_GT(size->cx, 20);
    EXPECT_GE(size->cy, 32);
}

TEST(DrawingContext, RectangleGradientsLeaveTheRightColumnAndBottomRow) {
    auto b = Bitmap::create(6, 4, 32);
    DrawingContext dc(b.get());
    TriVertex v[2] = {{0, 0, 0x1000, 0, 0xFF00, 0x8000}, {5, 3, 0xF000, 0xFF00, 0, 0xFF00}};
    GradientRect r{0, 1};
    ASSERT_TRUE(dc.gradientFill(v, std::span(&r, 1), GRADIENT_FILL_RECT_H));
    // Left column: the first vertex exactly, alpha included; the last filled column is 4/5 of
    // the way; column 5 and row 3 stay untouched.
    EXPECT_EQ(b->rawPixel(0, 0), 0x801000FFu);
    EXPECT_EQ(b->rawPixel(0, 2), 0x801000FFu);
    uint32_t last = b->rawPixel(4, 1);
    EXPECT_EQ((last >> 16) & 0xFF, uint32_t(0x10 + (0xF0 - 0x10) * 4 / 5));
    EXPECT_EQ(b->rawPixel(5, 0), 0u);
    EXPECT_EQ(b->rawPixel(2, 3), 0u);
    // Vertical: every row one colour, top row the first vertex.
    auto c = Bitmap::create(3, 5, 24);
    DrawingContext dc2(c.get());
    TriVertex w[2] = {{0, 0, 0, 0, 0, 0}, {3, 4, 0xFF00, 0xFF00, 0xFF00, 0}};
    ASSERT_TRUE(dc2.gradientFill(w, std::span(&r, 1), GRADIENT_FILL_RECT_V));
    EXPECT_EQ(c->rawPixel(2, 0), 0u);
    EXPECT_EQ(c->rawPixel(0, 2), 0x7F7F7Fu);
    EXPECT_EQ(c->rawPixel(0, 2), c->rawPixel(2, 2));
}

TEST(DrawingContext, TrianglesSharingAnEdgeCoverTheirRectangleOnce) {
    // Two triangles over (0,0)-(7,5): every pixel of columns 0..6 and rows 0..4 exactly once.
    auto b = Bitmap::create(9, 7, 32);
    DrawingContext dc(b.get());
    TriVertex v[4] = {{0, 0, 0xFF00, 0, 0, 0xFF00}, {7, 5, 0xFF00, 0, 0, 0xFF00},
                      {0, 5, 0xFF00, 0, 0, 0xFF00}, {7, 0, 0xFF00, 0, 0, 0xFF00}};
    GradientTriangle t[2] = {{0, 1, 2}, {0, 1, 3}};
    // Count coverage by filling each triangle separately into its own bitmap.
    std::vector<int> count(size_t(9 * 7), 0);
    for (const auto& tri : t) {
        auto one = Bitmap::create(9, 7, 32);
        DrawingContext d1(one.get());
        d1.gradientFill(v, std::span(&tri, 1));
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 9; ++x) count[size_t(y * 9 + x)] += one->rawPixel(x, y) != 0;
    }
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 9; ++x) EXPECT_EQ(count[size_t(y * 9 + x)], (x < 7 && y < 5) ? 1 : 0) << x << "," << y;
    // Colours interpolate: a grey ramp along one edge.
    TriVertex g[3] = {{0, 0, 0, 0, 0, 0}, {8, 0, 0xFF00, 0xFF00, 0xFF00, 0}, {0, 6, 0, 0, 0, 0}};
    GradientTriangle one{0, 1, 2};
    dc.gradientFill(g, std::span(&one, 1));
    EXPECT_EQ(b->rawPixel(0, 0), 0u);
    EXPECT_EQ(b->rawPixel(4, 0) & 0xFF, 0x7Fu);
}

TEST(DrawingContext, SurfaceFloodFillStopsAtTheBorder) {
    auto b = whiteCanvas(8, 4, 4);
    DrawingContext dc(b.get());
    dc.fillSolidRect({4, 0, 5, 3}, 0);
    dc.fillSolidRect({0, 2, 5, 3}, 0);
    dc.setBrush({BS_SOLID, RGB(255, 0, 0)});
    ASSERT_TRUE(dc.extFloodFill(0, 0, 0xFFFFFF, FLOODFILLSURFACE));
    EXPECT_EQ(picture(*b),
              "oooo#...\n"
              "oooo#...\n"
              "#####...\n"
              "........\n");
    // A seed of another colour fills nothing; border fill stops at the border colour.
    EXPECT_FALSE(dc.extFloodFill(4, 0, 0xFFFFFF, FLOODFILLSURFACE));
    dc.setBrush({BS_SOLID, RGB(0, 0, 255)});
    ASSERT_TRUE(dc.extFloodFill(7, 3, 0, FLOODFILLBORDER));
    EXPECT_EQ(picture(*b),
              "oooo#bbb\n"
              "oooo#bbb\n"
              "#####bbb\n"
              "bbbbbbbb\n");
}

// A small picture showing part of a large curve gets exactly the pixels a picture holding the whole
// curve has there, although only the nearby stretch is stroked (wide pens) or traced (one-pixel pens).
TEST(DrawingContext, CurvesLookTheSameThroughASmallWindow) {
    const int shift = 300;  // the small window shows (shift, shift) .. (shift + 24, shift + 24) of the whole
    for (int width : {1, 3, 6}) {
        for (int shape = 0; shape < 4; ++shape) {
            auto whole = whiteCanvas(700, 700, 8);
            auto window = whiteCanvas(24, 24, 8);
            DrawingContext dw(whole.get()), ds(window.get());
            for (auto [dc, o] : {std::pair{&dw, 0}, std::pair{&ds, -shift}}) {
                dc->setPen({PS_SOLID, width, 0});
                dc->setBrush({BS_HOLLOW, 0});
                // Curves through or beside the window whose centres lie far outside it.
                if (shape == 0) dc->ellipse(20 + o, 40 + o, 600 + o, 312 + o);
                if (shape == 1) dc->roundRect(5 + o, 10 + o, 320 + o, 660 + o, 400, 300);
                if (shape == 2) dc->arc(-260 + o, 10 + o, 324 + o, 590 + o, 324 + o, 590 + o, 324 + o, 10 + o);
                // Runs along just above the window: only the pen's width reaches in (a one-pixel
                // pen's curve is moved down onto the window's first row).
                if (shape == 3) dc->ellipse(20 + o, -200 + o, 600 + o, shift + (width == 1) + o);
            }
            int inked = 0;
            for (int y = 0; y < 24; ++y)
                for (int x = 0; x < 24; ++x) {
                    ASSERT_EQ(window->rawPixel(x, y), whole->rawPixel(x + shift, y + shift))
                        << "width " << width << " shape " << shape << " at " << x << "," << y;
                    inked += window->rawPixel(x, y) == 0;
                }
            EXPECT_GT(inked, 0) << "width " << width << " shape " << shape << ": the curve misses the window";
        }
    }
}

// The same through windows at random places over random large curves, pens of every kind: a window
// sees exactly what the whole picture has there.
TEST(DrawingContext, LargeCurvesThroughRandomWindows) {
    uint32_t seed = 12345;
    auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 8) % uint32_t(n));
    };
    const int side = 900;
    for (int round = 0; round < 60; ++round) {
        const int width = 1 + next(7);
        const int style = width == 1 ? next(3) : PS_SOLID;  // solid, dash, dot
        const int shape = next(3);
        const int l = next(side) - 200, t = next(side) - 200;
        const int r = l + 2 + next(side), b = t + 2 + next(side);
        const int wx = next(side - 40), wy = next(side - 40), ww = 8 + next(32), wh = 8 + next(32);
        auto whole = whiteCanvas(side, side, 8);
        auto window = whiteCanvas(ww, wh, 8);
        DrawingContext dw(whole.get()), ds(window.get());
        for (auto [dc, ox, oy] : {std::tuple{&dw, 0, 0}, std::tuple{&ds, -wx, -wy}}) {
            dc->setPen({style, width, 0});
            dc->setBrush({BS_HOLLOW, 0});
            if (shape == 0) dc->ellipse(l + ox, t + oy, r + ox, b + oy);
            if (shape == 1) dc->roundRect(l + ox, t + oy, r + ox, b + oy, (r - l) / 2, (b - t) / 3);
            if (shape == 2) dc->arc(l + ox, t + oy, r + ox, b + oy, r + ox, t + oy, l + ox, b + oy);
        }
        for (int y = 0; y < wh; ++y)
            for (int x = 0; x < ww; ++x)
                ASSERT_EQ(window->rawPixel(x, y), whole->rawPixel(x + wx, y + wy))
                    << "round " << round << " width " << width << " style " << style << " shape " << shape
                    << " at " << x << "," << y;
    }
}

}  // namespace gs
