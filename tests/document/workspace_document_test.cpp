#include <gtest/gtest.h>

#include <filesystem>

#include "document/document_texts.h"
#include "document/new_icon_text.h"
#include "document_test_support.h"
#include "icon/icon_resource.h"
#include "support/test_support.h"

namespace gs {
namespace {

using test::Workspace;

void touchCurrentImage(Workspace& w, uint8_t value = 0x42) {
    ASSERT_TRUE(w.view.hasImage());
    w.view.image()->bits()[0] = value;
    w.view.Checkpoint(true);
}

TEST(Workspace, StartsWithOneNewIconAndSaveDisabled) {
    Workspace w;
    ASSERT_EQ(w.doc.entryCount(), 1);
    EXPECT_EQ(w.doc.title(), "New Icon");
    EXPECT_EQ(w.doc.windowTitle(), "New Icon");
    EXPECT_TRUE(w.doc.path().empty());
    ASSERT_TRUE(w.doc.icon());
    ASSERT_EQ(w.doc.icon()->imageCount(), 1u);
    EXPECT_EQ(w.doc.icon()->images[0].width, 48u);
    EXPECT_EQ(w.doc.icon()->images[0].bitsPerPixel, 24u);
    EXPECT_EQ(w.doc.currentImage(), 0);
    EXPECT_EQ(w.view.width(), 48);
    EXPECT_FALSE(w.doc.commandEnabled(Command::Save));
    EXPECT_FALSE(w.doc.commandEnabled(Command::SaveAll));
    EXPECT_FALSE(w.doc.commandEnabled(Command::Close));
    EXPECT_FALSE(w.doc.commandEnabled(Command::DeleteImage));
    EXPECT_EQ(w.recorder.log, (std::vector<std::string>{"current New Icon 0", "tab add New Icon 0", "list 0",
                                                         "view select 0", "view refresh"}));
    EXPECT_TRUE(w.prompts.log.empty());
    touchCurrentImage(w);
    EXPECT_TRUE(w.doc.commandEnabled(Command::Save));
    EXPECT_TRUE(w.recorder.saw("tab text New Icon* 0"));
}

TEST(Workspace, NewIconShowsTheTextOpaqueOnATransparentGround) {
    Workspace w;
    const Bitmap& mask = *w.view.mask();
    int opaque = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) opaque += GetMaskBit(mask, x, y) == 0;
    EXPECT_GT(opaque, 50);
    EXPECT_EQ(GetMaskBit(mask, 0, 47), 1);
    // Text pixels are blue 0xC8 over red and green 0x0A.
    bool blue = false;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x)
            if (w.view.image()->rawPixel(x, y) == 0x0A0AC8u) blue = true;  // blue, green, red in memory order
    EXPECT_TRUE(blue);
    // The lines are centred: the opaque columns are about as far from either edge.
    int first = 48, last = -1;
    for (int x = 0; x < 48; ++x)
        for (int y = 0; y < 48; ++y)
            if (GetMaskBit(mask, x, y) == 0) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    EXPECT_LE(std::abs(first - (47 - last)), 2);
}

TEST(Workspace, TheModifiedMarkIsNeverDoubled) {
    Workspace w;
    w.doc.SetModifiedFlag(true);
    w.doc.SetModifiedFlag(true);
    EXPECT_EQ(w.doc.entry(0).tabText(), "New Icon*");
    w.doc.SetModifiedFlag(false);
    EXPECT_EQ(w.doc.entry(0).tabText(), "New Icon");
}

TEST(Workspace, CloseWithOneFileDoesNothing) {
    Workspace w;
    touchCurrentImage(w);
    EXPECT_FALSE(w.doc.close());
    EXPECT_FALSE(w.doc.runCommand(Command::Close));
    EXPECT_EQ(w.doc.entryCount(), 1);
    EXPECT_TRUE(w.prompts.log.empty());
}

