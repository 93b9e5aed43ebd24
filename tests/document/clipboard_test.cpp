// Copy, Cut, Erase, Paste and Paste to fit through a stand-in for the desktop's clipboard, the
// Export of the Make! panel's picture, and the screen capture that becomes the source picture.
#include <gtest/gtest.h>

#include <filesystem>

#include "document/app_core.h"
#include "document/clipboard.h"
#include "document/picture_export.h"
#include "document_test_support.h"
#include "editor/tools/select_tool.h"
#include "gdi/dib.h"
#include "support/test_support.h"

namespace gs::test {
namespace {

// The desktop's clipboard: ours travels encoded as the window sends it, so the encoding is part
// of every copy and paste here.
struct FakeClipboard : Clipboard {
    std::vector<uint8_t> ours;
    BitmapPtr foreign;
    bool garbage = false;  // something claims to be a picture but cannot be read
    bool refuse = false;
    bool setPicture(const Bitmap& colour, const Bitmap& mask, int depth) override {
        if (refuse) return false;
        ours = encodeClipboardPicture(colour, mask, depth);
        foreign.reset();
        return !ours.empty();
    }
    bool hasPicture() const override { return !ours.empty() || foreign || garbage; }
    std::optional<ClipboardPicture> picture(bool* unreadable) override {
        if (garbage) {
            if (unreadable) *unreadable = true;
            return std::nullopt;
        }
        if (foreign) return ClipboardPicture{CopyDIBSection(*foreign), nullptr, foreign->bitCount()};
        return decodeClipboardPicture(ours);
    }
    // Another program takes the clipboard.
    void takenBy(BitmapPtr picture) {
        ours.clear();
        foreign = std::move(picture);
    }
};

struct FakeScreen : ScreenGrabber {
    BitmapPtr next;
    std::string reason;
    Point cursorPosition() override { return {}; }
    BitmapPtr grab(const Rect&) override { return nullptr; }
    std::optional<ColorRef> pixel(Point) override { return std::nullopt; }
    void captureScreen(CaptureDone done) override { done(std::move(next), reason); }
};

struct Core {
    ScriptedPrompts prompts;
    FixedSelector selector;
    FakeClipboard clipboard;
    AppCore core{prompts, "/nonexistent-options"};
    Core() {
        core.start();
        core.document().setSizeDepthSelector(&selector);
        core.setClipboard(&clipboard);
    }
    EditorCanvas& view() { return core.view(); }
    void convertTo(int depth) {
        core.document().setListSelection(view().imageIndex());
        selector.size = Size{32, 32};
        selector.depth = depth;
        prompts.answers.push_back(Answer::Ok);
        ASSERT_TRUE(core.runCommand(Command::Convert));
        ASSERT_EQ(view().bitCount(), depth);
    }
    // Every pixel its own opaque colour, and a transparent 2 x 2 block at (5, 5) (black below 32
    // bits, as an icon keeps transparent pixels; alpha 0 at 32).
    void paint() {
        Bitmap& image = *view().image();
        Bitmap& mask = *view().mask();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const bool clear = x >= 5 && x < 7 && y >= 5 && y < 7;
                image.setRawPixel(x, y, clear ? 0 : 0xFF000000u | uint32_t(x * 7) << 16 | uint32_t(y * 7) << 8 | 0x40);
                SetMaskBit(mask, x, y, clear);
            }
        view().Checkpoint(false);
    }
    SelectTool* select() { return dynamic_cast<SelectTool*>(view().tool()); }
    // Selects the pixels from (left, top) to (right, bottom), both included.
    void selectPixels(int left, int top, int right, int bottom) {
        view().selectTool(tool_id::kSelect);
        ASSERT_NE(select(), nullptr);
        const EntityPoint a = view().PixelToEntity({left, top}), b = view().PixelToEntity({right, bottom});
        select()->SelectRect({a.x, a.y}, {b.x, b.y});
    }
    bool transparent(int x, int y) { return GetMaskBit(*view().mask(), x, y) != 0; }
};

// The section a paste floats, checked against the image's pixels it was copied from.
void expectSectionOf(const CBmpSection& s, const Bitmap& image, const Bitmap& mask, Rect from, int depth) {
    ASSERT_NE(s.image(), nullptr);
    EXPECT_EQ(s.m_nDepth, depth);
    ASSERT_EQ(s.image()->width(), from.width());
    ASSERT_EQ(s.image()->height(), from.height());
    for (int y = 0; y < from.height(); ++y)
        for (int x = 0; x < from.width(); ++x) {
            EXPECT_EQ(GetMaskBit(*s.mask(), x, y), GetMaskBit(mask, from.left + x, from.top + y)) << x << "," << y;
            EXPECT_EQ(s.image()->rawPixel(x, y), image.rawPixel(from.left + x, from.top + y)) << x << "," << y;
        }
}

TEST(Clipboard, CopyThenPasteKeepsTheImageItsMaskAndDepth) {
    for (int depth : {24, 32, 8}) {
        SCOPED_TRACE(depth);
        Core c;
        if (depth != 24) c.convertTo(depth);
        c.paint();
        EXPECT_FALSE(c.core.commandEnabled(Command::Copy));
        EXPECT_FALSE(c.core.commandEnabled(Command::Paste));  // nothing copied, nothing on the clipboard
        c.selectPixels(4, 4, 9, 7);
        ASSERT_TRUE(c.core.runCommand(Command::Copy));
        const Bitmap image = *c.view().image();
        const Bitmap mask = *c.view().mask();
        ASSERT_TRUE(c.core.commandEnabled(Command::Paste));
        ASSERT_TRUE(c.core.runCommand(Command::Paste));
        const CBmpSection* floating = c.core.tools().selection().floating.get();
        ASSERT_NE(floating, nullptr);
        expectSectionOf(*floating, image, mask, {4, 4, 10, 8}, depth == 32 ? 32 : 8);
        // Dropped, the copied pixels land at the bottom-left corner; where they were transparent
        // the image underneath stays.
        c.select()->DropSelection();
        const int H = c.view().height();
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x) {
                const bool clear = GetMaskBit(mask, 4 + x, 4 + y);
                const int tx = x, ty = H - 4 + y;
                // Colours, not indices: an 8-bit table may hold the same colour twice.
                EXPECT_EQ(c.view().image()->pixelBGRA(tx, ty) & 0xFFFFFF,
                          (clear ? image.pixelBGRA(tx, ty) : image.pixelBGRA(4 + x, 4 + y)) & 0xFFFFFF);
                EXPECT_EQ(c.transparent(tx, ty), clear && GetMaskBit(mask, tx, ty));
            }
    }
}

