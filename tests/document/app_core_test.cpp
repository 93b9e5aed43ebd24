#include <gtest/gtest.h>

#include "document/app_core.h"
#include "document/file_filter.h"
#include "editor/tool_box.h"
#include "editor/tools/select_tool.h"
#include "document_test_support.h"
#include "support/test_support.h"
#include "gdi/bitmap.h"
#include "gdi/dib.h"
#include "icon/make_formats.h"

#include <algorithm>
#include <functional>

namespace gs::test {
namespace {

// A grey 24-bit BMP file of the given size.
void writeTestPicture(const std::string& path, int width, int height) {
    BitmapPtr picture = Bitmap::create(width, height, 24);
    std::fill(picture->bits(), picture->bits() + picture->bitsSize(), uint8_t(0x80));
    writeBmp(path, *picture);
}

struct RecordingShell : ShellActions {
    std::vector<std::string> log;
    std::optional<double> angle;
    // The effect dialogs: each moves the controls and answers Apply (true) or Cancel (false).
    std::function<bool(ColorizeDialogState&)> colorize;
    std::function<bool(BrightnessContrastDialogState&)> brightness;
    std::function<bool(CrystalOptionsDialog&)> crystal;
    bool colorizeDialog(ColorizeDialogState& s) override { return colorize && colorize(s); }
    bool brightnessDialog(BrightnessContrastDialogState& s) override { return brightness && brightness(s); }
    bool crystalOptionsDialog(CrystalOptionsDialog& d) override { return crystal && crystal(d); }
    void showAbout() override { log.push_back("about"); }
    void quit() override { log.push_back("quit"); }
    void barShown(Bar bar, bool shown) override {
        log.push_back("bar " + std::to_string(int(bar)) + (shown ? " shown" : " hidden"));
    }
    std::optional<double> askRotateAngle() override { return angle; }
    bool runWizard() override {
        log.push_back("wizard");
        return true;
    }
};

struct Core {
    ScriptedPrompts prompts;
    RecordingShell shell;
    FixedSelector selector;
    AppCore core;
    explicit Core(const std::string& optionsDir = "/nonexistent-options") : core(prompts, optionsDir) {
        core.setShell(&shell);
        core.start();
        core.document().setSizeDepthSelector(&selector);
    }
    // The edited image converted to 48 x 48 at this depth.
    void convertTo(int depth) {
        core.document().setListSelection(core.view().imageIndex());
        selector.size = Size{48, 48};
        selector.depth = depth;
        prompts.answers.push_back(Answer::Ok);
        ASSERT_TRUE(core.runCommand(Command::Convert));
        ASSERT_EQ(core.view().bitCount(), depth);
    }
    // The edited image filled with a pattern of opaque pixels, kept as the working copy.
    void paint(int seed = 0) {
        Bitmap& image = *core.view().image();
        std::span<uint8_t> bits = image.bitsSpan();
        for (size_t i = 0; i < bits.size(); ++i) bits[i] = uint8_t((i * 37 + size_t(seed) * 11 + i / 150 * 53) & 0xFF);
        if (image.bitCount() == 32)
            for (size_t i = 3; i < bits.size(); i += 4) bits[i] = 255;
        std::fill(core.view().mask()->bitsSpan().begin(), core.view().mask()->bitsSpan().end(), uint8_t(0));
        core.view().Checkpoint(false);
    }
    std::vector<uint8_t> bits() {
        auto b = core.view().image()->bitsSpan();
        return {b.begin(), b.end()};
    }
    // A press and release with the left button on an image pixel, with a move between.
    void drag(Point from, Point to) {
        EditorCanvas& v = core.view();
        v.toolButtonDown(mouse_flags::kLeftButton, v.PixelToEntity(from));
        v.toolMouseMove(mouse_flags::kLeftButton, v.PixelToEntity(to));
        v.toolButtonUp(0, v.PixelToEntity(to));
    }
};

TEST(AppCore, StartsWithOneNewIconAndTheDocumentsRules) {
    Core c;
    EXPECT_EQ(c.core.document().entryCount(), 1);
    EXPECT_EQ(c.core.document().title(), "New Icon");
    EXPECT_TRUE(c.core.commandEnabled(Command::New));
    EXPECT_FALSE(c.core.commandEnabled(Command::Save));   // nothing changed yet
    EXPECT_FALSE(c.core.commandEnabled(Command::Close));  // a single file
    EXPECT_TRUE(c.core.commandEnabled(Command::About));
    // Without a picture there is no frame to move or size.
    EXPECT_FALSE(c.core.commandEnabled(Command::MoveFrameLeft));
    EXPECT_FALSE(c.core.commandEnabled(Command::FrameSize48));
}

TEST(AppCore, CommandsOutsideTheTableAreDisabled) {
    Core c;
    const Command unknown = Command(12345);
    EXPECT_FALSE(c.core.commandEnabled(unknown));
    EXPECT_FALSE(c.core.runCommand(unknown));
    for (Command command : AppCore::knownCommands()) EXPECT_NE(command, unknown);
    // Paste has nothing to paste: no clipboard and nothing copied.
    EXPECT_FALSE(c.core.commandEnabled(Command::Paste));
    EXPECT_FALSE(c.core.runCommand(Command::Paste));
}

TEST(AppCore, BarsStartAsTheWindowShowsThemAndToggle) {
    Core c;
    const std::vector<std::pair<Command, bool>> initial = {
        {Command::ShowToolbar, true},  {Command::ShowSizeDepthBar, true}, {Command::ShowFileTabs, true},
        {Command::ShowIconList, true}, {Command::ShowToolBox, false},     {Command::ShowColourBar, false},
    };
    for (auto [command, shown] : initial) {
        const CommandState s = c.core.commandState(command);
        EXPECT_TRUE(s.checkable);
        EXPECT_EQ(s.checked, shown) << int(command);
    }
    ASSERT_TRUE(c.core.runCommand(Command::ShowColourBar));
    EXPECT_TRUE(c.core.commandState(Command::ShowColourBar).checked);
    ASSERT_TRUE(c.core.runCommand(Command::ShowIconList));
    EXPECT_FALSE(c.core.barVisible(Bar::IconList));
    EXPECT_EQ(c.shell.log, (std::vector<std::string>{"bar 5 shown", "bar 4 hidden"}));
}

TEST(AppCore, CrystalBarOnlyForA32BitImage) {
    Core c;
    // "New Icon" is a 24-bit image.
    EXPECT_FALSE(c.core.commandEnabled(Command::ShowCrystalBar));
    c.convertTo(32);
    EXPECT_TRUE(c.core.commandEnabled(Command::ShowCrystalBar));
}

TEST(AppCore, FrameSizeCentresASquareAndShellCommandsReachTheShell) {
    Core c;
    auto picture = Bitmap::create(200, 100, 24);
    c.core.view().setPicture(std::move(picture));
    c.core.pictureCanvas().resize(400, 300);
    ASSERT_TRUE(c.core.runCommand(Command::FrameSize48));
    const Rect pic = c.core.pictureCanvas().GetPictureRect();
    EXPECT_EQ(c.core.pictureCanvas().GetFrame(), (Rect{pic.left + 76, pic.top + 26, pic.left + 124, pic.top + 74}));
    c.core.runCommand(Command::About);
    c.core.runCommand(Command::Exit);
    EXPECT_TRUE(c.core.runCommand(Command::Wizard));
    EXPECT_EQ(c.shell.log, (std::vector<std::string>{"about", "quit", "wizard"}));
}

TEST(AppCore, CaptureWithoutAScreenSaysPlainlyItIsNotAvailable) {
    Core c;
    EXPECT_TRUE(c.core.commandEnabled(Command::CopyScreen));
    EXPECT_FALSE(c.core.runCommand(Command::CopyScreen));
    ASSERT_EQ(c.prompts.messages().size(), 1u);
    EXPECT_NE(c.prompts.messages()[0].find("not available"), std::string::npos);
}

TEST(AppCore, RotateByAnAngleAsksTheShellAndCancelChangesNothing) {
    Core c;
    EXPECT_FALSE(c.core.runCommand(Command::RotateAngle));
    EXPECT_FALSE(c.core.document().modified());
    c.shell.angle = 45.0;
    EXPECT_TRUE(c.core.runCommand(Command::RotateAngle));
    EXPECT_TRUE(c.core.document().modified());
}

TEST(AppCore, CommandLineFilesOpenIconsAsIconFilesAndPicturesAsTheSource) {
    Core c;
    const std::string dir = ::testing::TempDir();
    // A picture and a missing icon: the picture opens, the icon says why it did not.
    writeTestPicture(dir + "/in.bmp", 40, 30);
    EXPECT_FALSE(c.core.openFiles({dir + "/in.bmp", dir + "/missing.ico"}));
    ASSERT_NE(c.core.view().picture(), nullptr);
    EXPECT_EQ(c.core.view().picture()->width(), 40);
    EXPECT_EQ(c.core.document().entryCount(), 1);
    EXPECT_FALSE(c.prompts.log.empty());
}

TEST(AppCore, EffectCommandsFollowTheImageDepth) {
    Core c;
    for (Command command : {Command::Colorize, Command::BrightnessContrast, Command::Noise, Command::GaussianSmooth,
                            Command::Soften, Command::Sharpen, Command::Crystal1, Command::Crystal2, Command::Crystal3})
        EXPECT_NE(std::find(AppCore::knownCommands().begin(), AppCore::knownCommands().end(), command),
                  AppCore::knownCommands().end());
    struct Case {
        int depth;
        bool adjust, convolve, crystal;
    };
    for (const Case& k : {Case{8, true, false, false}, Case{4, true, false, false}, Case{24, true, true, false},
                          Case{32, true, true, true}}) {
        c.convertTo(k.depth);
        SCOPED_TRACE(k.depth);
        for (Command command : {Command::Colorize, Command::BrightnessContrast, Command::Noise})
            EXPECT_EQ(c.core.commandEnabled(command), k.adjust);
        for (Command command : {Command::GaussianSmooth, Command::Soften, Command::Sharpen})
            EXPECT_EQ(c.core.commandEnabled(command), k.convolve);
        for (Command command : {Command::Crystal1, Command::Crystal2, Command::Crystal3})
            EXPECT_EQ(c.core.commandEnabled(command), k.crystal);
    }
    // Without an image nothing is enabled.
    c.core.view().dropImage();
    EXPECT_FALSE(c.core.commandEnabled(Command::Noise));
    EXPECT_FALSE(c.core.runCommand(Command::Noise));
}

TEST(AppCore, EffectCommandsChangeTheImageAsOneUndoStep) {
    Core c("/nonexistent-options");
    c.convertTo(32);
    for (Command command : {Command::GaussianSmooth, Command::Soften, Command::Sharpen, Command::Noise,
                            Command::Crystal1, Command::Crystal2}) {
        SCOPED_TRACE(int(command));
        c.paint(int(command));
        const std::vector<uint8_t> before = c.bits();
        c.core.document().SetModifiedFlag(false);
        EXPECT_TRUE(c.core.runCommand(command));
        EXPECT_NE(c.bits(), before);
        EXPECT_TRUE(c.core.document().modified());
        ASSERT_TRUE(c.core.commandEnabled(Command::Undo));
        c.core.runCommand(Command::Undo);
        EXPECT_EQ(c.bits(), before);
    }
}

TEST(AppCore, ColorizeAndBrightnessDialogsKeepOrUndoTheirPreviewAndTheColourBarFollows) {
    Core c;
    c.convertTo(4);
    c.paint();
    const std::vector<uint8_t> bits = c.bits();
    const std::vector<RGBQuad> table = c.core.view().image()->colorTable();
    int previews = 0;
    c.shell.colorize = [&](ColorizeDialogState& s) {
        s.sliderMoved(400, 255, 100, true);
        ++previews;
        return false;
    };
    c.shell.brightness = [&](BrightnessContrastDialogState& s) {
        s.sliderMoved(150, 170, true);
        ++previews;
        return false;
    };
    // Cancelled: image and colour table exactly as before.
    for (Command command : {Command::Colorize, Command::BrightnessContrast}) {
        EXPECT_FALSE(c.core.runCommand(command));
        EXPECT_EQ(c.bits(), bits);
        EXPECT_EQ(c.core.view().image()->colorTable(), table);
    }
    EXPECT_EQ(previews, 2);

    // Applied: a palette image changes its colour table, and the colour bar shows the new one.
    c.shell.colorize = [](ColorizeDialogState& s) {
        s.sliderMoved(400, 255, 100, true);
        return true;
    };
    c.core.document().SetModifiedFlag(false);
    EXPECT_TRUE(c.core.runCommand(Command::Colorize));
    EXPECT_TRUE(c.core.document().modified());
    EXPECT_NE(c.core.view().image()->colorTable(), table);
    EXPECT_EQ(c.core.colours().palette(), c.core.view().image()->colorTable());
    EXPECT_FALSE(c.core.colours().is32Bit());
    // Applied without moving a slider keeps nothing.
    const std::vector<RGBQuad> colorized = c.core.view().image()->colorTable();
    c.shell.colorize = [](ColorizeDialogState&) { return true; };
    EXPECT_FALSE(c.core.runCommand(Command::Colorize));
    EXPECT_EQ(c.core.view().image()->colorTable(), colorized);
}

TEST(AppCore, CrystalOptionsApplyWritesTheFileAndCancelRestoresThePixels) {
    TempDir options;
    Core c(options.path());
    c.convertTo(32);
    c.paint();
    const std::vector<uint8_t> bits = c.bits();
    c.shell.crystal = [](CrystalOptionsDialog& d) {
        d.sizeScrolled(20, true);
        d.shapeSelected(1);
        return false;
    };
    EXPECT_FALSE(c.core.runCommand(Command::Crystal3));
    EXPECT_EQ(c.bits(), bits);
    EXPECT_TRUE(readFile(options.file(kCrystalOptionFile)).empty());

    c.shell.crystal = [](CrystalOptionsDialog& d) {
        d.sizeScrolled(20, true);
        return true;
    };
    EXPECT_TRUE(c.core.runCommand(Command::Crystal3));
    EXPECT_NE(c.bits(), bits);
    const std::vector<uint8_t> file = readFile(options.file(kCrystalOptionFile));
    ASSERT_EQ(file.size(), kCrystalOptionBytes);
    EXPECT_EQ(file[0], 20);  // the size comes first
    EXPECT_TRUE(c.core.colours().is32Bit());
}

TEST(AppCore, OneProgramBackgroundColourIsWhatImagesAreFlattenedOnto) {
    Core c;
    c.convertTo(32);
    // A half-transparent pure blue pixel everywhere.
    std::span<uint8_t> bits = c.core.view().image()->bitsSpan();
    for (size_t i = 0; i < bits.size(); i += 4) {
        bits[i] = 255;
        bits[i + 1] = 0;
        bits[i + 2] = 0;
        bits[i + 3] = 128;
    }
    std::fill(c.core.view().mask()->bitsSpan().begin(), c.core.view().mask()->bitsSpan().end(), uint8_t(0));
    c.core.view().Checkpoint(true);
    c.core.setProgramBackground(RGB(255, 0, 0));
    EXPECT_EQ(c.core.programBackground(), RGB(255, 0, 0));
    EXPECT_EQ(c.core.colours().programBackground(), RGB(255, 0, 0));
    EXPECT_EQ(c.core.document().backgroundColour(), RGB(255, 0, 0));
    c.convertTo(24);
    const uint32_t pixel = c.core.view().image()->pixelBGRA(10, 10);
    EXPECT_GT((pixel >> 16) & 0xFF, 100u);  // red from the background
    EXPECT_GT(pixel & 0xFF, 100u);          // blue from the image
}

TEST(AppCore, PaletteEntryOfTheEditedImageIsSetAndSaved) {
    TempDir dir;
    const std::string path = dir.file("palette.ico");
    {
        Core c;
        // A 24-bit image has no colour table to change.
        EXPECT_FALSE(c.core.setPaletteEntry(0, RGB(1, 2, 3)));
        c.convertTo(4);
        c.core.document().SetModifiedFlag(false);
        EXPECT_FALSE(c.core.setPaletteEntry(16, RGB(1, 2, 3)));
        EXPECT_FALSE(c.core.setPaletteEntry(-1, RGB(1, 2, 3)));
        EXPECT_FALSE(c.core.document().modified());
        ASSERT_TRUE(c.core.setPaletteEntry(3, RGB(10, 20, 30)));
        const RGBQuad expected{30, 20, 10, 0};
        EXPECT_EQ(c.core.view().image()->colorTable()[3], expected);
        EXPECT_EQ(c.core.colours().palette()[3], expected);
        if (const LogPalette* display = c.core.view().palette()) {
            EXPECT_EQ((*display)[3], (PaletteEntry{10, 20, 30, 0}));
        }
        EXPECT_TRUE(c.core.document().modified());
        ASSERT_TRUE(c.core.document().SaveEntry(path));
    }
    Core again;
    ASSERT_TRUE(again.core.openFiles({path}));
    ASSERT_EQ(again.core.view().bitCount(), 4);
    EXPECT_EQ(again.core.view().image()->colorTable()[3], (RGBQuad{30, 20, 10, 0}));
}

TEST(AppCore, ToolButtonsResetTheNudgeButToolOptionsDoNot) {
    Core c;
    ASSERT_TRUE(c.core.runCommand(Command::NudgeRight));
    ASSERT_TRUE(c.core.runCommand(Command::NudgeRight));
    EXPECT_EQ(c.core.document().nudgeOffset(), (Point{2, 0}));
    c.core.selectTool(32878);
    EXPECT_EQ(c.core.document().nudgeOffset(), (Point{2, 0}));
    c.core.selectTool(tool_id::kScreenStraw);  // outside the tool box's range
    EXPECT_EQ(c.core.document().nudgeOffset(), (Point{2, 0}));
    c.core.selectTool(tool_id::kPencil);
    EXPECT_EQ(c.core.document().nudgeOffset(), (Point{0, 0}));
    EXPECT_EQ(c.core.view().tool()->GetType(), ToolType::Pencil);
}

TEST(AppCore, EveryToolBoxButtonChoosesAToolOrRunsAKnownCommand) {
    Core c;
    const auto& buttons = toolBoxButtons();
    for (size_t i = 0; i < buttons.size(); ++i) {
        const ToolBoxButton& b = buttons[i];
        SCOPED_TRACE(b.tip);
        EXPECT_EQ(b.tool, i < size_t(kToolBoxToolCount));
        EXPECT_EQ(findToolBoxButton(b.id), &b);  // ids are unique
        if (b.tool) {
            c.core.selectTool(b.id);
            EXPECT_EQ(c.core.view().requestedTool(), b.id);
            const bool pick = b.id == tool_id::kStraw || b.id == tool_id::kCamera;
            EXPECT_NE(pick ? c.core.view().pickTool() : c.core.view().tool(), nullptr);
        } else {
            const auto& known = AppCore::knownCommands();
            EXPECT_NE(std::find(known.begin(), known.end(), Command(b.id)), known.end());
        }
    }
}

TEST(AppCore, TheSelectionFrameIsDrawnWhereTheImageIsShown) {
    Core c;
    c.core.view().setEditRect({100, 50, 100 + 32 * 8, 50 + 32 * 8}, 8);
    c.core.selectTool(tool_id::kPencil);
    EXPECT_FALSE(currentSelectionFrame(c.core.view()));
    c.core.selectTool(tool_id::kSelect);
    c.drag({2, 3}, {5, 9});
    const auto frame = currentSelectionFrame(c.core.view());
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->outline, (Rect{100 + 2 * 8, 50 + 3 * 8, 100 + 6 * 8, 50 + 10 * 8}));
}

TEST(AppCore, ALiftedSelectionNeverLandsInAnotherImage) {
    Core c;
    c.paint(1);
    ASSERT_TRUE(c.core.runCommand(Command::InsertImage));
    ASSERT_EQ(c.core.document().currentEntry()->imageCount(), 2);
    c.core.listRowChosen(1);
    c.paint(2);
    const std::vector<uint8_t> imageB = c.bits();
    c.core.listRowChosen(0);
    const std::vector<uint8_t> imageA = c.bits();
    const Bitmap& a = *c.core.view().image();
    const uint32_t lifted = a.rawPixel(3, 3);

    // Lift a piece of A and move it by (10, 10).
    c.core.selectTool(tool_id::kSelect);
    c.drag({2, 2}, {6, 6});
    ASSERT_TRUE(c.core.view().hasSelection());
    c.drag({4, 4}, {14, 14});
    // Pick the straw, select B, click with the straw.
    c.core.selectTool(tool_id::kStraw);
    c.core.listRowChosen(1);
    EXPECT_EQ(c.bits(), imageB);
    c.core.view().toolButtonDown(mouse_flags::kLeftButton, c.core.view().PixelToEntity({20, 20}));
    c.core.view().toolButtonUp(0, c.core.view().PixelToEntity({20, 20}));
    ASSERT_NE(c.core.view().tool(), nullptr);
    EXPECT_EQ(c.core.view().tool()->GetType(), ToolType::Select);
    EXPECT_FALSE(c.core.view().hasSelection());
    c.core.view().toolButtonDown(mouse_flags::kLeftButton, c.core.view().PixelToEntity({30, 30}));
    c.core.view().toolButtonUp(0, c.core.view().PixelToEntity({30, 30}));
    EXPECT_EQ(c.bits(), imageB);

    // The piece was dropped into A where it was moved to.
    c.core.listRowChosen(0);
    EXPECT_NE(c.bits(), imageA);
    EXPECT_EQ(c.core.view().image()->rawPixel(13, 13), lifted);
}

TEST(AppCore, TheMakePanelsBoxesAreKeptWhenTheProgramClosesAndReadAtTheNextStart) {
    TempDir dir;
    ScriptedPrompts prompts;
    {
        AppCore core(prompts, dir.path());
        core.start();
        core.makePanel().setFormatChecked(2, true);
        core.document().SetModifiedFlag(true);
        // "Cancel" at the question keeps the program open and writes nothing.
        prompts.answers = {Answer::Cancel};
        EXPECT_FALSE(core.queryClose());
        EXPECT_TRUE(readFile(dir.file(kIconOptionFile)).empty());
        prompts.answers = {Answer::No};
        EXPECT_TRUE(core.queryClose());
    }
    AppCore next(prompts, dir.path());
    for (int i = 0; i < int(allMakeFormats().size()); ++i) EXPECT_EQ(next.makePanel().formatChecked(i), i == 2) << i;
}

TEST(FileFilter, ClassicFiltersBecomeToolkitNameFilters) {
    EXPECT_EQ(nameFiltersOf("JPEG Files (*.jpg,*.jpeg)|*.jpg;*.jpeg|Gif Files (*.gif)|*.gif|All Files (*.*)|*.*|"),
              (std::vector<std::string>{"JPEG Files (*.jpg *.jpeg)", "Gif Files (*.gif)", "All Files (*)"}));
    EXPECT_EQ(nameFiltersOf("Icon File (*.ico)|*.ico|"), (std::vector<std::string>{"Icon File (*.ico)"}));
    EXPECT_TRUE(nameFiltersOf("").empty());
    EXPECT_TRUE(nameFiltersOf("Dangling label").empty());
    EXPECT_EQ(nameFiltersOf("All support formats|*.bmp;*.png"),
              (std::vector<std::string>{"All support formats (*.bmp *.png)"}));
}

}  // namespace
}  // namespace gs::test
