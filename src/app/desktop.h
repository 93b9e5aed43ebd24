#pragma once
#include <string>
#include <vector>

namespace gs::app {

struct DesktopOptions {
    std::string optionsDir;          // empty: the default folder
    std::vector<std::string> files;  // opened at start instead of showing the Start dialog
};

// Runs the desktop program until its window closes; the process's exit status.
int runDesktop(int& argc, char** argv, const DesktopOptions& options);

}  // namespace gs::app
