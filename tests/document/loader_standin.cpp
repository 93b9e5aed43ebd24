// Stand-in for the picture loader while the codecs are not in the build: loads nothing.
#include "image/picture_loader.h"

namespace gs {

BitmapPtr LoadPictureBitmap(const std::string&, const std::string&, std::string* error) {
    if (error) *error = "no picture codecs in this build";
    return nullptr;
}

}  // namespace gs
