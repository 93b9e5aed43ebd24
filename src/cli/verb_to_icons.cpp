#include "cli/verbs.h"

namespace gs::cli {

OptionSpec toIconsOptions() { return {}; }

int runToIcons(const Arguments&, std::ostream&, std::ostream& err) {
    err << "glyphsmith: this command is not available in this build\n";
    return 2;
}

}  // namespace gs::cli
