#include <gtest/gtest.h>

#include <cstring>

#include "document/document_texts.h"
#include "document/image_transforms.h"
#include "document_test_support.h"
#include "gdi/dib.h"
#include "support/test_support.h"

namespace gs {
namespace {

using test::Workspace;

// Fills the edited image with a pattern no transformation maps onto itself, with some
// transparent pixels, and records it as a checkpoint.
void paintPattern(EditorCanvas& view) {
    Bitmap& c = *view.image();
    Bitmap& m = *view.mask();
    const uint32_t limit = c.bitCount() >= 24 ? 0xFFFFFFFFu : (1u << c.bitCount()) - 1;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            uint32_t v = uint32_t(x * 7 + y * 13 + x * y) * 2654435761u;
            if (c.bitCount() == 24) v &= 0xFFFFFF;
            c.setRawPixel(x, y, v & limit);
            SetMaskBit(m, x, y, (x + 2 * y) % 5 == 0);
        }
    view.Checkpoint(true);
}

// Every pixel value and mask bit of the edited image (row padding is not part of the picture).
struct Snapshot {
    std::vector<uint32_t> colour;
    std::vector<int> mask;
    explicit Snapshot(const EditorCanvas& v) {
        for (int y = 0; y < v.image()->height(); ++y)
            for (int x = 0; x < v.image()->width(); ++x) {
                colour.push_back(v.image()->rawPixel(x, y));
                mask.push_back(GetMaskBit(*v.mask(), x, y));
            }
    }
    bool operator==(const Snapshot&) const = default;
};

// A workspace whose current image is a fresh w × h image at `bits`, filled with the pattern.
void useImage(Workspace& w, int width, int height, int bits) {
    w.selector.size = Size{width, height};
    w.selector.depth = bits;
    ASSERT_TRUE(w.doc.insertImage());
    paintPattern(w.view);
}

TEST(ImageList, InsertAppendsAndSelectsTheNewImage) {
    Workspace w;
    w.recorder.log.clear();
    w.selector.size = Size{24, 16};
    w.selector.depth = 8;
    ASSERT_TRUE(w.doc.runCommand(Command::InsertImage));
    ASSERT_EQ(w.doc.icon()->imageCount(), 2u);
    EXPECT_EQ(w.doc.icon()->images[1].width, 24u);
    EXPECT_EQ(w.doc.icon()->images[1].height, 16u);
    EXPECT_EQ(w.view.imageIndex(), 1);
    EXPECT_EQ(w.view.bitCount(), 8);
    EXPECT_EQ(w.doc.listSelection(), 1);
    EXPECT_EQ(w.recorder.log, (std::vector<std::string>{"view select 1", "list 1", "colourbar 1",
                                                         "tab text New Icon* 0"}));
}

TEST(ImageList, CustomSizeInsertsAnImageOfTheCurrentSize) {
    Workspace w;
    w.selector.size.reset();
    w.selector.depth = 4;
    ASSERT_TRUE(w.doc.insertImage());
    EXPECT_EQ(w.doc.icon()->images[1].width, 48u);
    EXPECT_EQ(w.doc.icon()->images[1].bitsPerPixel, 4u);
}

TEST(ImageList, InsertRefusesAnImpossibleFormat) {
    Workspace w;
    w.selector.depth = 7;
    EXPECT_FALSE(w.doc.insertImage());
    EXPECT_EQ(w.prompts.messages().back(), "Insert Image fail!");
    EXPECT_EQ(w.doc.icon()->imageCount(), 1u);
}

TEST(ImageList, InsertCopyConvertsTheCurrentImage) {
    Workspace w;
    w.selector.size = Size{16, 16};
    w.selector.depth = 32;
    ASSERT_TRUE(w.doc.insertImageCopy());
    ASSERT_EQ(w.doc.icon()->imageCount(), 2u);
    EXPECT_EQ(w.doc.icon()->images[1].width, 16u);
    EXPECT_EQ(w.doc.icon()->images[1].bitsPerPixel, 32u);
    EXPECT_EQ(w.view.imageIndex(), 1);
    EXPECT_EQ(w.view.width(), 16);
    EXPECT_EQ(w.doc.entry(0).colourUndo[1]->stateCount(), 1);
}

TEST(ImageList, DeleteRefusals) {
    Workspace w;
    w.doc.setListSelection(0);
    EXPECT_FALSE(w.doc.deleteImage());
    EXPECT_EQ(w.prompts.messages(), (std::vector<std::string>{"Can not delete last image!"}));
    ASSERT_TRUE(w.doc.insertImage());
    w.doc.setListSelection(-1);
    EXPECT_FALSE(w.doc.deleteImage());
    EXPECT_EQ(w.prompts.messages().back(), "Please first select a image in the Image List! ");
    w.doc.setListSelection(1);
    w.prompts.answers = {Answer::Cancel};
    EXPECT_FALSE(w.doc.deleteImage());
    EXPECT_EQ(w.prompts.log.back(), "ask: Are you sure delete it?");
    EXPECT_EQ(w.doc.icon()->imageCount(), 2u);
}

TEST(ImageList, DeleteSelectsTheNeighbour) {
    struct Case {
        int deleted;
        int selectedAfter;
        uint32_t widthAfter;
    };
    for (Case c : {Case{3, 2, 24}, Case{1, 1, 24}}) {
        Workspace w;
        for (int size : {16, 24, 32}) {
            w.selector.size = Size{size, size};
            ASSERT_TRUE(w.doc.insertImage());
        }
        // Images: 48, 16, 24, 32.
        w.doc.setListSelection(c.deleted);
        w.prompts.answers = {Answer::Ok};
        ASSERT_TRUE(w.doc.deleteImage());
        EXPECT_EQ(w.doc.icon()->imageCount(), 3u);
        EXPECT_EQ(w.doc.listSelection(), c.selectedAfter);
        EXPECT_EQ(w.view.imageIndex(), c.selectedAfter);
        EXPECT_EQ(w.doc.icon()->images[size_t(c.selectedAfter)].width, c.widthAfter);
        EXPECT_EQ(w.doc.entry(0).colourBitmaps.size(), 3u);
        EXPECT_TRUE(w.recorder.saw("colourbar " + std::to_string(c.selectedAfter)));
    }
}

TEST(ImageList, ConvertRefusalsAndConversion) {
    Workspace w;
    useImage(w, 32, 32, 32);
    w.doc.setListSelection(-1);
    EXPECT_TRUE(w.doc.commandEnabled(Command::Convert));
    EXPECT_FALSE(w.doc.convertImage());
    EXPECT_EQ(w.prompts.messages().back(), "Please first select a image in the Image List! ");

    w.doc.setListSelection(1);
    EXPECT_FALSE(w.doc.commandEnabled(Command::Convert));
    EXPECT_FALSE(w.doc.convertImage());
    EXPECT_EQ(w.prompts.messages().back(),
              "The size and format of icon which you selected are same as original one. It needn't to convert!");

    w.selector.depth = 8;
    EXPECT_TRUE(w.doc.commandEnabled(Command::Convert));
    w.prompts.answers = {Answer::Cancel};
    EXPECT_FALSE(w.doc.convertImage());
    EXPECT_EQ(w.prompts.log.back(), "ask: Convert the format to which you selected?");
    EXPECT_EQ(w.doc.icon()->images[1].bitsPerPixel, 32u);

    w.prompts.answers = {Answer::Ok};
    w.recorder.log.clear();
    ASSERT_TRUE(w.doc.convertImage());
    EXPECT_EQ(w.doc.icon()->images[1].bitsPerPixel, 8u);
    EXPECT_EQ(w.view.bitCount(), 8);
    EXPECT_EQ(w.doc.entry(0).colourUndo[1]->stateCount(), 1);
    EXPECT_TRUE(w.recorder.saw("row 1"));
    EXPECT_TRUE(w.recorder.saw("list 1"));
    EXPECT_TRUE(w.doc.modified());
    // Down to 8 bits goes through the octree: pixels use at most 236 colours of their own.
    const Bitmap& converted = *w.view.image();
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) ASSERT_LT(converted.rawPixel(x, y), 236u);
}