TEST(Workspace, ClosingPicksTheNeighbour) {
    Workspace w;
    w.doc.OnNewDocument();
    w.doc.OnNewDocument();
    ASSERT_EQ(w.doc.entryCount(), 3);
    EXPECT_EQ(w.doc.currentEntryIndex(), 2);
    const IconFileEntry* second = &w.doc.entry(1);
    EXPECT_TRUE(w.doc.close());
    EXPECT_EQ(w.doc.currentEntryIndex(), 1);
    EXPECT_EQ(&w.doc.entry(1), second);
    EXPECT_TRUE(w.recorder.saw("tab remove 2"));

    w.doc.SwitchToEntry(0);
    EXPECT_TRUE(w.doc.close());
    EXPECT_EQ(w.doc.entryCount(), 1);
    EXPECT_EQ(w.doc.currentEntry(), second);
    EXPECT_TRUE(w.view.hasImage());
    EXPECT_EQ(w.view.image(), second->colourBitmaps[0].get());
}

TEST(Workspace, SwitchingMovesTheEditorToTheOtherFile) {
    Workspace w;
    w.doc.OnNewDocument();
    w.recorder.log.clear();
    w.doc.SwitchToEntry(0);
    EXPECT_EQ(w.doc.currentEntryIndex(), 0);
    EXPECT_EQ(w.view.image(), w.doc.entry(0).colourBitmaps[0].get());
    EXPECT_TRUE(w.recorder.saw("list 0"));
    EXPECT_EQ(w.recorder.log.back(), "view refresh");
}

TEST(Workspace, CancellingTheSaveDialogLeavesTheFileUnsaved) {
    Workspace w;
    touchCurrentImage(w);
    w.prompts.saveNames.push_back(std::nullopt);
    EXPECT_FALSE(w.doc.save());
    EXPECT_TRUE(w.doc.modified());
    EXPECT_TRUE(w.doc.path().empty());
    ASSERT_EQ(w.prompts.dialogs.size(), 1u);
    const FileDialog& d = w.prompts.dialogs[0];
    EXPECT_EQ(d.defaultExtension, "ico");
    EXPECT_EQ(d.defaultName, "New Icon");
    EXPECT_EQ(d.filter, "Icon File (*.ico)|*.ico|All File (*.*)|*.*|");
    EXPECT_TRUE(d.overwritePrompt);
}

TEST(Workspace, SaveWritesTheFileAndClearsTheMark) {
    test::TempDir dir;
    Workspace w;
    touchCurrentImage(w);
    w.prompts.saveNames.push_back(dir.file("first.ico"));
    ASSERT_TRUE(w.doc.save());
    EXPECT_FALSE(w.doc.modified());
    EXPECT_EQ(w.doc.title(), "first.ico");
    EXPECT_EQ(w.doc.path(), dir.file("first.ico"));
    EXPECT_EQ(w.doc.entry(0).tabText(), "first.ico");
    auto read = ReadIconFromICOFile(dir.file("first.ico"));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->images[0].data, w.doc.icon()->images[0].data);
    // A second save asks nothing.
    touchCurrentImage(w, 0x43);
    EXPECT_TRUE(w.doc.save());
    EXPECT_EQ(w.prompts.dialogs.size(), 1u);
}

TEST(Workspace, AFailedSaveKeepsTheFileMarkedAndTheOldFileIntact) {
    test::TempDir dir;
    Workspace w;
    touchCurrentImage(w);
    // A folder where the file should go: the rename over it fails.
    std::filesystem::create_directory(dir.file("taken.ico"));
    std::filesystem::path inside = dir.file("taken.ico/keep.txt");
    test::writeFile(inside.string(), {1, 2, 3});
    w.prompts.saveNames.push_back(dir.file("taken.ico"));
    EXPECT_FALSE(w.doc.save());
    EXPECT_TRUE(w.doc.modified());
    EXPECT_TRUE(w.doc.commandEnabled(Command::Save));
    EXPECT_EQ(w.doc.entry(0).tabText(), "taken.ico*");
    auto msgs = w.prompts.messages();
    ASSERT_FALSE(msgs.empty());
    EXPECT_EQ(msgs.back(), "WriteIconToICOFile failed");
    EXPECT_EQ(test::readFile(inside.string()), (std::vector<uint8_t>{1, 2, 3}));
    // Nor does Close lose it: the failed save keeps the file open.
    w.doc.OnNewDocument();
    w.doc.SwitchToEntry(0);
    w.prompts.answers.push_back(Answer::Yes);
    EXPECT_FALSE(w.doc.close());
    EXPECT_EQ(w.doc.entryCount(), 2);
}

