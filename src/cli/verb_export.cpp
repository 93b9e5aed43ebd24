#include "base/user_text.h"
#include "cli/batch_console.h"
#include "cli/verbs.h"
#include "gdi/dib.h"
#include "icon/icon_convert.h"
#include "image/picture_loader.h"

namespace gs::cli {

namespace {

constexpr const char* kSaveFailed = GS_TEXT("gs", "Unknow error!\xEF\xBC\x81");  // ends in a full-width '!'

// The picture at the export depth (8 bits for GIF, 24 for everything else) as the editor's
// Export makes it: the picture with an opaque mask through the icon-image conversion, which
// reduces to 8 bits with the octree. A picture already at the depth is used as it stands (the
// conversion would copy it unchanged). Transparency is laid over the background when loading.
BitmapPtr atExportDepth(const Bitmap& picture, int bits) {
    if (picture.bitCount() == bits) return nullptr;
    auto mask = CreateMaskDIBSection(picture.width(), picture.height());
    auto target = CreateBlankDIBSection(picture.width(), picture.height(), bits);
    auto targetMask = CreateMaskDIBSection(picture.width(), picture.height());
    if (!mask || !target || !targetMask) return nullptr;
    if (!CopyImageWithMask(picture, *mask, *target, *targetMask, true, kDefaultBackground)) return nullptr;
    return target;
}

}  // namespace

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
    const int type = ImageTypeFromExtension(lowercaseExtension(output));
    const int bits = type == 1 ? 8 : 24;
    BitmapPtr converted = atExportDepth(*picture, bits);
    const Bitmap& target = converted ? *converted : *picture;
    if (target.bitCount() != bits || type < 0 || !SavePictureBitmap(target, output, type)) {
        err << output << ": " << userText(kSaveFailed) << "\n";
        return 1;
    }
    return 0;
}

}  // namespace gs::cli
