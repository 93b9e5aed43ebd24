#pragma once
// What the effect commands need of the editing canvas. The editor's canvas implements it; the
// effects never see windows, only the image being edited, its mask and the saved working copy.
#include <optional>

#include "base/geometry.h"
#include "gdi/bitmap.h"

namespace gs {

class EffectCanvas {
public:
    virtual ~EffectCanvas() = default;

    // The image being edited and its 1-bit mask (set bit = transparent); none before an image
    // is selected.
    virtual Bitmap* canvasImage() = 0;
    virtual Bitmap* canvasMask() = 0;
    // The current selection rectangle (right and bottom exclusive, rows from the top), if any.
    virtual std::optional<Rect> selectionRect() const = 0;

    // Puts the saved working copy of image and mask back.
    virtual void RestoreWorkingCopy() = 0;
    // Saves the image and mask as the new working copy; records an undo step when recording is
    // on; marks the document modified when asked.
    virtual void Checkpoint(bool markModified) = 0;
    // Keeps the colour table of a palette image beside the working copy, and puts it back.
    virtual void ReadColorTable() = 0;
    virtual void WriteColorTable() = 0;
    // Replaces the document's image by a copy of the canvas image and lets the colour bar follow.
    virtual void commitImageToDocument() = 0;
    // Redraws the canvas and the edited image's preview.
    virtual void refresh() = 0;
};

}  // namespace gs