TEST(Workspace, QuitAsksAboutTheOtherFilesFirst) {
    test::TempDir dir;
    Workspace w;
    w.doc.OnNewDocument();  // current is the second
    touchCurrentImage(w);
    w.doc.SwitchToEntry(0);
    touchCurrentImage(w);
    w.doc.SwitchToEntry(1);
    w.doc.StoreCurrentEntry();

    // Cancel at the first question keeps the program open.
    w.prompts.answers = {Answer::Cancel};
    EXPECT_FALSE(w.doc.CanCloseFrame());
    EXPECT_EQ(w.prompts.log, (std::vector<std::string>{"ask: Save New Icon file?"}));

    // Cancel at the second too.
    w.prompts.log.clear();
    w.prompts.answers = {Answer::No, Answer::Cancel};
    EXPECT_FALSE(w.doc.CanCloseFrame());
    EXPECT_EQ(w.prompts.log.size(), 2u);

    // Yes to the other file with a cancelled dialog skips it; No to the current one closes.
    w.prompts.log.clear();
    w.prompts.answers = {Answer::Yes, Answer::No};
    w.prompts.saveNames = {std::nullopt};
    EXPECT_TRUE(w.doc.CanCloseFrame());
    EXPECT_EQ(w.prompts.log,
              (std::vector<std::string>{"ask: Save New Icon file?", "save dialog", "ask: Save New Icon file?"}));

    // Yes to both saves both.
    w.prompts.log.clear();
    w.prompts.answers = {Answer::Yes, Answer::Yes};
    w.prompts.saveNames = {dir.file("a.ico"), dir.file("b.ico")};
    EXPECT_TRUE(w.doc.CanCloseFrame());
    EXPECT_FALSE(w.doc.entry(0).modified);
    EXPECT_FALSE(w.doc.entry(1).modified);
    EXPECT_EQ(w.doc.entry(0).title, "a.ico");
    EXPECT_EQ(w.doc.entry(1).title, "b.ico");
    EXPECT_TRUE(std::filesystem::exists(dir.file("a.ico")));
    EXPECT_TRUE(std::filesystem::exists(dir.file("b.ico")));
}

TEST(Workspace, SaveAllStopsAtACancelledDialog) {
    test::TempDir dir;
    Workspace w;
    touchCurrentImage(w);
    w.doc.OnNewDocument();
    touchCurrentImage(w);
    w.doc.OnNewDocument();
    EXPECT_TRUE(w.doc.commandEnabled(Command::SaveAll));
    w.prompts.saveNames = {std::nullopt};
    EXPECT_FALSE(w.doc.saveAll());
    EXPECT_EQ(w.prompts.dialogs.size(), 1u);
    w.prompts.saveNames = {dir.file("one.ico"), dir.file("two.ico")};
    EXPECT_TRUE(w.doc.saveAll());
    EXPECT_FALSE(w.doc.commandEnabled(Command::SaveAll));
    EXPECT_TRUE(w.recorder.saw("tab text one.ico 0"));
}

TEST(Workspace, APictureThatCannotBeLoadedChangesNothing) {
    test::TempDir dir;
    test::writeFile(dir.file("bad.png"), {1, 2, 3, 4});
    Workspace w;
    w.recorder.log.clear();
    w.prompts.openNames = {dir.file("bad.png")};
    EXPECT_FALSE(w.doc.runCommand(Command::Open));
    EXPECT_EQ(w.prompts.dialogs[0].filter, doctext::kOpenFilter);
    EXPECT_EQ(w.prompts.messages(), (std::vector<std::string>{"File format error!"}));
    EXPECT_EQ(w.view.picture(), nullptr);
    EXPECT_TRUE(w.recorder.log.empty());
    EXPECT_EQ(w.doc.entryCount(), 1);
}

