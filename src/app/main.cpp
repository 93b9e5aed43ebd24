#include <iostream>
#include <string>
#include <vector>

#include "app/desktop.h"
#include "cli/cli.h"
#include "cli/language.h"

int main(int argc, char** argv) {
    gs::useLanguage(gs::languageOfEnvironment(), nullptr);
    std::vector<std::string> words(argv + 1, argv + argc);
    if (auto start = gs::cli::desktopStartOf(words)) {
        gs::app::DesktopOptions options;
        options.optionsDir = start->optionsDir;
        options.files = start->files;
        return gs::app::runDesktop(argc, argv, options);
    }
    return gs::cli::run(words, std::cout, std::cerr);
}
