#include "document/picture_export.h"

#include "gdi/dib.h"
#include "icon/icon_convert.h"
#include "image/picture_loader.h"

namespace gs {

int ExportDepth(int imageType) { return imageType == 1 ? 8 : 24; }

bool ExportPicture(const Bitmap& picture, const std::string& path, ColorRef background, std::string* error) {
    const int type = ImageTypeFromExtension(lowercaseExtension(path));
    if (type < 0) {
        if (error) *error = "no picture type for this file name";
        return false;
    }
    const int bits = ExportDepth(type);
    // A picture already at the depth is saved as it stands: the conversion would copy it unchanged.
    BitmapPtr converted;
    if (picture.bitCount() != bits) {
        const int w = picture.width(), h = picture.height();
        BitmapPtr mask = CreateMaskDIBSection(w, h);  // all 0: fully opaque
        converted = CreateBlankDIBSection(w, h, bits);
        BitmapPtr targetMask = CreateMaskDIBSection(w, h);
        if (!mask || !converted || !targetMask ||
            !CopyImageWithMask(picture, *mask, *converted, *targetMask, true, background)) {
            if (error) *error = "the picture could not be converted";
            return false;
        }
    }
    return SavePictureBitmap(converted ? *converted : picture, path, type, error);
}

}  // namespace gs
