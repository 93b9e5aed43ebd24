/*
 * Tests the kernel filters, the brightness/contrast and colorize adjustments, and the dialog and
 * command layers that drive them. KernelSample and ApplyKernelFilter are checked at borders and
 * under masks, regions and palette formats. BrightnessContrastBitmap and ColorizeBitmap are
 * checked at their clamping extremes. The dialog states run against FakeCanvas, whose log shows
 * the order of checkpoint, table, commit and refresh calls, and against a PreviewSink that records
 * each bitmap it is handed. The label checks show that slider positions carry an offset of 255 for
 * colorize and 100 for brightness/contrast.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "effects/color_adjust.h"
#include "effects/filter_commands.h"
#include "effects/kernel_filter.h"
#include "fake_canvas.h"
#include "gdi/dib.h"
#include "support/test_support.h"

namespace gs {

using test::bitmapFromText;
using test::FakeCanvas;
using test::textFromBitmap;

namespace {

// Fills every pixel with the same raw value; for 32 bits the top byte is alpha.
BitmapPtr uniform(int w, int h, int bits, uint32_t value) {
    auto b = Bitmap::create(w, h, bits);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b->setRawPixel(x, y, value);
    return b;
}

// A freshly created mask, which the tests use as all opaque.
BitmapPtr opaqueMask(int w, int h) { return CreateMaskDIBSection(w, h); }

}  // namespace

TEST(KernelFilter, UniformImagesStayUnchangedEverywhereIncludingBorders) {
    // A uniform image comes back unchanged only if the kernels renormalise at the borders, where
    // some taps fall outside the image.
    for (Convolution kind : {Convolution::Gaussian, Convolution::Soften, Convolution::Sharpen}) {
        for (int bits : {24, 32}) {
            const uint32_t value = bits == 32 ? 0xFF406080u : 0x406080u;
            auto b = uniform(5, 4, bits, value);
            ASSERT_EQ(ApplyKernelFilter(convolutionFilter(kind), b.get(), nullptr, nullptr), 1);
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 5; ++x)
                    ASSERT_EQ(b->rawPixel(x, y), value) << int(kind) << " " << bits << " at " << x << "," << y;
        }
    }
}

TEST(KernelFilter, CornerTapsLeaveTheDivisor) {
    // Top-left corner under sharpening: the missing top and left neighbours (weight −1 each) leave
    // the divisor, so it becomes 5 + 1 + 1 = 7: (9 × 100 − 50 − 20) / 7 = 118.
    auto b = bitmapFromText("ab\ncc\n", 24, {{'a', 100}, {'b', 50}, {'c', 20}});
    // fallback is an out-parameter; the start value −5 only shows that it gets overwritten.
    int fallback = -5;
    const int v = KernelSample(CKernelFilter::sharpen(), 0, 0, 0, b->bits(), 3, int(b->stride()), 2, 2, nullptr,
                               fallback, true, true);
    // The bottom-right tap (weight 0) is there too; it adds nothing.
    EXPECT_EQ(v, (9 * 100 - 50 - 20) / 7);
    EXPECT_EQ(fallback, v);
    // Without the centre and any neighbour the sample has nothing to go on.
    CKernelFilter only;
    only.SetKernel({0, 0, 0, 0, 1, 0, 0, 0, 0}, 1, 0);
    // With the last flag false and the centre as the only weight, nothing contributes, so the
    // sample is −1 and the fallback 0.
    EXPECT_EQ(KernelSample(only, 0, 0, 0, b->bits(), 3, int(b->stride()), 2, 2, nullptr, fallback, true, false), -1);
    EXPECT_EQ(fallback, 0);
    // Clamping limits the result, not the fallback; the offset is added after the division.
    only.SetKernel({0, 0, 0, 0, 4, 0, 0, 0, 0}, 1, 7);
    // 4 × 100 + 7 = 407 is larger than a byte, so the result is clamped to 255 while the fallback
    // keeps 407.
    EXPECT_EQ(KernelSample(only, 0, 0, 0, b->bits(), 3, int(b->stride()), 2, 2, nullptr, fallback, true, true), 255);
    EXPECT_EQ(fallback, 407);
    // With a mask marking the centre opaque, the fallback is the centre's own value.
    auto mask = opaqueMask(2, 2);
    // With the first flag false, the same 407 comes back unclamped.
    EXPECT_EQ(KernelSample(only, 0, 0, 0, b->bits(), 3, int(b->stride()), 2, 2, mask.get(), fallback, false, true), 407);
    EXPECT_EQ(fallback, 100);
}

TEST(KernelFilter, SmoothingGivesTheRimOfAShapePartialAlphaAndLeavesTheMask) {
    const std::vector<std::pair<char, uint32_t>> legend = {{'.', 0x00000000u}, {'#', 0xFF0000FFu}};
    // A 3 × 3 opaque blue square sits in a transparent 5 × 5 frame; the mask marks the frame 1 and
    // the square 0.
    auto b = bitmapFromText(".....\n.###.\n.###.\n.###.\n.....\n", 32, legend);
    auto mask = bitmapFromText("#####\n#...#\n#...#\n#...#\n#####\n", 1, {{'.', 0}, {'#', 1}});
    const auto maskBefore = CopyBitmapBits(*mask);
    CKernelFilter f;  // includes transparent pixels
    ASSERT_EQ(ApplyKernelFilter(f, b.get(), mask.get(), nullptr), 1);
    EXPECT_EQ(CopyBitmapBits(*mask), maskBefore);
    // Outside: only opaque neighbours count, so the colour is the shape's and the alpha partial.
    const uint32_t edge = b->rawPixel(0, 2);
    EXPECT_EQ(edge & 0xFFFFFF, 0x0000FFu);
    EXPECT_GT(edge >> 24, 0u);
    EXPECT_LT(edge >> 24, 255u);
    EXPECT_EQ(b->rawPixel(2, 2), 0xFF0000FFu);  // inside stays
    // Skipping transparent pixels leaves them alone.
    auto c = bitmapFromText(".....\n.###.\n.###.\n.###.\n.....\n", 32, legend);
    f.includeTransparent = 0;
    ApplyKernelFilter(f, c.get(), mask.get(), nullptr);
    EXPECT_EQ(c->rawPixel(0, 2), 0u);
}

TEST(KernelFilter, RegionLimitsTheChangeAndPaletteImagesAreRefused) {
    auto b = bitmapFromText("wwww\nwkkw\nwkkw\nwwww\n", 24, {{'w', 0xFFFFFF}, {'k', 0}});
    auto before = b->clone();
    // The region covers only columns 0 and 1, so columns 2 and 3 must match the clone while the
    // black pixel (1, 1) next to white changes.
    Region region = Region::fromRect({0, 0, 2, 4});
    ASSERT_EQ(ApplyKernelFilter(CKernelFilter::gaussian(), b.get(), nullptr, &region), 1);
    for (int y = 0; y < 4; ++y) {
        EXPECT_EQ(b->rawPixel(2, y), before->rawPixel(2, y));
        EXPECT_EQ(b->rawPixel(3, y), before->rawPixel(3, y));
    }
    EXPECT_NE(b->rawPixel(1, 1), before->rawPixel(1, 1));
    auto p = Bitmap::create(4, 4, 8);
    EXPECT_EQ(ApplyKernelFilter(CKernelFilter::gaussian(), p.get(), nullptr, nullptr), 0);
    EXPECT_EQ(ApplyKernelFilter(CKernelFilter::gaussian(), nullptr, nullptr, nullptr), 0);
}

TEST(ColorAdjust, BrightnessAndContrastExtremes) {
    struct Case {
        int brightness, contrast;
        uint8_t in, out;
    } cases[] = {
        {0, 0, 0, 0},       {0, 0, 77, 77},    {0, 0, 255, 255},  // unchanged
        {0, -100, 0, 128},  {0, -100, 255, 128},                  // all grey
        {0, 100, 150, 172}, {0, 100, 100, 72}, {0, 100, 250, 255}, {0, 100, 10, 0},  // doubled distance
        {100, 0, 200, 255}, {-100, 0, 50, 0},  {30, 0, 10, 40},
    };
    // At contrast 100 the distance from 128 doubles: 150 gives 128 + 2 × 22 = 172 and 100 gives
    // 128 − 56 = 72, while 250 and 10 clamp to 255 and 0. Contrast −100 turns every value into
    // 128, and brightness adds its value, so 10 + 30 = 40.
    for (const Case& c : cases) {
        // Alpha is 0x7F and the three channels are equal; the alpha must come out unchanged.
        auto b = uniform(2, 1, 32, 0x7F000000u | uint32_t(c.in) * 0x010101u);
        ASSERT_EQ(BrightnessContrastBitmap(b.get(), c.brightness, c.contrast), 1);
        EXPECT_EQ(b->rawPixel(1, 0), 0x7F000000u | uint32_t(c.out) * 0x010101u)
            << c.brightness << "/" << c.contrast << " of " << int(c.in);
    }
    // A 4-bit palette image is refused by both adjustments, and so is a null bitmap.
    auto p = Bitmap::create(2, 2, 4);
    EXPECT_EQ(BrightnessContrastBitmap(p.get(), 0, 0), 0);
    EXPECT_EQ(ColorizeBitmap(p.get(), 1, 1, 1), 0);
    EXPECT_EQ(ColorizeBitmap(nullptr, 1, 1, 1), 0);
}

TEST(ColorAdjust, ColorizeClampsAndKeepsAlpha) {
    auto b = uniform(1, 1, 32, 0x80102030u);  // blue 0x30, green 0x20, red 0x10
    // The arguments are red, green and blue offsets: red 0x10 + 255 clamps to 0xFF, green 0x20 −
    // 0x30 clamps to 0, blue 0x30 + 5 = 0x35, and alpha 0x80 is kept.
    ASSERT_EQ(ColorizeBitmap(b.get(), 255, -0x30, 5), 1);
    EXPECT_EQ(b->rawPixel(0, 0), 0x80FF0035u);
}

TEST(FilterCommands, ColorizeOnAPaletteImageChangesOnlyTheTable) {
    auto image = Bitmap::create(2, 2, 8);
    // RGBQuad is ordered blue, green, red, reserved.
    image->colorTable()[0] = {10, 20, 30, 0};
    image->colorTable()[1] = {200, 100, 0, 0};
    image->setRawPixel(0, 0, 1);
    image->setRawPixel(1, 1, 1);
    FakeCanvas canvas(std::move(image), CreateMaskDIBSection(2, 2));
    const auto bitsBefore = CopyBitmapBits(*canvas.canvasImage());
    ColorizeDialogState dialog(canvas);
    // Position 510 means red +255, so red 30 and red 0 both clamp to 255, while the pixel indices
    // stay the same.
    dialog.sliderMoved(510, 255, 255, true);
    EXPECT_EQ(CopyBitmapBits(*canvas.canvasImage()), bitsBefore);
    EXPECT_EQ(canvas.canvasImage()->colorTable()[0], (RGBQuad{10, 20, 255, 0}));
    EXPECT_EQ(canvas.canvasImage()->colorTable()[1], (RGBQuad{200, 100, 255, 0}));
    // Previews start again from the saved table: a second drag does not add up.
    dialog.sliderMoved(265, 255, 255, true);
    // 265 means red +10, applied to the saved 30, which gives 40.
    EXPECT_EQ(canvas.canvasImage()->colorTable()[0], (RGBQuad{10, 20, 40, 0}));
    dialog.cancel();
    EXPECT_EQ(canvas.canvasImage()->colorTable()[0], (RGBQuad{10, 20, 30, 0}));
}

TEST(FilterCommands, PreviewsRunOnThumbDragsOnlyAndApplyKeepsWhatWasShown) {
    auto image = uniform(3, 3, 24, 0x808080);
    FakeCanvas canvas(std::move(image), CreateMaskDIBSection(3, 3));
    canvas.selection = Rect{1, 1, 3, 3};
    ColorizeDialogState dialog(canvas);
    // Constructing the dialog checkpoints without marking the canvas modified, then saves the
    // colour table.
    EXPECT_EQ(canvas.log, (std::vector<std::string>{"checkpoint(false)", "readTable"}));
    dialog.sliderMoved(265, 255, 255, true);  // red +10
    dialog.sliderMoved(300, 255, 255, false);  // a keyboard step: no preview
    // The thumb drag raised red from 0x80 by 10 to 0x8A inside the selection; the keyboard step to
    // 300 produced no preview, so 0x8A8080 remains.
    EXPECT_EQ(canvas.canvasImage()->rawPixel(2, 2), 0x8A8080u);
    EXPECT_EQ(canvas.canvasImage()->rawPixel(0, 0), 0x808080u);  // outside the selection
    EXPECT_EQ(ColorizeDialogState::label(300), "45");
    canvas.log.clear();
    dialog.apply();
    // Apply commits the shown image, checkpoints it as modified, saves the new table and redraws.
    EXPECT_EQ(canvas.log, (std::vector<std::string>{"commit", "checkpoint(true)", "readTable", "refresh"}));
    EXPECT_EQ(canvas.document->rawPixel(2, 2), 0x8A8080u);

    // Nothing moved: "Apply" keeps nothing; "Cancel" without a preview restores nothing.
    BrightnessContrastDialogState bc(canvas);
    canvas.log.clear();
    bc.apply();
    // A dialog whose sliders never moved applies nothing and only refreshes.
    EXPECT_EQ(canvas.log, (std::vector<std::string>{"refresh"}));
    BrightnessContrastDialogState bc2(canvas);
    // Positions 100 and 0 mean brightness 0 and contrast −100, which turns the selected 0x8A8080
    // into 0x808080.
    bc2.sliderMoved(100, 0, true);  // contrast −100: grey inside the selection
    EXPECT_EQ(canvas.canvasImage()->rawPixel(2, 2), 0x808080u);
    EXPECT_EQ(BrightnessContrastDialogState::label(0), "-100");
    bc2.cancel();
    // Cancel restores the copy saved by the last apply's checkpoint, so the pixel returns to
    // 0x8A8080 and not to the first 0x808080.
    EXPECT_EQ(canvas.canvasImage()->rawPixel(2, 2), 0x8A8080u);
}

TEST(FilterCommands, ConvolutionAndNoiseCommands) {
    auto image = bitmapFromText("wwww\nwkkw\nwkkw\nwwww\n", 24, {{'w', 0xFFFFFF}, {'k', 0}});
    FakeCanvas canvas(std::move(image), CreateMaskDIBSection(4, 4));
    // A 24-bit image allows convolution; an 8-bit palette image does not, as checked at the end.
    EXPECT_TRUE(convolutionEnabled(canvas));
    canvas.selection = Rect{0, 0, 4, 2};
    // The selection covers rows 0 and 1, so the black pixel (1, 1) softens towards white while (1,
    // 2) below stays black.
    runConvolutionCommand(canvas, Convolution::Soften);
    EXPECT_EQ(canvas.log, (std::vector<std::string>{"checkpoint(true)", "refresh"}));
    EXPECT_NE(canvas.canvasImage()->rawPixel(1, 1), 0u);
    EXPECT_EQ(canvas.canvasImage()->rawPixel(1, 2), 0u);  // below the selection

    canvas.log.clear();
    canvas.selection.reset();
    // Seeding std::rand makes the noise repeatable, and each channel may move by at most 25.
    std::srand(7);
    auto before = canvas.canvasImage()->clone();
    runNoiseCommand(canvas);
    // Noise also commits to the document, which the softening above does not.
    EXPECT_EQ(canvas.log, (std::vector<std::string>{"checkpoint(true)", "commit", "refresh"}));
    int changed = 0;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            for (int ch = 0; ch < 3; ++ch) {
                const int a = int((before->rawPixel(x, y) >> (8 * ch)) & 0xFF);
                const int b = int((canvas.canvasImage()->rawPixel(x, y) >> (8 * ch)) & 0xFF);
                EXPECT_LE(std::abs(a - b), 25);
                changed += a != b;
            }
    EXPECT_GT(changed, 0);

    FakeCanvas palette(Bitmap::create(2, 2, 8), CreateMaskDIBSection(2, 2));
    EXPECT_FALSE(convolutionEnabled(palette));
}

}  // namespace gs

namespace gs {

namespace {

// Keeps the last bitmap handed to the preview and counts the hand-overs.
class RecordingPreview : public PreviewSink {
public:
    void replacePreviewColour(BitmapPtr bitmap) override {
        shown = std::move(bitmap);
        ++replaced;
    }
    BitmapPtr shown;
    int replaced = 0;
};

}  // namespace

TEST(FilterCommands, PanelPreviewsWorkOnFreshCopiesAndCancelGivesTheCopyBack) {
    auto picture = test::bitmapFromText("ab\n", 24, {{'a', 0x102030}, {'b', 0x808080}});
    RecordingPreview preview;
    // This constructor works on a bitmap of its own and reports previews to the sink instead of a
    // canvas.
    ColorizeDialogState dialog(picture->clone(), preview);
    dialog.sliderMoved(265, 255, 255, true);
    dialog.sliderMoved(275, 255, 255, true);  // from the copy again: +20, not +30
    ASSERT_TRUE(preview.shown);
    // Pixel a has red 0x10, and +20 gives 0x24.
    EXPECT_EQ(preview.shown->rawPixel(0, 0), 0x242030u);
    // A keyboard step sends no preview, so the count stays at 2.
    dialog.sliderMoved(400, 255, 255, false);
    EXPECT_EQ(preview.replaced, 2);
    dialog.cancel();
    // Cancel hands over one more bitmap, equal to the untouched copy.
    EXPECT_EQ(preview.replaced, 3);
    EXPECT_EQ(CopyBitmapBits(*preview.shown), CopyBitmapBits(*picture));

    RecordingPreview second;
    BrightnessContrastDialogState bc(picture->clone(), second);
    bc.sliderMoved(100, 0, true);
    bc.apply();
    // Apply hands over nothing new: the one preview from the drag is kept, with both pixels
    // flattened to grey 0x808080.
    EXPECT_EQ(second.replaced, 1);
    EXPECT_EQ(second.shown->rawPixel(1, 0), 0x808080u);
    EXPECT_EQ(second.shown->rawPixel(0, 0), 0x808080u);
}

}  // namespace gs