TEST(Workspace, AnIconOpenedAsAPictureOnlyReplacesTheSourcePicture) {
    test::TempDir dir;
    IconResource icon;
    ASSERT_TRUE(AddIconImage(icon, 40, 30, 24));
    ASSERT_TRUE(WriteIconToICOFile(icon, dir.file("pic.ICO")));
    Workspace w;
    w.view.pictureCanvas().resize(200, 100);
    w.recorder.log.clear();
    ASSERT_TRUE(w.doc.dropFiles({dir.file("pic.ICO")}));
    EXPECT_EQ(w.doc.entryCount(), 1);
    ASSERT_TRUE(w.view.picture());
    EXPECT_EQ(w.view.picture()->width(), 40);
    EXPECT_TRUE(w.recorder.saw("recent " + dir.file("pic.ICO")));
    EXPECT_TRUE(w.recorder.saw("list 0"));
    // A 32 × 32 frame at the picture's top-left corner (the picture is centred at (80, 35)).
    EXPECT_EQ(w.view.pictureCanvas().GetFrame(), (Rect{80, 35, 112, 65}));
    EXPECT_TRUE(w.prompts.log.empty());
}

TEST(Workspace, DroppingTwoFilesOpensNothing) {
    Workspace w;
    EXPECT_FALSE(w.doc.dropFiles({"/nonexistent/a.png", "/nonexistent/b.png"}));
    EXPECT_TRUE(w.prompts.log.empty());
}

TEST(Workspace, MakeReplacesEveryImageInTheGivenOrder) {
    Workspace w;
    BitmapPtr colour = Bitmap::create(40, 30, 24);
    BitmapPtr mask = CreateMaskDIBSection(40, 30);
    const IconFormat formats[] = {{16, 16, 4}, {128, 128, 32}};
    w.recorder.log.clear();
    ASSERT_TRUE(w.doc.makeIconFromPicture(*colour, *mask, formats));
    ASSERT_EQ(w.doc.icon()->imageCount(), 2u);
    EXPECT_EQ(w.doc.icon()->images[0].width, 16u);
    EXPECT_EQ(w.doc.icon()->images[0].bitsPerPixel, 4u);
    EXPECT_EQ(w.doc.icon()->images[1].width, 128u);
    EXPECT_EQ(w.doc.icon()->images[1].bitsPerPixel, 32u);
    EXPECT_TRUE(w.doc.modified());
    EXPECT_EQ(w.view.width(), 16);
    EXPECT_TRUE(w.recorder.saw("list 0"));
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(w.doc.entry(0).colourUndo[size_t(i)]->stateCount(), 1);
        EXPECT_EQ(w.doc.entry(0).colourBitmaps[size_t(i)]->bitCount(), int(w.doc.icon()->images[size_t(i)].bitsPerPixel));
    }
    EXPECT_FALSE(w.doc.makeIconFromPicture(*colour, *mask, {}));
}

TEST(Workspace, EnablingFollowsTheEditorAndTheFrame) {
    Workspace w;
    EXPECT_FALSE(w.doc.commandEnabled(Command::Copy));
    EXPECT_FALSE(w.doc.commandEnabled(Command::Crystal1));
    EXPECT_TRUE(w.doc.commandEnabled(Command::GaussianSmooth));
    EXPECT_FALSE(w.doc.commandEnabled(Command::MoveFrameLeft));
    EXPECT_TRUE(w.doc.commandEnabled(Command::Undo));  // a fresh history holds one state
    EXPECT_FALSE(w.doc.commandEnabled(Command::Redo));
    EXPECT_FALSE(w.doc.commandEnabled(Command::ZoomOut));
    BitmapPtr picture = Bitmap::create(50, 50, 24);
    w.view.pictureCanvas().resize(100, 100);
    w.view.setPicture(std::move(picture));
    w.view.pictureCanvas().CenterFrame(10, 10);
    EXPECT_TRUE(w.doc.commandEnabled(Command::MoveFrameLeft));
    const Rect before = w.view.pictureCanvas().GetFrame();
    EXPECT_TRUE(w.doc.runCommand(Command::MoveFrameRight));
    EXPECT_EQ(w.view.pictureCanvas().GetFrame().left, before.left + 1);
}

