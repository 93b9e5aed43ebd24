#pragma once
// Export: a picture saved as a picture file of the type its name's extension gives, at that
// type's export depth. The window's Export and `glyphsmith export` both save through here.
#include <string>

#include "base/color.h"
#include "base/user_text.h"
#include "gdi/bitmap.h"

namespace gs {

// What the user reads when an export could not be written (the last character is a full-width
// exclamation mark).
inline constexpr const char* kExportFailed = GS_TEXT("gs", "Unknow error!\xEF\xBC\x81");

// The export file dialog.
inline constexpr const char* kExportExtension = "ico";
inline constexpr const char* kExportDefaultName = "*.ico";
inline constexpr const char* kExportFilter = GS_TEXT(
    "gs",
    "Icon Files (*.ico)|*.ico|Bmp Files (*.bmp)|*.bmp|JPEG Files (*.jpg)|*.jpg|Gif Files (*.gif)|*.gif|Png File "
    "(*.png)|*.png|Tif Files (*.tif)|*.tif|Tga Files (*.tga)|*.tga|Pcx Files (*.pcx)|*.pcx|All Files (*.*)|*.*|");

// 8 bits for GIF, 24 for every other type.
int ExportDepth(int imageType);

// Converts the picture, taken as fully opaque, to the export depth of the path's type (a 32-bit
// picture is laid over `background`; 8 bits are reduced with the octree) and saves it through
// the image container. False when the extension names no type we write or the file could not be
// written, with the codec's reason in `error` when it gave one; an existing file is then left
// as it was.
bool ExportPicture(const Bitmap& picture, const std::string& path, ColorRef background, std::string* error = nullptr);

}  // namespace gs
