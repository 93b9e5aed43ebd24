#include "app/start_flow.h"

#include "app/main_window.h"
#include "app/picture_canvas_widget.h"
#include "app/start_dialog.h"

namespace gs::app {

void openAtStart(AppCore& core, MainWindow& window, const std::vector<std::string>& files) {
    core.openFiles(files);
    window.canvas()->refresh();
    window.scheduleActionUpdate();
}

void runStartDialog(AppCore& core, MainWindow& window) {
    StartDialog dialog(readStartChoice(core.optionsDir()), &window);
    if (dialog.exec() != QDialog::Accepted) return;
    const StartChoice choice = dialog.choice();
    writeStartChoice(core.optionsDir(), choice);
    switch (choice) {
    case StartChoice::LoadImage: core.runCommand(Command::Open); break;
    case StartChoice::CaptureScreen: core.runCommand(Command::CopyScreen); break;
    case StartChoice::Wizard: core.runCommand(Command::Wizard); break;
    }
    window.canvas()->refresh();
    window.scheduleActionUpdate();
}

}  // namespace gs::app
