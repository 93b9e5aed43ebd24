// glyphsmith to-images ICON... -d DIR [--format bmp,gif,jpg,pcx,png,tga,tif] [--every-image]
//                     [--keep-alpha] [--background RRGGBB] [--jobs N] [--save-options]
// Options not given come from the wizard's remembered choices.
#include <algorithm>
#include <cctype>
#include <sstream>

#include "base/options_dir.h"
#include "base/user_text.h"
#include "cli/batch_console.h"
#include "cli/verbs.h"
#include "wizard/icon_to_image.h"
#include "wizard/wizard_options.h"

namespace gs::cli {

namespace {

std::string lowered(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

bool applyFormats(const std::string& value, WizardImageOptions& o) {
    WizardImageOptions chosen = o;
    chosen.bmp = chosen.gif = chosen.jpg = chosen.pcx = chosen.png = chosen.tga = chosen.tif = 0;
    if (lowered(value) != "none") {
        std::stringstream list(lowered(value));
        std::string item;
        bool any = false;
        while (std::getline(list, item, ',')) {
            any = true;
            if (item == "bmp") chosen.bmp = 1;
            else if (item == "gif") chosen.gif = 1;
            else if (item == "jpg" || item == "jpeg") chosen.jpg = 1;
            else if (item == "pcx") chosen.pcx = 1;
            else if (item == "png") chosen.png = 1;
            else if (item == "tga") chosen.tga = 1;
            else if (item == "tif" || item == "tiff") chosen.tif = 1;
            else return false;
        }
        if (!any) return false;
    }
    o = chosen;
    return true;
}

int usage(std::ostream& err, const std::string& message) {
    err << "glyphsmith to-images: " << message << "\n"
        << translate("gs",
                     "Usage: glyphsmith to-images ICON... -d DIR [--format bmp,gif,jpg,pcx,png,tga,tif|none]\n"
                     "         [--every-image|--no-every-image] [--keep-alpha|--no-keep-alpha]\n"
                     "         [--background RRGGBB|none] [--jobs N] [--save-options]\n");
    return 2;
}

}  // namespace

OptionSpec toImagesOptions() {
    return {{"--every-image", "--no-every-image", "--keep-alpha", "--no-keep-alpha", "--save-options"},
            {"-d", "--format", "--background", "--jobs"}};
}

int runToImages(const Arguments& args, std::ostream&, std::ostream& err) {
    const std::string optionsDir = optionsDirOf(args);
    WizardOptions options;
    options.loadAll(optionsDir, kIconToImage);
    WizardImageOptions& image = options.image;

    if (auto v = args.value("--format"); v && !applyFormats(*v, image))
        return usage(err, translate("gs", "--format takes a list of bmp, gif, jpg, pcx, png, tga, tif (or none)"));
    if (args.has("--every-image") && args.has("--no-every-image"))
        return usage(err, translate("gs", "--every-image and --no-every-image together"));
    if (args.has("--every-image")) image.everyImage = 1;
    if (args.has("--no-every-image")) image.everyImage = 0;
    if (args.has("--keep-alpha") && args.has("--no-keep-alpha"))
        return usage(err, translate("gs", "--keep-alpha and --no-keep-alpha together"));
    if (args.has("--keep-alpha")) image.keepAlpha = 1;
    if (args.has("--no-keep-alpha")) image.keepAlpha = 0;
    if (auto v = args.value("--background")) {
        if (lowered(*v) == "none") {
            image.useBackground = 0;
        } else if (auto c = parseHexColour(*v)) {
            image.useBackground = 1;
            image.background = *c;
        } else {
            return usage(err, translate("gs", "--background takes a colour RRGGBB (or none for white)"));
        }
    }
    auto jobs = parseJobs(args.value("--jobs"));
    if (!jobs) return usage(err, translate("gs", "--jobs takes a number from 1 to 256"));

    if (auto d = args.value("-d")) options.output.path = *d;
    if (options.output.path.empty()) return usage(err, translate("gs", "no destination folder (-d DIR)"));
    if (!args.operands.empty()) options.input.paths = args.operands;
    if (options.input.paths.empty()) return usage(err, translate("gs", "no icons to convert"));

    if (args.has("--save-options")) {
        WizardOptions stored = options;
        for (auto& p : stored.input.paths) p = canonicalPath(p);
        if (!stored.saveAll(optionsDir, kIconToImage))
            err << "glyphsmith to-images: "
                << fillText(translate("gs", "the options could not all be saved in %1"), {optionsDir}) << "\n";
    }
    ensureDirectory(options.output.path);
    // Nothing chosen anywhere would save nothing: write PNG, as make falls back to every format.
    if (checkedFormats(image).empty()) {
        image.png = 1;
        err << "glyphsmith to-images: " << translate("gs", "no picture format chosen (--format); writing PNG") << "\n";
    }

    BatchConsole console(err, int(options.input.paths.size()));
    BatchCounters counters =
        ConvertIconsToImages(options.input.paths, image, options.output.path, console.hooks(*jobs));
    console.finish(counters);
    return counters.failed == 0 ? 0 : 1;
}

}  // namespace gs::cli
