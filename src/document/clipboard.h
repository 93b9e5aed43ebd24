#pragma once
// The system clipboard as the copy and paste commands see it. The window implements it over the
// desktop's clipboard; tests use a fake. Our own copies carry the mask and the section depth
// beside the colours (other programs see a PNG with alpha), so a copy pasted back, here or in
// another Glyphsmith, keeps its transparency.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "gdi/bitmap.h"

namespace gs {

struct ClipboardPicture {
    BitmapPtr colour;
    // Ours: the mask (set bit = transparent) and the depth of the section it was copied as
    // (32 or 8). A picture from another program has no mask; its depth is its own.
    BitmapPtr mask;
    int depth = 0;
    bool ours() const { return mask != nullptr; }
};

class Clipboard {
public:
    virtual ~Clipboard() = default;
    // Replaces the clipboard's contents by a copy of ours; false when the desktop refused it.
    virtual bool setPicture(const Bitmap& colour, const Bitmap& mask, int depth) = 0;
    // Whether the clipboard holds a picture, ours or another program's. Cheap: the menus ask it
    // on every update.
    virtual bool hasPicture() const = 0;
    // The picture on the clipboard; none when it holds none or it cannot be read (`unreadable`
    // is then set when something claimed to be a picture but was not one).
    virtual std::optional<ClipboardPicture> picture(bool* unreadable = nullptr) = 0;
};

// Our own clipboard format: a tag, the depth, then the colour bitmap and the mask as packed DIBs,
// each with its length. Decoding checks every length against what is there; none when the bytes
// are not such a block (another program may put anything under our type).
std::vector<uint8_t> encodeClipboardPicture(const Bitmap& colour, const Bitmap& mask, int depth);
std::optional<ClipboardPicture> decodeClipboardPicture(std::span<const uint8_t> bytes);

// A picture from another program as a section pastes it: a 32-bit picture keeps its alpha and
// its fully transparent pixels are transparent in the mask; every other pixel is opaque.
BitmapPtr maskFromAlpha(const Bitmap& colour);

}  // namespace gs
