/*
 * Checks that a CBmpSection stamps its bitmap into a canvas image between its two corners.
 * Wherever an opaque section pixel lands, the canvas mask is cleared, and pixels marked
 * transparent in the section's own mask are skipped. The Canvas fake hands the entity its image,
 * mask and drawing context and counts checkpoints, so the tests can tell final draws from
 * previews. Further cases cover 32-bit alpha, stretching, serialisation, cloning and the composite
 * helpers.
 */
#include <gtest/gtest.h>

#include "draw_support.h"
#include "entities/bmp_section.h"
#include "gdi/composite.h"
#include "gdi/dib.h"

namespace gs {

using test::bitmapFromText;
using test::textFromBitmap;

namespace {

// The canvas as the section sees it: an image, its mask and a checkpoint counter.
struct Canvas : DrawTarget {
    BitmapPtr image;
    BitmapPtr mask;
    DrawingContext dc;
    int checkpoints = 0;
    // The mask is made at the image's size and filled with 0xFF, every bit set, so in the mask
    // pictures only the pixels the section made opaque read '.'.
    Canvas(BitmapPtr img) : image(std::move(img)), mask(CreateMaskDIBSection(image->width(), image->height())) {
        FillBitmapBytes(*mask, 0xFF);  // all transparent
        dc.selectBitmap(image.get());
    }
    DrawingContext& context() override { return dc; }
    int imageHeight() const override { return image->height(); }
    Bitmap* canvasImage() override { return image.get(); }
    Bitmap* canvasMask() override { return mask.get(); }
    // Counts each checkpoint call; the tests expect one per final draw and none for previews or
    // for sections without bitmaps.
    void checkpoint(bool) override { ++checkpoints; }
};

const std::vector<std::pair<char, uint32_t>> kMaskLegend = {{'.', 0}, {'T', 1}};

// A 3 × 2 piece: opaque red, green, blue on top, a transparent (black) pixel and two more below.
std::unique_ptr<CBmpSection> piece(const Point2D& c1, const Point2D& c2, int depth = 8) {
    // Row 0 is red, green, blue and row 1 is black, white, red; the mask then marks the black
    // pixel at (0, 1) transparent, and depth defaults to 8.
    auto img = bitmapFromText("rgb\nkwr\n", 24, {{'r', 0xFF0000}, {'g', 0x00FF00}, {'b', 0x0000FF}, {'k', 0}, {'w', 0xFFFFFF}});
    auto mask = CreateMaskDIBSection(3, 2);
    SetMaskBit(*mask, 0, 1, true);
    return std::make_unique<CBmpSection>(c1, c2, std::move(img), std::move(mask), depth);
}

// Untouched pixels are grey, so they stay distinct from the piece's black and white.
const std::vector<std::pair<char, uint32_t>> kColours = {
    {'.', 0x808080}, {'r', 0xFF0000}, {'g', 0x00FF00}, {'b', 0x0000FF}, {'w', 0xFFFFFF}, {'k', 0}};

}  // namespace

TEST(BmpSection, CornersInEitherOrderStampTheSameBlock) {
    // In a 5 × 4 image the piece at pixel (1, 1): entity rows flip, y = 4 − 1 − row.
    Canvas a(bitmapFromText(".....\n.....\n.....\n.....\n", 24, kColours));
    Canvas b(bitmapFromText(".....\n.....\n.....\n.....\n", 24, kColours));
    piece({1, 2}, {3, 1})->Draw(a, kDrawFinal);
    piece({3, 1}, {1, 2})->Draw(b, kDrawFinal);
    // Entity y 2 maps to pixel row 4 − 1 − 2 = 1 and y 1 to row 2, so the block covers columns 1–3
    // and rows 1–2; the transparent black pixel leaves both the grey and its mask bit in place.
    EXPECT_EQ(textFromBitmap(*a.image, kColours),
              ".....\n"
              ".rgb.\n"
              "..wr.\n"
              ".....\n");
    EXPECT_EQ(textFromBitmap(*a.mask, kMaskLegend),
              "TTTTT\n"
              "T...T\n"
              "TT..T\n"
              "TTTTT\n");
    EXPECT_EQ(textFromBitmap(*a.image, kColours), textFromBitmap(*b.image, kColours));
    EXPECT_EQ(a.checkpoints, 1);
    // Previews record nothing.
    piece({1, 2}, {3, 1})->Draw(a, kDrawPreview);
    EXPECT_EQ(a.checkpoints, 1);
}

TEST(BmpSection, EqualCornersDrawOnePixel) {
    Canvas c(bitmapFromText("...\n...\n", 24, kColours));
    // Corners (1, 0) and (1, 0) in a 2-row image both land on pixel (1, 1).
    piece({1, 0}, {1, 0})->Draw(c, kDrawFinal);
    // The whole piece shrinks to one pixel: its centre sample, the white one.
    EXPECT_EQ(textFromBitmap(*c.image, kColours), "...\n.w.\n");
    EXPECT_EQ(textFromBitmap(*c.mask, kMaskLegend), "TTT\nT.T\n");
}

TEST(BmpSection, OpaqueSectionOnThirtyTwoBitsSetsAlphaOnlyWhereItIsOpaque) {
    auto img = Bitmap::create(8, 4, 32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) img->setRawPixel(x, y, 0x40808080u);
    Canvas c(std::move(img));
    // Stretched to 6 × 4 over the left of the image: each section pixel covers 2 × 2.
    piece({0, 3}, {5, 0})->Draw(c, kDrawFinal);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) {
            uint32_t v = c.image->rawPixel(x, y);
            bool transparentPart = x < 2 && y >= 2;
            if (x >= 6 || transparentPart)
                EXPECT_EQ(v, 0x40808080u) << x << "," << y;  // untouched, old alpha kept
            else
                EXPECT_EQ(v >> 24, 255u) << x << "," << y;
        }
    // Pixel (2, 0) is section pixel (1, 0), green, written with alpha 255.
    EXPECT_EQ(c.image->rawPixel(2, 0), 0xFF00FF00u);
}

