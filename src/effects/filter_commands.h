#pragma once
// The filter commands of the Effect menu, and the state of the colorize and brightness/contrast
// dialogs without their windows: the app moves the sliders and calls these.
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "effects/effect_canvas.h"
#include "effects/kernel_filter.h"

namespace gs {

// The canvas forms: on the canvas image, through its colour table when it has one, else on the
// pixels inside the selection (the whole image without one).
void ColorizeCanvas(EffectCanvas& canvas, int dRed, int dGreen, int dBlue);
void BrightnessContrastCanvas(EffectCanvas& canvas, int brightness, int contrast);
void NoiseCanvas(EffectCanvas& canvas, int amount);

enum class Convolution { Gaussian, Soften, Sharpen };
CKernelFilter convolutionFilter(Convolution kind);

// The convolution commands are enabled only for images of more than 8 bits per pixel.
bool convolutionEnabled(EffectCanvas& canvas);
// Filter (inside the selection when there is one), checkpoint, repaint.
void runConvolutionCommand(EffectCanvas& canvas, Convolution kind);
// Checkpoint, noise of 50, commit to the document, repaint.
void runNoiseCommand(EffectCanvas& canvas);

// The Make! panel's preview as the dialogs see it: its colour bitmap is replaced by each live
// result (the old one goes).
class PreviewSink {
public:
    virtual ~PreviewSink() = default;
    virtual void replacePreviewColour(BitmapPtr bitmap) = 0;
};

// What the two adjustment dialogs share: they work either on the canvas (its working copy is the
// starting point of every preview) or, for the Make! panel, on a kept copy whose live results go to
// the preview.
class AdjustmentDialogState {
public:
    bool previewed() const { return m_previewed; }
    void cancel();

protected:
    // Checkpoint(false) and ReadColorTable, as the command does before it shows the dialog.
    explicit AdjustmentDialogState(EffectCanvas& canvas);
    // For the Make! panel: every preview changes a fresh copy of `copy` and hands it to the
    // preview; "Cancel" gives the copy back.
    AdjustmentDialogState(BitmapPtr copy, PreviewSink& preview);
    ~AdjustmentDialogState() = default;

    // Shows `onBitmap` applied to a fresh copy, or `onCanvas` applied from the working copy.
    void preview(const std::function<void(Bitmap*)>& onBitmap, const std::function<void(EffectCanvas&)>& onCanvas);
    // "OK": keeps the last preview when the sliders left their start (`moved`).
    void finish(bool moved);

private:
    void restoreCanvas();

    EffectCanvas* m_canvas = nullptr;
    BitmapPtr m_copy;
    PreviewSink* m_preview = nullptr;
    bool m_previewed = false;
};

// The colorize dialog: three sliders 0..510 starting at 255 (shown as position − 255). A preview
// starts again from the working copy, so previews never add up.
class ColorizeDialogState : public AdjustmentDialogState {
public:
    static constexpr int kMin = 0, kMax = 510, kStart = 255;
    explicit ColorizeDialogState(EffectCanvas& canvas) : AdjustmentDialogState(canvas) {}
    ColorizeDialogState(BitmapPtr copy, PreviewSink& preview)
        : AdjustmentDialogState(std::move(copy), preview) {}

    int red() const { return m_red; }
    int green() const { return m_green; }
    int blue() const { return m_blue; }
    // The label texts: position − 255 as a decimal number.
    static std::string label(int position);

    // A slider moved. Only a thumb drag previews; keyboard and page steps only move the slider.
    void sliderMoved(int red, int green, int blue, bool thumbTrack);
    void apply() { finish(m_red != kStart || m_green != kStart || m_blue != kStart); }

private:
    int m_red = kStart, m_green = kStart, m_blue = kStart;
};

// The brightness/contrast dialog: two sliders 0..200 starting at 100 (shown as position − 100);
// previews on a thumb drag and when a slider releases the mouse (a click on the bar).
class BrightnessContrastDialogState : public AdjustmentDialogState {
public:
    static constexpr int kMin = 0, kMax = 200, kStart = 100;
    explicit BrightnessContrastDialogState(EffectCanvas& canvas) : AdjustmentDialogState(canvas) {}
    BrightnessContrastDialogState(BitmapPtr copy, PreviewSink& preview)
        : AdjustmentDialogState(std::move(copy), preview) {}

    int brightness() const { return m_brightness; }
    int contrast() const { return m_contrast; }
    static std::string label(int position);

    void sliderMoved(int brightness, int contrast, bool thumbTrackOrRelease);
    void apply() { finish(m_brightness != kStart || m_contrast != kStart); }

private:
    int m_brightness = kStart, m_contrast = kStart;
};

}  // namespace gs
