#include <gtest/gtest.h>

#include <cstring>

#include "editor/editor_canvas.h"
#include "gdi/dib.h"

namespace gs {
namespace {

// One image owned the way the document owns it.
struct FakeHost : CanvasHost {
    BitmapPtr colour = Bitmap::create(4, 3, 24);
    BitmapPtr maskBits = CreateMaskDIBSection(4, 3);
    CHBitmapUndoList colourUndo, maskUndo;
    int changedTo = -99;
    int modifiedCount = 0;

    FakeHost() {
        colourUndo.Push(std::span<const uint8_t>(colour->bitsSpan()));
        maskUndo.Push(std::span<const uint8_t>(maskBits->bitsSpan()));
    }
    std::optional<ImageSlot> imageSlot(int index) override {
        if (index != 0) return std::nullopt;
        return ImageSlot{colour.get(), maskBits.get(), &colourUndo, &maskUndo, nullptr, 4, 3, 24};
    }
    void currentImageChanged(int index) override { changedTo = index; }
    void imageBitsChanged(bool markModified) override { modifiedCount += markModified; }
};

struct Recorder : EditorListener {
    std::vector<std::string> log;
    void onViewRefresh() override { log.push_back("refresh"); }
    void onToolButton(uint32_t id, bool pressed) override {
        log.push_back("button " + std::to_string(id) + (pressed ? " down" : " up"));
    }
    void onForeColourPicked(ColorRef c) override { log.push_back("fore " + std::to_string(c)); }
};

struct CountingTool : CPaintTool {
    uint32_t id;
    int* cancels;
    int floatedDepth = 0;
    int floatedOpaque = -1;
    void floatBitmap(BitmapPtr colour, BitmapPtr mask, int depth) override {
        floatedDepth = depth;
        floatedOpaque = colour && mask && mask->bits()[0] == 0 ? 1 : 0;
    }
    CountingTool(uint32_t i, int* c) : id(i), cancels(c) {}
    ToolType GetType() const override { return ToolType(id % 100); }
    bool OnButtonDown(uint32_t, EntityPoint) override { return true; }
    void Cancel() override { ++*cancels; }
};

class CanvasTest : public ::testing::Test {
protected:
    FakeHost host;
    Recorder recorder;
    EditorCanvas canvas;
    int cancels = 0;
    int made = 0;
    void SetUp() override {
        canvas.setHost(&host);
        canvas.setListener(&recorder);
        canvas.setToolFactory([this](uint32_t id, EditorCanvas&) -> std::unique_ptr<CPaintTool> {
            if (id == 1) return nullptr;  // an id without a tool
            ++made;
            return std::make_unique<CountingTool>(id, &cancels);
        });
    }
    void paint(uint8_t value) {
        std::memset(host.colour->bits(), value, host.colour->bitsSize());
        canvas.Checkpoint(true);
    }
};

TEST_F(CanvasTest, NoImageUntilSelectedAndEveryOperationIsSkipped) {
    EXPECT_FALSE(canvas.hasImage());
    EXPECT_EQ(canvas.width(), 32);
    EXPECT_EQ(canvas.bitCount(), 24);
    canvas.ClearImage(true);
    canvas.undo();
    canvas.RestoreWorkingCopy();
    EXPECT_EQ(host.modifiedCount, 0);
    EXPECT_FALSE(*canvas.commandEnabled(Command::Undo));
}

TEST_F(CanvasTest, SelectingTakesTheImageAndMakesCoverage) {
    canvas.selectImage(0);
    EXPECT_EQ(host.changedTo, 0);
    EXPECT_EQ(canvas.width(), 4);
    EXPECT_EQ(canvas.height(), 3);
    ASSERT_TRUE(canvas.coverage());
    EXPECT_EQ(canvas.coverage()->bitCount(), 32);
    EXPECT_EQ(canvas.coverage()->width(), 4);
    EXPECT_EQ(canvas.imageCopy().size(), host.colour->bitsSize());
}

TEST_F(CanvasTest, RestoreWorkingCopyDropsAPreview) {
    canvas.selectImage(0);
    paint(0x11);
    host.colour->bits()[0] = 0x99;  // a preview drawn over the image
    canvas.RestoreWorkingCopy();
    EXPECT_EQ(host.colour->bits()[0], 0x11);
}

TEST_F(CanvasTest, UndoAndRedoStepBothHistories) {
    canvas.selectImage(0);
    paint(0x11);
    paint(0x22);
    EXPECT_EQ(host.modifiedCount, 2);
    ASSERT_TRUE(canvas.runCommand(Command::Undo));
    EXPECT_EQ(host.colour->bits()[0], 0x11);
    canvas.undo();
    EXPECT_EQ(host.colour->bits()[0], 0x00);
    EXPECT_FALSE(canvas.canUndo());
    EXPECT_TRUE(canvas.canRedo());
    canvas.redo();
    canvas.redo();
    EXPECT_EQ(host.colour->bits()[0], 0x22);
    EXPECT_FALSE(canvas.runCommand(Command::Redo));
    EXPECT_EQ(recorder.log.back(), "refresh");
}

TEST_F(CanvasTest, UndoOfTheOnlyStateChangesNothingVisible) {
    canvas.selectImage(0);
    EXPECT_TRUE(canvas.canUndo());
    canvas.undo();
    EXPECT_FALSE(canvas.canUndo());
    EXPECT_FALSE(canvas.canRedo());
    EXPECT_EQ(host.modifiedCount, 0);
}

TEST_F(CanvasTest, AnUndoGroupRecordsOneState) {
    canvas.selectImage(0);
    canvas.BeginUndoGroup();
    EXPECT_FALSE(canvas.undoRecording());
    for (int i = 1; i < 5; ++i) paint(uint8_t(i));
    canvas.EndUndoGroup(true);
    EXPECT_EQ(host.colourUndo.stateCount(), 2);  // the first state and the stroke
    canvas.undo();
    canvas.undo();
    EXPECT_EQ(host.colour->bits()[0], 0);
}

TEST_F(CanvasTest, ClearImageMakesEverythingBlackAndTransparent) {
    canvas.selectImage(0);
    paint(0x55);
    canvas.ClearImage(true);
    for (size_t i = 0; i < host.colour->bitsSize(); ++i) ASSERT_EQ(host.colour->bits()[i], 0);
    for (size_t i = 0; i < host.maskBits->bitsSize(); ++i) ASSERT_EQ(host.maskBits->bits()[i], 0xFF);
    EXPECT_EQ(canvas.maskCopy()[0], 0xFF);
}

TEST(CanvasZoom, StepsByTwoTenthsInBinaryFloatingPoint) {
    EditorCanvas canvas;
    const double steps[] = {0.8, 0.6000000000000001, 0.4000000000000001, 0.20000000000000007};
    EXPECT_FALSE(*canvas.commandEnabled(Command::ZoomOut));
    EXPECT_FALSE(*canvas.commandEnabled(Command::FitZoom));
    for (double expected : steps) {
        ASSERT_TRUE(canvas.runCommand(Command::ZoomIn));
        EXPECT_EQ(canvas.zoom(), expected);
    }
    EXPECT_FALSE(canvas.runCommand(Command::ZoomIn));
    for (int i = 2; i >= 0; --i) {
        ASSERT_TRUE(canvas.runCommand(Command::ZoomOut));
        EXPECT_EQ(canvas.zoom(), steps[i]);
    }
    ASSERT_TRUE(canvas.runCommand(Command::ZoomOut));
    EXPECT_EQ(canvas.zoom(), 1.0);
    EXPECT_FALSE(*canvas.commandEnabled(Command::ZoomOut));
    EXPECT_FALSE(*canvas.commandEnabled(Command::FitZoom));
    canvas.zoomIn();
    ASSERT_TRUE(canvas.runCommand(Command::FitZoom));
    EXPECT_EQ(canvas.zoom(), 1.0);
}

TEST(CanvasZoom, GridStartsOnAndToggles) {
    EditorCanvas canvas;
    EXPECT_TRUE(canvas.grid());
    canvas.runCommand(Command::Grid);
    EXPECT_FALSE(canvas.grid());
}

TEST(CanvasCoordinates, EntityAndPixelConvertThroughTheHeight) {
    FakeHost host;
    EditorCanvas canvas;
    canvas.setHost(&host);
    canvas.selectImage(0);  // height 3
    EXPECT_EQ(canvas.EntityToPixel({1.9, 2.0}), (Point{1, 0}));
    EXPECT_EQ(canvas.EntityToPixel({0.0, 0.0}), (Point{0, 2}));
    EntityPoint e = canvas.PixelToEntity({3, 2});
    EXPECT_EQ(e.x, 3.0);
    EXPECT_EQ(e.y, 0.0);
    canvas.setEditRect({10, 20, 50, 50}, 4);
    EXPECT_EQ(canvas.PixelToWindow({2, 1}, true), (Point{18, 24}));
    EXPECT_EQ(canvas.PixelToWindow({2, 1}, false), (Point{8, 4}));
}

TEST_F(CanvasTest, StrawPicksAColourAndBringsBackTheDrawingTool) {
    canvas.selectImage(0);
    host.colour->setRawPixel(1, 0, 0x00102030);  // blue 0x30, green 0x20, red 0x10
    canvas.selectTool(32780);
    ASSERT_TRUE(canvas.tool());
    canvas.selectTool(tool_id::kStraw);
    EXPECT_EQ(canvas.tool(), nullptr);
    EXPECT_NE(canvas.suspendedTool(), nullptr);
    EXPECT_NE(canvas.pickTool(), nullptr);
    EXPECT_EQ(cancels, 0);  // the drawing tool was set aside, not ended
    recorder.log.clear();
    canvas.strawResult(uint32_t(1) | (uint32_t(2) << 16));  // entity (1, 2) is pixel (1, 0)
    EXPECT_EQ(canvas.requestedTool(), 32780u);
    ASSERT_TRUE(canvas.tool());
    EXPECT_EQ(canvas.tool()->GetType(), ToolType(80));
    ASSERT_EQ(recorder.log.size(), 3u);
    EXPECT_EQ(recorder.log[0], "fore " + std::to_string(RGB(0x10, 0x20, 0x30)));
    EXPECT_EQ(recorder.log[1], "button 32875 up");
    EXPECT_EQ(recorder.log[2], "button 32780 down");
}

TEST_F(CanvasTest, ACameraCaptureFloatsInTheSelectTool) {
    canvas.selectTool(32892);
    recorder.log.clear();
    canvas.cameraResult(nullptr);  // nothing captured: nothing happens
    EXPECT_TRUE(recorder.log.empty());
    canvas.cameraResult(Bitmap::create(5, 4, 24));
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"button 32892 up", "button 32891 down"}));
    EXPECT_EQ(canvas.requestedTool(), tool_id::kSelect);
    auto* select = dynamic_cast<CountingTool*>(canvas.tool());
    ASSERT_TRUE(select);
    EXPECT_EQ(select->floatedDepth, 24);
    EXPECT_EQ(select->floatedOpaque, 1);
}

