#pragma once
// 3 × 3 convolution with renormalisation: taps that fall outside the image or on transparent
// pixels leave the divisor, so borders and transparent areas neither darken nor brighten.
#include <array>
#include <cstdint>

#include "gdi/bitmap.h"
#include "gdi/region.h"

namespace gs {

class CKernelFilter {
public:
    virtual ~CKernelFilter() = default;

    // Weights row by row from the top: top-left, top, top-right, left, centre, right, ...
    std::array<int32_t, 9> kernel{1, 2, 1, 2, 4, 2, 1, 2, 1};
    int32_t divisor = 16;
    int32_t offset = 0;
    // 1: pixels the mask marks transparent are filtered too; 0: they are skipped.
    int32_t includeTransparent = 1;

    void SetKernel(const std::array<int32_t, 9>& weights, int32_t newDivisor, int32_t newOffset) {
        kernel = weights;
        divisor = newDivisor;
        offset = newOffset;
    }

    static CKernelFilter gaussian();
    static CKernelFilter soften();
    static CKernelFilter sharpen();
};

// One channel (0 blue, 1 green, 2 red, 3 alpha) of the filtered pixel (x, y), y counted from the
// top, read from bottom-up rows. Returns -1 when no tap counts (fallback 0 then). The fallback is
// the unclamped result, or the centre's own value when the mask marks the centre opaque.
int KernelSample(const CKernelFilter& filter, int channel, int x, int y, const uint8_t* rows, int bytesPerPixel,
                 int stride, int width, int height, const Bitmap* mask, int& fallback, bool clamp,
                 bool includeCentre);

// Filters a 24- or 32-bit bitmap in place, only inside the region when one is given. The mask is
// read, never changed. Returns 0 for other depths (and without a bitmap), 1 otherwise.
int ApplyKernelFilter(const CKernelFilter& filter, Bitmap* bitmap, const Bitmap* mask, const Region* region);

}  // namespace gs