TEST(Clipboard, ThePasteComesFromTheClipboardOrElseFromTheLastCopy) {
    Core c;
    c.paint();
    c.selectPixels(4, 4, 9, 7);
    ASSERT_TRUE(c.core.runCommand(Command::Copy));
    // Another program's picture of another size: pasted as it is, fully opaque.
    BitmapPtr outside = Bitmap::create(3, 2, 24);
    std::fill(outside->bitsSpan().begin(), outside->bitsSpan().end(), uint8_t(0x55));
    c.clipboard.takenBy(std::move(outside));
    ASSERT_TRUE(c.core.runCommand(Command::Paste));
    const CBmpSection* s = c.core.tools().selection().floating.get();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->image()->width(), 3);
    EXPECT_EQ(s->m_nDepth, 24);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(GetMaskBit(*s->mask(), x, y), 0);
    // A 32-bit picture keeps its alpha: what is fully transparent there is transparent here.
    BitmapPtr alpha = Bitmap::create(2, 1, 32);
    alpha->setRawPixel(0, 0, 0x00000000u);
    alpha->setRawPixel(1, 0, 0x80102030u);
    c.clipboard.takenBy(std::move(alpha));
    ASSERT_TRUE(c.core.runCommand(Command::Paste));
    s = c.core.tools().selection().floating.get();
    EXPECT_EQ(s->m_nDepth, 32);
    EXPECT_EQ(GetMaskBit(*s->mask(), 0, 0), 1);
    EXPECT_EQ(GetMaskBit(*s->mask(), 1, 0), 0);
    EXPECT_EQ(s->image()->rawPixel(1, 0), 0x80102030u);
    // Text on the clipboard: the last copy is still there to paste.
    c.clipboard.takenBy(nullptr);
    ASSERT_TRUE(c.core.runCommand(Command::Paste));
    EXPECT_EQ(c.core.tools().selection().floating->image()->width(), 6);
    // Something that claims to be a picture and is not one: said, and nothing floats.
    c.clipboard.garbage = true;
    c.prompts.log.clear();
    c.select()->DiscardSelection();
    EXPECT_FALSE(c.core.runCommand(Command::Paste));
    EXPECT_EQ(c.prompts.messages(), std::vector<std::string>{kClipboardBadBitmap});
    EXPECT_EQ(c.core.tools().selection().floating, nullptr);
}

