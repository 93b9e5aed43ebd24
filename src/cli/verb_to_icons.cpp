// glyphsmith to-icons PICTURE... -d DIR [--size ...] [--depth ...] [--stretch] [--transparent RRGGBB]
//                    [--keep-transparency] [--corner lt,lb,rt,rb] [--jobs N] [--save-options]
// Options not given come from the wizard's remembered choices.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sstream>

#include "base/options_dir.h"
#include "base/user_text.h"
#include "cli/batch_console.h"
#include "cli/verbs.h"
#include "wizard/image_to_icon.h"
#include "wizard/wizard_options.h"

namespace gs::cli {

namespace {

std::string lowered(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

bool parseSide(const std::string& text, int& side) {
    if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    side = std::stoi(text);
    return side >= 1 && side <= 128;
}

bool applySize(const std::string& value, WizardIconOptions& o, std::string& error) {
    const std::string v = lowered(value);
    if (v == "as-is" || v == "asis") {
        o.sizeIndex = WizardIconOptions::kAsIsSizeIndex;
        return true;
    }
    if (v == "256" || v == "256x256") {
        // The modern 256 × 256 image, written PNG-compressed.
        o.sizeIndex = WizardIconOptions::kCustomSizeIndex;
        o.customWidth = o.customHeight = 256;
        return true;
    }
    int w = 0, h = 0;
    const size_t x = v.find('x');
    bool ok = x == std::string::npos ? parseSide(v, w) && (h = w, true)
                                     : parseSide(v.substr(0, x), w) && parseSide(v.substr(x + 1), h);
    if (!ok) {
        error = translate("gs", "--size takes 16, 24, 32, 48, 64, 72, 96, 128, 256, WxH (1 to 128 each) or as-is");
        return false;
    }
    if (w == h && wizardSizeIndexOf(w) >= 0) {
        o.sizeIndex = wizardSizeIndexOf(w);
    } else if (x == std::string::npos) {
        error = translate("gs", "--size takes 16, 24, 32, 48, 64, 72, 96, 128, 256, WxH (1 to 128 each) or as-is");
        return false;
    } else {
        o.sizeIndex = WizardIconOptions::kCustomSizeIndex;
        o.customWidth = w;
        o.customHeight = h;
    }
    return true;
}

bool applyCorners(const std::string& value, WizardIconOptions& o, std::string& error) {
    int lt = 0, lb = 0, rt = 0, rb = 0;
    if (lowered(value) != "none") {
        std::stringstream list(lowered(value));
        std::string item;
        while (std::getline(list, item, ',')) {
            if (item == "lt") lt = 1;
            else if (item == "lb") lb = 1;
            else if (item == "rt") rt = 1;
            else if (item == "rb") rb = 1;
            else {
                error = translate("gs", "--corner takes a list of lt, lb, rt, rb (or none)");
                return false;
            }
        }
    }
    o.leftTop = lt;
    o.leftBottom = lb;
    o.rightTop = rt;
    o.rightBottom = rb;
    return true;
}

int usage(std::ostream& err, const std::string& message) {
    err << "glyphsmith to-icons: " << message << "\n"
        << translate("gs",
                     "Usage: glyphsmith to-icons PICTURE... -d DIR [--size 16|24|32|48|64|72|96|128|256|WxH|as-is]\n"
                     "         [--depth 1|4|8|24|32] [--stretch|--no-stretch] [--transparent RRGGBB|none]\n"
                     "         [--keep-transparency|--no-keep-transparency] [--corner lt,lb,rt,rb|none]\n"
                     "         [--jobs N] [--save-options]\n");
    return 2;
}

}  // namespace

OptionSpec toIconsOptions() {
    return {{"--stretch", "--no-stretch", "--keep-transparency", "--no-keep-transparency", "--save-options"},
            {"-d", "--size", "--depth", "--transparent", "--corner", "--jobs"}};
}

int runToIcons(const Arguments& args, std::ostream&, std::ostream& err) {
    const std::string optionsDir = optionsDirOf(args);
    WizardOptions options;
    options.loadAll(optionsDir, kImageToIcon);
    WizardIconOptions& icon = options.icon;
    std::string error;

    if (auto v = args.value("--size"); v && !applySize(*v, icon, error)) return usage(err, error);
    if (auto v = args.value("--depth")) {
        int bits = 0;
        if (v->find_first_not_of("0123456789") == std::string::npos && !v->empty() && v->size() <= 2)
            bits = std::stoi(*v);
        const int index = wizardColourIndexOf(bits);
        if (index < 0) return usage(err, translate("gs", "--depth takes 1, 4, 8, 24 or 32"));
        icon.colourIndex = index;
    }
    if (args.has("--stretch") && args.has("--no-stretch"))
        return usage(err, translate("gs", "--stretch and --no-stretch together"));
    if (args.has("--stretch")) icon.stretch = 1;
    if (args.has("--no-stretch")) icon.stretch = 0;
    if (args.has("--keep-transparency") && args.has("--no-keep-transparency"))
        return usage(err, translate("gs", "--keep-transparency and --no-keep-transparency together"));
    if (args.has("--keep-transparency")) icon.keepTransparency = 1;
    if (args.has("--no-keep-transparency")) icon.keepTransparency = 0;
    if (auto v = args.value("--transparent")) {
        if (lowered(*v) == "none") {
            icon.changeColour = 0;
        } else if (auto c = parseHexColour(*v)) {
            icon.changeColour = 1;
            icon.transparentColour = *c;
        } else {
            return usage(err, translate("gs", "--transparent takes a colour RRGGBB (or none)"));
        }
    }
    if (auto v = args.value("--corner"); v && !applyCorners(*v, icon, error)) return usage(err, error);
    auto jobs = parseJobs(args.value("--jobs"));
    if (!jobs) return usage(err, translate("gs", "--jobs takes a number from 1 to 256"));
    icon.derive();

    if (auto d = args.value("-d")) options.output.path = *d;
    if (options.output.path.empty()) return usage(err, translate("gs", "no destination folder (-d DIR)"));
    if (!args.operands.empty()) options.input.paths = args.operands;
    if (options.input.paths.empty()) return usage(err, translate("gs", "no pictures to convert"));

    if (args.has("--save-options")) {
        WizardOptions stored = options;
        for (auto& p : stored.input.paths) p = canonicalPath(p);
        if (!stored.saveAll(optionsDir, kImageToIcon))
            err << "glyphsmith to-icons: "
                << fillText(translate("gs", "the options could not all be saved in %1"), {optionsDir}) << "\n";
    }
    ensureDirectory(options.output.path);

    BatchConsole console(err, int(options.input.paths.size()));
    BatchCounters counters =
        ConvertImagesToIcons(options.input.paths, icon, options.output.path, console.hooks(*jobs));
    console.finish(counters);
    return counters.failed == 0 ? 0 : 1;
}

}  // namespace gs::cli
