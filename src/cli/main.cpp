#include <cerrno>
#include <climits>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include <unistd.h>

#include "base/user_text.h"
#include "cli/cli.h"
#include "cli/language.h"

#ifdef GS_WINDOW_PROGRAM
namespace {

// The window is a program of its own beside this one, so that a command does not load the
// toolkit's widgets: starting the window replaces this process, with the same arguments.
int startWindow(char** argv) {
    std::string self(PATH_MAX, '\0');
    const ssize_t n = readlink("/proc/self/exe", self.data(), self.size());
    self.resize(n > 0 ? size_t(n) : 0);
    if (self.empty()) self = argv[0];
    const size_t slash = self.rfind('/');
    std::string path = (slash == std::string::npos ? std::string() : self.substr(0, slash + 1)) + GS_WINDOW_PROGRAM;
    argv[0] = path.data();
    execv(path.c_str(), argv);
    const std::string reason = std::strerror(errno);
    std::cerr << gs::fillText(gs::translate("gs", "glyphsmith: cannot start the window %1: %2"), {path, reason}) << "\n";
    return 1;
}

}  // namespace
#endif

int main(int argc, char** argv) {
    gs::useLanguage(gs::languageOfEnvironment(), nullptr);
    std::vector<std::string> words(argv + 1, argv + argc);
#ifdef GS_WINDOW_PROGRAM
    if (gs::cli::desktopStartOf(words)) return startWindow(argv);
#endif
    return gs::cli::run(words, std::cout, std::cerr);
}
