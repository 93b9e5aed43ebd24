#include <gtest/gtest.h>

#include <tuple>

#include "gdi/blit.h"
#include "support/test_support.h"

namespace gs {

namespace {

BitmapPtr noise(int width, int height, int bits) {
    auto b = Bitmap::create(width, height, bits);
    uint32_t seed = 99;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            seed = seed * 1664525u + 1013904223u;
            b->setRawPixel(x, y, bits == 32 ? seed : seed & 0xFFFFFF);
        }
    return b;
}

}  // namespace

TEST(Halftone, AreaWeightsWhenShrinkingAndNoBleedFromOutsideTheSourceRectangle) {
    // 3 → 2 pixels: each target pixel covers one and a half source pixels.
    auto row = test::bitmapFromText("abc\n", 24, {{'a', 0}, {'b', 150}, {'c', 240}});
    auto two = Bitmap::create(2, 1, 24);
    StretchBlt(*two, 0, 0, 2, 1, *row, 0, 0, 3, 1, Rop::SrcCopy, StretchMode::Halftone);
    EXPECT_EQ(two->rawPixel(0, 0) & 0xFF, 50u);   // (0 + 150 / 2) / 1.5
    EXPECT_EQ(two->rawPixel(1, 0) & 0xFF, 210u);  // (150 / 2 + 240) / 1.5
    // Enlarging the middle two of four pixels uses only those two, even at the edges.
    auto four = test::bitmapFromText("abcd\n", 24, {{'a', 0}, {'b', 100}, {'c', 200}, {'d', 255}});
    auto wide = Bitmap::create(8, 1, 24);
    StretchBlt(*wide, 0, 0, 8, 1, *four, 1, 0, 2, 1, Rop::SrcCopy, StretchMode::Halftone);
    EXPECT_EQ(wide->rawPixel(0, 0) & 0xFF, 100u);
    EXPECT_EQ(wide->rawPixel(7, 0) & 0xFF, 200u);
    for (int x = 1; x < 8; ++x) EXPECT_GE(wide->rawPixel(x, 0) & 0xFF, wide->rawPixel(x - 1, 0) & 0xFF);
}

TEST(Halftone, ManyTargetsAtOnceGiveWhatOneStretchEachGives) {
    // The large source is shared out between two threads.
    for (auto [bits, sw, sh] : {std::tuple{24, 37, 23}, std::tuple{32, 37, 23}, std::tuple{24, 1100, 960}}) {
        auto src = noise(sw, sh, bits);
        std::vector<BitmapPtr> owned;
        std::vector<Bitmap*> targets;
        for (auto [w, h] : {std::pair{16, 16}, std::pair{5, 9}, std::pair{64, 40}, std::pair{37, 11}, std::pair{37, 23}}) {
            owned.push_back(Bitmap::create(w, h, 32));
            targets.push_back(owned.back().get());
        }
        ASSERT_TRUE(halftoneStretchMany(targets, *src));
        for (Bitmap* t : targets) {
            auto one = Bitmap::create(t->width(), t->height(), 32);
            StretchBlt(*one, 0, 0, one->width(), one->height(), *src, 0, 0, src->width(), src->height(), Rop::SrcCopy,
                       StretchMode::Halftone);
            EXPECT_TRUE(std::equal(one->bitsSpan().begin(), one->bitsSpan().end(), t->bitsSpan().begin()))
                << bits << " bits to " << t->width() << "x" << t->height();
        }
    }
}

}  // namespace gs
