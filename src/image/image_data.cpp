#include "image/image_data.h"

#include "base/checked.h"

namespace gs {

bool ImageData::create(int w, int h, int bitsPerPixel) {
    if (!pictureSizeAllowed(w, h)) return false;
    if (bitsPerPixel != 1 && bitsPerPixel != 4 && bitsPerPixel != 8 && bitsPerPixel != 24) return false;
    width = w;
    height = h;
    bpp = bitsPerPixel;
    bits.assign(size_t(stride()) * size_t(h), 0);
    palette.assign(bpp <= 8 ? (size_t(1) << bpp) : 0, RGBQuad{});
    alpha.clear();
    transIndex = -1;
    alphaPalette = false;
    return true;
}

}  // namespace gs
