#pragma once
#include <string>

namespace gs {

// The folder of the option files: $XDG_CONFIG_HOME/glyphsmith, else ~/.config/glyphsmith.
std::string defaultOptionsDir();
// Joins the folder and a file name with '/'.
std::string optionFilePath(const std::string& dir, const std::string& name);
// Creates the folder (and its parents) when missing; false when that fails.
bool ensureDirectory(const std::string& dir);

}  // namespace gs
