// Placeholders for conversions that another layer of this build does not define yet: each fails
// cleanly, so the wizard reports the file as not converted.
#include "icon/icon_convert.h"
#include "image/picture_loader.h"

namespace gs {

#if !GS_HAVE_COPY_IMAGE_WITH_MASK
bool CopyImageWithMask(const Bitmap&, const Bitmap&, Bitmap&, Bitmap&, bool, ColorRef) { return false; }
#endif
#if !GS_HAVE_DIBTOICONIMAGE
bool dibtoiconimage(IconImage&, std::span<const uint8_t>, std::span<const uint8_t>, bool) { return false; }
#endif
#if !GS_HAVE_ICON_IMAGE_TO_BITMAPS
BitmapPtr IconImageToColourBitmap(const IconImage&) { return nullptr; }
BitmapPtr IconImageToMaskBitmap(const IconImage&) { return nullptr; }
#endif
#if !GS_HAVE_LOAD_PICTURE_BITMAP
BitmapPtr LoadPictureBitmapWithTransparency(const std::string&, const std::string&, ColorRef&, std::string* error) {
    if (error) *error = "no picture loader in this build";
    return nullptr;
}
#endif
#if !GS_HAVE_LOAD_PICTURE
std::optional<LoadedPicture> LoadPicture(const std::string&, const std::string&, const LoadOptions&,
                                         std::string* error) {
    if (error) *error = "no picture loader in this build";
    return std::nullopt;
}
#endif
#if !GS_HAVE_SAVE_PICTURE
bool SavePictureBitmap(const Bitmap&, const std::string&, int, std::string* error) {
    if (error) *error = "no picture writer in this build";
    return false;
}
#endif

}  // namespace gs
