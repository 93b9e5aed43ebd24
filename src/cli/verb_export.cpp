#include "base/user_text.h"
#include "cli/batch_console.h"
#include "cli/verbs.h"
#include "document/picture_export.h"
#include "icon/icon_convert.h"
#include "image/picture_loader.h"

namespace gs::cli {

OptionSpec exportOptions() { return {{}, {"--background"}}; }

int runExport(const Arguments& args, std::ostream&, std::ostream& err) {
    if (args.operands.size() != 2) {
        err << "glyphsmith export: "
            << translate("gs",
                         "give one picture and one output file\nUsage: glyphsmith export PICTURE OUT [--background "
                         "RRGGBB]\n");
        return 2;
    }
    ColorRef background = kDefaultBackground;
    if (auto v = args.value("--background")) {
        auto c = parseHexColour(*v);
        if (!c) {
            err << "glyphsmith export: "
                << translate("gs",
                             "--background takes a colour RRGGBB\nUsage: glyphsmith export PICTURE OUT [--background "
                             "RRGGBB]\n");
            return 2;
        }
        background = *c;
    }
    const std::string& input = args.operands[0];
    const std::string& output = args.operands[1];
    std::string error;
    // Transparent parts take the background colour: the export formats are written opaque.
    auto picture = LoadPictureOver(input, lowercaseExtension(input), background, &error);
    if (!picture) {
        err << input << ": " << (error.empty() ? translate("gs", "File format error!") : error) << "\n";
        return 1;
    }
    // The window's Export saves through the same path: the picture, taken as opaque, at the
    // export depth of the output's type.
    if (!ExportPicture(*picture, output, background)) {
        err << output << ": " << userText(kExportFailed) << "\n";
        return 1;
    }
    return 0;
}

}  // namespace gs::cli
