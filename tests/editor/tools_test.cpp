// Pointer scripts against the painting tools.
#include <gtest/gtest.h>

#include "editor/tools/paint_tools.h"
#include "editor/tools/pick_tools.h"
#include "editor/tools/select_tool.h"
#include "editor/tools/shape_tools.h"
#include "editor/view_mapping.h"
#include "tool_fixture.h"

namespace gs::test {
namespace {

// w white columns per row, with every row ending in a newline.
std::string blank(int w, int h) {
    std::string s;
    for (int y = 0; y < h; ++y) s += std::string(size_t(w), '.') + "\n";
    return s;
}

// The box of pixels that differ from white, and how many there are.
struct Changed {
    Rect box;
    int count = 0;
};
Changed changed(const ToolFixture& f) {
    // The box starts inverted, so the first changed pixel sets all four sides. If no pixel
    // changed, the box stays inverted and the count is 0.
    Changed c{{1 << 20, 1 << 20, -1, -1}, 0};
    const uint32_t white = rawFor(*f.colour, kWhite);
    for (int y = 0; y < f.colour->height(); ++y)
        for (int x = 0; x < f.colour->width(); ++x)
            if (f.colour->rawPixel(x, y) != white) {
                ++c.count;
                // Right and bottom are exclusive, hence x + 1 and y + 1.
                c.box = {std::min(c.box.left, x), std::min(c.box.top, y), std::max(c.box.right, x + 1),
                         std::max(c.box.bottom, y + 1)};
            }
    return c;
}

// Each tool shows its own option lists and hides the lists of the tool before it. An unknown id
// leaves no tool current.
TEST(Tools, SelectingAToolShowsItsOptionLists) {
    ToolFixture f(24, blank(4, 4));
    f.canvas.selectTool(tool_id::kPencil);
    EXPECT_TRUE(f.colours.brushListShown());
    f.canvas.selectTool(tool_id::kSpray);
    EXPECT_TRUE(f.colours.sprayListShown());
    EXPECT_FALSE(f.colours.brushListShown());
    f.canvas.selectTool(tool_id::kLine);
    EXPECT_TRUE(f.colours.lineListsShown());
    EXPECT_FALSE(f.colours.sprayListShown());
    f.canvas.selectTool(tool_id::kFill);
    EXPECT_FALSE(f.colours.lineListsShown());
    EXPECT_EQ(f.canvas.tool()->GetType(), ToolType::Fill);
    f.canvas.selectTool(12345);
    EXPECT_EQ(f.canvas.tool(), nullptr);
}

// Brush 0 stamps one pixel. Brush 12 stamps an 11 × 11 block centred on the click: at (7, 8) that
// is x 2 to 12 and y 3 to 13, so 121 pixels and the box {2, 3, 13, 14}. The rubber also sets the
// mask bit at the pointer.
TEST(Tools, BrushStampsAPixelOrAnElevenByElevenBlockCentredOnThePointer) {
    for (uint32_t tool : {tool_id::kPencil, tool_id::kRubber}) {
        for (int brush : {0, 12}) {
            ToolFixture f(24, blank(16, 16));
            f.colours.SetForeColor(kRed);
            f.colours.selectBrush(brush);
            f.canvas.selectTool(tool);
            f.click(7, 8);
            const Changed c = changed(f);
            if (brush == 0) {
                EXPECT_EQ(c.count, 1);
                EXPECT_EQ(c.box, (Rect{7, 8, 8, 9}));
            } else {
                EXPECT_EQ(c.count, 121);
                EXPECT_EQ(c.box, (Rect{2, 3, 13, 14}));
            }
            if (tool == tool_id::kRubber) {
                EXPECT_EQ(GetMaskBit(*f.mask, 7, 8), 1);
            }
        }
    }
}

// There are stamps at (1,1), (2,1) and (3,1) with the button held, then a move to (4,0) without
// it. Only the rubber stamps that last point. One undo removes the whole pencil stroke, but the
// rubber needs four undos, one per stamp.
TEST(Tools, APencilStrokeIsOneUndoAndARubberStrokeOnePerStamp) {
    for (bool rubber : {false, true}) {
        ToolFixture f(24, blank(6, 3));
        f.colours.SetForeColor(kRed);
        f.canvas.selectTool(rubber ? tool_id::kRubber : tool_id::kPencil);
        f.down(1, 1);
        f.move(2, 1);
        f.move(3, 1);
        f.move(4, 0, 0);  // no button: the pencil stamps nothing, the rubber does
        f.up(4, 0);
        EXPECT_EQ(f.picture(), rubber ? "....k.\n.kkk..\n......\n" : "......\n.###..\n......\n");
        f.canvas.undo();
        if (!rubber) {
            EXPECT_EQ(f.picture(), blank(6, 3));
            EXPECT_TRUE(f.canvas.undoRecording());
            continue;
        }
        // Four stamps, four steps back.
        EXPECT_EQ(f.picture(), "......\n.kkk..\n......\n");
        f.canvas.undo();
        f.canvas.undo();
        EXPECT_EQ(f.picture(), "......\n.k....\n......\n");
        f.canvas.undo();
        EXPECT_EQ(f.picture(), blank(6, 3));
        EXPECT_EQ(f.maskPicture(), blank(6, 3));
    }
}

TEST(Tools, ShiftKeepsALineStraightAndABoxSquare) {
    {
        ToolFixture f(24, blank(5, 5));
        f.colours.SetForeColor(kRed);
        f.canvas.selectTool(tool_id::kLine);
        f.click(1, 3);
        // From (1,3) to (3,1), dx and dy are both 2. The tie goes to a vertical line at x = 1,
        // rows 1 to 3.
        f.click(3, 1, mouse_flags::kLeftButton | mouse_flags::kShift);  // dx == dy: vertical
        EXPECT_EQ(f.picture(), ".....\n.#...\n.#...\n.#...\n.....\n");
    }
    {
        ToolFixture f(24, blank(6, 6));
        f.colours.SetForeColor(kRed);
        f.canvas.selectTool(tool_id::kRectSolid);
        f.click(1, 1);
        // The drag spans 3 × 5 from (1,1). Shift squares it to 3 × 3, extended downward because
        // the pointer is below the start.
        f.click(3, 5, mouse_flags::kLeftButton | mouse_flags::kShift);  // pointer below: square downwards
        EXPECT_EQ(f.picture(), "......\n.###..\n.###..\n.###..\n......\n......\n");
    }
}

// A 2 × 2 selection is dragged from (2,1) to (5,1), 3 columns to the right, and dropped with a
// double click. Without Control, the vacated pixels become black and transparent in the mask. With
// Control, the original stays and a copy is dropped.
TEST(Tools, MovingASelectionClearsTheOriginalUnlessCtrlIsHeld) {
    for (bool ctrl : {false, true}) {
        ToolFixture f(24,
                      ".......\n"
                      ".##....\n"
                      ".#k....\n"
                      ".......\n");
        f.canvas.selectTool(tool_id::kSelect);
        f.down(1, 1);
        f.move(2, 2);
        f.up(2, 2);
        ASSERT_TRUE(f.canvas.hasSelection());
        const uint32_t flags = mouse_flags::kLeftButton | (ctrl ? mouse_flags::kControl : 0);
        // (2,1) is inside the selection but is neither its first corner (1,1) nor its second
        // (2,2), so the press starts a move rather than a stretch.
        f.down(2, 1, flags);  // inside, off the corners: a move
        f.move(4, 1, flags);
        f.move(5, 1, flags);
        f.up(5, 1);
        f.doubleClick(5, 1);
        EXPECT_FALSE(f.canvas.hasSelection());
        if (ctrl) {
            EXPECT_EQ(f.picture(), ".......\n.##.##.\n.#k.#k.\n.......\n");
            EXPECT_EQ(f.maskPicture(), blank(7, 4));
        } else {
            EXPECT_EQ(f.picture(), ".......\n.kk.##.\n.kk.#k.\n.......\n");
            EXPECT_EQ(f.maskPicture(), ".......\n.TT....\n.TT....\n.......\n");
        }
        // Undo recording is off while the select tool is current; leaving it records the drop.
        EXPECT_FALSE(f.canvas.undoRecording());
        f.canvas.selectTool(tool_id::kPencil);
        EXPECT_TRUE(f.canvas.undoRecording());
        f.canvas.undo();
        EXPECT_EQ(f.picture(), ".......\n.##....\n.#k....\n.......\n");
    }
}

// Pressing the second corner (2,2) and dragging to (4,3) stretches the selection to {1, 1, 5, 4},
// which is 4 × 3.
TEST(Tools, StretchingBySecondCornerScalesTheFloatingSection) {
    ToolFixture f(24,
                  "......\n"
                  ".#....\n"
                  "......\n"
                  "......\n");
    f.canvas.selectTool(tool_id::kSelect);
    auto& select = dynamic_cast<SelectTool&>(*f.canvas.tool());
    select.SelectRect(f.pt(1, 1), f.pt(2, 2));
    f.down(2, 2);  // on the second corner
    f.move(4, 3);
    f.up(4, 3);
    EXPECT_EQ(f.env.pipeline().selectionRect(), (Rect{1, 1, 5, 4}));
    EXPECT_EQ(f.canvas.tool()->m_bResult, 1);
    f.doubleClick(4, 3);
    // 2 x 2 stretched to 4 x 3, each target pixel sampled at its centre.
    EXPECT_EQ(f.picture(), "......\n.##...\n......\n......\n");
}

TEST(Tools, SelectionFrameMarksItsCornersOnTheWindow) {
    ToolFixture f(24, blank(40, 40));
    // Image pixels are 10 window pixels wide here, so pixel rect {1, 2, 4, 5} starts at window
    // point (100 + 10, 50 + 20).
    f.canvas.setEditRect({100, 50, 500, 450}, 10);
    const SelectionFrameGeometry big = selectionFrameGeometry({1, 2, 4, 5}, f.canvas);
    EXPECT_EQ(big.outline, (Rect{110, 70, 140, 100}));
    // For the 30 × 30 outline the marks are 10 long and 1 thick. Mark 0 runs along the top from
    // the top-left corner, and mark 3 runs up the right side from the bottom-right corner.
    EXPECT_EQ(big.marks[0], (Rect{110, 70, 120, 71}));
    EXPECT_EQ(big.marks[3], (Rect{139, 90, 140, 100}));
    f.canvas.setEditRect({0, 0, 40, 40}, 1);
    const SelectionFrameGeometry small = selectionFrameGeometry({0, 0, 8, 3}, f.canvas);
    // At scale 1 the 8 × 3 outline has a smaller side of 3, so the marks are 3 long. Mark 2 runs
    // along the bottom, ending at the right edge.
    EXPECT_EQ(small.marks[1], (Rect{0, 0, 1, 3}));  // L = the smaller side below 11
    EXPECT_EQ(small.marks[2], (Rect{5, 2, 8, 3}));
}

// Pixels are 10 window pixels wide, starting at window point (20, 10). Only the selection's two
// corner pixels show the corner cursor.
TEST(Tools, CursorFollowsTheToolAndTheSelectionCorners) {
    ToolFixture f(24, blank(10, 10));
    f.canvas.setEditRect({20, 10, 120, 110}, 10);
    // Window point of a pixel's centre.
    auto over = [&](int x, int y) { return Point{20 + x * 10 + 5, 10 + y * 10 + 5}; };
    EXPECT_EQ(f.canvas.cursorAt(over(3, 3)), CanvasCursor::Normal);  // no tool yet
    f.canvas.selectTool(tool_id::kSelect);
    dynamic_cast<SelectTool&>(*f.canvas.tool()).SelectRect(f.pt(2, 2), f.pt(6, 5));
    const std::vector<std::pair<Point, CanvasCursor>> cases = {
        {over(2, 2), CanvasCursor::Corner},  {over(6, 5), CanvasCursor::Corner},
        {over(4, 3), CanvasCursor::Normal},  {over(0, 9), CanvasCursor::Normal},
        {{19, 50}, CanvasCursor::Normal},    {{120, 50}, CanvasCursor::Normal},  // beside the image
    };
    for (const auto& [point, cursor] : cases) EXPECT_EQ(f.canvas.cursorAt(point), cursor) << point.x << "," << point.y;
    // Window points map back to the pixels they cover, also on the last window pixel of one.
    EXPECT_EQ(f.canvas.WindowToPixel({29, 19}), (Point{0, 0}));
    EXPECT_EQ(f.canvas.WindowToPixel({30, 20}), (Point{1, 1}));
    // (19 − 20) / 10 rounds down to −1, not toward 0, so points left of and above the image map to
    // negative pixels.
    EXPECT_EQ(f.canvas.WindowToPixel({19, 9}), (Point{-1, -1}));
    // A straw shows its own cursor over the image only; the select tool's returns after it.
    f.canvas.selectTool(tool_id::kStraw);
    EXPECT_EQ(f.canvas.cursorAt(over(2, 2)), CanvasCursor::Straw);
    EXPECT_EQ(f.canvas.cursorAt({0, 0}), CanvasCursor::Normal);
    f.canvas.selectTool(tool_id::kPencil);
    EXPECT_EQ(f.canvas.cursorAt(over(2, 2)), CanvasCursor::Normal);
}

TEST(ViewMapping, ZoomStepsEnlargeTheFittingScaleAndScrollIsHeldToTheImage) {
    const Size image{32, 16}, window{200, 100};
    // 200 / 32 and 100 / 16 both give 6 whole window pixels per image pixel.
    EXPECT_EQ(fitScale(image, window), 6);
    // The zoom factor walks 1.0, 0.8, 0.6000000000000001, 0.4000000000000001, 0.20000000000000007.
    double zoom = 1.0;
    // Each 0.2 drop in zoom adds one more multiple of the fitting scale, from 6 up to 30.
    for (int step = 1; step <= 5; ++step, zoom -= 0.2) EXPECT_EQ(zoomScale(image, window, zoom), 6 * step);
    EXPECT_EQ(fitScale({400, 10}, window), 1);  // too big to fit: one to one
    EXPECT_EQ(fitScale({0, 0}, window), 1);

    // Fitting: centred, no scrolling, whatever the scroll position asked.
    ViewMapping fit = mapView(image, window, 1.0, {50, 50});
    // 32 × 6 = 192 and 16 × 6 = 96, centred at ((200 − 192) / 2, (100 − 96) / 2) = (4, 2).
    EXPECT_EQ(fit.imageRect, (Rect{4, 2, 196, 98}));
    EXPECT_EQ(fit.scroll, (Point{0, 0}));
    EXPECT_EQ(fit.maxScroll, (Point{0, 0}));

    // Twice the fitting scale: 384 x 192 in 200 x 100, scrolled and held to the far edges.
    ViewMapping big = mapView(image, window, 0.8, {100, 500});
    EXPECT_EQ(big.scale, 12);
    // The image is 384 × 192. The maximum scroll is 384 − 200 = 184 and 192 − 100 = 92, so the
    // requested y of 500 is held at 92.
    EXPECT_EQ(big.maxScroll, (Point{184, 92}));
    EXPECT_EQ(big.scroll, (Point{100, 92}));
    EXPECT_EQ(big.imageRect, (Rect{-100, -92, 284, 100}));
    EXPECT_EQ(mapView(image, window, 0.8, {-5, -5}).scroll, (Point{0, 0}));
    // Scroll bars take part of the window: the scale still follows the whole area.
    EXPECT_EQ(mapView(image, {185, 85}, 0.8, {0, 0}, window).scale, 12);
    // Against the 185 × 85 area alone, the fitting scale is 185 / 32 = 5, and doubled that gives
    // 10. Passing the whole 200 × 100 area keeps it at 12.
    EXPECT_EQ(mapView(image, {185, 85}, 0.8, {0, 0}).scale, 10);

    // Window and pixel agree both ways, also left of and above the image.
    const std::vector<std::pair<Point, Point>> points = {
        {{0, 0}, {8, 7}}, {{7, 3}, {8, 7}}, {{12, 4}, {9, 8}}, {{199, 99}, {24, 15}},
    };
    // Pixel = (window + scroll) / 12: (0, 0) gives 100 / 12 = 8 and 92 / 12 = 7, and (199, 99)
    // gives 299 / 12 = 24 and 191 / 12 = 15.
    for (const auto& [at, pixel] : points) EXPECT_EQ(big.windowToPixel(at), pixel);
    EXPECT_EQ(big.pixelToWindow({9, 8}), (Point{8, 4}));
    // (3 − 4) / 6 and (1 − 2) / 6 both round down to −1.
    EXPECT_EQ(fit.windowToPixel({3, 1}), (Point{-1, -1}));
}

TEST(ViewMapping, ZoomingKeepsThePixelUnderTheAnchorWhereItIs) {
    const Size image{32, 16}, window{200, 100};
    // From fitting (centred) to every closer step and back, about points over the image, at its
    // corners and off it; the pixel under the anchor stays unless the scroll had to be held.
    const std::vector<Point> anchors = {{100, 50}, {5, 3}, {195, 97}, {60, 20}, {1, 1}, {199, 99}};
    double zoom = 1.0;
    ViewMapping before = mapView(image, window, zoom, {0, 0});
    for (int step = 1; step <= 4; ++step) {
        const double next = zoom - 0.2;
        for (const Point& anchor : anchors) {
            const int scale = zoomScale(image, window, next);
            const Point scroll = scrollKeeping(before, scale, anchor);
            const ViewMapping after = mapView(image, window, next, scroll);
            // The anchor's pixel is compared only when mapView kept the scroll that scrollKeeping
            // asked for, not a clamped one.
            if (after.scroll == scroll) {
                EXPECT_EQ(after.windowToPixel(anchor), before.windowToPixel(anchor)) << step;
            }
            // Held to the image: never a scroll past its edges.
            EXPECT_GE(after.scroll.x, 0);
            EXPECT_LE(after.scroll.x, after.maxScroll.x);
        }
        zoom = next;
        // The next step starts from a view zoomed about the window centre. Its centre pixel must
        // be (16, 8), the middle of the 32 × 16 image.
        before = mapView(image, window, zoom, scrollKeeping(before, zoomScale(image, window, zoom), {100, 50}));
        // About the centre: the centre pixel of the image stays at the centre of the window.
        EXPECT_EQ(before.windowToPixel({100, 50}), (Point{16, 8})) << step;
    }
    // Zooming out about the pointer at 30 x 30: the pixel there stays where the scroll allows.
    const ViewMapping close = mapView(image, window, zoom, {200, 100});
    // After the loop the view is at scale 30, and 24 is the scale one zoom step out. The pixel
    // under (30, 30) stays the same.
    const ViewMapping out = mapView(image, window, zoom + 0.2, scrollKeeping(close, 24, {30, 30}));
    EXPECT_EQ(out.windowToPixel({30, 30}), close.windowToPixel({30, 30}));
}

// selectAll makes the select tool current even though the pencil was current, and selects the
// whole 5 × 4 image.
TEST(Tools, SelectAllSelectsTheWholeImageWithTheSelectTool) {
    ToolFixture f(24, blank(5, 4));
    f.canvas.selectTool(tool_id::kPencil);
    selectAll(f.env);
    ASSERT_NE(f.canvas.tool(), nullptr);
    EXPECT_EQ(f.canvas.tool()->GetType(), ToolType::Select);
    EXPECT_EQ(f.env.pipeline().selectionRect(), (Rect{0, 0, 5, 4}));
}

// A double click after two vertices draws nothing, clears the vertices and leaves no undo step to
// redo. With three vertices it commits a triangle whose top edge fills row 1 from x = 1 to 4.
TEST(Tools, PolygonNeedsThreeVertices) {
    ToolFixture f(24, blank(6, 6));
    f.colours.SetForeColor(kRed);
    f.canvas.selectTool(tool_id::kPolygonSolid);
    f.click(1, 1);
    f.click(4, 4);
    f.doubleClick(4, 4);
    EXPECT_EQ(f.picture(), blank(6, 6));
    EXPECT_EQ(dynamic_cast<PolygonTool&>(*f.canvas.tool()).vertexCount(), 0u);
    EXPECT_FALSE(f.colourUndo.CanRedo());

    f.click(1, 1);
    f.click(4, 1);
    f.click(1, 4);
    f.doubleClick(1, 4);
    EXPECT_EQ(f.picture().substr(0, 14), "......\n.####.\n");
    EXPECT_EQ(f.canvas.tool()->m_bResult, 1);
}

// The arc takes three clicks: centre (4,4), then (7,4), then (4,1). Nothing counts as modified
// until the third click. The point (7,4) is painted, and (1,4), on the opposite side of the
// circle, stays white.
TEST(Tools, ArcAndCurveCommitAtTheirLastClick) {
    {
        ToolFixture f(24, blank(9, 9));
        f.colours.SetForeColor(kRed);
        f.canvas.selectTool(tool_id::kArc);
        f.click(4, 4);
        f.move(7, 4);
        f.click(7, 4);
        f.move(4, 1);
        EXPECT_EQ(f.modified, 0);
        f.click(4, 1);
        EXPECT_EQ(f.modified, 1);
        EXPECT_EQ(f.colour->rawPixel(7, 4), rawFor(*f.colour, kRed));
        EXPECT_EQ(f.colour->rawPixel(1, 4), rawFor(*f.colour, kWhite));  // the other side of the circle
    }
    {
        ToolFixture f(24, blank(9, 9));
        f.colours.SetForeColor(kRed);
        f.canvas.selectTool(tool_id::kCurve);
        // The first three clicks of the curve only place points, so nothing counts as modified
        // yet.
        for (auto [x, y] : {std::pair{0, 8}, {8, 8}, {2, 0}}) {
            f.click(x, y);
            f.move(x, y);
            EXPECT_EQ(f.modified, 0);
        }
        f.click(6, 0);
        EXPECT_EQ(f.modified, 1);
        EXPECT_EQ(f.colour->rawPixel(0, 8), rawFor(*f.colour, kRed));
        EXPECT_EQ(f.colour->rawPixel(8, 8), rawFor(*f.colour, kRed));
        // The fourth click commits. Both end points are painted, but the midpoint of the bottom
        // row is not, because the points at y = 0 bend the curve upward.
        EXPECT_EQ(f.colour->rawPixel(4, 8), rawFor(*f.colour, kWhite));  // bent upwards
    }
}

TEST(Tools, FillTakesExactMatchesOnlyAlphaIncluded) {
    ToolFixture f(32, blank(4, 3));
    // One pixel differs from its neighbours only in alpha.
    f.colour->setRawPixel(1, 1, rawFor(*f.colour, kWhite) & 0x80FFFFFFu);
    f.canvas.Checkpoint(false);
    f.colours.SetForeColor(kRed);
    f.canvas.selectTool(tool_id::kFill);
    // Filling only matches exact values, alpha included, so the first fill changes only the
    // half-alpha pixel. The second fill covers the remaining eleven white pixels.
    f.click(1, 1);
    const Legend half = {{'h', 0x80FFFFFFu}};
    EXPECT_EQ(f.picture(half), "....\n.#..\n....\n");
    f.click(3, 2);
    EXPECT_EQ(f.picture(half), "####\n####\n####\n");

    // The transparent colour leaves black, alpha 0 and transparent mask bits.
    f.colours.SetForeColor(kTransparentColor);
    // The transparent colour floods all twelve red pixels, leaving black at alpha 0 with every
    // mask bit transparent.
    f.click(0, 0);
    EXPECT_EQ(f.picture({{'0', 0}}), "0000\n0000\n0000\n");
    EXPECT_EQ(f.maskPicture(), "TTTT\nTTTT\nTTTT\n");
}

// The selection covers columns 1 to 4 on all three rows, which is 12 pixels. The fill from (2,1)
// takes 11 of them and skips (4,1), whose mask bit is transparent while the seed's is opaque.
TEST(Tools, FillStaysInsideTheSelectionAndTheSeedTransparency) {
    ToolFixture f(8, blank(6, 3));
    SetMaskBit(*f.mask, 4, 1, true);
    f.canvas.Checkpoint(false);
    f.colours.SetForeColor(kRed);
    f.canvas.selectTool(tool_id::kSelect);
    dynamic_cast<SelectTool&>(*f.canvas.tool()).SelectRect(f.pt(1, 0), f.pt(4, 2));
    // This FillTool is built on the fixture's environment directly, apart from the tool the canvas
    // holds, so its filled() list can be read afterwards.
    FillTool fill(f.env);
    fill.OnButtonDown(mouse_flags::kLeftButton, f.at(2, 1));
    EXPECT_EQ(f.picture(), ".####.\n.###..\n.####.\n");
    EXPECT_EQ(fill.filled().size(), 11u);
}

// A click at (12, 12) changes fewer than 49 pixels, all within 3 of the pointer on both axes: the
// box lies inside x and y 9 to 15.
TEST(Tools, SprayStampsItsPatternInsideItsBox) {
    ToolFixture f(24, blank(24, 24));
    f.colours.SetForeColor(kRed);
    f.canvas.selectTool(tool_id::kSpray);
    f.click(12, 12);
    const Changed c = changed(f);
    EXPECT_GT(c.count, 0);
    EXPECT_LT(c.count, 7 * 7);
    EXPECT_GE(c.box.left, 9);
    EXPECT_LE(c.box.right, 16);
    EXPECT_GE(c.box.top, 9);
    EXPECT_LE(c.box.bottom, 16);
}

// While the straw is picked there is no current tool. After one click it sets the fore colour and
// opacity, with alpha 127 read as opacity 127 at 32 bits and 255 at 24. The hollow ellipse tool
// then becomes current again.
TEST(Tools, StrawPicksTheColourAndReturnsToThePreviousDrawingTool) {
    for (int depth : {24, 32}) {
        ToolFixture f(depth, "..\n.#\n");
        if (depth == 32) f.colour->setRawPixel(1, 1, 0x7FFF0000u);  // red at alpha 127
        f.canvas.Checkpoint(false);
        f.canvas.selectTool(tool_id::kEllipseHollow);
        f.canvas.selectTool(tool_id::kStraw);
        EXPECT_EQ(f.canvas.tool(), nullptr);
        f.click(1, 1);
        EXPECT_EQ(f.colours.GetForeColor(), kRed);
        EXPECT_EQ(f.colours.GetForeOpacity(), depth == 32 ? 127 : 255);
        ASSERT_NE(f.canvas.tool(), nullptr);
        EXPECT_EQ(f.canvas.tool()->GetType(), ToolType::Ellipse);
        EXPECT_EQ(f.canvas.requestedTool(), tool_id::kEllipseHollow);
    }
    // Coordinates are truncated, with y in the high 16 bits and x in the low 16.
    EXPECT_EQ(StrawTool::packPoint({3.7, 2.2}), (2u << 16) | 3u);
}

// Records each grab rectangle and each begin and end of a screen pick. Grabs return black 24-bit
// bitmaps, and every pixel query answers RGB(1, 2, 3).
struct FakeScreen : ScreenGrabber {
    Point cursor{100, 50};
    std::vector<std::string> log;
    Point cursorPosition() override { return cursor; }
    BitmapPtr grab(const Rect& r) override {
        log.push_back("grab " + std::to_string(r.left) + "," + std::to_string(r.top) + " " +
                      std::to_string(r.width()) + "x" + std::to_string(r.height()));
        auto b = Bitmap::create(r.width(), r.height(), 24);
        std::fill(b->bitsSpan().begin(), b->bitsSpan().end(), 0);  // black
        return b;
    }
    std::optional<ColorRef> pixel(Point) override { return RGB(1, 2, 3); }
    void beginScreenPick(uint32_t id) override { log.push_back("begin " + std::to_string(id)); }
    void endScreenPick() override { log.push_back("end"); }
};

// The camera grabs 32 × 32 at the cursor (100, 50) between a begin and an end, and floats the grab
// as a selection under the select tool. Dropping it at (0,0) fills x 0 to 31 and y 8 to 39 of the
// 40 × 40 image with 1024 black pixels.
TEST(Tools, CameraFloatsA32PixelPieceAsASelectionAndScreenStrawSetsTheColour) {
    ToolFixture f(24, blank(40, 40));
    FakeScreen screen;
    f.env.setScreenGrabber(&screen);
    f.canvas.selectTool(tool_id::kPencil);
    f.canvas.selectTool(tool_id::kCamera);
    f.click(0, 0);
    EXPECT_EQ(screen.log, (std::vector<std::string>{"begin 32874", "grab 100,50 32x32", "end"}));
    ASSERT_NE(f.canvas.tool(), nullptr);
    EXPECT_EQ(f.canvas.tool()->GetType(), ToolType::Select);
    ASSERT_NE(f.env.selection().floating, nullptr);
    f.canvas.toolDoubleClick(0, f.at(0, 0));
    // Corners (0, 0) and (31, 31): the bottom-left 32 x 32 pixels.
    const Changed c = changed(f);
    EXPECT_EQ(c.box, (Rect{0, 8, 32, 40}));
    EXPECT_EQ(c.count, 32 * 32);

    // After the screen straw picks a colour, the select tool comes back, because the camera left
    // it current.
    f.canvas.selectTool(tool_id::kScreenStraw);
    f.click(0, 0);
    EXPECT_EQ(f.colours.GetForeColor(), RGB(1, 2, 3));
    EXPECT_EQ(f.canvas.tool()->GetType(), ToolType::Select);  // back to the last drawing tool
}

// Cancelling a screen straw ends the pick and restores the pencil as both the requested and the
// current tool.
TEST(Tools, ACancelledPickGivesTheScreenBackAndReturnsToTheDrawingTool) {
    ToolFixture f(24, blank(40, 40));
    FakeScreen screen;
    f.env.setScreenGrabber(&screen);
    f.canvas.selectTool(tool_id::kPencil);
    f.canvas.selectTool(tool_id::kScreenStraw);
    f.canvas.cancelPick();
    EXPECT_EQ(screen.log, (std::vector<std::string>{"begin 32902", "end"}));
    EXPECT_EQ(f.canvas.requestedTool(), tool_id::kPencil);
    ASSERT_NE(f.canvas.tool(), nullptr);
    EXPECT_EQ(f.canvas.tool()->GetType(), ToolType::Pencil);
    // The camera leaves the select tool current, with nothing floating.
    f.canvas.selectTool(tool_id::kCamera);
    f.canvas.cancelPick();
    EXPECT_EQ(f.canvas.tool()->GetType(), ToolType::Select);
    EXPECT_EQ(f.env.selection().floating, nullptr);
    EXPECT_EQ(screen.log.back(), "end");
}

// Each call is counted and returns the preset answer; an empty answer stands for a cancelled
// dialog.
struct FakePrompt : TextPrompt {
    std::optional<TextPromptResult> answer;
    int asked = 0;
    std::optional<TextPromptResult> askText(const std::optional<FontSpec>&) override {
        ++asked;
        return answer;
    }
};

// The first press only leaves a pending prompt. Running it with no answer returns false and leaves
// the tool in state 0. With an answer, the run returns true and the tool enters state 1. The
// prompt runs at most once per press, and the second click commits the text.
TEST(Tools, TextIsAskedForPlacedAndCommittedAtTheSecondClick) {
    ToolFixture f(24, blank(40, 20));
    FakePrompt prompt;
    f.env.setTextPrompt(&prompt);
    f.colours.SetForeColor(kBlack);
    f.canvas.selectTool(tool_id::kText);
    // The press only notes the question: no dialog runs inside it, so its release is not lost.
    f.click(20, 10);
    EXPECT_EQ(prompt.asked, 0);
    EXPECT_TRUE(f.canvas.hasPendingPrompt());
    EXPECT_FALSE(f.canvas.runPendingPrompt());  // cancelled
    EXPECT_EQ(prompt.asked, 1);
    EXPECT_FALSE(f.canvas.hasPendingPrompt());
    EXPECT_EQ(f.canvas.tool()->m_nState, 0);

    FontSpec font;
    font.pixelHeight = 14;
    // measureText sizes "Hi" in the 14-pixel font; if it gives nothing, 16 × 16 is used.
    prompt.answer = TextPromptResult{"Hi", font, measureText(font, "Hi").value_or(Size{16, 16})};
    f.click(20, 10);
    EXPECT_TRUE(f.canvas.runPendingPrompt());
    EXPECT_FALSE(f.canvas.runPendingPrompt());  // asked once per press
    EXPECT_EQ(f.canvas.tool()->m_nState, 1);
    EXPECT_EQ(f.modified, 0);
    f.move(15, 10);
    f.click(15, 10);
    EXPECT_EQ(f.modified, 1);
    EXPECT_EQ(prompt.asked, 2);
    const Changed c = changed(f);
    EXPECT_GT(c.count, 0);
    // The committed text changes at least one pixel, and its box ends left of x = 30.
    EXPECT_LT(c.box.right, 30);
}

}  // namespace
}  // namespace gs::test
