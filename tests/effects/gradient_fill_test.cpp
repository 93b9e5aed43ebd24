#include <gtest/gtest.h>

#include "effects/gradient_fill.h"
#include "support/test_support.h"

namespace gs {

TEST(GradientFill, LinearGradientsLeaveTheRightColumnAndBottomRowAndRefuseOtherAngles) {
    auto b = Bitmap::create(5, 3, 24);
    ASSERT_TRUE(FillLinearGradient(*b, nullptr, 0, 0, 4, 2, RGB(0, 0, 0), RGB(200, 0, 0), 0, 0, 0));
    EXPECT_EQ(b->rawPixel(0, 0), 0x000000u);
    EXPECT_EQ(b->rawPixel(1, 1), uint32_t(50) << 16);
    EXPECT_EQ(b->rawPixel(3, 0), uint32_t(150) << 16);
    EXPECT_EQ(b->rawPixel(4, 0), 0u);  // right column
    EXPECT_EQ(b->rawPixel(1, 2), 0u);  // bottom row
    // Vertical: colour1 at the top.
    auto v = Bitmap::create(1, 4, 32);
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
    const Region clip = Region::fromRect({0, 0, 21, 15});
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
