#pragma once
// One open icon file: its icon resource and, per image, the editable colour bitmap and mask, their
// two undo histories and the display palette.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/bitmap_undo_list.h"
#include "gdi/bitmap.h"
#include "gdi/dib.h"
#include "icon/icon_resource.h"

namespace gs {

struct IconFileEntry {
    std::vector<std::unique_ptr<CHBitmapUndoList>> colourUndo;
    std::vector<std::unique_ptr<CHBitmapUndoList>> maskUndo;
    std::vector<BitmapPtr> colourBitmaps;
    std::vector<BitmapPtr> maskBitmaps;
    std::vector<std::optional<LogPalette>> palettes;
    // Whether the image's bitmaps changed since its block in `icon` was last made from them (or
    // read from the file). Only changed images are assembled again on save, so an image the user
    // never touched is written back exactly as it was read.
    std::vector<bool> touched;
    IconResourcePtr icon;
    std::string title = "New Icon";
    std::string path;
    bool modified = false;
    int currentImage = -1;

    int imageCount() const { return icon ? int(icon->imageCount()) : 0; }
    bool hasImage(int index) const { return index >= 0 && index < int(colourBitmaps.size()); }

    // Makes the bitmaps, palette and histories of image `index` from its icon image, replacing
    // any it had (the arrays grow by one when index is their size). False when the image's block
    // cannot be turned into bitmaps; nothing changes then.
    bool rebuildImage(int index);
    // Drops every per-image array element of image `index`.
    void eraseImage(int index);
    // The tab text: the title, with "*" while modified.
    std::string tabText() const { return modified ? title + "*" : title; }
};

// A history whose first state is the bitmap's present bits.
std::unique_ptr<CHBitmapUndoList> makeHistory(const Bitmap& bitmap);

// The editable pair of an icon image: a bitmap image at its own depth, a PNG image as 32 bits
// with alpha (mask set where alpha is 0). False when the block cannot be decoded.
bool bitmapsFromIconImage(const IconImage& image, BitmapPtr& colour, BitmapPtr& mask);
// Replaces the image's block from a pair of its own size without conversion; the block is then
// one the program made (a bitmap block, no longer as read from a file).
bool replaceImageBlock(IconImage& image, const Bitmap& colour, const Bitmap& mask);
// The saving pipeline for one changed image (a PNG image is stored from its 32-bit pair; the
// writer compresses it again where the format needs it).
bool assembleImage(IconImage& image, const Bitmap& colour, const Bitmap& mask);

}  // namespace gs
