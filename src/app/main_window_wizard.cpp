// The main window's part of "Wizard...": the batch wizard, modal over the window.
#include "app/main_window.h"
#include "app/wizard_dialog.h"

namespace gs::app {

bool MainWindow::runWizard() {
    WizardDialog dialog(m_core.optionsDir(), m_core.programBackground(), WizardChoosers::standard(), this);
    dialog.exec();
    return true;
}

}  // namespace gs::app