TEST(Clipboard, ARefusedClipboardIsSaidAndTheCopyIsStillKept) {
    Core c;
    c.paint();
    c.clipboard.refuse = true;
    c.selectPixels(0, 0, 3, 3);
    ASSERT_TRUE(c.core.runCommand(Command::Copy));
    EXPECT_EQ(c.prompts.messages(), std::vector<std::string>{"Unable to Clipborad data"});
    EXPECT_TRUE(c.core.runCommand(Command::Paste));
}

TEST(Clipboard, PasteToFitStretchesOverTheWholeImage) {
    Core c;
    c.paint();
    c.selectPixels(0, 0, 1, 1);
    ASSERT_TRUE(c.core.runCommand(Command::Copy));
    const Bitmap image = *c.view().image();
    ASSERT_TRUE(c.core.runCommand(Command::PasteToFit));
    c.select()->DropSelection();
    // Each of the four pixels now covers a quarter.
    const int W = c.view().width(), H = c.view().height(), half = W / 2;
    for (auto [x, y] : {std::pair{0, 0}, {half - 1, half - 1}, {half, 0}, {W - 1, half - 1}, {0, half}, {W - 1, H - 1}})
        EXPECT_EQ(c.view().image()->rawPixel(x, y), image.rawPixel(x / half, y / half)) << x << "," << y;
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) ASSERT_FALSE(c.transparent(x, y));
    }
    // The kept copy is unchanged by the stretch: a plain paste is 2 x 2 again.
    ASSERT_TRUE(c.core.runCommand(Command::Paste));
    EXPECT_EQ(c.core.tools().selection().floating->GetCorner2().x, 1.0);
}

TEST(Clipboard, CutAndEraseLeaveTheAreaTransparent) {
    for (int depth : {24, 32}) {
        for (Command command : {Command::Cut, Command::Erase}) {
            SCOPED_TRACE(std::to_string(depth) + " " + std::to_string(int(command)));
            Core c;
            if (depth == 32) c.convertTo(32);
            c.paint();
            const Bitmap before = *c.view().image();
            c.selectPixels(10, 10, 13, 12);
            ASSERT_TRUE(c.core.runCommand(command));
            for (int y = 8; y < 15; ++y)
                for (int x = 8; x < 16; ++x) {
                    const bool inside = x >= 10 && x <= 13 && y >= 10 && y <= 12;
                    EXPECT_EQ(c.transparent(x, y), inside) << x << "," << y;
                    EXPECT_EQ(c.view().image()->rawPixel(x, y), inside ? 0u : before.rawPixel(x, y)) << x << "," << y;
                }
            EXPECT_EQ(!c.clipboard.ours.empty(), command == Command::Cut);
            // The selection stays, so the area can be cut again or pasted into.
            EXPECT_TRUE(c.core.commandEnabled(Command::Erase));
        }
    }
}

TEST(Clipboard, EraseTakesAFloatingSelectionWithIt) {
    Core c;
    c.paint();
    c.selectPixels(10, 10, 13, 12);
    // Lift the selection and move it 5 pixels to the right.
    EditorCanvas& v = c.view();
    v.toolButtonDown(mouse_flags::kLeftButton, v.PixelToEntity({11, 11}));
    v.toolMouseMove(mouse_flags::kLeftButton, v.PixelToEntity({16, 11}));
    v.toolButtonUp(0, v.PixelToEntity({16, 11}));
    ASSERT_NE(c.core.tools().selection().floating, nullptr);
    ASSERT_TRUE(c.core.runCommand(Command::Erase));
    EXPECT_EQ(c.core.tools().selection().floating, nullptr);
    // Both the place it was lifted from and the place it floated over are clear.
    for (int x = 10; x <= 19; ++x) EXPECT_EQ(c.transparent(x, 11), x != 14 && x != 19) << x;
}