TEST_F(CanvasTest, ToolSlotRules) {
    EXPECT_TRUE(*canvas.commandEnabled(Command::DiscardTool));
    canvas.selectTool(32771);
    EXPECT_FALSE(*canvas.commandEnabled(Command::DiscardTool));
    EXPECT_EQ(canvas.lastDrawTool(), 32771u);
    canvas.selectTool(32772);
    EXPECT_EQ(cancels, 1);  // the previous tool was ended
    canvas.selectTool(1);   // an id without a tool leaves none
    EXPECT_EQ(canvas.tool(), nullptr);
    EXPECT_TRUE(canvas.runCommand(Command::DiscardTool));
    canvas.legacyToolCommand(32778);
    ASSERT_TRUE(canvas.tool());
    EXPECT_EQ(canvas.tool()->GetType(), ToolType::Idle);
}

TEST_F(CanvasTest, PointerEventsGoToTheRequestedTool) {
    EXPECT_FALSE(canvas.toolButtonDown(mouse_flags::kLeftButton, {1, 1}));
    canvas.selectTool(tool_id::kStraw);
    ASSERT_TRUE(canvas.toolButtonDown(mouse_flags::kLeftButton, {1, 1}));
    canvas.selectTool(1);  // no tool for this id
    EXPECT_FALSE(canvas.toolButtonDown(mouse_flags::kLeftButton, {1, 1}));
}

TEST_F(CanvasTest, SelectingAnImageRemakesTheCurrentTool) {
    canvas.selectTool(32790);
    EXPECT_EQ(made, 1);
    canvas.selectImage(0);
    ASSERT_TRUE(canvas.tool());
    EXPECT_EQ(made, 2);
    EXPECT_EQ(cancels, 0);
    EXPECT_EQ(canvas.requestedTool(), 32790u);
}

TEST_F(CanvasTest, ColorTableReadAndWrite) {
    host.colour = Bitmap::create(4, 3, 4);
    host.colour->colorTable() = DefaultColorTable(4);
    canvas.selectImage(0);
    canvas.ReadColorTable();
    EXPECT_EQ(canvas.colorCount(), 16u);
    canvas.colorTable()[3] = RGBQuad{1, 2, 3, 0};
    canvas.WriteColorTable();
    EXPECT_EQ(host.colour->colorTable()[3], (RGBQuad{1, 2, 3, 0}));
}

}  // namespace
}  // namespace gs
