/*
 * Tests the crystal effect's option handling. The dialog previews each change and, on apply, saves
 * seven 32-bit values to CrystalOption.data. The loader rejects short files or out-of-range values
 * and leaves its output untouched. The quick and dialog commands run CCrystalEffect on the canvas
 * image and mask, and each result is compared pixel for pixel with a fresh effect given the same
 * parameters.
 */
#include <gtest/gtest.h>

#include "base/bytes.h"
#include "effects/crystal_options.h"
#include "fake_canvas.h"
#include "gdi/dib.h"
#include "support/test_support.h"

namespace gs {

using test::FakeCanvas;
using test::TempDir;

namespace {

// Opaque square picture with 7·x in the green byte and 5·y in the blue byte, so no two pixels
// match. At size 32 the largest values are 217 and 155, which still fit in a byte.
BitmapPtr picture32(int size) {
    auto b = Create32BitDIBSection(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) b->setRawPixel(x, y, 0xFF000000u | uint32_t(x * 7) << 8 | uint32_t(y * 5));
    return b;
}

// The values the dialog test sets, in CrystalParams fields; loading the saved file must give
// exactly these back.
CrystalParams confirmed() {
    CrystalParams p;
    p.size = 15;
    p.shape = 1;
    p.camber = 7;
    p.background = 3;
    p.lightColor = 0x00FFFF;
    p.darkColor = 0x000080;
    p.lamplightColor = 0x969696;
    return p;
}

}  // namespace

TEST(CrystalOptions, DialogApplyWritesTheFileInItsOwnOrderAndReopensWithIt) {
    TempDir dir;
    const std::string options = dir.file("config");  // created on save
    FakeCanvas canvas(picture32(16), CreateMaskDIBSection(16, 16));
    CrystalOptionsDialog dialog(canvas, options);
    dialog.open();
    EXPECT_EQ(dialog.values(), CrystalOptionsDialog::initialValues());
    EXPECT_EQ(dialog.previewCount(), 1);
    dialog.sizeScrolled(15, true);
    dialog.shapeSelected(1);
    dialog.camberScrolled(7, false);  // a keyboard step: no preview
    dialog.backgroundClicked(3);
    dialog.wellColourChosen(CrystalOptionsDialog::Well::Light, 0x00FFFF);
    dialog.wellColourChosen(CrystalOptionsDialog::Well::Dark, 0x000080);
    dialog.wellColourChosen(CrystalOptionsDialog::Well::Lamplight, 0x969696);
    // One preview on open, plus one for each of the six changes other than the keyboard camber
    // step: 1 + 6 = 7.
    EXPECT_EQ(dialog.previewCount(), 7);
    EXPECT_TRUE(dialog.apply());

    const auto bytes = test::readFile(options + "/CrystalOption.data");
    ASSERT_EQ(bytes.size(), 28u);
    // The file stores size, shape, camber, background, light, lamplight and then dark, so
    // lamplight comes before dark even though the dialog sets dark first.
    const uint32_t want[] = {15, 1, 7, 3, 0x00FFFF, 0x969696, 0x000080};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(loadU32(bytes.data() + 4 * i), want[i]) << i;

    CrystalOptionsDialog again(canvas, options);
    again.open();
    EXPECT_EQ(again.values(), confirmed());
    EXPECT_STREQ(CrystalOptionsDialog::shapeName(again.values().shape), "RectRound");
}

TEST(CrystalOptions, MissingOrShortFilesLeaveTheValues) {
    TempDir dir;
    CrystalParams p;
    EXPECT_FALSE(LoadCrystalOptions(dir.path(), p));
    EXPECT_EQ(p, CrystalParams{});
    auto bytes = crystalOptionBytes(confirmed());
    // A 27-byte file is one byte short of seven values and is rejected just like a missing file.
    bytes.resize(27);
    test::writeFile(dir.file("CrystalOption.data"), bytes);
    EXPECT_FALSE(LoadCrystalOptions(dir.path(), p));
    EXPECT_EQ(p, CrystalParams{});
    ASSERT_TRUE(SaveCrystalOptions(dir.path(), confirmed()));
    EXPECT_TRUE(LoadCrystalOptions(dir.path(), p));
    EXPECT_EQ(p, confirmed());
    // A folder that cannot be made: the save fails and says so.
    test::writeFile(dir.file("plain"), {1});
    // The parent path is a regular file, so no folder can be made under it.
    EXPECT_FALSE(SaveCrystalOptions(dir.file("plain") + "/sub", confirmed()));
}

TEST(CrystalCommands, QuickCommandsUseTheEffectsOwnValuesUntilAFileExists) {
    TempDir dir;
    FakeCanvas canvas(picture32(32), CreateMaskDIBSection(32, 32));
    ASSERT_TRUE(runCrystalQuickCommand(canvas, dir.path(), CrystalShape::RectRound));
    // A successful quick command logs a false checkpoint, a true checkpoint and a refresh, in that
    // order.
    EXPECT_EQ(canvas.log, (std::vector<std::string>{"checkpoint(false)", "checkpoint(true)", "refresh"}));
    EXPECT_TRUE(canvas.modified);
    // What the command made is what a fresh effect with its own values and the shape forced makes.
    auto expected = picture32(32);
    auto expectedMask = CreateMaskDIBSection(32, 32);
    // Without a file the command uses default CrystalParams with only the shape replaced;
    // RectRound is value 1.
    CrystalParams p;
    p.shape = 1;
    CCrystalEffect e;
    e.SetParams(p);
    e.Apply(expected.get(), expectedMask.get());
    EXPECT_EQ(CopyBitmapBits(*canvas.canvasImage()), CopyBitmapBits(*expected));
    EXPECT_EQ(CopyBitmapBits(*canvas.canvasMask()), CopyBitmapBits(*expectedMask));

    // With a file its values count, the shape still forced.
    ASSERT_TRUE(SaveCrystalOptions(dir.path(), confirmed()));
    FakeCanvas second(picture32(32), CreateMaskDIBSection(32, 32));
    ASSERT_TRUE(runCrystalQuickCommand(second, dir.path(), CrystalShape::Ellipse));
    auto viaFile = picture32(32);
    auto viaFileMask = CreateMaskDIBSection(32, 32);
    CrystalParams q = confirmed();
    // The saved shape is 1, but the Ellipse command forces it to 0.
    q.shape = 0;
    CCrystalEffect f;
    f.SetParams(q);
    f.Apply(viaFile.get(), viaFileMask.get());
    EXPECT_EQ(CopyBitmapBits(*second.canvasImage()), CopyBitmapBits(*viaFile));

    // A 24-bit image: silent failure, nothing changed.
    auto image24 = Bitmap::create(8, 8, 24);
    FakeCanvas third(std::move(image24), CreateMaskDIBSection(8, 8));
    EXPECT_FALSE(runCrystalQuickCommand(third, dir.path(), CrystalShape::Ellipse));
    // Only the first checkpoint is logged. The true checkpoint and the refresh never happen when
    // the effect refuses the image.
    EXPECT_EQ(third.log, (std::vector<std::string>{"checkpoint(false)"}));
}

TEST(CrystalCommands, DialogCommandCancelsAppliesAndReportsFailure) {
    TempDir dir;
    FakeCanvas canvas(picture32(32), CreateMaskDIBSection(32, 32));
    const auto before = CopyBitmapBits(*canvas.canvasImage());
    const auto maskBefore = CopyBitmapBits(*canvas.canvasMask());
    std::vector<std::string> messages;
    auto show = [&](const std::string& m) { messages.push_back(m); };

    // Cancel after several previews leaves the canvas as it was and writes no file.
    EXPECT_FALSE(runCrystalDialogCommand(canvas, dir.path(), [](CrystalOptionsDialog& d) {
        d.sizeScrolled(14, true);
        d.shapeSelected(1);
        d.backgroundClicked(2);
        return false;
    }, show));
    EXPECT_EQ(CopyBitmapBits(*canvas.canvasImage()), before);
    EXPECT_EQ(CopyBitmapBits(*canvas.canvasMask()), maskBefore);
    // The load fails because no file exists, which shows that cancel saved nothing. The temporary
    // CrystalParams only gives the call something to write into.
    EXPECT_FALSE(LoadCrystalOptions(dir.path(), *std::make_unique<CrystalParams>()));

    // Apply: the confirmed values are saved and applied once, from the working copy.
    canvas.log.clear();
    EXPECT_TRUE(runCrystalDialogCommand(canvas, dir.path(), [](CrystalOptionsDialog& d) {
        d.sizeScrolled(15, true);
        d.shapeSelected(1);
        return true;
    }, show));
    EXPECT_EQ(canvas.log.back(), "refresh");
    // The command ends with the true checkpoint followed by the refresh.
    EXPECT_EQ(canvas.log[canvas.log.size() - 2], "checkpoint(true)");
    CrystalParams saved;
    ASSERT_TRUE(LoadCrystalOptions(dir.path(), saved));
    EXPECT_EQ(saved.size, 15);
    auto expected = picture32(32);
    auto expectedMask = CreateMaskDIBSection(32, 32);
    CCrystalEffect e;
    e.SetParams(saved);
    e.Apply(expected.get(), expectedMask.get());
    EXPECT_EQ(CopyBitmapBits(*canvas.canvasImage()), CopyBitmapBits(*expected));
    EXPECT_TRUE(messages.empty());

    // A 24-bit image: "effect failed!" and the canvas restored.
    FakeCanvas flat(Bitmap::create(8, 8, 24), CreateMaskDIBSection(8, 8));
    EXPECT_FALSE(runCrystalDialogCommand(flat, dir.path(), [](CrystalOptionsDialog&) { return true; }, show));
    // The flat 24-bit image makes the effect fail, and this is the only message collected in the
    // whole test.
    EXPECT_EQ(messages, (std::vector<std::string>{"effect failed!"}));
}

}  // namespace gs

