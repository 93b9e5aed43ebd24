#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace gs::cli {

// Runs the command line; returns the exit status (0 success, 1 some file failed, 2 usage error).
int run(const std::vector<std::string>& words, std::ostream& out, std::ostream& err);

std::string usageText();

}  // namespace gs::cli
