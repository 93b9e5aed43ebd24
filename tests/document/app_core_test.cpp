#include <gtest/gtest.h>

#include "document/app_core.h"
#include "document/file_filter.h"
#include "document_test_support.h"
#include "support/test_support.h"
#include "gdi/bitmap.h"

namespace gs::test {
namespace {

// A grey 24-bit BMP file of the given size.
bool writeTestPicture(const std::string& path, int width, int height) {
    const uint32_t stride = rowStride(width, 24);
    std::vector<uint8_t> bytes(14 + 40, 0);
    const uint32_t size = uint32_t(bytes.size()) + stride * uint32_t(height);
    bytes[0] = 'B';
    bytes[1] = 'M';
    for (int i = 0; i < 4; ++i) bytes[size_t(2 + i)] = uint8_t(size >> (8 * i));
    bytes[10] = 54;
    BitmapInfoHeader header;
    header.biWidth = width;
    header.biHeight = height;
    header.biBitCount = 24;
    header.store(bytes.data() + 14);
    bytes.resize(size, 0x80);
    writeFile(path, bytes);
    return true;
}

struct RecordingShell : ShellActions {
    std::vector<std::string> log;
    std::optional<double> angle;
    void showAbout() override { log.push_back("about"); }
    void quit() override { log.push_back("quit"); }
    void barShown(Bar bar, bool shown) override {
        log.push_back("bar " + std::to_string(int(bar)) + (shown ? " shown" : " hidden"));
    }
    std::optional<double> askRotateAngle() override { return angle; }
};

struct Core {
    ScriptedPrompts prompts;
    RecordingShell shell;
    AppCore core{prompts, "/nonexistent-options"};
    Core() {
        core.setShell(&shell);
        core.start();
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
    // Paste belongs to the clipboard, which has no entry: it must not show enabled.
    EXPECT_FALSE(c.core.commandEnabled(Command::Paste));
    EXPECT_FALSE(c.core.runCommand(Command::Paste));
    for (Command command : AppCore::knownCommands())
        EXPECT_NE(command, Command::Paste);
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
    c.core.document().setListSelection(0);
    FixedSelector selector;
    selector.size = Size{48, 48};
    selector.depth = 32;
    c.core.document().setSizeDepthSelector(&selector);
    c.prompts.answers.push_back(Answer::Ok);
    ASSERT_TRUE(c.core.runCommand(Command::Convert));
    EXPECT_EQ(c.core.view().bitCount(), 32);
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
    EXPECT_EQ(c.shell.log, (std::vector<std::string>{"about", "quit"}));
}

TEST(AppCore, UnbuiltPartsSayPlainlyTheyAreNotAvailable) {
    Core c;
    for (Command command : {Command::Wizard, Command::CopyScreen, Command::Export}) {
        c.prompts.log.clear();
        EXPECT_TRUE(c.core.commandEnabled(command));
        EXPECT_FALSE(c.core.runCommand(command));
        ASSERT_EQ(c.prompts.messages().size(), 1u);
        EXPECT_NE(c.prompts.messages()[0].find("not available"), std::string::npos);
    }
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
    ASSERT_TRUE(writeTestPicture(dir + "/in.bmp", 40, 30));
    EXPECT_FALSE(c.core.openFiles({dir + "/in.bmp", dir + "/missing.ico"}));
    ASSERT_NE(c.core.view().picture(), nullptr);
    EXPECT_EQ(c.core.view().picture()->width(), 40);
    EXPECT_EQ(c.core.document().entryCount(), 1);
    EXPECT_FALSE(c.prompts.log.empty());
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
