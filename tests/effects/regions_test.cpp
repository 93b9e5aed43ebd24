/*
 * Checks that ShapeRegion turns ellipses, rounded rectangles and polygons into the expected pixel
 * sets. It also checks that the linear and radial gradient fills write the expected colours inside
 * their boxes and clips. Regions are compared as text pictures, so a failure shows the whole shape
 * at once.
 */
#include <gtest/gtest.h>

#include "effects/gradient_fill.h"
#include "effects/shape_region.h"
#include "support/test_support.h"

namespace gs {

namespace {

// Draws the region as text, one row per y from 0 to h − 1, with '#' where the region contains the
// pixel and '.' elsewhere; only the w × h window at the origin is shown.
std::string picture(const ShapeRegion& r, int w, int h) {
    std::string out;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) out += r.contains(x, y) ? '#' : '.';
        out += '\n';
    }
    return out;
}

}  // namespace

TEST(ShapeRegion, EllipseStaysInsideItsBoxAndIsSymmetric) {
    EXPECT_EQ(picture(ShapeRegion::ellipse({0, 0, 8, 6}), 8, 6),
              "..####..\n"
              ".######.\n"
              "########\n"
              "########\n"
              ".######.\n"
              "..####..\n");
    // Odd sizes keep their middle column and row.
    EXPECT_EQ(picture(ShapeRegion::ellipse({1, 1, 6, 6}), 7, 7),
              ".......\n..###..\n.#####.\n.#####.\n.#####.\n..###..\n.......\n");
    // Rects are left, top, right, bottom with right and bottom exclusive, so a box whose left
    // equals its right has no width and gives an empty ellipse.
    EXPECT_TRUE(ShapeRegion::ellipse({2, 2, 2, 9}).isEmpty());
}

TEST(ShapeRegion, RoundRectCornersAndClip) {
    EXPECT_EQ(picture(ShapeRegion::roundRect({0, 0, 10, 4}, 4, 4), 10, 4),
              ".########.\n"
              "##########\n"
              "##########\n"
              ".########.\n");
    ShapeRegion r = ShapeRegion::roundRect({0, 0, 6, 6}, 6, 6);
    EXPECT_EQ(picture(r, 6, 6), picture(ShapeRegion::ellipse({0, 0, 6, 6}), 6, 6));
    r.intersect({0, 0, 3, 6});
    EXPECT_FALSE(r.contains(3, 3));
    EXPECT_TRUE(r.contains(2, 3));
    EXPECT_EQ(r.bounds(), (Rect{0, 0, 3, 6}));
}

TEST(ShapeRegion, PolygonWindingAndAlternateFill) {
    // A square traced twice around: winding fills it, alternate leaves it empty.
    std::vector<Point> twice = {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}, {4, 0}, {4, 4}, {0, 4}};
    // Nonzero winding counts the doubled square as winding 2 and fills it; alternate fill sees two
    // crossings on each side and leaves it out.
    EXPECT_TRUE(ShapeRegion::polygon(twice, true).contains(1, 1));
    EXPECT_FALSE(ShapeRegion::polygon(twice, false).contains(1, 1));
    ShapeRegion tri = ShapeRegion::polygon({{0, 0}, {6, 0}, {0, 6}}, true);
    EXPECT_TRUE(tri.contains(0, 0));
    EXPECT_TRUE(tri.contains(4, 0));
    // (4, 4) has x + y = 8, beyond the hypotenuse x + y = 6, while (4, 0) lies on the bottom edge
    // and counts as inside.
    EXPECT_FALSE(tri.contains(4, 4));
}

