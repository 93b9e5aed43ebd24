#include "document/picture_export.h"

#include "gdi/dib.h"
#include "icon/icon_convert.h"
#include "image/picture_loader.h"

namespace gs {

int ExportDepth(int imageType) { return imageType == 1 ? 8 : 24; }

namespace {

// A 32-bit picture with transparency laid over the background, opaque: its clear parts take the
// background's colour, not the black an icon image's masked pixels have. Null when there is
// nothing to lay (no alpha, or none at all used: such a picture is opaque).
BitmapPtr layOver(const Bitmap& picture, ColorRef background) {
    if (picture.bitCount() != 32) return nullptr;
    const int w = picture.width(), h = picture.height();
    bool translucent = false, anyAlpha = false;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t a = picture.rawPixel(x, y) >> 24;
            anyAlpha |= a != 0;
            translucent |= a != 255;
        }
    if (!anyAlpha || !translucent) return nullptr;
    BitmapPtr laid = CreateBlankDIBSection(w, h, 32);
    if (!laid) return nullptr;
    const uint32_t clear = uint32_t(GetBValue(background)) | (uint32_t(GetGValue(background)) << 8) |
                           (uint32_t(GetRValue(background)) << 16);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t p = picture.rawPixel(x, y);
            laid->setRawPixel(x, y, ((p >> 24) == 0 ? clear : flattenPixel(p, background)) | 0xFF000000u);
        }
    return laid;
}

}  // namespace

bool ExportPicture(const Bitmap& picture, const std::string& path, ColorRef background, std::string* error) {
    const int type = ImageTypeFromExtension(lowercaseExtension(path));
    if (type < 0) {
        if (error) *error = translate("gs", "no picture type for this file name");
        return false;
    }
    const int bits = ExportDepth(type);
    BitmapPtr laid = layOver(picture, background);
    const Bitmap& source = laid ? *laid : picture;
    // A picture already at the depth is saved as it stands: the conversion would copy it unchanged.
    BitmapPtr converted;
    if (source.bitCount() != bits) {
        const int w = source.width(), h = source.height();
        BitmapPtr mask = CreateMaskDIBSection(w, h);  // all 0: fully opaque
        converted = CreateBlankDIBSection(w, h, bits);
        BitmapPtr targetMask = CreateMaskDIBSection(w, h);
        if (!mask || !converted || !targetMask ||
            !CopyImageWithMask(source, *mask, *converted, *targetMask, true, background)) {
            if (error) *error = translate("gs", "the picture could not be converted");
            return false;
        }
    }
    return SavePictureBitmap(converted ? *converted : source, path, type, error);
}

}  // namespace gs
