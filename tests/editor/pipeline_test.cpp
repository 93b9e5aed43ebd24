// Shapes drawn through the canvas pipeline by pointer scripts, at every depth the editor edits.
#include <gtest/gtest.h>

#include "editor/tools/select_tool.h"
#include "effects/filter_commands.h"
#include "entities/marks.h"
#include "tool_fixture.h"

namespace gs::test {
namespace {

// All white: '.' is white in the fixture's legend.
const char* const kBlank6x5 =
    "......\n"
    "......\n"
    "......\n"
    "......\n"
    "......\n";

std::string blank8x3() { return "........\n........\n........\n"; }

// The parameter is the bit depth of the image; the suite runs at 4, 8, 24 and 32 bits.
class DepthTest : public ::testing::TestWithParam<int> {};

// Clicking (1,1) then (3,3), or the reverse, must draw the same box. Columns and rows 1 to 3 are
// covered inclusively, so the corner clicked second is painted too. The move between the clicks
// gives the tool a preview step before it commits.
TEST_P(DepthTest, RectangleCornersInEitherOrderCoverTheFartherCorner) {
    const char* const expected =
        "......\n"
        ".###..\n"
        ".#.#..\n"
        ".###..\n"
        "......\n";
    for (bool reversed : {false, true}) {
        ToolFixture f(GetParam(), kBlank6x5);
        f.colours.SetForeColor(kRed);
        f.canvas.selectTool(tool_id::kRectHollow);
        if (reversed) {
            f.click(3, 3);
            f.move(2, 2);
            f.click(1, 1);
        } else {
            f.click(1, 1);
            f.move(2, 2);
            f.click(3, 3);
        }
        EXPECT_EQ(f.picture(), expected) << "reversed " << reversed;
        // A mask of all '.' means every mask bit is 0, so every pixel is opaque.
        EXPECT_EQ(f.maskPicture(), kBlank6x5);  // opaque everywhere
        EXPECT_TRUE(f.canvas.canUndo());
    }
}

// A line of zero length still paints its one pixel.
TEST_P(DepthTest, LineFromAPointToItselfSetsThatPixel) {
    ToolFixture f(GetParam(), kBlank6x5);
    f.colours.SetForeColor(kRed);
    f.canvas.selectTool(tool_id::kLine);
    f.click(4, 1);
    f.click(4, 1);
    EXPECT_EQ(f.picture(),
              "......\n"
              "....#.\n"
              "......\n"
              "......\n"
              "......\n");
}

// Clicks at (1,1) and (2,3) give a solid box two columns wide and three rows tall. The transparent
// colour turns those pixels black and sets their mask bits to 1, shown as 'T'.
TEST_P(DepthTest, TransparentColourClearsToBlackAndSetsTheMask) {
    ToolFixture f(GetParam(), kBlank6x5);
    f.colours.SetForeColor(kTransparentColor);
    f.canvas.selectTool(tool_id::kRectSolid);
    f.click(1, 1);
    f.click(2, 3);
    // Black with alpha 0 on 32-bit images.
    const Legend clear = {{'0', 0}};
    // At 32 bits the cleared pixels have raw value 0, which the extra legend entry '0' names; at
    // other depths they read as the legend's black, 'k'.
    EXPECT_EQ(f.picture(clear), GetParam() == 32 ? "......\n.00...\n.00...\n.00...\n......\n"
                                                 : "......\n.kk...\n.kk...\n.kk...\n......\n");
    EXPECT_EQ(f.maskPicture(),
              "......\n"
              ".TT...\n"
              ".TT...\n"
              ".TT...\n"
              "......\n");
}

INSTANTIATE_TEST_SUITE_P(Depths, DepthTest, ::testing::Values(4, 8, 24, 32));

// The line tool's preview is drawn into the bitmap itself with XOR. The next move erases the old
// preview before it draws the new one.
TEST(Pipeline, PreviewDisappearsAtTheNextDrawAndOnCancel) {
    ToolFixture f(24, kBlank6x5);
    f.colours.SetForeColor(kRed);
    f.canvas.selectTool(tool_id::kLine);
    f.click(0, 0);
    f.move(5, 0);
    EXPECT_NE(f.picture(), kBlank6x5);  // the XOR preview is on the bitmap
    f.move(0, 4);
    // Only the first row and its newline are compared. Pixel (0,0) belongs to both the erased
    // preview and the new one, so it is XORed twice; white XOR white gives 0, which is black.
    EXPECT_EQ(f.picture().substr(0, 7), "k.....\n");  // white XOR white
    // A right press cancels the line: the preview is removed, no undo step is left to redo, and
    // nothing is reported as modified.
    f.canvas.toolRightButtonDown(mouse_flags::kRightButton, f.at(0, 4));
    EXPECT_EQ(f.picture(), kBlank6x5);
    EXPECT_FALSE(f.colourUndo.CanRedo());
    EXPECT_EQ(f.modified, 0);
}

// Clicks at (1,1) and (10,4) must equal roundRect(1, 1, 11, 5, 2, 2). The exclusive right and
// bottom are one past the second click.
TEST(Pipeline, RoundedTenByFourHasTwoByTwoCorners) {
    ToolFixture f(24,
                  "............\n"
                  "............\n"
                  "............\n"
                  "............\n"
                  "............\n"
                  "............\n");
    f.colours.SetForeColor(kRed);
    f.canvas.selectTool(tool_id::kRoundRectHollow);
    f.click(1, 1);
    f.click(10, 4);
    // The same box drawn straight with 2 x 2 corner ellipses.
    BitmapPtr expected = Bitmap::create(12, 6, 24);
    // Every byte 0xFF makes a white 24-bit bitmap, matching the fixture's blank rows.
    std::fill(expected->bitsSpan().begin(), expected->bitsSpan().end(), 0xFF);
    DrawingContext dc(expected.get());
    dc.setPen({PS_SOLID, 1, kRed});
    dc.setBrush({BS_HOLLOW, 0});
    dc.roundRect(1, 1, 11, 5, 2, 2);
    EXPECT_EQ(f.picture(), textFromBitmap(*expected, f.legendFor(*expected)));
    // Each row is 12 pixels plus a newline, so offset 13 is row 1, the box's top edge from x = 1
    // to x = 10.
    EXPECT_EQ(f.picture().substr(13, 13), ".##########.\n");
}

TEST(Pipeline, OpacityZeroOn32BitMakesTheMaskOpaqueAndLeavesTheColours) {
    ToolFixture f(32, kBlank6x5);
    // Every mask bit becomes 1, so the whole picture starts transparent. Checkpoint(false) then
    // makes that state the starting point for drawing.
    std::fill(f.mask->bitsSpan().begin(), f.mask->bitsSpan().end(), 0xFF);
    f.canvas.Checkpoint(false);
    f.colours.SetForeColorAndOpacity(kRed, 0);
    f.canvas.selectTool(tool_id::kRectSolid);
    f.click(1, 1);
    f.click(2, 2);
    // With opacity 0 the colour bytes are unchanged, so the picture still reads blank. Only the
    // mask bits under the 2 × 2 box become opaque again.
    EXPECT_EQ(f.picture(), kBlank6x5);
    EXPECT_EQ(f.maskPicture(),
              "TTTTTT\n"
              "T..TTT\n"
              "T..TTT\n"
              "TTTTTT\n"
              "TTTTTT\n");
}

// A single opaque black pixel. Red at opacity 128 over it gives a red channel near 128 ± 1. Green
// and blue stay 0, and alpha stays 255.
TEST(Pipeline, HalfOpacityOn32BitBlendsOverThePixels) {
    ToolFixture f(32, "k\n");
    f.colours.SetForeColorAndOpacity(kRed, 128);
    f.canvas.selectTool(tool_id::kPencil);
    f.click(0, 0);
    const uint32_t v = f.colour->rawPixel(0, 0);
    EXPECT_EQ(v >> 24, 255u);                  // opaque stays opaque
    EXPECT_NEAR(int((v >> 16) & 0xFF), 128, 1);  // half of the red over black
    EXPECT_EQ(v & 0xFFFF, 0u);
}

// A spray whose two corners are both (2, 2) leaves the picture untouched.
TEST(Pipeline, SprayOverOnePixelTriesNoPixel) {
    ToolFixture f(24, kBlank6x5);
    f.colours.SetForeColor(kRed);
    CSpray spray({2, 2}, {2, 2});
    f.env.draw(spray, kDrawFinal);
    EXPECT_EQ(f.picture(), kBlank6x5);
}

TEST(Pipeline, AntiAliasGivesPartialAlphaAtAnEllipseEdgeOnlyWhenOn) {
    for (bool on : {false, true}) {
        ToolFixture f(32,
                      "................\n................\n................\n................\n"
                      "................\n................\n................\n................\n"
                      "................\n................\n................\n................\n"
                      "................\n................\n................\n................\n");
        // A transparent picture: black, alpha 0, transparent in the mask.
        std::fill(f.colour->bitsSpan().begin(), f.colour->bitsSpan().end(), 0);
        // The colour bytes are zeroed, so every pixel is black with alpha 0, and every mask bit is
        // set to transparent.
        std::fill(f.mask->bitsSpan().begin(), f.mask->bitsSpan().end(), 0xFF);
        f.canvas.Checkpoint(false);
        f.colours.drawEffects().setAntiAlias(on);
        f.colours.SetForeColor(kRed);
        f.canvas.selectTool(tool_id::kEllipseSolid);
        f.click(2, 2);
        f.click(13, 12);
        int partial = 0, partialTransparentInMask = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const uint32_t a = f.colour->rawPixel(x, y) >> 24;
                if (a != 0 && a != 255) {
                    ++partial;
                    partialTransparentInMask += GetMaskBit(*f.mask, x, y);
                }
            }
        // With anti-aliasing on, some edge pixels get an alpha between 0 and 255, and all of them
        // are opaque in the mask. With it off, no pixel gets a partial alpha.
        if (on) {
            EXPECT_GT(partial, 0);
            EXPECT_EQ(partialTransparentInMask, 0);
        } else {
            EXPECT_EQ(partial, 0);
        }
        // The centre is filled either way.
        EXPECT_EQ(f.colour->rawPixel(7, 7), 0xFFFF0000u);
    }
}

// At 24 bits, the linear effect fades from the fore colour (red) on the left to the back colour
// (black) on the right. At 4 bits the same clicks give plain solid red. At both depths the filled
// pixels become opaque in the mask.
TEST(Pipeline, FillEffectPaintsAGradientAndPaletteImagesGetThePlainShape) {
    for (int depth : {24, 4}) {
        ToolFixture f(depth, blank8x3());
        std::fill(f.mask->bitsSpan().begin(), f.mask->bitsSpan().end(), 0xFF);
        f.canvas.Checkpoint(false);
        f.colours.drawEffects().clickEffect(kDrawEffectLinear0);  // first colour left, second right
        f.colours.SetForeColor(kRed);
        f.colours.SetBackColor(kBlack);
        f.canvas.selectTool(tool_id::kRectSolid);
        f.click(0, 0);
        f.click(7, 2);
        EXPECT_EQ(f.maskPicture(), "........\n........\n........\n");
        if (depth == 4) {
            EXPECT_EQ(f.picture(), "########\n########\n########\n");
            continue;
        }
        const uint32_t left = f.colour->rawPixel(1, 1), right = f.colour->rawPixel(6, 1);
        EXPECT_GT((left >> 16) & 0xFF, (right >> 16) & 0xFF);  // red fades towards black
        EXPECT_EQ(left & 0xFFFF, 0u);
    }
}

TEST(Pipeline, DrawingIsClippedToTheSelection) {
    ToolFixture f(24, kBlank6x5);
    f.canvas.selectTool(tool_id::kSelect);
    auto* select = dynamic_cast<SelectTool*>(f.canvas.tool());
    ASSERT_NE(select, nullptr);
    // The selection covers pixels 1 to 3 on both axes inclusively. A solid rectangle over the
    // whole image is then clipped to that 3 × 3 block.
    select->SelectRect(f.pt(1, 1), f.pt(3, 3));
    f.colours.SetForeColor(kRed);
    CRectangle r(f.pt(0, 0), f.pt(5, 4));
    r.m_nBrushStyle = BS_SOLID;
    f.env.draw(r, kDrawFinal);
    EXPECT_EQ(f.picture(),
              "......\n"
              ".###..\n"
              ".###..\n"
              ".###..\n"
              "......\n");
}

TEST(Pipeline, FilterCommandsRunOnTheCanvasInsideTheSelection) {
    ToolFixture f(24,
                  "......\n"
                  "......\n"
                  "..kk..\n"
                  "..kk..\n"
                  "......\n");
    // The adapter sets up the filter commands to work on the fixture's canvas pipeline.
    CanvasEffectAdapter adapter(f.env.pipeline());
    EXPECT_TRUE(convolutionEnabled(adapter));
    f.canvas.selectTool(tool_id::kSelect);
    // The selection covers columns 0 to 2, so black pixel (2,2) is inside and black pixel (3,2) is
    // outside.
    dynamic_cast<SelectTool&>(*f.canvas.tool()).SelectRect(f.pt(0, 0), f.pt(2, 4));
    runConvolutionCommand(adapter, Convolution::Gaussian);
    // The left black pixels are blurred, the right ones lie outside the selection.
    EXPECT_NE(f.colour->rawPixel(2, 2), 0u);
    EXPECT_EQ(f.colour->rawPixel(3, 2), 0u);
    EXPECT_EQ(f.colour->rawPixel(4, 2), 0xFFFFFFu);
    EXPECT_GT(f.modified, 0);
}

}  // namespace
}  // namespace gs::test