TEST(ImageList, ConvertWithoutTheSelectorsFails) {
    Workspace w;
    w.doc.setSizeDepthSelector(nullptr);
    w.doc.setListSelection(0);
    EXPECT_FALSE(w.doc.convertImage());
    EXPECT_EQ(w.prompts.messages().back(), "convert Image fail!");
}

TEST(ImageList, MirrorFlipAndHalfTurnTwiceRestoreEveryDepth) {
    for (int bits : {1, 4, 8, 24, 32}) {
        SCOPED_TRACE(bits);
        Workspace w;
        useImage(w, 13, 9, bits);
        const Snapshot before(w.view);
        ASSERT_TRUE(w.doc.mirror());
        EXPECT_FALSE(Snapshot(w.view) == before);
        EXPECT_EQ(w.view.image()->rawPixel(12, 0), before.colour[0]);
        ASSERT_TRUE(w.doc.mirror());
        EXPECT_TRUE(Snapshot(w.view) == before);
        ASSERT_TRUE(w.doc.flip());
        EXPECT_FALSE(Snapshot(w.view) == before);
        ASSERT_TRUE(w.doc.flip());
        EXPECT_TRUE(Snapshot(w.view) == before);
        ASSERT_TRUE(w.doc.rotate(180));
        EXPECT_FALSE(Snapshot(w.view) == before);
        // A half turn takes each corner to the opposite one.
        EXPECT_EQ(w.view.image()->rawPixel(12, 8), before.colour[0]);
        EXPECT_EQ(w.view.image()->rawPixel(0, 0), before.colour[8 * 13 + 12]);
        EXPECT_EQ(GetMaskBit(*w.view.mask(), 12, 8), before.mask[0]);
        EXPECT_EQ(w.view.image()->rawPixel(4, 3), before.colour[5 * 13 + 8]);
        ASSERT_TRUE(w.doc.rotate(-180));
        EXPECT_TRUE(Snapshot(w.view) == before);
    }
}