TEST(GradientFill, LinearGradientsLeaveTheRightColumnAndBottomRowAndRefuseOtherAngles) {
    auto b = Bitmap::create(5, 3, 24);
    ASSERT_TRUE(FillLinearGradient(*b, nullptr, 0, 0, 4, 2, RGB(0, 0, 0), RGB(200, 0, 0), 0, 0, 0));
    EXPECT_EQ(b->rawPixel(0, 0), 0x000000u);
    // Angle 0 runs left to right across the 4-pixel-wide box: column 1 gets 200 × 1 / 4 = 50 in
    // the red byte (bits 16–23), and column 3 gets 150.
    EXPECT_EQ(b->rawPixel(1, 1), uint32_t(50) << 16);
    EXPECT_EQ(b->rawPixel(3, 0), uint32_t(150) << 16);
    EXPECT_EQ(b->rawPixel(4, 0), 0u);  // right column
    EXPECT_EQ(b->rawPixel(1, 2), 0u);  // bottom row
    // Vertical: colour1 at the top.
    auto v = Bitmap::create(1, 4, 32);
    // 450 is taken modulo 360 to a vertical gradient; row 2 of 4 gets 255 + (55 − 255) × 2 / 4 =
    // 155 = 0x9B in blue, with alpha 255 in the top byte.
    ASSERT_TRUE(FillLinearGradient(*v, nullptr, 0, 0, 1, 4, RGB(0, 0, 255), RGB(0, 0, 55), 450, 255, 255));
    EXPECT_EQ(v->rawPixel(0, 0), 0xFF0000FFu);
    EXPECT_EQ(v->rawPixel(0, 2), 0xFF00009Bu);
    EXPECT_FALSE(FillLinearGradient(*v, nullptr, 0, 0, 1, 4, 0, 0, 30, 0, 0));
    EXPECT_FALSE(FillLinearGradient(*v, nullptr, 0, 0, 1, 4, 0, 0, -90, 0, 0));  // the remainder keeps the sign
    // Diagonal: colour1 near the top-left corner, colour2 near the bottom-right, mean between.
    auto d = Bitmap::create(9, 9, 24);
    ASSERT_TRUE(FillLinearGradient(*d, nullptr, 0, 0, 8, 8, RGB(0, 0, 0), RGB(0, 0, 255), 45, 0, 0));
    EXPECT_LT(d->rawPixel(0, 0) & 0xFF, 20u);
    EXPECT_GT(d->rawPixel(7, 7) & 0xFF, 230u);
    EXPECT_NEAR(double(d->rawPixel(7, 0) & 0xFF), 127.0, 16.0);
    EXPECT_EQ(d->rawPixel(8, 3), 0u);
    ASSERT_TRUE(FillLinearGradient(*d, nullptr, 0, 0, 8, 8, RGB(0, 0, 0), RGB(0, 0, 255), 135, 0, 0));
    EXPECT_LT(d->rawPixel(7, 0) & 0xFF, 20u);
    EXPECT_GT(d->rawPixel(0, 7) & 0xFF, 230u);
}

TEST(GradientFill, RadialGradientPeaksAtItsCentreAndKeepsToTheClip) {
    auto b = Bitmap::create(21, 21, 32);
    ShapeRegion clip = ShapeRegion::rectangle({0, 0, 21, 15});
    // The clip ends before row 15, so the loop below checks only rows 2 to 14 of the radius-8 disc
    // around (10, 10).
    ASSERT_TRUE(FillRadialGradient(*b, &clip, 10, 10, 10, 10, 10, 0xFFFFFF, 0x000000, 64));
    EXPECT_GT(b->rawPixel(10, 10) & 0xFF, 225u);
    EXPECT_LT(b->rawPixel(10, 1) & 0xFF, 40u);
    EXPECT_EQ(b->rawPixel(10, 16), 0u);  // below the clip
    // Every pixel of the disc inside the clip is written (no cracks between triangles).
    for (int y = 2; y < 15; ++y)
        for (int x = 2; x < 19; ++x)
            if ((x - 10) * (x - 10) + (y - 10) * (y - 10) < 64) {
                EXPECT_NE(b->rawPixel(x, y), 0u) << x << "," << y;
            }
}

}  // namespace gs