TEST(Clipboard, OurFormatRefusesWhatIsNotOurs) {
    BitmapPtr colour = Bitmap::create(3, 2, 32);
    BitmapPtr mask = CreateMaskDIBSection(3, 2);
    SetMaskBit(*mask, 1, 1, true);
    colour->setRawPixel(2, 0, 0x80FF0000u);
    const std::vector<uint8_t> bytes = encodeClipboardPicture(*colour, *mask, 32);
    std::optional<ClipboardPicture> back = decodeClipboardPicture(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->depth, 32);
    EXPECT_EQ(back->colour->rawPixel(2, 0), 0x80FF0000u);
    EXPECT_EQ(GetMaskBit(*back->mask, 1, 1), 1);
    // Every shortened block, a changed tag and a huge declared size are refused without a crash.
    for (size_t n = 0; n < bytes.size(); n += 7)
        EXPECT_FALSE(decodeClipboardPicture(std::span(bytes).first(n))) << n;
    std::vector<uint8_t> bad = bytes;
    bad[0] = 'X';
    EXPECT_FALSE(decodeClipboardPicture(bad));
    bad = bytes;
    bad[12 + 4 + 4] = 0xFF, bad[12 + 4 + 7] = 0x7F;  // the colour's width
    EXPECT_FALSE(decodeClipboardPicture(bad));
}

// --- Export ----------------------------------------------------------------------------------

// What Pillow reads: its format, mode and size, and the colours of (1, 1) and (2, 2).
std::string pillowReads(const std::string& path) {
    const std::string script =
        "import sys\nfrom PIL import Image\nim = Image.open(sys.argv[1])\n"
        "rgb = im.convert('RGB')\n"
        "print(im.format, im.mode, im.size[0], im.size[1], rgb.getpixel((1, 1)), rgb.getpixel((2, 2)))\n";
    CommandResult r = runCommand(std::string(kPython) + " -c " + shellQuote(script) + " " + shellQuote(path));
    return r.status == 0 ? r.out : "failed: " + r.err;
}

TEST(Export, EachTypeAtItsDepthReadByPillow) {
    if (!havePillow()) GTEST_SKIP() << "no Pillow";
    TempDir dir;
    // A 32-bit picture, half transparent at (1, 1) and clear at (2, 2): exported opaque, laid over
    // the background.
    BitmapPtr picture = Bitmap::create(8, 6, 32);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) picture->setRawPixel(x, y, 0xFF0000FFu);  // blue
    picture->setRawPixel(1, 1, 0x800000FFu);  // half transparent blue over white
    picture->setRawPixel(2, 2, 0x000000FFu);  // clear: the background's white, not black
    const ColorRef white = RGB(255, 255, 255);
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"bmp", "BMP RGB"}, {"jpg", "JPEG RGB"}, {"gif", "GIF P"}, {"png", "PNG RGB"},
        {"tif", "TIFF RGB"}, {"tga", "TGA RGB"}, {"pcx", "PCX RGB"}, {"ico", "ICO"},
    };
    for (const auto& [ext, expected] : cases) {
        SCOPED_TRACE(ext);
        const std::string path = dir.file("out." + ext);
        ASSERT_TRUE(ExportPicture(*picture, path, white));
        const std::string read = pillowReads(path);
        EXPECT_EQ(read.rfind(expected, 0), 0u) << read;
        EXPECT_NE(read.find(" 8 6 "), std::string::npos) << read;
        if (ext != "jpg") {
            EXPECT_NE(read.find("(127, 127, 255) (255, 255, 255)"), std::string::npos) << read;
        }
    }
    // The bit counts in the files themselves: 24 in the BMP and the icon's image, 8 in the GIF.
    const std::vector<uint8_t> bmp = readFile(dir.file("out.bmp"));
    EXPECT_EQ(bmp.at(28), 24);
    const std::vector<uint8_t> ico = readFile(dir.file("out.ico"));
    const uint32_t offset = ico.at(18) | ico.at(19) << 8 | ico.at(20) << 16 | uint32_t(ico.at(21)) << 24;
    EXPECT_EQ(ico.at(offset + 14), 24);
    const std::vector<uint8_t> gif = readFile(dir.file("out.gif"));
    EXPECT_EQ((gif.at(10) & 7) + 1, 8);
}