TEST(ImageList, MirrorMovesEachPixelAcrossAndUndoBringsItBack) {
    Workspace w;
    useImage(w, 5, 3, 24);
    const uint32_t left = w.view.image()->rawPixel(0, 1);
    const Snapshot before(w.view);
    ASSERT_TRUE(w.doc.runCommand(Command::Mirror));
    EXPECT_EQ(w.view.image()->rawPixel(4, 1), left);
    EXPECT_TRUE(w.recorder.log.back() == "view refresh");
    w.view.undo();
    EXPECT_TRUE(Snapshot(w.view) == before);
}

TEST(ImageList, RotateByFortyFiveKeepsTheSizeWithTransparentCorners) {
    Workspace w;
    useImage(w, 32, 32, 32);
    // Make the whole image opaque so the corners can only be transparent by the turn.
    std::memset(w.view.mask()->bits(), 0, w.view.mask()->bitsSize());
    w.view.Checkpoint(true);
    const uint32_t centre = w.view.image()->rawPixel(16, 16);
    ASSERT_TRUE(w.doc.rotate(45));
    EXPECT_EQ(w.view.width(), 32);
    EXPECT_EQ(w.view.image()->width(), 32);
    for (Point p : {Point{0, 0}, Point{31, 0}, Point{0, 31}, Point{31, 31}}) {
        EXPECT_EQ(GetMaskBit(*w.view.mask(), p.x, p.y), 1);
        EXPECT_EQ(w.view.image()->rawPixel(p.x, p.y), 0u);
    }
    EXPECT_EQ(GetMaskBit(*w.view.mask(), 16, 16), 0);
    // The centre stays within a pixel of where it was.
    bool found = false;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) found |= w.view.image()->rawPixel(16 + dx, 16 + dy) == centre;
    EXPECT_TRUE(found);
}

TEST(ImageList, RotateByZeroOrAFullTurnDoesNothing) {
    Workspace w;
    useImage(w, 8, 8, 24);
    const Snapshot before(w.view);
    const int states = w.doc.entry(0).colourUndo[1]->stateCount();
    EXPECT_FALSE(w.doc.rotate(0));
    EXPECT_FALSE(w.doc.rotate(360));
    EXPECT_TRUE(Snapshot(w.view) == before);
    EXPECT_EQ(w.doc.entry(0).colourUndo[1]->stateCount(), states);
    EXPECT_TRUE(acceptRotateAngle(-360));
    EXPECT_FALSE(acceptRotateAngle(360.5));
}

TEST(ImageList, QuarterTurnsAreExactAndCounterClockwiseForPositiveAngles) {
    for (int n : {5, 32}) {
        BitmapPtr src = Bitmap::create(n, n, 8);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) SetPixelValue(x, y, uint32_t((y * n + x) % 251 + 1), *src);
        BitmapPtr ccw = Bitmap::create(n, n, 8);
        rotatePixels(*src, *ccw, 90);
        // Rows in memory count upwards, so a counter-clockwise turn takes (x, y) from (y, n − 1 − x).
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) ASSERT_EQ(GetPixelValue(x, y, *ccw), GetPixelValue(y, n - 1 - x, *src));
        BitmapPtr back = Bitmap::create(n, n, 8);
        rotatePixels(*ccw, *back, -90);
        EXPECT_EQ(std::vector<uint8_t>(back->bitsSpan().begin(), back->bitsSpan().end()),
                  std::vector<uint8_t>(src->bitsSpan().begin(), src->bitsSpan().end()));
    }
}

