/*
 * Tests the picture canvas: it either centres a picture or shows scroll bars, it steps its scroll
 * bars, a frame tracker draws and moves a frame from button and move events, and the frame's copy
 * goes to a receiver. In the fixture, each raw pixel of the 100 × 80 picture is its own
 * coordinates, x in the low byte and y in the next, so a copied pixel shows which picture point it
 * came from. One Receiver is both the frame receiver and the position label, so tests read
 * everything the canvas sent from it. SetUp sets the bar sizes and the canvas size before it hands
 * over the picture and the receiver.
 */
#include <gtest/gtest.h>

#include "editor/picture_canvas.h"
#include "support/test_support.h"

namespace gs {
namespace {

// Every received bitmap is kept with its mask flag, in order of arrival, but only the latest label
// text is kept.
struct Receiver : FrameReceiver, PositionLabel {
    std::vector<std::pair<BitmapPtr, bool>> frames;
    std::string label;
    void receiveFrame(BitmapPtr colour, bool withMask) override { frames.emplace_back(std::move(colour), withMask); }
    void setText(const std::string& text) override { label = text; }
};

// A 100 × 80 picture in a 200 × 100 client area sits at (50, 10).
class PictureCanvasTest : public ::testing::Test {
protected:
    BitmapPtr picture = Bitmap::create(100, 80, 24);
    Receiver receiver;
    PictureCanvas canvas;
    void SetUp() override {
        // For example, picture point (90, 40) holds 90 | 40 << 8. Both coordinates stay below 256,
        // so neither byte overflows into the other.
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 100; ++x) picture->setRawPixel(x, y, uint32_t(x) | (uint32_t(y) << 8));
        // Both bars are 17 pixels thick; that 17 appears in the scroll maximum formulas below.
        canvas.setScrollBarSizes(17, 17);
        canvas.resize(200, 100);
        canvas.SetPicture(picture.get());
        canvas.SetNotifyWindow(&receiver);
        canvas.SetPositionLabel(&receiver);
    }
    // The smallest gesture that lays a frame: press, one move, release.
    void drag(Point a, Point b) {
        canvas.buttonDown(a);
        canvas.mouseMove(b);
        canvas.buttonUp(b);
    }
};

TEST_F(PictureCanvasTest, ASmallPictureIsCentredWithoutBars) {
    // (200 − 100) / 2 = 50 and (100 − 80) / 2 = 10; right and bottom are exclusive, so 50 + 100 =
    // 150 and 10 + 80 = 90.
    EXPECT_EQ(canvas.GetPictureRect(), (Rect{50, 10, 150, 90}));
    EXPECT_FALSE(canvas.scrollBarsShown());
}

TEST_F(PictureCanvasTest, OnePixelTooWideShowsBothBars) {
    // A client 99 wide is one pixel narrower than the picture. Both bars appear even though the
    // height of 100 would still fit the picture's 80.
    canvas.resize(99, 100);
    EXPECT_TRUE(canvas.scrollBarsShown());
    // What is left of the client after the bars: 99 − 17 = 82 wide and 100 − 17 = 83 tall.
    EXPECT_EQ(canvas.GetPictureRect(), (Rect{0, 0, 82, 83}));
    EXPECT_EQ(canvas.horizontalBar().maximum, 100 - 99 + 17);
    // 80 − 100 + 17 = −3: the maximum goes negative on the axis where the picture fits.
    EXPECT_EQ(canvas.verticalBar().maximum, 80 - 100 + 17);
}

// With a range of 817, a line step is 817 / 100 = 8 and a page step is 817 / 50 = 16, both
// truncated. So LineDown gives 8, PageDown gives 24, two PageUps give 8 and then a clamp at 0,
// ThumbTrack 5000 is clamped to 817, and Other leaves the position as it is.
TEST_F(PictureCanvasTest, ScrollStepsAreAHundredthAndAFiftiethOfTheRange) {
    BitmapPtr big = Bitmap::create(1000, 500, 24);
    canvas.SetPicture(big.get());
    ASSERT_TRUE(canvas.isScrolled());
    // 1000 − 200 + 17 = 817.
    ASSERT_EQ(canvas.horizontalBar().maximum, 1000 - 200 + 17);  // 817
    canvas.scrollHorizontal(ScrollRequest::LineDown);
    EXPECT_EQ(canvas.horizontalBar().position, 8);
    canvas.scrollHorizontal(ScrollRequest::PageDown);
    EXPECT_EQ(canvas.horizontalBar().position, 24);
    canvas.scrollHorizontal(ScrollRequest::PageUp);
    canvas.scrollHorizontal(ScrollRequest::PageUp);
    EXPECT_EQ(canvas.horizontalBar().position, 0);
    canvas.scrollHorizontal(ScrollRequest::ThumbTrack, 5000);
    EXPECT_EQ(canvas.horizontalBar().position, 817);
    canvas.scrollHorizontal(ScrollRequest::Other);
    EXPECT_EQ(canvas.horizontalBar().position, 817);
}

// A press and release at the same point counts as a click, not a frame.
TEST_F(PictureCanvasTest, AClickWithoutDraggingLeavesNoFrameAndSendsNothing) {
    canvas.buttonDown({60, 20});
    canvas.buttonUp({60, 20});
    EXPECT_FALSE(canvas.HasFrame());
    EXPECT_EQ(canvas.tracker().state(), FrameTracker::kNoFrame);
    EXPECT_TRUE(receiver.frames.empty());
}

TEST_F(PictureCanvasTest, DraggingLaysAClippedFrameAndSendsItWithAMask) {
    // The drag is normalised to left 140 and top 50. The right edge of 160 is clipped to the
    // picture's right edge of 150, and the bottom of 95 to 90, which leaves 10 × 40.
    drag({160, 50}, {140, 95});  // up-left drag ending below the picture
    ASSERT_TRUE(canvas.HasFrame());
    EXPECT_EQ(canvas.GetFrame(), (Rect{140, 50, 150, 90}));
    EXPECT_EQ(canvas.tracker().state(), FrameTracker::kPresent);
    ASSERT_EQ(receiver.frames.size(), 1u);
    // The frame that has just been drawn is sent with a mask; moves later send theirs without one.
    EXPECT_TRUE(receiver.frames[0].second);
    const Bitmap& piece = *receiver.frames[0].first;
    EXPECT_EQ(piece.bitCount(), 24);
    EXPECT_EQ(piece.width(), 10);
    EXPECT_EQ(piece.height(), 40);
    // Window (140, 50) minus the picture origin (50, 10) is picture point (90, 40).
    EXPECT_EQ(piece.rawPixel(0, 0), 90u | (40u << 8));  // picture point (90, 40)
    // The label shows the pointer position, then the frame size; the format is pinned down by the
    // PositionLabel test at the end of this file.
    EXPECT_EQ(receiver.label, "140,95\n 10 x 40");
}

// The frame from the drag is {60, 20, 80, 30}, and the press at (70, 25) lands inside it.
TEST_F(PictureCanvasTest, MovingTheFrameKeepsItInsideThePicture) {
    drag({60, 20}, {80, 30});
    receiver.frames.clear();
    canvas.buttonDown({70, 25});
    EXPECT_EQ(canvas.tracker().state(), FrameTracker::kMoving);
    canvas.mouseMove({75, 27});
    // The move of (+5, +2) shifts the whole frame.
    EXPECT_EQ(canvas.GetFrame(), (Rect{65, 22, 85, 32}));
    canvas.mouseMove({0, 27});  // too far left: only the horizontal move is refused
    // Shifting to x = 0 would put the left edge far left of the picture's left edge at 50, so the
    // horizontal step is dropped.
    EXPECT_EQ(canvas.GetFrame(), (Rect{65, 22, 85, 32}));
    canvas.mouseMove({0, 30});
    // The horizontal move is still refused, but the vertical step of 3 is applied: 22 + 3 = 25.
    EXPECT_EQ(canvas.GetFrame(), (Rect{65, 25, 85, 35}));
    canvas.buttonUp({0, 30});
    EXPECT_EQ(canvas.tracker().state(), FrameTracker::kPresent);
    // The list was cleared after the drag, so these three sends come from moving and releasing,
    // and none of them carries a mask.
    EXPECT_EQ(receiver.frames.size(), 3u);
    for (auto& f : receiver.frames) EXPECT_FALSE(f.second);
    // A frame at the right edge still moves back.
    canvas.MoveFrame(65, 0);
    // 65 + 65 = 130 on the left, and the right edge of 150 now lies exactly on the picture's right
    // edge.
    EXPECT_EQ(canvas.GetFrame(), (Rect{130, 25, 150, 35}));
    canvas.MoveFrame(1, 0);
    // One more pixel would put the right edge at 151, outside the picture, so the move is refused.
    EXPECT_EQ(canvas.GetFrame(), (Rect{130, 25, 150, 35}));
    canvas.MoveFrame(-1, 0);
    EXPECT_EQ(canvas.GetFrame(), (Rect{129, 25, 149, 35}));
}

// The press at (120, 60) lies outside the frame {60, 20, 80, 30}, so the old frame is dropped and
// drawing starts again.
TEST_F(PictureCanvasTest, AClickOutsideTheFrameStartsANewOne) {
    drag({60, 20}, {80, 30});
    canvas.buttonDown({120, 60});
    EXPECT_EQ(canvas.tracker().state(), FrameTracker::kDrawing);
    EXPECT_FALSE(canvas.tracker().frameExists());
}

// The listener hears both double clicks. The receiver gets only the second one, which lands inside
// a frame, plus the send from the drag; so there are two frames, and the last has no mask.
TEST_F(PictureCanvasTest, DoubleClickInsideSendsTheFrame) {
    struct Parent : PictureCanvasListener {
        int clicks = 0;
        void onPictureDoubleClick() override { ++clicks; }
    } parent;
    canvas.setListener(&parent);
    canvas.doubleClick({60, 20});  // no frame: only the parent hears of it
    EXPECT_TRUE(receiver.frames.empty());
    drag({60, 20}, {80, 30});
    canvas.doubleClick({70, 25});
    EXPECT_EQ(receiver.frames.size(), 2u);
    EXPECT_FALSE(receiver.frames.back().second);
    EXPECT_EQ(parent.clicks, 2);
}

TEST_F(PictureCanvasTest, CenterFrameNeverGoesLeftOfThePicture) {
    canvas.CenterFrame(32, 32);
    // A 32 × 32 frame sits at ((100 − 32) / 2, (80 − 32) / 2) = (34, 24) from the picture origin.
    EXPECT_EQ(canvas.GetFrame(), (Rect{50 + 34, 10 + 24, 50 + 34 + 32, 10 + 24 + 32}));
    canvas.CenterFrame(128, 128);
    // Centring 128 × 128 would need offsets of (−14, −24). They are held at the picture origin,
    // and the frame runs past the picture on the right and bottom.
    EXPECT_EQ(canvas.GetFrame(), (Rect{50, 10, 178, 138}));
    ASSERT_FALSE(receiver.frames.empty());
    // Beyond the picture the copy shows the canvas's white background.
    const Bitmap& piece = *receiver.frames.back().first;
    EXPECT_EQ(piece.rawPixel(127, 127), 0xFFFFFFu);
    // Piece point (99, 79) is the picture's last pixel, at its bottom-right corner.
    EXPECT_EQ(piece.rawPixel(99, 79), 99u | (79u << 8));
}

// A 60 × 60 client forces scrolling. After the thumbs move to (10, 5), client point (0, 0) shows
// picture point (10, 5), and the copy starts there.
TEST_F(PictureCanvasTest, CopyFollowsTheScrollPosition) {
    canvas.resize(60, 60);
    ASSERT_TRUE(canvas.isScrolled());
    canvas.scrollHorizontal(ScrollRequest::ThumbPosition, 10);
    canvas.scrollVertical(ScrollRequest::ThumbPosition, 5);
    canvas.tracker().setFrame({0, 0, 4, 4});
    BitmapPtr piece = canvas.CopyFrame();
    ASSERT_TRUE(piece);
    EXPECT_EQ(piece->rawPixel(0, 0), 10u | (5u << 8));
    BitmapPtr mask = canvas.MakeFrameMask();
    ASSERT_TRUE(mask);
    // The mask is a 1-bit bitmap.
    EXPECT_EQ(mask->bitCount(), 1);
}

// Each call flips the pair: first a red pen on white, then a white pen on red.
TEST(FrameTracker, FrameColoursAlternate) {
    FrameTracker t;
    auto a = t.nextFrameColours();
    auto b = t.nextFrameColours();
    EXPECT_EQ(a.pen, RGB(255, 0, 0));
    EXPECT_EQ(a.background, RGB(255, 255, 255));
    EXPECT_EQ(b.pen, RGB(255, 255, 255));
    EXPECT_EQ(b.background, RGB(255, 0, 0));
}

// Coordinates are written with their sign, and a zero size still prints as "0 x 0".
TEST(PositionLabel, Format) { EXPECT_EQ(FrameTracker::labelText({3, -4}, 0, 0), "3,-4\n 0 x 0"); }

}  // namespace
}  // namespace gs
