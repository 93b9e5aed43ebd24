/*
 * Turns a small text drawing into an image and plays the document's part for an EditorCanvas. As
 * its CanvasHost it hands out a single image slot, index 0, holding the colour and mask bitmaps
 * and their undo lists, and it counts notices that mark the image as modified. The constructor
 * connects the colour bar, the listener and the tool factory, then selects image 0. Tests drive
 * tools with pointer helpers in pixel coordinates and read the results back as text through
 * picture() and maskPicture().
 */
#pragma once
// A canvas over one small image owned the way the document owns it, with the colour bar, the
// drawing pipeline and the tools installed; pointer events are given in pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/tools/tool_factory.h"
#include "gdi/palettes.h"
#include "gdi/dib.h"
#include "support/test_support.h"

namespace gs::test {

using Legend = std::vector<std::pair<char, uint32_t>>;

// The raw pixel value of a colour in a bitmap of this depth: a colour-table index (the entry
// equal to the colour), blue-green-red bytes, plus alpha 255 at 32 bits.
inline uint32_t rawFor(const Bitmap& b, ColorRef c) {
    // At palette depths the first table entry equal to the colour is used. If the colour is not in
    // the table, the test fails and 0 is returned.
    if (b.bitCount() <= 8) {
        for (size_t i = 0; i < b.colorTable().size(); ++i)
            if (b.colorTable()[i] == quadFromColorRef(c)) return uint32_t(i);
        ADD_FAILURE() << "colour not in the table";
        return 0;
    }
    // For example, kRed, RGB(255, 0, 0), becomes 0x00FF0000, and 0xFFFF0000 at 32 bits.
    const uint32_t bgr = uint32_t(GetBValue(c)) | (uint32_t(GetGValue(c)) << 8) | (uint32_t(GetRValue(c)) << 16);
    return b.bitCount() == 32 ? bgr | 0xFF000000u : bgr;
}

constexpr ColorRef kWhite = 0xFFFFFF;
constexpr ColorRef kRed = RGB(255, 0, 0);
constexpr ColorRef kBlack = 0;
// A mask bit of 0 (opaque) is shown as '.', and a bit of 1 as 'T'.
inline const Legend kMaskLegend = {{'.', 0}, {'T', 1}};

class ToolFixture : public CanvasHost {
public:
    BitmapPtr colour;
    BitmapPtr mask;
    CHBitmapUndoList colourUndo, maskUndo;
    int modified = 0;

    EditorCanvas canvas;
    ColourBarState colours;
    ColourBarFollower follower{colours};
    ToolEnv env{canvas, colours};

    // An image drawn as text with '.' white, '#' red and 'k' black, all opaque.
    ToolFixture(int bitCount, const std::string& rows) {
        // The first pass, with an empty legend, only creates a bitmap of the right size and depth.
        // At 4 and 8 bits the colour table is filled after that. The second pass then uses a
        // legend made from that table, and its bits are copied over.
        colour = bitmapFromText(rows, bitCount, {});
        if (bitCount == 4) {
            // The sixteen colours of a VGA icon.
            static const ColorRef vga[16] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080,
                                             0x808000, 0xC0C0C0, 0x808080, 0x0000FF, 0x00FF00, 0x00FFFF,
                                             0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
            colour->colorTable().clear();
            for (ColorRef c : vga) colour->colorTable().push_back(quadFromColorRef(c));
        } else if (bitCount == 8) {
            const auto& t = halftonePalette256();
            colour->colorTable().assign(t.begin(), t.end());
        }
        BitmapPtr drawn = bitmapFromText(rows, bitCount, legendFor(*colour));
        std::copy(drawn->bitsSpan().begin(), drawn->bitsSpan().end(), colour->bitsSpan().begin());
        // The mask has the same size as the colour bitmap and is all opaque, as the mask pictures
        // in the tests show.
        mask = CreateMaskDIBSection(colour->width(), colour->height());
        // The starting colour and mask bits are pushed onto their undo lists before the canvas
        // sees the image.
        colourUndo.Push(std::span<const uint8_t>(colour->bitsSpan()));
        maskUndo.Push(std::span<const uint8_t>(mask->bitsSpan()));
        setEntityDefaultsSource(&colours);
        canvas.setHost(this);
        canvas.setListener(&follower);
        installToolFactory(env);
        // Image 0 is selected last, once the host, listener and tools are in place.
        canvas.selectImage(0);
    }

    Legend legendFor(const Bitmap& b) const {
        return {{'.', rawFor(b, kWhite)}, {'#', rawFor(b, kRed)}, {'k', rawFor(b, kBlack)}};
    }
    // Entries in extra come after the standard three, for raw values such as black with alpha 0.
    std::string picture(Legend extra = {}) const {
        Legend l = legendFor(*colour);
        l.insert(l.end(), extra.begin(), extra.end());
        return textFromBitmap(*colour, l);
    }
    std::string maskPicture() const { return textFromBitmap(*mask, kMaskLegend); }

    std::optional<ImageSlot> imageSlot(int index) override {
        // Only index 0 exists; any other index has no slot.
        if (index != 0) return std::nullopt;
        return ImageSlot{colour.get(), mask.get(), &colourUndo, &maskUndo, nullptr,
                         colour->width(), colour->height(), colour->bitCount()};
    }
    void currentImageChanged(int) override {}
    // Adds 1 for each notice that marks the image as modified; other notices add 0.
    void imageBitsChanged(bool markModified) override { modified += markModified; }

    EntityPoint at(int x, int y) const {
        const EntityPoint p = canvas.PixelToEntity({x, y});
        return p;
    }
    // Maps the pixel with the canvas height, for calls that take a Point2D rather than an
    // EntityPoint.
    Point2D pt(int x, int y) const { return PixelToEntity({x, y}, canvas.height()); }
    void down(int x, int y, uint32_t flags = mouse_flags::kLeftButton) { canvas.toolButtonDown(flags, at(x, y)); }
    void move(int x, int y, uint32_t flags = mouse_flags::kLeftButton) { canvas.toolMouseMove(flags, at(x, y)); }
    void up(int x, int y, uint32_t flags = 0) { canvas.toolButtonUp(flags, at(x, y)); }
    void doubleClick(int x, int y) { canvas.toolDoubleClick(mouse_flags::kLeftButton, at(x, y)); }
    void click(int x, int y, uint32_t flags = mouse_flags::kLeftButton) {
        down(x, y, flags);
        // The release keeps modifier bits such as Shift or Control but drops both button bits.
        up(x, y, flags & ~(mouse_flags::kLeftButton | mouse_flags::kRightButton));
    }
};

}  // namespace gs::test
