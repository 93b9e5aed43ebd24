#pragma once
// The Colorize and Brightness/contrast dialogs: sliders over the core's dialog states, which
// preview, apply and cancel.
#include <QWidget>

#include "effects/filter_commands.h"

namespace gs::app {

// Both run modally; "Apply" keeps the live result, "Cancel" puts the picture back.
void runColorizeDialog(ColorizeDialogState& state, QWidget* parent);
void runBrightnessContrastDialog(BrightnessContrastDialogState& state, QWidget* parent);

}  // namespace gs::app
