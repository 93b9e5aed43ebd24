#pragma once
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace gs::cli {

// Runs the command line; returns the exit status (0 success, 1 some file failed, 2 usage error).
int run(const std::vector<std::string>& words, std::ostream& out, std::ostream& err);

std::string usageText();

// The desktop app starts when the words name no command and ask for no help or version: only the
// options folder and files to open.
struct DesktopStart {
    std::string optionsDir;
    std::vector<std::string> files;
};
std::optional<DesktopStart> desktopStartOf(const std::vector<std::string>& words);

}  // namespace gs::cli