TEST(BmpSection, AlphaSectionBlendsAndMarksItsMask) {
    auto src = Bitmap::create(2, 1, 32);
    src->setRawPixel(0, 0, 0xFF0000FFu);  // opaque blue
    src->setRawPixel(1, 0, 0x00000000u);  // fully transparent
    auto mask = CreateMaskDIBSection(2, 1);
    SetMaskBit(*mask, 1, 0, true);
    CBmpSection s({0, 0}, {1, 0}, std::move(src), std::move(mask), 32);
    // The same section is drawn over 24-, 32- and 8-bit canvases; the 32-bit canvas gets opaque
    // alpha first so its white background reads back as white.
    for (int bits : {24, 32, 8}) {
        SCOPED_TRACE(bits);
        Canvas c(test::whiteCanvas(2, 1, bits));
        if (bits == 32) SetAlphaChannel(c.image->bitsSpan(), 2, 1, 255);
        s.Draw(c, kDrawFinal);
        EXPECT_EQ(c.dc.getPixel(0, 0), RGB(0, 0, 255));
        EXPECT_EQ(c.dc.getPixel(1, 0), RGB(255, 255, 255));
        EXPECT_EQ(GetMaskBit(*c.mask, 0, 0), 0);
        EXPECT_EQ(GetMaskBit(*c.mask, 1, 0), 1);
    }
}

TEST(BmpSection, SerialisedSectionKeepsCornersButNoBitmaps) {
    auto s = piece({1, 2}, {3, 1});
    ByteWriter w;
    s->Serialize(w);
    CBmpSection loaded;
    ByteReader r(w.data());
    ASSERT_TRUE(loaded.Serialize(r));
    EXPECT_EQ(loaded.GetCorner1(), (Point2D{1, 2}));
    EXPECT_EQ(loaded.GetCorner2(), (Point2D{3, 1}));
    // Bitmaps are not serialised, so the loaded section draws nothing and records no checkpoint.
    EXPECT_EQ(loaded.image(), nullptr);
    EXPECT_EQ(loaded.GetType(), kEntityBmpSection);
    Canvas c(bitmapFromText(".....\n.....\n.....\n.....\n", 24, kColours));
    loaded.Draw(c, kDrawFinal);
    EXPECT_EQ(textFromBitmap(*c.image, kColours), ".....\n.....\n.....\n.....\n");
    EXPECT_EQ(c.checkpoints, 0);
    RectD b;
    s->GetBounds(b);
    // Bounds take the smaller and the larger coordinate on each axis, whatever the corner order: x
    // runs 1 to 3 and y 1 to 2.
    EXPECT_EQ(b, (RectD{1, 1, 3, 2}));
}

TEST(BmpSection, CloneIsIndependent) {
    auto s = piece({0, 1}, {2, 0});
    auto clone = s->Clone();
    // The original is reset before the clone draws, which shows that the clone holds bitmaps of
    // its own.
    s.reset();
    Canvas c(bitmapFromText("...\n...\n", 24, kColours));
    clone->Draw(c, kDrawFinal);
    EXPECT_EQ(textFromBitmap(*c.image, kColours), "rgb\n.wr\n");
    auto* section = dynamic_cast<CBmpSection*>(clone.get());
    ASSERT_TRUE(section);
    EXPECT_EQ(section->m_nWidth, 3);
    EXPECT_EQ(section->m_nDepth, 8);
}

TEST(Composite, AtAnOffsetAndInsideARegion) {
    auto src = Bitmap::create(2, 2, 32);
    src->setRawPixel(0, 0, 0xFF0000FFu);
    src->setRawPixel(1, 0, 0x800000FFu);
    src->setRawPixel(0, 1, 0x00FFFFFFu);
    src->setRawPixel(1, 1, 0xFF00FF00u);
    auto t24 = Bitmap::create(3, 3, 24);
    // A 2 × 2 source placed at (2, 2) in a 3 × 3 target: only source pixel (0, 0) falls inside, at
    // target (2, 2).
    EXPECT_EQ(CompositeBitmapAt(*src, 0, 0, 2, 2, *t24, 2, 2), 1);  // only the top-left pixel lands
    EXPECT_EQ(t24->rawPixel(2, 2), 0x0000FFu);
    EXPECT_EQ(t24->rawPixel(1, 1), 0u);
    auto t32 = Bitmap::create(2, 2, 32);
    Region right = Region::fromRect({1, 0, 2, 2});
    EXPECT_EQ(CompositeBitmapInRegion(*src, *t32, &right), 1);
    EXPECT_EQ(t32->rawPixel(0, 0), 0u);
    EXPECT_EQ(t32->rawPixel(1, 1), 0xFF00FF00u);
    // Source pixel (1, 0) has alpha 0x80, and the target keeps 128 in its alpha byte.
    EXPECT_EQ(t32->rawPixel(1, 0) >> 24, 128u);
    EXPECT_EQ(CompositeBitmapInRegion(*t24, *t32, nullptr), 0);  // the source must have alpha
}

}  // namespace gs
