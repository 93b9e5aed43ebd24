#pragma once
// Small helpers shared by the wizard suites: BMP files written without the codecs, and pixels of
// icon images read straight from their data blocks.
#include <gtest/gtest.h>

#include <string>

#include "base/bytes.h"
#include "gdi/bitmap.h"
#include "gdi/dib.h"
#include "icon/icon_resource.h"
#include "support/test_support.h"
#include "wizard/icon_to_image.h"

namespace gs::wiztest {

using test::writeBmp;

// The colour (0x00RRGGBB as blue | green << 8 | red << 16) of pixel (x, y from the top) of a
// bitmap icon image of 8, 24 or 32 bits.
inline uint32_t iconPixel(const IconImage& image, int x, int y) {
    const uint32_t row = image.height - 1 - uint32_t(y);
    const uint8_t* p = image.xorBits() + size_t(row) * image.xorStride();
    switch (image.bitsPerPixel) {
        case 8: {
            const uint8_t* q = image.header() + 40 + 4 * p[x];
            return q[0] | (q[1] << 8) | (q[2] << 16);
        }
        case 24: p += 3 * x; return p[0] | (p[1] << 8) | (p[2] << 16);
        case 32: p += 4 * x; return p[0] | (p[1] << 8) | (p[2] << 16);
        default: ADD_FAILURE() << "depth " << image.bitsPerPixel; return 0;
    }
}

inline bool iconTransparent(const IconImage& image, int x, int y) {
    std::span<const uint8_t> rows(image.andBits(), size_t(image.andStride()) * image.height);
    return GetMaskBit(rows, int(image.width), int(image.height), x, y) != 0;
}

}  // namespace gs::wiztest
