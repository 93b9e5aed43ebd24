#pragma once
// What happens once the window is up: the files from the command line, or the Start dialog.
#include <string>
#include <vector>

#include "document/app_core.h"

namespace gs::app {

class MainWindow;

void openAtStart(AppCore& core, MainWindow& window, const std::vector<std::string>& files);
// Shows the Start dialog; on "OK" remembers the choice and carries it out.
void runStartDialog(AppCore& core, MainWindow& window);

}  // namespace gs::app
