#include "base/options_dir.h"

#include <cstdlib>
#include <system_error>
#include <filesystem>

namespace gs {

std::string defaultOptionsDir() {
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) return std::string(xdg) + "/glyphsmith";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.config/glyphsmith";
    return ".glyphsmith";
}

std::string optionFilePath(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    if (dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

bool ensureDirectory(const std::string& dir) {
    std::error_code ec;
    if (std::filesystem::is_directory(dir, ec)) return true;
    return std::filesystem::create_directories(dir, ec) || std::filesystem::is_directory(dir, ec);
}

}  // namespace gs
