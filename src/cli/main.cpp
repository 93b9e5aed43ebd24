#include <iostream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli/language.h"

int main(int argc, char** argv) {
    gs::useLanguage(gs::languageOfEnvironment(), nullptr);
    std::vector<std::string> words(argv + 1, argv + argc);
    return gs::cli::run(words, std::cout, std::cerr);
}
