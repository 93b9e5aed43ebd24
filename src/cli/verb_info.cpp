/*
 * Runs the info verb: each named file is described by one header line on out. A file with the .ico
 * extension (in any letter case) is read as an icon, a program path as a set of icon groups, and
 * anything else as a picture, through SvgPicture for SVG and through CxImage otherwise. Icons and
 * groups add one indented line per image, giving its size, depth, byte count and whether it is
 * stored as PNG or bitmap. A file that cannot be read is reported on err, and the loop goes on
 * with the next one. The exit status is 0 when every file was read, 1 otherwise, and 2 when no
 * file is given.
 */
#include <algorithm>
#include <cctype>
#include <iterator>
#include <sstream>

#include "base/user_text.h"
#include "cli/verbs.h"
#include "icon/icon_resource.h"
#include "icon/pe_icons.h"
#include "image/picture_loader.h"
#include "image/svg_picture.h"
#include "image/ximage.h"

namespace gs::cli {

namespace {

// The container's type codes, plus the two formats only the codec layer knows.
int infoTypeFromExtension(const std::string& extension) {
    // wbmp and wmf get their codec type codes here; every other extension goes through
    // ImageTypeFromExtension.
    if (extension == "wbmp") return CXIMAGE_FORMAT_WBMP;
    if (extension == "wmf") return CXIMAGE_FORMAT_WMF;
    return ImageTypeFromExtension(extension);
}

// The table is indexed by the type code, and any code outside it prints as "?".
const char* formatName(int type) {
    static const char* const names[] = {"BMP", "GIF", "JPEG", "PNG", "ICO", "TIFF",
                                        "TGA", "PCX", "WBMP", "WMF", "WebP", "SVG"};
    return type >= 0 && type < int(std::size(names)) ? names[type] : "?";
}

// A value as the stream writes it (a view box's numbers are not always whole).
template <typename T>
std::string shown(const T& value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// With the untranslated text, a line reads like "0 16x16 32bpp 1128 bmp": index, size, depth, data
// size in bytes, then the storage form.
void listImages(const IconResource& icon, const char* indent, std::ostream& out) {
    for (uint32_t i = 0; i < icon.imageCount(); ++i) {
        const IconImage& image = icon.images[i];
        out << indent
            << fillText(image.png ? translate("gs", "%1 %2x%3 %4bpp %5 png") : translate("gs", "%1 %2x%3 %4bpp %5 bmp"),
                        {shown(i), shown(image.width), shown(image.height), shown(image.bitsPerPixel),
                         shown(image.dataSize())})
            << "\n";
    }
}

std::string iconLine(const std::string& name, uint32_t images) {
    return fillText(translate("gs", "%1: icon, %2 images"), {name, shown(images)});
}

bool describeIcon(const std::string& path, std::ostream& out, std::ostream& err) {
    std::string error;
    auto icon = ReadIconFromICOFile(path, &error);
    if (!icon) {
        err << path << ": " << error << "\n";
        return false;
    }
    // A PNG file that the icon reader accepts gets its own header line, so it is not mistaken for
    // a true .ico file.
    if (icon->pngPicture)
        out << fillText(translate("gs", "%1: PNG picture read as an icon, %2 images"), {path, shown(icon->imageCount())})
            << "\n";
    else
        out << iconLine(path, icon->imageCount()) << "\n";
    listImages(*icon, "", out);
    return true;
}

// Every icon group of a program, each with its images as the icon made of it holds them.
bool describeProgram(const std::string& path, std::ostream& out, std::ostream& err) {
    std::string error;
    auto program = readPeIconFile(path, &error);
    if (!program) {
        err << path << ": " << error << "\n";
        return false;
    }
    out << fillText(translate("gs", "%1: program, %2 icon groups"), {path, shown(program->groups.size())}) << "\n";
    bool allRead = true;
    for (const PeIconGroup& group : program->groups) {
        const std::string label =
            fillText(translate("gs", "group %1, language %2"), {peIconGroupLabel(group), shown(group.language)});
        // Each group is assembled into the same .ico bytes that extract writes, then read back as
        // an icon, so the listing shows that icon. When the bytes are empty, the read is skipped
        // and the assembly's error is reported.
        const std::vector<uint8_t> bytes = assemblePeIconGroup(group, &error);
        auto icon = bytes.empty() ? nullptr : readIconFromIcoData(bytes, path, &error);
        // A group that fails marks the program as not fully read, but the remaining groups are
        // still listed.
        if (!icon) {
            err << path << ": " << label << ": " << error << "\n";
            allRead = false;
            continue;
        }
        out << iconLine(label, icon->imageCount()) << "\n";
        listImages(*icon, "  ", out);
    }
    return allRead;
}

// An SVG document: the size of its picture, and where that comes from.
bool describeSvg(const std::string& path, std::ostream& out, std::ostream& err) {
    std::string error;
    auto svg = SvgPicture::open(path, &error);
    if (!svg) {
        err << path << ": " << error << "\n";
        return false;
    }
    out << fillText(translate("gs", "%1: SVG %2x%3 32bpp"), {path, shown(svg->width()), shown(svg->height())});
    // The view box is printed only when the document has one.
    if (const auto& box = svg->viewBox())
        out << fillText(translate("gs", ", view box %1 %2 %3 %4"),
                        {shown(box->x), shown(box->y), shown(box->width), shown(box->height)});
    if (!svg->hasIntrinsicSize()) out << translate("gs", ", no size of its own");
    out << "\n";
    return true;
}

bool describePicture(const std::string& path, const std::string& extension, std::ostream& out, std::ostream& err) {
    const int type = infoTypeFromExtension(extension);
    if (type == CXIMAGE_FORMAT_SVG) return describeSvg(path, out, err);
    CxImage image;
    if (!image.Load(path, type)) {
        err << path << ": " << image.GetLastError() << "\n";
        return false;
    }
    // A true-colour picture with an alpha plane is a 32-bit picture to the user.
    const int bits = image.GetBpp() == 24 && image.AlphaIsValid() ? 32 : image.GetBpp();
    out << fillText(translate("gs", "%1: %2 %3x%4 %5bpp"),
                    {path, formatName(type), shown(image.GetWidth()), shown(image.GetHeight()), shown(bits)});
    // The transparent index is printed only when it is 0 or above.
    if (image.GetTransIndex() >= 0)
        out << fillText(translate("gs", ", transparent index %1"), {shown(image.GetTransIndex())});
    // A frame count is printed only for pictures with more than one frame.
    if (image.GetNumFrames() > 1) out << fillText(translate("gs", ", %1 frames"), {shown(image.GetNumFrames())});
    out << "\n";
    return true;
}

}  // namespace

// info takes no options at all.
OptionSpec infoOptions() { return {}; }

int runInfo(const Arguments& args, std::ostream& out, std::ostream& err) {
    if (args.operands.empty()) {
        err << "glyphsmith info: " << translate("gs", "no file given\nUsage: glyphsmith info FILE...\n");
        return 2;
    }
    bool allRead = true;
    for (const std::string& path : args.operands) {
        const std::string extension = lowercaseExtension(path);
        // The .ico extension is tested first, then isProgramPath, and any other file is treated as
        // a picture.
        const bool ok = extension == "ico"        ? describeIcon(path, out, err)
                        : isProgramPath(path)     ? describeProgram(path, out, err)
                                                  : describePicture(path, extension, out, err);
        allRead = allRead && ok;
    }
    return allRead ? 0 : 1;
}

}  // namespace gs::cli
