#include "cli/cli.h"

#include <filesystem>

#include "base/options_dir.h"
#include "base/user_text.h"
#include "cli/arguments.h"
#include "cli/verbs.h"

namespace gs::cli {

namespace {

constexpr const char* kVersion = "glyphsmith 0.1.0";

const std::map<std::string, OptionSpec>& verbTable() {
    static const std::map<std::string, OptionSpec> verbs = {
        {"info", infoOptions()},
        {"export", exportOptions()},
        {"extract", extractOptions()},
        {"make", makeOptions()},
        {"to-icons", toIconsOptions()},
        {"to-images", toImagesOptions()},
        {"crystal", crystalOptions()},
        {"check", checkOptions()},
        {"repair", repairOptions()},
    };
    return verbs;
}

}  // namespace

std::string optionsDirOf(const Arguments& args) {
    return args.optionsDir.empty() ? defaultOptionsDir() : args.optionsDir;
}

std::string usageText() {
    return translate("gs",
                     "Usage: glyphsmith [--options-dir DIR] COMMAND [ARGS...]\n"
                     "       glyphsmith [FILE...]       start the desktop app, opening pictures and icons\n"
                     "\n"
                     "Commands:\n"
                     "  info FILE...                   describe icons (every image), pictures and the icon\n"
                     "                                 groups of programs (.exe, .dll, ...)\n"
                     "  export PICTURE OUT             save a picture in the type of OUT's extension,\n"
                     "                                 transparency over --background RRGGBB (white)\n"
                     "  extract PROGRAM... -d DIR      write each icon group of Windows programs and\n"
                     "                                 libraries as an .ico file (PROGRAM_GROUP.ico)\n"
                     "  make PICTURE -o ICON [...]     make an icon from a picture: --formats LIST|all,\n"
                     "                                 --resample smooth|nearest, --frame X,Y,W,H,\n"
                     "                                 --opaque, --stretch\n"
                     "  to-icons PICTURE... -d DIR     convert pictures into icons: --size N|WxH|as-is,\n"
                     "                                 --depth 1|4|8|24|32, --stretch, --transparent RRGGBB,\n"
                     "                                 --keep-transparency, --corner lt,lb,rt,rb, --jobs N,\n"
                     "                                 --save-options\n"
                     "  to-images ICON... -d DIR       write the images of icons (and of the icon groups\n"
                     "                                 of programs) as pictures:\n"
                     "                                 --format bmp,gif,jpg,pcx,png,tga,tif, --every-image,\n"
                     "                                 --keep-alpha (PNG, TIFF and TGA keep transparency),\n"
                     "                                 --background RRGGBB, --jobs N, --save-options\n"
                     "  crystal ICON -o OUT [...]      give the 32-bit images of an icon the crystal look:\n"
                     "                                 --shape ellipse|round, --size 14..20, --camber 1..10,\n"
                     "                                 --background none|shadow|projection|inverted,\n"
                     "                                 --light/--dark/--lamplight RRGGBB\n"
                     "  check ICON... [--json] [--shell]  list what is wrong with icons and which loaders it\n"
                     "                                 breaks; --shell: which image Windows shows where\n"
                     "  repair ICON (-o OUT | --in-place) [--budget BYTES] [--drop LIST]\n"
                     "                                 mend an icon without changing what its images show\n"
                     "\n"
                     "Global options (before or after the command):\n"
                     "  --options-dir DIR              folder of the option files\n"
                     "                                 (default $XDG_CONFIG_HOME/glyphsmith)\n"
                     "  --help                         show this help\n"
                     "  --version                      show the version\n"
                     "\n"
                     "Exit status: 0 when every file was handled, 1 when any failed, 2 for a usage error.\n");
}

namespace {

// A first word that names a command, or could only be a mistyped one (no file of that name, no
// dot, no slash), belongs to the command line, which says what is wrong with it.
bool looksLikeCommand(const std::string& word) {
    if (verbTable().count(word)) return true;
    if (word.find_first_of("./") != std::string::npos) return false;
    std::error_code error;
    return !std::filesystem::exists(word, error);
}

}  // namespace

std::optional<DesktopStart> desktopStartOf(const std::vector<std::string>& words) {
    DesktopStart start;
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        if (w == "--options-dir" && i + 1 < words.size()) {
            start.optionsDir = words[++i];
        } else if (w.empty() || w[0] == '-' || (start.files.empty() && looksLikeCommand(w))) {
            return std::nullopt;
        } else {
            start.files.push_back(w);
        }
    }
    return start;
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
    if (args->verb == "extract") return runExtract(*args, out, err);
    if (args->verb == "make") return runMake(*args, out, err);
    if (args->verb == "to-icons") return runToIcons(*args, out, err);
    if (args->verb == "to-images") return runToImages(*args, out, err);
    if (args->verb == "crystal") return runCrystal(*args, out, err);
    if (args->verb == "check") return runCheck(*args, out, err);
    if (args->verb == "repair") return runRepair(*args, out, err);
    err << "glyphsmith: " << fillText(translate("gs", "unknown command %1"), {args->verb}) << "\n";
    return 2;
}

}  // namespace gs::cli
