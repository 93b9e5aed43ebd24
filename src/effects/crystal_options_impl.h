#pragma once
// The template part of the crystal dialog command.
#include "effects/effect_canvas.h"

namespace gs {

template <class RunDialog, class ShowMessage>
bool runCrystalDialogCommand(EffectCanvas& canvas, const std::string& optionsDir, RunDialog runDialog,
                             ShowMessage showMessage) {
    canvas.Checkpoint(false);
    CrystalOptionsDialog dialog(canvas, optionsDir);
    dialog.open();
    if (!runDialog(dialog)) {
        dialog.cancel();
        canvas.RestoreWorkingCopy();
        canvas.refresh();
        return false;
    }
    dialog.apply();
    // What the dialog just saved; when the file could not be written or read back, the values
    // the user confirmed.
    CrystalParams params = dialog.values();
    LoadCrystalOptions(optionsDir, params);
    CCrystalEffect effect;
    effect.SetParams(params);
    if (effect.Apply(canvas.canvasImage(), canvas.canvasMask())) {
        canvas.Checkpoint(true);
        canvas.refresh();
        return true;
    }
    canvas.RestoreWorkingCopy();
    showMessage(userText(kEffectFailedMessage));
    return false;
}

}  // namespace gs