TEST(Export, TheCommandAsksForAFileAndSaysWhenItFails) {
    Core c;
    // Without a picture in the Make! panel nothing is asked.
    EXPECT_TRUE(c.core.commandEnabled(Command::Export));
    EXPECT_FALSE(c.core.runCommand(Command::Export));
    EXPECT_TRUE(c.prompts.log.empty());

    BitmapPtr piece = Bitmap::create(4, 4, 24);
    c.core.makePanel().preview().receiveFrame(std::move(piece), true);
    TempDir dir;
    // Cancel writes nothing.
    EXPECT_FALSE(c.core.runCommand(Command::Export));
    ASSERT_EQ(c.prompts.dialogs.size(), 1u);
    EXPECT_EQ(c.prompts.dialogs[0].filter,
              "Icon Files (*.ico)|*.ico|Bmp Files (*.bmp)|*.bmp|JPEG Files (*.jpg)|*.jpg|Gif Files (*.gif)|*.gif|"
              "Png File (*.png)|*.png|Tif Files (*.tif)|*.tif|Tga Files (*.tga)|*.tga|Pcx Files (*.pcx)|*.pcx|"
              "All Files (*.*)|*.*|");
    EXPECT_EQ(c.prompts.dialogs[0].defaultExtension, "ico");
    EXPECT_EQ(c.prompts.dialogs[0].defaultName, "*.ico");
    EXPECT_TRUE(c.prompts.dialogs[0].overwritePrompt);
    EXPECT_TRUE(c.prompts.messages().empty());

    c.prompts.saveNames.push_back(dir.file("piece.bmp"));
    EXPECT_TRUE(c.core.runCommand(Command::Export));
    EXPECT_TRUE(std::filesystem::exists(dir.file("piece.bmp")));
    // An extension outside the table fails, and an existing file of that name is left alone.
    writeFile(dir.file("piece.xyz"), {1, 2, 3});
    c.prompts.saveNames.push_back(dir.file("piece.xyz"));
    EXPECT_FALSE(c.core.runCommand(Command::Export));
    EXPECT_EQ(c.prompts.messages(), std::vector<std::string>{"Unknow error!\xEF\xBC\x81"});
    EXPECT_EQ(readFile(dir.file("piece.xyz")), (std::vector<uint8_t>{1, 2, 3}));
}

// --- Screen capture --------------------------------------------------------------------------

TEST(ScreenCapture, TheCaptureBecomesTheSourcePictureWithItsFrame) {
    Core c;
    FakeScreen screen;
    c.core.setScreenGrabber(&screen);
    c.core.pictureCanvas().resize(400, 300);
    screen.next = Bitmap::create(200, 100, 24);
    ASSERT_TRUE(c.core.runCommand(Command::CopyScreen));
    ASSERT_NE(c.view().picture(), nullptr);
    EXPECT_EQ(c.view().picture()->width(), 200);
    const Rect pic = c.core.pictureCanvas().GetPictureRect();
    EXPECT_EQ(c.core.pictureCanvas().GetFrame(), (Rect{pic.left, pic.top, pic.left + 32, pic.top + 32}));
    // The Make! panel's preview is the framed piece.
    EXPECT_EQ(c.core.makePanel().preview().width(), 32);
    EXPECT_TRUE(c.prompts.messages().empty());
}

TEST(ScreenCapture, AFailedCaptureSaysWhyAndLeavesThePicture) {
    Core c;
    FakeScreen screen;
    c.core.setScreenGrabber(&screen);
    screen.next = Bitmap::create(50, 40, 24);
    ASSERT_TRUE(c.core.runCommand(Command::CopyScreen));
    const Bitmap* before = c.view().picture();
    screen.reason = "The desktop did not give a picture of the screen.";
    c.core.runCommand(Command::CopyScreen);
    EXPECT_EQ(c.view().picture(), before);
    EXPECT_EQ(c.prompts.messages(), std::vector<std::string>{screen.reason});
}

}  // namespace
}  // namespace gs::test
