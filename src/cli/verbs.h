#pragma once
// The verbs of the command line. Each returns the exit status.
#include <ostream>

#include "cli/arguments.h"

namespace gs::cli {

int runInfo(const Arguments& args, std::ostream& out, std::ostream& err);

}  // namespace gs::cli
