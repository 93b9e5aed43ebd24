#include "cli/verbs.h"
#include "icon/dib.h"
#include "image/picture_loader.h"

namespace gs::cli {

namespace {

constexpr const char* kSaveFailed = "Unknow error!\xEF\xBC\x81";  // ends in a full-width '!'

// The picture at the export depth: 8 bits for GIF, 24 for everything else.
BitmapPtr atExportDepth(const Bitmap& picture, int bits) {
    if (picture.bitCount() == bits) return nullptr;
    auto dib = BitmapToPackedDIB(picture, 0, 0);
    if (!dib) return nullptr;
    auto converted = ConvertDIBFormat(*dib, picture.width(), picture.height(), bits, false);
    if (!converted) return nullptr;
    return PackedDIBToDIBSection(*converted);
}

}  // namespace

OptionSpec exportOptions() { return {}; }

int runExport(const Arguments& args, std::ostream&, std::ostream& err) {
    if (args.operands.size() != 2) {
        err << "glyphsmith export: give one picture and one output file\n"
               "Usage: glyphsmith export PICTURE OUT\n";
        return 2;
    }
    const std::string& input = args.operands[0];
    const std::string& output = args.operands[1];
    std::string error;
    auto picture = LoadPictureBitmap(input, ExtensionOf(input), &error);
    if (!picture) {
        err << input << ": " << (error.empty() ? "File format error!" : error) << "\n";
        return 1;
    }
    const int type = ImageTypeFromExtension(ExtensionOf(output));
    const int bits = type == 1 ? 8 : 24;
    BitmapPtr converted = atExportDepth(*picture, bits);
    const Bitmap& target = converted ? *converted : *picture;
    if (target.bitCount() != bits || type < 0 || !SavePictureBitmap(target, output, type)) {
        err << output << ": " << kSaveFailed << "\n";
        return 1;
    }
    return 0;
}

}  // namespace gs::cli
