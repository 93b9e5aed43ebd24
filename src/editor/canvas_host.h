#pragma once
// What the editing canvas needs from the document that owns the images: the bitmaps and histories
// of one image, and the two notices that flow back.
#include <optional>

#include "editor/bitmap_undo_list.h"
#include "gdi/bitmap.h"
#include "gdi/dib.h"

namespace gs {

// One image of the current icon file, as the document holds it. The canvas refers to these
// objects and never owns them; they stay valid until the next image selection.
struct ImageSlot {
    Bitmap* colour = nullptr;
    Bitmap* mask = nullptr;
    CHBitmapUndoList* colourUndo = nullptr;
    CHBitmapUndoList* maskUndo = nullptr;
    const LogPalette* palette = nullptr;  // may be null
    int width = 0;
    int height = 0;
    int bitCount = 0;
};

class CanvasHost {
public:
    virtual ~CanvasHost() = default;
    // Image `index` of the current icon file; none when there is no such image.
    virtual std::optional<ImageSlot> imageSlot(int index) = 0;
    // The edited image changed (the document resets what belongs to the old one).
    virtual void currentImageChanged(int index) = 0;
    // The edited image's bits changed; `markModified` also marks the icon file modified.
    virtual void imageBitsChanged(bool markModified) = 0;
};

}  // namespace gs