// Open Icon on an icon ImageMagick wrote: every image editable, untouched images saved byte for byte.
TEST(Workspace, OpenIconKeepsUntouchedImagesByteForByte) {
    const std::string convert = "/usr/bin/convert";
    if (!test::haveTool(convert)) GTEST_SKIP() << "ImageMagick is not installed";
    test::TempDir dir;
    const std::string source = dir.file("source.ico");
    auto r = test::runCommand(convert + " -size 48x48 gradient:red-blue -define icon:auto-resize=256,48,32,16 " +
                              test::shellQuote(source));
    ASSERT_EQ(r.status, 0) << r.err;
    auto original = ReadIconFromICOFile(source);
    ASSERT_TRUE(original);
    ASSERT_EQ(original->imageCount(), 4u);
    ASSERT_TRUE(original->images[0].png);  // ImageMagick stores the 256 × 256 image as PNG

    Workspace w;
    w.prompts.openNames = {source};
    ASSERT_TRUE(w.doc.runCommand(Command::OpenIcon));
    ASSERT_EQ(w.doc.entryCount(), 2);
    EXPECT_EQ(w.doc.currentEntryIndex(), 1);
    EXPECT_EQ(w.doc.title(), "source.ico");
    EXPECT_EQ(w.doc.path(), source);
    EXPECT_FALSE(w.doc.modified());
    EXPECT_TRUE(w.recorder.saw("tab add source.ico 1"));
    ASSERT_EQ(w.doc.icon()->imageCount(), 4u);
    for (int i = 0; i < 4; ++i) {
        w.view.selectImage(i);
        ASSERT_TRUE(w.view.hasImage());
        EXPECT_EQ(uint32_t(w.view.width()), original->images[size_t(i)].width);
    }
    // The PNG image is edited as 32 bits with alpha; its top-left pixel is opaque red.
    w.view.selectImage(0);
    EXPECT_EQ(w.view.bitCount(), 32);
    EXPECT_EQ(w.view.image()->pixelBGRA(0, 0) >> 24, 255u);
    EXPECT_GT((w.view.image()->pixelBGRA(0, 0) >> 16) & 0xFF, 200u);

    // Change image 2 only, then save over the file.
    w.view.selectImage(2);
    ASSERT_TRUE(w.doc.mirror());
    ASSERT_TRUE(w.doc.modified());
    ASSERT_TRUE(w.doc.save());
    auto saved = ReadIconFromICOFile(source);
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->imageCount(), 4u);
    EXPECT_EQ(saved->images[0].data, original->images[0].data);
    EXPECT_EQ(saved->images[1].data, original->images[1].data);
    EXPECT_EQ(saved->images[3].data, original->images[3].data);
    EXPECT_NE(saved->images[2].data, original->images[2].data);

    // A changed PNG image is saved from its pixels and reads back the same.
    w.view.selectImage(0);
    const uint32_t corner = w.view.image()->rawPixel(0, 0);
    ASSERT_TRUE(w.doc.flip());
    ASSERT_TRUE(w.doc.save());
    auto again = ReadIconFromICOFile(source);
    ASSERT_TRUE(again);
    ASSERT_EQ(again->images[0].width, 256u);
    Workspace other;
    ASSERT_TRUE(other.doc.openIcon(source));
    EXPECT_EQ(other.view.image()->rawPixel(0, 255), corner);
}

TEST(Workspace, OpenIconRefusesABadFile) {
    test::TempDir dir;
    test::writeFile(dir.file("bad.ico"), {0, 0, 1, 0, 1, 0});
    Workspace w;
    EXPECT_FALSE(w.doc.openIcon(dir.file("bad.ico")));
    EXPECT_EQ(w.doc.entryCount(), 1);
    EXPECT_FALSE(w.prompts.log.empty());
}

}  // namespace
}  // namespace gs