namespace gs {

TEST(CrystalOptions, FilesWithValuesNoDialogOffersAreIgnored) {
    TempDir dir;
    struct Bad {
        int index;
        uint32_t value;
    } cases[] = {{0, 13}, {0, 21}, {0, 0x80000000u}, {1, 2}, {2, 0}, {2, 11}, {2, 0xFFFFFFFFu}, {3, 4}};
    for (const Bad& b : cases) {
        auto bytes = crystalOptionBytes(confirmed());
        storeU32(bytes.data() + 4 * b.index, b.value);
        test::writeFile(dir.file("CrystalOption.data"), bytes);
        CrystalParams p;
        EXPECT_FALSE(LoadCrystalOptions(dir.path(), p)) << b.index << " " << b.value;
        EXPECT_EQ(p, CrystalParams{});
    }
    // The effect itself keeps odd parameters in range rather than failing or overflowing.
    auto picture = picture32(16);
    CCrystalEffect e;
    // Size 1000 and camber 2^30, passed through the seven-argument form, whose first argument is
    // size and whose last is camber.
    e.SetParams(1000, 0, 0, 0, 0, 0, 1 << 30);
    EXPECT_EQ(e.Apply(picture.get(), nullptr), 1);
    // The oversized size lays out like size 20: the full 32-unit frame with no inset.
    EXPECT_EQ(e.shapeRect, (Rect{0, 0, 32, 32}));
}

}  // namespace gs
