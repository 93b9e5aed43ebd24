#include "effects/filter_commands.h"

#include <string>

#include "effects/color_adjust.h"
#include "icon/dib.h"

namespace gs {

void ColorizeCanvas(EffectCanvas& canvas, int dRed, int dGreen, int dBlue) {
    if (Bitmap* image = canvas.canvasImage()) ColorizeImage(*image, canvas.selectionRect(), dRed, dGreen, dBlue);
}

void BrightnessContrastCanvas(EffectCanvas& canvas, int brightness, int contrast) {
    if (Bitmap* image = canvas.canvasImage())
        BrightnessContrastImage(*image, canvas.selectionRect(), brightness, contrast);
}

void NoiseCanvas(EffectCanvas& canvas, int amount) {
    if (Bitmap* image = canvas.canvasImage()) NoiseImage(*image, canvas.selectionRect(), amount);
}

CKernelFilter convolutionFilter(Convolution kind) {
    switch (kind) {
    case Convolution::Gaussian: return CKernelFilter::gaussian();
    case Convolution::Soften: return CKernelFilter::soften();
    case Convolution::Sharpen: return CKernelFilter::sharpen();
    }
    return CKernelFilter::gaussian();
}

bool convolutionEnabled(EffectCanvas& canvas) {
    const Bitmap* image = canvas.canvasImage();
    return image && image->bitCount() > 8;
}

void runConvolutionCommand(EffectCanvas& canvas, Convolution kind) {
    Bitmap* image = canvas.canvasImage();
    if (!image) return;
    CKernelFilter filter = convolutionFilter(kind);
    filter.includeTransparent = image->bitCount() == 32 ? 1 : 0;
    std::optional<Region> region;
    if (auto sel = canvas.selectionRect()) region = Region::fromRect(*sel);
    ApplyKernelFilter(filter, image, canvas.canvasMask(), region ? &*region : nullptr);
    canvas.Checkpoint(true);
    canvas.refresh();
}

void runNoiseCommand(EffectCanvas& canvas) {
    canvas.Checkpoint(true);
    NoiseCanvas(canvas, 50);
    canvas.commitImageToDocument();
    canvas.refresh();
}

namespace {

// The panel form of a preview: the operation on a fresh copy of the kept bitmap.
template <class Op>
void previewOnCopy(const BitmapPtr& copy, PreviewSink* preview, Op op) {
    if (!copy || !preview) return;
    BitmapPtr fresh = CopyDIBSection(*copy);
    op(fresh.get());
    preview->replacePreviewColour(std::move(fresh));
}

}  // namespace

ColorizeDialogState::ColorizeDialogState(EffectCanvas& canvas) : m_canvas(&canvas) {
    m_canvas->Checkpoint(false);
    m_canvas->ReadColorTable();
}

ColorizeDialogState::ColorizeDialogState(BitmapPtr copy, PreviewSink& preview)
    : m_copy(std::move(copy)), m_preview(&preview) {}

std::string ColorizeDialogState::label(int position) { return std::to_string(position - kStart); }

void ColorizeDialogState::sliderMoved(int red, int green, int blue, bool thumbTrack) {
    m_red = red;
    m_green = green;
    m_blue = blue;
    if (!thumbTrack) return;
    m_previewed = true;
    if (!m_canvas) {
        previewOnCopy(m_copy, m_preview,
                      [&](Bitmap* b) { ColorizeBitmap(b, red - kStart, green - kStart, blue - kStart); });
        return;
    }
    m_canvas->RestoreWorkingCopy();
    m_canvas->WriteColorTable();
    ColorizeCanvas(*m_canvas, red - kStart, green - kStart, blue - kStart);
    m_canvas->refresh();
}

void ColorizeDialogState::apply() {
    const bool moved = m_red != kStart || m_green != kStart || m_blue != kStart;
    if (!m_canvas) {
        // The live result stays in the preview; the copy is no longer needed.
        if (moved) m_copy.reset();
        return;
    }
    // The canvas keeps what the last preview showed; the slider positions decide whether there
    // is anything to keep.
    if (moved) {
        m_canvas->commitImageToDocument();
        m_canvas->Checkpoint(true);
        m_canvas->ReadColorTable();
    }
    m_canvas->refresh();
}

void ColorizeDialogState::cancel() {
    if (!m_canvas) {
        if (m_previewed && m_copy && m_preview) m_preview->replacePreviewColour(std::move(m_copy));
        return;
    }
    if (m_previewed) {
        m_canvas->RestoreWorkingCopy();
        m_canvas->WriteColorTable();
    }
    m_canvas->refresh();
}

BrightnessContrastDialogState::BrightnessContrastDialogState(EffectCanvas& canvas) : m_canvas(&canvas) {
    m_canvas->Checkpoint(false);
    m_canvas->ReadColorTable();
}

BrightnessContrastDialogState::BrightnessContrastDialogState(BitmapPtr copy, PreviewSink& preview)
    : m_copy(std::move(copy)), m_preview(&preview) {}

std::string BrightnessContrastDialogState::label(int position) { return std::to_string(position - kStart); }

void BrightnessContrastDialogState::sliderMoved(int brightness, int contrast, bool thumbTrackOrRelease) {
    m_brightness = brightness;
    m_contrast = contrast;
    if (!thumbTrackOrRelease) return;
    m_previewed = true;
    if (!m_canvas) {
        previewOnCopy(m_copy, m_preview,
                      [&](Bitmap* b) { BrightnessContrastBitmap(b, brightness - kStart, contrast - kStart); });
        return;
    }
    m_canvas->RestoreWorkingCopy();
    m_canvas->WriteColorTable();
    BrightnessContrastCanvas(*m_canvas, brightness - kStart, contrast - kStart);
    m_canvas->refresh();
}

void BrightnessContrastDialogState::apply() {
    const bool moved = m_brightness != kStart || m_contrast != kStart;
    if (!m_canvas) {
        if (moved) m_copy.reset();
        return;
    }
    if (moved) {
        m_canvas->commitImageToDocument();
        m_canvas->Checkpoint(true);
        m_canvas->ReadColorTable();
    }
    m_canvas->refresh();
}

void BrightnessContrastDialogState::cancel() {
    if (!m_canvas) {
        if (m_previewed && m_copy && m_preview) m_preview->replacePreviewColour(std::move(m_copy));
        return;
    }
    if (m_previewed) {
        m_canvas->RestoreWorkingCopy();
        m_canvas->WriteColorTable();
    }
    m_canvas->refresh();
}

}  // namespace gs
