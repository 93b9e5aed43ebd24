#pragma once
// The crystal options file and the options dialog's state. The file holds seven little-endian
// 32-bit values in its own order (size, shape, camber, background, light, lamplight, dark),
// not in the order of CrystalParams.
#include <cstdint>
#include <string>
#include <vector>

#include "base/user_text.h"

#include "effects/crystal_effect.h"

namespace gs {

class EffectCanvas;

inline constexpr const char* kCrystalOptionFile = "CrystalOption.data";
inline constexpr size_t kCrystalOptionBytes = 28;

// The 28 bytes of the file for these parameters.
std::vector<uint8_t> crystalOptionBytes(const CrystalParams& params);
// Reads "CrystalOption.data" in the folder into params. False (params untouched) when the file
// cannot be read, holds fewer than 28 bytes or holds a value outside the dialog's ranges: such a
// file is ignored as a whole.
bool LoadCrystalOptions(const std::string& optionsDir, CrystalParams& params);
// Writes the file (created with its folder when missing, replaced atomically). False on failure.
bool SaveCrystalOptions(const std::string& optionsDir, const CrystalParams& params);

// The options dialog without its window. The app shows the controls from these values and
// reports every change; each change that previews runs the effect again from the canvas's
// working copy.
class CrystalOptionsDialog {
public:
    static constexpr int kSizeMin = 14, kSizeMax = 20, kCamberMin = 1, kCamberMax = 10;
    // Colour wells.
    enum class Well { Light, Dark, Lamplight };

    CrystalOptionsDialog(EffectCanvas& canvas, std::string optionsDir);

    // The values a dialog starts from before the file is read: size 17, camber 2, background
    // None, light white, dark pure blue, lamplight white, shape Ellipse.
    static CrystalParams initialValues();

    // Opening: the file's values replace the initial ones when it can be read; then one preview.
    void open();
    const CrystalParams& values() const { return m_values; }
    // The list entries of the shape list, in order.
    static const char* shapeName(int index);

    // A colour chosen in the chooser for a well (nothing when the chooser was cancelled).
    void wellColourChosen(Well well, ColorRef colour);
    void shapeSelected(int index);
    void backgroundClicked(int background);
    // A track bar moved; only the thumb-track code previews, other codes only move the thumb.
    void sizeScrolled(int position, bool thumbTrack);
    void camberScrolled(int position, bool thumbTrack);

    // "Apply": save the file, restore the working copy, close. Returns whether the file was saved
    // (the dialog closes either way).
    bool apply();
    // "Cancel": nothing to do here; the command restores the canvas.
    void cancel() {}

    int previewCount() const { return m_previews; }

private:
    void preview();
    EffectCanvas& m_canvas;
    std::string m_dir;
    CrystalParams m_values;
    int m_previews = 0;
};

// The quick commands (ellipse and round): saved options or the effect's own initial values,
// with the shape forced. Silent on failure. Returns whether the effect was applied.
bool runCrystalQuickCommand(EffectCanvas& canvas, const std::string& optionsDir, CrystalShape shape);

// The dialog command. runDialog drives the opened dialog (the app shows it; tests script it) and
// returns true for "Apply", false for "Cancel"; the command then saves or restores. On failure after "Apply" the canvas is restored and the message
// "effect failed!" is shown through showMessage.
template <class RunDialog, class ShowMessage>
bool runCrystalDialogCommand(EffectCanvas& canvas, const std::string& optionsDir, RunDialog runDialog,
                             ShowMessage showMessage);

inline constexpr const char* kEffectFailedMessage = GS_TEXT("gs", "effect failed!");

// The effect applied to the canvas image and mask with these parameters; the canvas is
// checkpointed and refreshed on success, restored otherwise.
bool applyCrystalToCanvas(EffectCanvas& canvas, const CrystalParams& params);

}  // namespace gs

#include "effects/crystal_options_impl.h"
