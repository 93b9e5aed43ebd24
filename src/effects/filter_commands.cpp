/*
 * Connects the Effect menu's filters and the two adjustment dialogs to an EffectCanvas. The menu
 * commands run once on the canvas image and then checkpoint. A dialog state saves a working copy
 * when it is built and restores it before every preview, so each preview starts from the same
 * pixels. On finish it commits the last preview, and on cancel it restores the copy. The Make!
 * panel form has no canvas (m_canvas is null); it previews on fresh copies of a kept bitmap and
 * hands each one to a PreviewSink.
 */
#include "effects/filter_commands.h"

#include <string>

#include "effects/color_adjust.h"
#include "gdi/dib.h"

namespace gs {

void ColorizeCanvas(EffectCanvas& canvas, int dRed, int dGreen, int dBlue) {
    if (Bitmap* image = canvas.canvasImage()) colorizeImage(*image, canvas.selectionRect(), dRed, dGreen, dBlue);
}

void BrightnessContrastCanvas(EffectCanvas& canvas, int brightness, int contrast) {
    if (Bitmap* image = canvas.canvasImage())
        brightnessContrastImage(*image, canvas.selectionRect(), brightness, contrast);
}

void NoiseCanvas(EffectCanvas& canvas, int amount) {
    if (Bitmap* image = canvas.canvasImage()) noiseImage(*image, canvas.selectionRect(), amount);
}

CKernelFilter convolutionFilter(Convolution kind) {
    switch (kind) {
    case Convolution::Gaussian: return CKernelFilter::gaussian();
    case Convolution::Soften: return CKernelFilter::soften();
    case Convolution::Sharpen: return CKernelFilter::sharpen();
    }
    // Reached only for a value outside the three enumerators, which then gets the Gaussian kernel.
    return CKernelFilter::gaussian();
}

bool convolutionEnabled(EffectCanvas& canvas) {
    const Bitmap* image = canvas.canvasImage();
    // An 8-bit palette image fails this test, and a missing image disables the commands too.
    return image && image->bitCount() > 8;
}

void runConvolutionCommand(EffectCanvas& canvas, Convolution kind) {
    Bitmap* image = canvas.canvasImage();
    if (!image) return;
    CKernelFilter filter = convolutionFilter(kind);
    // On 32-bit images the pixels the mask marks transparent are filtered as well; on other depths
    // they are skipped.
    filter.includeTransparent = image->bitCount() == 32 ? 1 : 0;
    std::optional<Region> region;
    if (auto sel = canvas.selectionRect()) region = Region::fromRect(*sel);
    // Without a selection the null region makes the filter cover the whole image.
    ApplyKernelFilter(filter, image, canvas.canvasMask(), region ? &*region : nullptr);
    // The filtered image becomes the new working copy, and the document is marked modified.
    canvas.Checkpoint(true);
    canvas.refresh();
}

void runNoiseCommand(EffectCanvas& canvas) {
    // Checkpoint comes before the noise, so the saved working copy holds the image as it was
    // without it.
    canvas.Checkpoint(true);
    NoiseCanvas(canvas, 50);
    canvas.commitImageToDocument();
    canvas.refresh();
}

AdjustmentDialogState::AdjustmentDialogState(EffectCanvas& canvas) : m_canvas(&canvas) {
    // Saved without marking the document modified: this copy is what every preview and a cancel
    // restore from.
    m_canvas->Checkpoint(false);
    m_canvas->ReadColorTable();
}

AdjustmentDialogState::AdjustmentDialogState(BitmapPtr copy, PreviewSink& preview)
    : m_copy(std::move(copy)), m_preview(&preview) {}

void AdjustmentDialogState::preview(const std::function<void(Bitmap*)>& onBitmap,
                                    const std::function<void(EffectCanvas&)>& onCanvas) {
    // Set even when the panel form has nothing to copy; cancel reads it to tell whether anything
    // must be put back.
    m_previewed = true;
    if (!m_canvas) {
        // The panel form: the operation on a fresh copy of the kept bitmap.
        if (!m_copy || !m_preview) return;
        BitmapPtr fresh = CopyDIBSection(*m_copy);
        onBitmap(fresh.get());
        m_preview->replacePreviewColour(std::move(fresh));
        return;
    }
    // Restoring first keeps previews from piling up: dragging colorize from +10 to +20 shows +20
    // on the original, not +30.
    restoreCanvas();
    onCanvas(*m_canvas);
    m_canvas->refresh();
}

void AdjustmentDialogState::restoreCanvas() {
    // The colour table is written back too, because a palette image is adjusted through its table.
    m_canvas->RestoreWorkingCopy();
    m_canvas->WriteColorTable();
}

void AdjustmentDialogState::finish(bool moved) {
    if (!m_canvas) {
        // The live result stays in the preview; the copy is no longer needed.
        if (moved) m_copy.reset();
        return;
    }
    // The canvas keeps what the last preview showed; the slider positions decide whether there
    // is anything to keep.
    if (moved) {
        m_canvas->commitImageToDocument();
        // Makes the kept preview the new working copy and marks the document modified;
        // ReadColorTable then keeps the new palette beside it.
        m_canvas->Checkpoint(true);
        m_canvas->ReadColorTable();
    }
    m_canvas->refresh();
}

void AdjustmentDialogState::cancel() {
    if (!m_canvas) {
        // The untouched copy goes back only if a preview replaced the panel's bitmap.
        if (m_previewed && m_copy && m_preview) m_preview->replacePreviewColour(std::move(m_copy));
        return;
    }
    // Without a preview the canvas still holds the image it had when the dialog opened.
    if (m_previewed) restoreCanvas();
    m_canvas->refresh();
}

// Position 300 gives "45", and 0 gives "-255".
std::string ColorizeDialogState::label(int position) { return std::to_string(position - kStart); }

void ColorizeDialogState::sliderMoved(int red, int green, int blue, bool thumbTrack) {
    // Positions are stored before the thumbTrack test, so apply() judges keyboard and page moves
    // too.
    m_red = red;
    m_green = green;
    m_blue = blue;
    if (!thumbTrack) return;
    // The lambdas take the positions by reference, and preview calls them before it returns. Red
    // at 300 colorizes by +45.
    preview([&](Bitmap* b) { ColorizeBitmap(b, red - kStart, green - kStart, blue - kStart); },
            [&](EffectCanvas& c) { ColorizeCanvas(c, red - kStart, green - kStart, blue - kStart); });
}

// Position 100 gives "0", and 0 gives "-100".
std::string BrightnessContrastDialogState::label(int position) { return std::to_string(position - kStart); }

void BrightnessContrastDialogState::sliderMoved(int brightness, int contrast, bool thumbTrackOrRelease) {
    m_brightness = brightness;
    m_contrast = contrast;
    if (!thumbTrackOrRelease) return;
    // Brightness 150 and contrast 80 preview as +50 and -20.
    preview([&](Bitmap* b) { BrightnessContrastBitmap(b, brightness - kStart, contrast - kStart); },
            [&](EffectCanvas& c) { BrightnessContrastCanvas(c, brightness - kStart, contrast - kStart); });
}

}  // namespace gs
