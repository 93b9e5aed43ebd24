// Stand-ins for the icon conversions while the real ones are not in the build: same size and
// depth copies only, enough to drive the document's bookkeeping.
#include <cstring>

#include "base/bytes.h"
#include "gdi/blit.h"
#include "icon/dib.h"
#include "icon/icon_convert.h"

namespace gs {

// Reads the bytes from offset 40 up to xorOffset as the colour table, four per entry, stopping at
// whichever table is shorter, then copies the XOR bits in one block sized by the new bitmap.
BitmapPtr IconImageToColourBitmap(const IconImage& image) {
    auto b = Bitmap::create(int(image.width), int(image.height), int(image.bitsPerPixel));
    if (!b) return nullptr;
    const size_t tableBytes = image.xorOffset - 40;
    for (size_t i = 0; i < tableBytes / 4 && i < b->colorTable().size(); ++i) {
        const uint8_t* q = image.data.data() + 40 + 4 * i;
        b->colorTable()[i] = RGBQuad{q[0], q[1], q[2], q[3]};
    }
    std::memcpy(b->bits(), image.xorBits(), b->bitsSize());
    return b;
}

// The AND bits go straight into a fresh mask of the image's size.
BitmapPtr IconImageToMaskBitmap(const IconImage& image) {
    auto b = CreateMaskDIBSection(int(image.width), int(image.height));
    if (!b) return nullptr;
    std::memcpy(b->bits(), image.andBits(), b->bitsSize());
    return b;
}

// Fills a local IconImage and moves it into image only at the end, so when MakeBlankIconImage
// fails the caller's image is left untouched.
bool IconImageFromBitmaps(IconImage& image, const Bitmap& colour, const Bitmap& mask) {
    IconImage made;
    made.width = uint32_t(colour.width());
    made.height = uint32_t(colour.height());
    made.bitsPerPixel = uint32_t(colour.bitCount());
    if (!MakeBlankIconImage(made)) return false;
    for (size_t i = 0; i < colour.colorTable().size(); ++i) {
        uint8_t* q = made.data.data() + 40 + 4 * i;
        const RGBQuad c = colour.colorTable()[i];
        q[0] = c.blue, q[1] = c.green, q[2] = c.red, q[3] = c.reserved;
    }
    std::memcpy(made.xorBits(), colour.bits(), colour.bitsSize());
    // At most the blank image's AND area (stride times height) is filled, even if the mask holds
    // more.
    std::memcpy(made.andBits(), mask.bits(), std::min<size_t>(mask.bitsSize(), made.andStride() * made.height));
    image = std::move(made);
    return true;
}

// Refuses unless width, height and depth already match image; then rebuilds it whole.
bool AssembleIconImage(IconImage& image, const Bitmap& colour, const Bitmap& mask) {
    if (uint32_t(colour.width()) != image.width || uint32_t(colour.height()) != image.height ||
        uint32_t(colour.bitCount()) != image.bitsPerPixel)
        return false;
    return IconImageFromBitmaps(image, colour, mask);
}

// The bool and colour arguments are ignored; both planes are stretched over the targets.
bool CopyImageWithMask(const Bitmap& sc, const Bitmap& sm, Bitmap& tc, Bitmap& tm, bool, ColorRef) {
    if (tc.bitCount() <= 8) FillDefaultColorTable(tc);
    StretchBlt(tc, 0, 0, tc.width(), tc.height(), sc, 0, 0, sc.width(), sc.height());
    StretchBlt(tm, 0, 0, tm.width(), tm.height(), sm, 0, 0, sm.width(), sm.height());
    // At 32 bits alpha follows the mask: a transparent pixel gets alpha 0 and any other 0xFF, so
    // 0x80102030 under a clear mask bit becomes 0xFF102030.
    if (tc.bitCount() == 32)
        for (int y = 0; y < tc.height(); ++y)
            for (int x = 0; x < tc.width(); ++x) {
                uint32_t v = tc.rawPixel(x, y) & 0xFFFFFF;
                tc.setRawPixel(x, y, GetMaskBit(tm, x, y) ? v : v | 0xFF000000u);
            }
    return true;
}

}  // namespace gs
