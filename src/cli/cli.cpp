#include "cli/cli.h"

#include "cli/arguments.h"
#include "cli/verbs.h"
#include "base/options_dir.h"

namespace gs::cli {

namespace {

constexpr const char* kVersion = "glyphsmith 0.1.0";

const std::map<std::string, OptionSpec>& verbTable() {
    static const std::map<std::string, OptionSpec> verbs = {
        {"info", infoOptions()},
        {"export", exportOptions()},
        {"make", makeOptions()},
        {"to-icons", toIconsOptions()},
        {"to-images", toImagesOptions()},
        {"crystal", crystalOptions()},
    };
    return verbs;
}

}  // namespace

std::string optionsDirOf(const Arguments& args) {
    return args.optionsDir.empty() ? defaultOptionsDir() : args.optionsDir;
}

std::string usageText() {
    return "Usage: glyphsmith [--options-dir DIR] COMMAND [ARGS...]\n"
           "       glyphsmith                 start the desktop app\n"
           "\n"
           "Commands:\n"
           "  info FILE...                   describe icons and pictures\n"
           "  make PICTURE -o ICON [...]     make an icon from a picture: --formats LIST|all,\n"
           "                                 --resample smooth|nearest, --frame X,Y,W,H,\n"
           "                                 --opaque, --stretch\n"
           "  crystal ICON -o OUT [...]      give the 32-bit images of an icon the crystal look\n"
           "\n"
           "Global options:\n"
           "  --options-dir DIR              folder of the option files\n"
           "                                 (default $XDG_CONFIG_HOME/glyphsmith)\n"
           "  --help                         show this help\n"
           "  --version                      show the version\n";
}

int run(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
    std::string error;
    auto args = parseArguments(words, verbTable(), error);
    if (!args) {
        err << "glyphsmith: " << error << "\n" << usageText();
        return 2;
    }
    if (args->version) {
        out << kVersion << "\n";
        return 0;
    }
    if (args->help || args->verb.empty()) {
        out << usageText();
        return args->help ? 0 : 2;
    }
    if (args->verb == "info") return runInfo(*args, out, err);
    if (args->verb == "export") return runExport(*args, out, err);
    if (args->verb == "make") return runMake(*args, out, err);
    if (args->verb == "to-icons") return runToIcons(*args, out, err);
    if (args->verb == "to-images") return runToImages(*args, out, err);
    if (args->verb == "crystal") return runCrystal(*args, out, err);
    err << "glyphsmith: unknown command " << args->verb << "\n";
    return 2;
}

}  // namespace gs::cli
