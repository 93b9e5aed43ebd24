#include <algorithm>
#include <cctype>

#include "cli/verbs.h"
#include "icon/icon_resource.h"

namespace gs::cli {

namespace {

std::string lowerExtension(const std::string& path) {
    auto slash = path.find_last_of('/');
    auto dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    std::string ext = path.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return ext;
}

bool describeIcon(const std::string& path, std::ostream& out, std::ostream& err) {
    std::string error;
    auto icon = ReadIconFromICOFile(path, nullptr, &error);
    if (!icon) {
        err << path << ": " << error << "\n";
        return false;
    }
    out << path << ": icon, " << icon->imageCount() << " images\n";
    for (uint32_t i = 0; i < icon->imageCount(); ++i) {
        const IconImage& image = icon->images[i];
        out << i << " " << image.width << "x" << image.height << " " << image.bitsPerPixel << "bpp "
            << image.dataSize() << (image.png ? " png\n" : " bmp\n");
    }
    return true;
}

}  // namespace

OptionSpec infoOptions() { return {}; }

int runInfo(const Arguments& args, std::ostream& out, std::ostream& err) {
    if (args.operands.empty()) {
        err << "glyphsmith info: no file given\nUsage: glyphsmith info FILE...\n";
        return 2;
    }
    bool allRead = true;
    for (const std::string& path : args.operands) {
        bool ok = false;
        if (lowerExtension(path) == "ico") {
            ok = describeIcon(path, out, err);
        } else {
            err << path << ": Unsupported operation for this format\n";
        }
        allRead = allRead && ok;
    }
    return allRead ? 0 : 1;
}

}  // namespace gs::cli
