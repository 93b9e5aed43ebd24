/*
 * Applies a 3 × 3 integer convolution to 24- and 32-bit bitmaps in place. ApplyKernelFilter first
 * snapshots the pixels. For each pixel it then either sums all nine taps directly or calls
 * KernelSample, which drops taps outside the image or marked by the mask and subtracts their
 * weights from the divisor. On 32-bit pixels the filtered colour is mixed with a fallback colour
 * by the filtered alpha, and alpha is only ever raised.
 */
#include "effects/kernel_filter.h"

#include <algorithm>
#include <vector>

#include "gdi/dib.h"

namespace gs {

// The default members already hold the 1 2 1 / 2 4 2 / 1 2 1 kernel over 16.
CKernelFilter CKernelFilter::gaussian() { return CKernelFilter{}; }

CKernelFilter CKernelFilter::soften() {
    CKernelFilter f;
    f.SetKernel({1, 1, 1, 1, 1, 1, 1, 1, 1}, 9, 0);
    return f;
}

CKernelFilter CKernelFilter::sharpen() {
    CKernelFilter f;
    // The weights sum to 5, the divisor, so a flat area keeps its value: nine pixels of 100 give
    // (900 − 400) / 5 = 100.
    f.SetKernel({0, -1, 0, -1, 9, -1, 0, -1, 0}, 5, 0);
    return f;
}

int KernelSample(const CKernelFilter& filter, int channel, int x, int y, const uint8_t* rows, int bytesPerPixel,
                 int stride, int width, int height, const Bitmap* mask, int& fallback, bool clamp,
                 bool includeCentre) {
    int64_t d = filter.divisor;
    int64_t s = 0;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int weight = filter.kernel[size_t((dy + 1) * 3 + dx + 1)];
            const int tx = x + dx, ty = y + dy;
            bool counts = tx >= 0 && tx < width && ty >= 0 && ty < height;
            if (counts && mask && GetMaskBit(*mask, tx, ty) != 0) counts = false;
            if (dx == 0 && dy == 0 && !includeCentre) counts = false;
            if (counts) {
                // Rows are stored bottom-up, so row ty counted from the top sits at height − 1 −
                // ty.
                const uint8_t* p = rows + size_t(height - 1 - ty) * size_t(stride) + size_t(tx) * size_t(bytesPerPixel);
                s += int64_t(weight) * p[channel];
            } else {
                // This is the renormalisation. Gaussian at the corner (0, 0) loses the weights
                // 1+2+1+2+1, so d is 9, and four pixels of 100 give 900 / 9 = 100. Negative
                // weights raise d instead: sharpen at the same corner gets d 7 and still yields
                // 100.
                d -= weight;
            }
        }
    }
    // d does not depend on the channel, so when it falls below 1 every channel of this pixel gives
    // -1. Soften with all nine taps missing reaches 0.
    if (d < 1) {
        fallback = 0;
        return -1;
    }
    // Integer division truncating towards zero, as C++ divides.
    const int r = int(s / d) + filter.offset;
    fallback = r;
    // An opaque centre supplies its own unfiltered value as the fallback.
    if (mask && x >= 0 && y >= 0 && x < width && y < height && GetMaskBit(*mask, x, y) == 0) {
        const uint8_t* p = rows + size_t(height - 1 - y) * size_t(stride) + size_t(x) * size_t(bytesPerPixel);
        fallback = p[channel];
    }
    return clamp ? std::clamp(r, 0, 255) : r;
}

int ApplyKernelFilter(const CKernelFilter& filter, Bitmap* bitmap, const Bitmap* mask, const Region* region) {
    if (!bitmap) return 0;
    const int bpp = bitmap->bitCount();
    if (bpp != 24 && bpp != 32) return 0;
    const int width = bitmap->width(), height = bitmap->height();
    const int bytes = bpp / 8;
    const int stride = int(bitmap->stride());
    // Every tap reads the picture as it was before the pass.
    const std::vector<uint8_t> copy(bitmap->bitsSpan().begin(), bitmap->bitsSpan().end());
    // Away from the borders and without a mask every tap counts: the sums need no bookkeeping.
    auto interiorSample = [&](int ch, int x, int y, int& fallback) {
        int64_t s = 0;
        for (int dy = -1; dy <= 1; ++dy) {
            const uint8_t* row = copy.data() + size_t(height - 1 - (y + dy)) * size_t(stride) + size_t(x - 1) * bytes + ch;
            const int32_t* k = &filter.kernel[size_t((dy + 1) * 3)];
            s += int64_t(k[0]) * row[0] + int64_t(k[1]) * row[bytes] + int64_t(k[2]) * row[2 * bytes];
        }
        // Gives the same result as KernelSample when all nine taps count, because d then equals
        // the divisor.
        const int r = int(s / filter.divisor) + filter.offset;
        fallback = r;
        return std::clamp(r, 0, 255);
    };
    auto filterPixel = [&](int x, int y) {
        if (filter.includeTransparent == 0 && mask && GetMaskBit(*mask, x, y) != 0) return;
        // The interior path requires divisor >= 1, so it never divides by zero and never has to
        // report -1.
        const bool interior = !mask && filter.divisor >= 1 && x > 0 && y > 0 && x < width - 1 && y < height - 1;
        int fb[4] = {0, 0, 0, 0};
        int c[4];
        for (int ch = 0; ch < 3; ++ch)
            c[ch] = interior ? interiorSample(ch, x, y, fb[ch])
                             : KernelSample(filter, ch, x, y, copy.data(), bytes, stride, width, height, mask, fb[ch],
                                            true, true);
        // Checking red alone is enough, because a -1 comes only from d below 1, which holds for
        // every colour channel alike; the pixel is then left unchanged.
        if (c[2] == -1) return;
        uint8_t* p = bitmap->scanLine(y) + x * bytes;
        if (bytes == 3) {
            for (int ch = 0; ch < 3; ++ch) p[ch] = uint8_t(c[ch]);
            return;
        }
        // Opacity is sampled over every neighbour, transparent ones included: the colours come
        // from the opaque pixels only, but a pixel beside a shape must not become as opaque as
        // the shape itself.
        const int a = interior ? interiorSample(3, x, y, fb[3])
                               : KernelSample(filter, 3, x, y, copy.data(), bytes, stride, width, height, nullptr,
                                              fb[3], true, true);
        // With c 200, fallback 100 and alpha 51 the mix is (10200 + 20400) / 255 = 120, so a faint
        // pixel keeps mostly its fallback.
        const int alpha = std::max(a, 0);
        // The fallback is unclamped (a sharpening kernel overshoots), so the mix is limited too.
        for (int ch = 0; ch < 3; ++ch)
            p[ch] = uint8_t(std::clamp((c[ch] * alpha + fb[ch] * (255 - alpha)) / 255, 0, 255));
        // Opacity only grows: filtering never makes a pixel more transparent than it was.
        p[3] = uint8_t(std::max<int>(p[3], alpha));
    };
    if (region) {
        region->forEachSpan([&](int y, int x0, int x1) {
            // Span rows and columns outside the bitmap are skipped, so the region may reach past
            // the bitmap's edges.
            if (y < 0 || y >= height) return;
            for (int x = std::max(x0, 0); x < std::min(x1, width); ++x) filterPixel(x, y);
        });
    } else {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) filterPixel(x, y);
    }
    return 1;
}

}  // namespace gs