TEST(ImageList, NudgingBackRestoresThePushedOutColumn) {
    Workspace w;
    useImage(w, 6, 4, 24);
    const Snapshot before(w.view);
    const uint32_t rightColumn = w.view.image()->rawPixel(5, 2);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(w.doc.runCommand(Command::NudgeRight));
    EXPECT_EQ(w.view.image()->rawPixel(5, 2), before.colour[2 * 6 + 2]);  // three columns to the right
    EXPECT_EQ(GetMaskBit(*w.view.mask(), 0, 2), 1);  // the left columns are empty now
    EXPECT_EQ(w.view.image()->rawPixel(0, 2), 0u);
    EXPECT_NE(w.view.image()->rawPixel(5, 2), rightColumn);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(w.doc.runCommand(Command::NudgeLeft));
    EXPECT_TRUE(Snapshot(w.view) == before);
    // Up moves the content towards the top row.
    const uint32_t secondRow = w.view.image()->rawPixel(3, 1);
    ASSERT_TRUE(w.doc.runCommand(Command::NudgeUp));
    EXPECT_EQ(w.view.image()->rawPixel(3, 0), secondRow);
    ASSERT_TRUE(w.doc.runCommand(Command::NudgeDown));
    EXPECT_TRUE(Snapshot(w.view) == before);
}

TEST(ImageList, AnotherCommandEndsTheNudge) {
    Workspace w;
    useImage(w, 6, 4, 24);
    const Snapshot before(w.view);
    ASSERT_TRUE(w.doc.nudge(1, 0));
    ASSERT_TRUE(w.doc.mirror());  // drops the snapshot
    ASSERT_TRUE(w.doc.mirror());
    ASSERT_TRUE(w.doc.nudge(-1, 0));
    // Without the old snapshot the column pushed out before the mirror stays lost.
    EXPECT_FALSE(Snapshot(w.view) == before);
    EXPECT_EQ(GetMaskBit(*w.view.mask(), 5, 0), 1);
}

TEST(ImageList, RestoreReturnsToTheLastAssembledImage) {
    test::TempDir dir;
    Workspace w;
    useImage(w, 8, 8, 24);
    w.prompts.saveNames = {dir.file("r.ico")};
    ASSERT_TRUE(w.doc.save());
    const Snapshot saved(w.view);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(w.doc.mirror() && w.doc.nudge(1, 0));
    EXPECT_FALSE(Snapshot(w.view) == saved);
    w.doc.setListSelection(1);
    w.prompts.answers = {Answer::Cancel};
    EXPECT_FALSE(w.doc.restoreImage());
    EXPECT_EQ(w.prompts.log.back(),
              "ask: Restore the icon to last status, it will lost the current update, Are you sure?");
    w.prompts.answers = {Answer::Ok};
    ASSERT_TRUE(w.doc.runCommand(Command::Restore));
    EXPECT_TRUE(Snapshot(w.view) == saved);
    EXPECT_EQ(w.doc.entry(0).colourUndo[1]->stateCount(), 1);
    w.view.undo();
    EXPECT_FALSE(w.view.canUndo());
    EXPECT_TRUE(Snapshot(w.view) == saved);
    // Nothing selected: nothing happens, nothing is asked.
    w.doc.setListSelection(-1);
    const size_t asked = w.prompts.log.size();
    EXPECT_FALSE(w.doc.restoreImage());
    EXPECT_EQ(w.prompts.log.size(), asked);
}

TEST(ImageList, UndoAfterAStepMarksTheFileModified) {
    test::TempDir dir;
    Workspace w;
    useImage(w, 8, 8, 24);
    ASSERT_TRUE(w.doc.mirror());
    w.prompts.saveNames = {dir.file("u.ico")};
    ASSERT_TRUE(w.doc.save());
    ASSERT_FALSE(w.doc.modified());
    w.view.undo();
    EXPECT_TRUE(w.doc.modified());
}

}  // namespace
}  // namespace gs
