/*
 * Tests CCrystalEffect. Layout places the body, highlight and ground rectangles in a 32 × 32
 * design frame based on size, shape and background. pixelLayout scales those rectangles to an
 * image, and Apply draws the glass onto a 32-bit image while marking transparent pixels in the
 * mask. Other tests check CompositeBitmapInRegion, compare two results with kept text files, and
 * write PNG views into the build folder.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "effects/crystal_effect.h"
#include "gdi/region.h"
#include "gdi/dib.h"
#include "icon/png_block.h"
#include "support/test_support.h"

namespace gs {

namespace {

// A busy 32-bit test picture: colour ramps, a diagonal stripe and a translucent corner.
BitmapPtr testPicture(int size) {
    // Red ramps across x and green down y, each from 0 to 255. Blue alternates between 220 and 40
    // in diagonal bands numbered (x + y)·8/size; at size 32, pixel (3, 2) is in band 1 and gets
    // 220. The top-left corner, a quarter of the size on each side, has alpha 96; all other pixels
    // have 255.
    auto b = Create32BitDIBSection(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const uint32_t r = uint32_t(x * 255 / std::max(1, size - 1));
            const uint32_t g = uint32_t(y * 255 / std::max(1, size - 1));
            const uint32_t bl = ((x + y) * 8 / size) % 2 ? 220u : 40u;
            const uint32_t a = (x < size / 4 && y < size / 4) ? 96u : 255u;
            b->setRawPixel(x, y, (a << 24) | (r << 16) | (g << 8) | bl);
        }
    return b;
}

// Default parameters with only the shape and background set.
CrystalParams paramsFor(CrystalShape shape, CrystalBackground bg) {
    CrystalParams p;
    p.shape = int32_t(shape);
    p.background = int32_t(bg);
    return p;
}

// Copy of r widened by the given amount on every side.
Rect grown(Rect r, int by) {
    r.inflate(by, by);
    return r;
}

}  // namespace

TEST(CrystalLayout, SizeSeventeenInTheDesignFrame) {
    for (auto [shape, highlight] : {std::pair{CrystalShape::Ellipse, Rect{8, 5, 24, 15}},
                                    std::pair{CrystalShape::RectRound, Rect{6, 5, 26, 15}}}) {
        CCrystalEffect e;
        e.SetParams(17, 0, 0, 0, int32_t(CrystalBackground::None), int32_t(shape), 2);
        e.Layout();
        // Size 17 insets the body by 4 units on every side of the 32-unit frame. With no
        // background the ground stays empty, and only the highlight depends on the shape.
        EXPECT_EQ(e.shapeRect, (Rect{4, 4, 28, 28}));
        EXPECT_EQ(e.highlightRect, highlight);
        EXPECT_TRUE(e.groundRect.isEmpty());
        // Laying out again starts from the frame.
        e.Layout();
        EXPECT_EQ(e.shapeRect, (Rect{4, 4, 28, 28}));
    }
}

TEST(CrystalLayout, InsetBySizeAndBackgrounds) {
    // Body inset for each size from 14 to 20: size 14 gives 9 units on each side, size 20 gives
    // none.
    const int insets[] = {9, 8, 6, 4, 3, 1, 0};
    for (int size = 14; size <= 20; ++size) {
        CCrystalEffect e;
        e.SetParams(size, 0, 0, 0, 0, 0, 2);
        e.Layout();
        const int i = insets[size - 14];
        EXPECT_EQ(e.shapeRect, (Rect{i, i, 32 - i, 32 - i})) << size;
    }
    // Default size 20 with a background. Shadow pulls the body in by one unit and spreads the
    // ground over the whole frame. Projection also lifts the body by one unit and puts the ground
    // in the lower half, narrower for the ellipse than for the rounded rectangle.
    struct Case {
        CrystalShape shape;
        CrystalBackground bg;
        Rect shapeRect, groundRect;
    } cases[] = {
        {CrystalShape::Ellipse, CrystalBackground::Shadow, {1, 1, 31, 31}, {0, 0, 32, 32}},
        {CrystalShape::Ellipse, CrystalBackground::Projection, {1, 0, 31, 30}, {5, 16, 27, 32}},
        {CrystalShape::RectRound, CrystalBackground::Projection, {1, 0, 31, 30}, {3, 16, 29, 32}},
        // k = 32 / 11 = 2: body shrinks by 2 and moves up 2; the band starts one unit above its bottom.
        {CrystalShape::Ellipse, CrystalBackground::InvertedImage, {2, 0, 30, 28}, {2, 27, 30, 31}},
    };
    for (const Case& c : cases) {
        CCrystalEffect e;
        e.SetParams(paramsFor(c.shape, c.bg));
        e.Layout();
        EXPECT_EQ(e.shapeRect, c.shapeRect) << int(c.bg);
        EXPECT_EQ(e.groundRect, c.groundRect) << int(c.bg);
    }
}

TEST(CrystalLayout, ScalesWithTheImage) {
    CCrystalEffect e;
    e.SetParams(17, 0, 0, 0, int32_t(CrystalBackground::Projection), 0, 2);
    e.Layout();
    // The same layout at three image sizes. Because 128 is exactly four times 32, those rectangles
    // must scale exactly.
    const auto at32 = e.pixelLayout(32, 32);
    const auto at16 = e.pixelLayout(16, 16);
    const auto at128 = e.pixelLayout(128, 128);
    auto times = [](const Rect& r, int k) { return Rect{r.left * k, r.top * k, r.right * k, r.bottom * k}; };
    EXPECT_EQ(at128.shape, times(at32.shape, 4));
    EXPECT_EQ(at128.ground, times(at32.ground, 4));
    EXPECT_EQ(at128.highlight, times(at32.highlight, 4));
    // Halving truncates odd coordinates.
    for (auto [half, full] : {std::pair{at16.shape, at32.shape}, {at16.highlight, at32.highlight}}) {
        // At size 16 each coordinate is half the size-32 one, truncated, so doubling it can fall
        // one short.
        EXPECT_NEAR(2 * half.left, full.left, 1);
        EXPECT_NEAR(2 * half.top, full.top, 1);
        EXPECT_NEAR(2 * half.right, full.right, 1);
        EXPECT_NEAR(2 * half.bottom, full.bottom, 1);
    }

    // The opaque footprint of the result follows: the body's widest row at 128 is four times
    // the one at 32, give or take the softened rim.
    auto opaqueSpan = [](int size) {
        // Applies the effect at the given size, then finds the first and last fully opaque pixels
        // in the middle row.
        auto picture = testPicture(size);
        CCrystalEffect effect;
        effect.SetParams(17, 0xFF9696, 0, 0xFFFFFF, int32_t(CrystalBackground::None), 0, 2);
        EXPECT_EQ(effect.Apply(picture.get(), nullptr), 1);
        const int row = size / 2;
        int first = -1, last = -1;
        for (int x = 0; x < size; ++x)
            if ((picture->rawPixel(x, row) >> 24) == 255) {
                if (first < 0) first = x;
                last = x;
            }
        return std::pair{first, last};
    };
    const auto s32 = opaqueSpan(32), s128 = opaqueSpan(128), s16 = opaqueSpan(16);
    EXPECT_NEAR(s128.first, 4 * s32.first, 4);
    // One pixel at size 32 covers four pixels at size 128, so the last opaque pixel lies near
    // 4·last + 3.
    EXPECT_NEAR(s128.second, 4 * s32.second + 3, 4);
    EXPECT_NEAR(s16.first * 2, s32.first, 2);
}

TEST(CrystalEffect, RefusesAnythingButThirtyTwoBitsAndUnknownShapes) {
    for (int bits : {24, 8, 4, 1}) {
        auto b = Bitmap::create(16, 16, bits);
        b->setRawPixel(3, 3, 1);
        auto mask = CreateMaskDIBSection(16, 16);
        const auto before = CopyBitmapBits(*b);
        CCrystalEffect e;
        EXPECT_EQ(e.Apply(b.get(), mask.get()), 0) << bits;
        EXPECT_EQ(CopyBitmapBits(*b), before);
        // A refused image also leaves the newly made mask as all zero bytes.
        EXPECT_EQ(CopyBitmapBits(*mask), std::vector<uint8_t>(mask->bitsSize(), 0));
    }
    auto b = testPicture(16);
    const auto before = CopyBitmapBits(*b);
    CCrystalEffect e;
    // Shape 2 is neither ellipse (0) nor rounded rectangle (1), so Apply returns 0 and leaves the
    // image as it was.
    e.params.shape = 2;
    EXPECT_EQ(e.Apply(b.get(), nullptr), 0);
    EXPECT_EQ(CopyBitmapBits(*b), before);
    EXPECT_EQ(e.Apply(nullptr, nullptr), 0);
}

TEST(CrystalEffect, NothingOutsideBodyGroundAndReflectionStaysVisible) {
    for (CrystalShape shape : {CrystalShape::Ellipse, CrystalShape::RectRound}) {
        for (int bg = 0; bg < 4; ++bg) {
            for (int size : {16, 32, 48}) {
                auto picture = testPicture(size);
                auto mask = CreateMaskDIBSection(size, size);  // all opaque before
                CCrystalEffect e;
                e.SetParams(16, 0xFF9696, 0, 0xFFFFFF, bg, int32_t(shape), 2);
                ASSERT_EQ(e.Apply(picture.get(), mask.get()), 1);
                const auto layout = e.pixelLayout(size, size);
                // Each part's box with right and bottom included, one pixel of softened rim around.
                const Rect body = grown({layout.shape.left, layout.shape.top, layout.shape.right + 1, layout.shape.bottom + 1}, 1);
                Rect ground{};
                if (bg != 0)
                    ground = grown({layout.ground.left, layout.ground.top, layout.ground.right + 2, layout.ground.bottom + 2}, 1);
                int visible = 0;
                for (int y = 0; y < size; ++y)
                    for (int x = 0; x < size; ++x) {
                        const uint32_t a = picture->rawPixel(x, y) >> 24;
                        const bool inside = body.contains(x, y) || ground.contains(x, y);
                        if (!inside) {
                            EXPECT_EQ(a, 0u) << int(shape) << "/" << bg << " " << size << " at " << x << "," << y;
                            EXPECT_EQ(GetMaskBit(*mask, x, y), 1) << x << "," << y;
                        }
                        // What the mask leaves transparent shows at most the faint rim of a
                        // softened outline.
                        if (GetMaskBit(*mask, x, y) == 1 && bg != 3) {
                            EXPECT_LT(a, 32u) << int(shape) << "/" << bg << " " << size << " at " << x << "," << y;
                        }
                        visible += a > 0;
                    }
                // At least a quarter of the pixels must keep some alpha, so an empty result fails
                // the test.
                EXPECT_GT(visible, size * size / 4);
            }
        }
    }
}

// Size 20 fills the frame, so only the pixels outside the outline near the corners are clear,
// while the middle of each edge stays opaque.
TEST(CrystalEffect, FullSizeBodyLeavesOnlyTheCornersTransparent) {
    auto picture = testPicture(32);
    auto mask = CreateMaskDIBSection(32, 32);
    CCrystalEffect e;
    e.SetParams(20, 0xFF9696, 0, 0xFFFFFF, int32_t(CrystalBackground::None), 0, 2);
    ASSERT_EQ(e.Apply(picture.get(), mask.get()), 1);
    for (auto [x, y] : {std::pair{0, 0}, {31, 0}, {0, 31}, {31, 31}, {1, 1}, {30, 30}}) {
        EXPECT_EQ(picture->rawPixel(x, y) >> 24, 0u) << x << "," << y;
        EXPECT_EQ(GetMaskBit(*mask, x, y), 1);
    }
    for (auto [x, y] : {std::pair{16, 0}, {0, 16}, {16, 16}, {31, 16}, {16, 31}}) {
        EXPECT_EQ(picture->rawPixel(x, y) >> 24, 255u) << x << "," << y;
        EXPECT_EQ(GetMaskBit(*mask, x, y), 0);
    }
}

TEST(CrystalEffect, BackgroundsLookAsIntended) {
    const int size = 64;
    auto run = [&](CrystalBackground bg) {
        auto picture = testPicture(size);
        CCrystalEffect e;
        e.SetParams(17, 0xFF9696, 0, 0xFFFFFF, int32_t(bg), 0, 2);
        EXPECT_EQ(e.Apply(picture.get(), nullptr), 1);
        return std::pair{std::move(picture), e.pixelLayout(size, size)};
    };
    // Projection: black at alpha 135 below the body.
    {
        auto [p, layout] = run(CrystalBackground::Projection);
        const int x = (layout.ground.left + layout.ground.right) / 2;
        const uint32_t below = p->rawPixel(x, layout.ground.bottom - 1);
        // Pure black with alpha 135: 135 << 24, with red, green and blue all zero.
        EXPECT_EQ(below, 135u << 24) << std::hex << below;
    }
    // Shadow: a dark rim at 135 just outside the body.
    {
        auto [p, layout] = run(CrystalBackground::Shadow);
        const int x = (layout.ground.left + layout.ground.right) / 2;
        EXPECT_EQ(p->rawPixel(x, layout.ground.bottom), 135u << 24);
    }
    // Inverted image: the row below the body mirrors the row above it, fainter.
    {
        auto [p, layout] = run(CrystalBackground::InvertedImage);
        const int x = (layout.ground.left + layout.ground.right) / 2;
        const int y = layout.ground.top + 2;
        // The pixel two rows below ground.top is compared with the one two rows above it, at 2·top
        // − y.
        const uint32_t mirrored = p->rawPixel(x, y), source = p->rawPixel(x, 2 * layout.ground.top - y);
        EXPECT_EQ(mirrored & 0xFFFFFF, source & 0xFFFFFF);
        EXPECT_LT(mirrored >> 24, source >> 24);
        EXPECT_GT(mirrored >> 24, 0u);
    }
}

TEST(CrystalEffect, LargerCamberGreysLess) {
    auto grey = [](int camber) {
        auto picture = Create32BitDIBSection(64, 64);  // transparent: only the glass shows
        CCrystalEffect e;
        e.SetParams(17, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0, 0, camber);
        e.Apply(picture.get(), nullptr);
        // Distance from white, summed over a row a little above the middle, away from gloss
        // and lamplight.
        int sum = 0;
        for (int x = 0; x < 64; ++x) {
            const uint32_t p = picture->rawPixel(x, 33);
            // Only fully opaque pixels count, so transparent pixels outside the body add nothing.
            if ((p >> 24) == 255) sum += 255 - int(p & 0xFF);
        }
        return sum;
    };
    EXPECT_GT(grey(1), grey(10));
}

TEST(CompositeBitmapInRegion, BlendsOverTwentyFourAndThirtyTwoBitTargets) {
    auto src = test::bitmapFromText("ab\n", 32, {{'a', 0xFF0000FFu}, {'b', 0x80FF0000u}});
    auto t24 = test::bitmapFromText("ww\n", 24, {{'w', 0xFFFFFF}});
    ASSERT_EQ(CompositeBitmapInRegion(src.get(), t24.get(), nullptr), 1);
    // The opaque blue source pixel replaces the white outright.
    EXPECT_EQ(t24->rawPixel(0, 0), 0x0000FFu);
    EXPECT_EQ(t24->rawPixel(1, 0), 0xFF7F7Fu);  // (255·128 + 255·127)/255 = 255; (0·128 + 255·127)/255 = 127
    auto t32 = test::bitmapFromText("ww\n", 32, {{'w', 0xFFFFFFFFu}});
    Region only = Region::fromRect({1, 0, 2, 1});
    ASSERT_EQ(CompositeBitmapInRegion(src.get(), t32.get(), &only), 1);
    // The region holds only pixel (1, 0), so pixel (0, 0) keeps its white.
    EXPECT_EQ(t32->rawPixel(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(t32->rawPixel(1, 0) >> 24, 255u);
    auto t8 = Bitmap::create(2, 1, 8);
    // An 8-bit target is refused, and so is a 24-bit source, even onto a 32-bit target.
    EXPECT_EQ(CompositeBitmapInRegion(src.get(), t8.get(), nullptr), 0);
    EXPECT_EQ(CompositeBitmapInRegion(t24.get(), t32.get(), nullptr), 0);
}

}  // namespace gs

namespace gs {

namespace {

// The crystal pictures to look at go into the suite's build folder, wherever the test runs from.
std::string viewsDir() {
    // GS_TEST_OUTPUT_DIR comes from the build; create_directories raises no error when the folder
    // already exists.
    const std::string dir = std::string(GS_TEST_OUTPUT_DIR) + "/crystal_views";
    std::filesystem::create_directories(dir);
    return dir;
}

// A result as text: one line per row, each pixel as eight hex digits (alpha, red, green, blue)
// followed by the mask bit.
std::string resultText(const Bitmap& image, const Bitmap& mask) {
    // The first line gives width x height, for example "32x32".
    std::string out = std::to_string(image.width()) + "x" + std::to_string(image.height()) + "\n";
    char buf[16];
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Each pixel takes ten characters plus the terminator, which fits the 16-byte buffer:
            // eight hex digits, then 't' when the mask bit is set or 'o' when it is clear, then a
            // space.
            std::snprintf(buf, sizeof buf, "%08X%c ", image.rawPixel(x, y), GetMaskBit(mask, x, y) ? 't' : 'o');
            out += buf;
        }
        out += "\n";
    }
    return out;
}

// A kept file name and the parameters that produce it.
struct Golden {
    const char* name;
    CrystalParams params;
};

std::vector<Golden> goldens() {
    CrystalParams ellipse;  // the effect's own initial values: size 20, projection
    CrystalParams round;
    round.size = 16;
    // Shape, background, colours and camber match the options tests' confirmed values, but the
    // size is 16 instead of 15.
    round.shape = int32_t(CrystalShape::RectRound);
    round.background = int32_t(CrystalBackground::InvertedImage);
    round.lightColor = 0x00FFFF;
    round.darkColor = 0x000080;
    round.lamplightColor = 0x969696;
    round.camber = 7;
    return {{"crystal_ellipse_projection_32.txt", ellipse}, {"crystal_round_inverted_32.txt", round}};
}

}  // namespace

TEST(CrystalGolden, ResultsMatchTheKeptOnesExactly) {
    // When GS_UPDATE_GOLDEN is set to any value, the kept files are rewritten from the current
    // results instead of compared.
    const bool update = std::getenv("GS_UPDATE_GOLDEN") != nullptr;
    for (const Golden& g : goldens()) {
        auto picture = testPicture(32);
        auto mask = CreateMaskDIBSection(32, 32);
        CCrystalEffect e;
        e.SetParams(g.params);
        ASSERT_EQ(e.Apply(picture.get(), mask.get()), 1);
        const std::string text = resultText(*picture, *mask);
        // The PNG view is written whenever encoding succeeds, in both modes, before any
        // comparison.
        if (auto png = encodePngBlock(*picture)) test::writeFile(viewsDir() + "/" + g.name + ".png", *png);
        const std::string path = test::dataDir() + "/golden/" + g.name;
        if (update) {
            std::ofstream(path, std::ios::binary) << text;
            continue;
        }
        const auto kept = test::readFile(path);
        // An empty kept file fails the test with a hint on how to regenerate it.
        ASSERT_FALSE(kept.empty()) << path << " is missing; run with GS_UPDATE_GOLDEN=1 to write it";
        EXPECT_EQ(std::string(kept.begin(), kept.end()), text) << g.name;
    }
}

// Writes the crystal of a 128 × 128 picture for every shape and background as PNG files into
// the build folder, to be looked at.
TEST(CrystalGolden, WritesPicturesToLookAt) {
    const char* shapes[] = {"ellipse", "round"};
    const char* backgrounds[] = {"none", "shadow", "projection", "inverted"};
    for (int shape = 0; shape < 2; ++shape)
        for (int bg = 0; bg < 4; ++bg) {
            auto picture = testPicture(128);
            CCrystalEffect e;
            // The loop counters serve directly as shape (0 to 1) and background (0 to 3) values,
            // and they index the name tables.
            e.params.shape = shape;
            e.params.background = bg;
            ASSERT_EQ(e.Apply(picture.get(), nullptr), 1);
            auto png = encodePngBlock(*picture);
            ASSERT_TRUE(png);
            test::writeFile(viewsDir() + "/" + shapes[shape] + "_" + backgrounds[bg] + ".png", *png);
        }
}

}  // namespace gs
